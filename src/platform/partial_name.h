#pragma once

#include <string>

namespace tv {

// The name a file is written under before it is complete and moved over its final name: beside
// it, "~" + name + ".tvpart" (C:\TEMP\1711001.zip gives C:\TEMP\~1711001.zip.tvpart). The "~"
// keeps it out of every cast pattern (1711001.*), so that one left by a run cut short never
// goes into an archive; it is the program's own, and a later run replaces it.
inline std::string PartialName(const std::string& path) {
  const auto cut = path.find_last_of("\\/");
  const auto name = cut == std::string::npos ? 0 : cut + 1;
  return path.substr(0, name) + "~" + path.substr(name) + ".tvpart";
}

}  // namespace tv
