#pragma once

#include <string>
#include <string_view>

namespace tv {

// Whether name matches pattern, "*" standing for any run of characters and "?" for one, letters
// compared without regard to case.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// A file pattern cut after its last separator: D:\1711SR\1711001.* gives the directory
// D:\1711SR\ and the wildcard 1711001.* (no directory: empty).
struct PatternParts {
  std::string directory;
  std::string wildcard;
};
PatternParts SplitPattern(const std::string& pattern);

}  // namespace tv
