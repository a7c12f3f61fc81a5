#include "platform/wildcard.h"

namespace tv {

namespace {

char Folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // Greedy with one point to go back to: the last "*" seen and where the name stood then.
  size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || Folded(pattern[p]) == Folded(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

PatternParts SplitPattern(const std::string& pattern) {
  const auto cut = pattern.find_last_of("\\/");
  if (cut == std::string::npos) return {"", pattern};
  return {pattern.substr(0, cut + 1), pattern.substr(cut + 1)};
}

}  // namespace tv
