#include "win/target_list.h"

// clang-format off
#include <richedit.h>
// clang-format on

#include <algorithm>

#include "win/controls.h"
#include "win/win_text.h"

namespace tv::win {

namespace {

// The rich edit control lives in its own library, loaded once for the program's life.
const wchar_t* RichEditClass() {
  static const HMODULE library = LoadLibraryW(L"riched20.dll");
  return library != nullptr ? RICHEDIT_CLASSW : WC_EDITW;
}

bool Bold(LineMark mark) {
  return mark == LineMark::Heading || Alarming(mark);
}

// Applies the line's weight and colour to characters [start, end) of the control.
void FormatRange(HWND list, LONG start, LONG end, LineMark mark) {
  CHARRANGE range{start, end};
  SendMessageW(list, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  CHARFORMAT2W format{};
  format.cbSize = sizeof(format);
  format.dwMask = CFM_BOLD | CFM_COLOR;
  format.dwEffects = Bold(mark) ? CFE_BOLD : 0;
  if (Alarming(mark)) {
    format.crTextColor = kAlarmColour;
  } else {
    format.dwEffects |= CFE_AUTOCOLOR;
  }
  SendMessageW(list, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

// The height of a line of the list. A rich edit spaces its lines as their fonts need, bold ones
// included: measured from the tops of its first and last lines.
int LineStep(HWND list, HFONT font, int count) {
  const int step = TextSize(font, L"Xg").cy;
  wchar_t className[32] = {};
  GetClassNameW(list, className, 32);
  if (count < 2 || std::wstring(className) == WC_EDITW) return step;
  POINTL first{};
  POINTL last{};
  SendMessageW(list, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&first), 0);
  const LPARAM lastStart = SendMessageW(list, EM_LINEINDEX, static_cast<WPARAM>(count - 1), 0);
  SendMessageW(list, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&last), lastStart);
  const int measured = (last.y - first.y + count - 2) / (count - 1);  // rounded up
  return std::max(step, measured);
}

}  // namespace

HWND AddTargetList(HWND parent, int id, HFONT font) {
  return AddControl(parent, WC_EDITW, L"",
                    ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, id,
                    RECT{0, 0, 0, 0}, font);
}

void SetTargetLines(HWND list, const std::vector<std::string>& lines) {
  std::string joined;
  for (const auto& line : lines) joined += (joined.empty() ? "" : "\r\n") + line;
  std::wstring text = ToWide(joined);
  SetText(list, text);
}

HWND AddMarkedList(HWND parent, int id, HFONT font) {
  HWND list = CreateWindowExW(
      WS_EX_CLIENTEDGE, RichEditClass(), L"",
      WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP,
      0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
  SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // The window's own face behind the text, as the plain read-only list has it.
  SendMessageW(list, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(GetSysColor(COLOR_BTNFACE)));
  return list;
}

void SetMarkedLines(HWND list, const std::vector<NoticeLine>& lines) {
  // The control reads the lines back joined by CR LF; it keeps one CR between paragraphs, so
  // that a line's first character is at the lengths before it plus one per line.
  std::wstring shown;
  std::wstring joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::wstring text = ToWide(lines[i].text);
    shown += (i > 0 ? L"\r\n" : L"") + text;
    joined += (i > 0 ? L"\r" : L"") + text;
  }
  const std::wstring before = WindowText(list);
  if (before == shown || before == joined) return;

  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SetWindowTextW(list, joined.c_str());
  LONG start = 0;
  for (const NoticeLine& line : lines) {
    const LONG end = start + static_cast<LONG>(ToWide(line.text).size());
    FormatRange(list, start, end, line.mark);
    start = end + 1;
  }
  // New lines are read from the first: no selection, scrolled to the top.
  CHARRANGE none{0, 0};
  SendMessageW(list, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&none));
  SendMessageW(list, WM_VSCROLL, SB_TOP, 0);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

int TargetListHeight(HWND list, HFONT font, int minLines, int maxLines) {
  const int count = static_cast<int>(SendMessageW(list, EM_GETLINECOUNT, 0, 0));
  const int lines = std::clamp(count, minLines, maxLines);
  // The frame and the edit's own margins above and below the text.
  return lines * LineStep(list, font, count) + 8;
}

}  // namespace tv::win
