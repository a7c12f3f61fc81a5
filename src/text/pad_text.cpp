/*
 * Widens a text to a width by adding "0" or blank fill on one side; the int overload accepts only
 * the number 0, which it passes on as the string "0".
 */
#include "text/pad_text.h"

#include "text/text_ops.h"

namespace tv {

void PadText(std::string& text, int width, const std::string& side, const std::string& fill) {
  int count = width - static_cast<int>(text.size());
  // Text already at or beyond the width is left as it is.
  if (count <= 0) return;
  std::string upperSide = Upper(side);
  char fillChar;
  if (fill == "0") {
    fillChar = '0';
  } else if (fill == "S") {  // exact: "s" adds nothing
    fillChar = ' ';
  } else {
    return;
  }
  std::string padding(static_cast<size_t>(count), fillChar);
  // The side is compared after Upper, so "l" and "L" both pad on the left; any other side adds
  // nothing.
  if (upperSide == "L") {
    text = padding + text;
  } else if (upperSide == "R") {
    text += padding;
  }
}

void PadText(std::string& text, int width, const std::string& side, int fill) {
  // Any number other than 0 adds nothing.
  if (fill == 0) PadText(text, width, side, std::string("0"));
}

}  // namespace tv
