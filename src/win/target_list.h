#pragma once

#include <string>
#include <vector>

#include "app/notice_layout.h"
#include "app/notice_lines.h"
#include "win/win_api.h"

namespace tv::win {

// The targets of a backup, one line each, in a read-only multi-line edit: a long failure text
// wraps, more lines than fit scroll, and the operator can select and copy an error.
HWND AddTargetList(HWND parent, int id, HFONT font);

// Shows the lines. The same lines again leave the view alone (scroll position, selection), so
// that an operator reading an error is not disturbed by an update that changed nothing.
void SetTargetLines(HWND list, const std::vector<std::string>& lines);

// A target list whose lines carry their marks (a rich edit control): a heading is set in bold,
// a failed or pending line in bold and red, as the Qt window sets them; the text's own mark
// says the same in black and white. It wraps, scrolls and copies as the plain list does.
HWND AddMarkedList(HWND parent, int id, HFONT font);
void SetMarkedLines(HWND list, const std::vector<NoticeLine>& lines);

// A colour the windows share, 0xRRGGBB, as GDI takes it.
inline constexpr COLORREF FromRgb(unsigned rgb) {
  return RGB((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

// The colour of whatever is not backed up, wherever a window marks it.
inline constexpr COLORREF kAlarmColour = FromRgb(kAlarmRgb);

// The height that shows the list's text at its present width: at least minLines and at most
// maxLines lines (the rest scrolls).
int TargetListHeight(HWND list, HFONT font, int minLines, int maxLines);

}  // namespace tv::win
