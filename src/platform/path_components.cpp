/*
 * Splits the path's tail at either separator and resolves dot components against a stack of kept
 * names.
 */
#include "platform/path_components.h"

namespace tv {

std::vector<std::string> PathComponents(std::string_view rest, bool rooted) {
  std::vector<std::string> components;
  size_t at = 0;
  while (at < rest.size()) {
    size_t end = rest.find_first_of("\\/", at);
    if (end == std::string_view::npos) end = rest.size();
    const std::string_view component = rest.substr(at, end - at);
    at = end + 1;
    if (component.empty() || component == ".") continue;
    // Rooted "a\..\..\b" gives {"b"}; unrooted it gives {"..","b"}, and a kept ".." is never
    // cancelled by a later one.
    if (component == "..") {
      if (!components.empty() && components.back() != "..") {
        components.pop_back();
        continue;
      }
      if (rooted) continue;
    }
    components.emplace_back(component);
  }
  return components;
}

}  // namespace tv
