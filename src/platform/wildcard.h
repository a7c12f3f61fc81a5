#pragma once

#include <string_view>

namespace tv {

// Whether name matches pattern, "*" standing for any run of characters and "?" for one, letters
// compared without regard to case.
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace tv
