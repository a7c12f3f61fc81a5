#pragma once

#include <string>

namespace tv {

// Widens text in place to width by adding fill characters: side "L" adds on the left, "R" on
// the right (either case); fill "0" (or the number 0) adds "0", "S" adds a blank. Anything else
// adds nothing. The text is never cut.
void PadText(std::string& text, int width, const std::string& side, const std::string& fill);
void PadText(std::string& text, int width, const std::string& side, int fill);

}  // namespace tv
