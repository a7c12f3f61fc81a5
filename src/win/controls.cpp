/*
 * Win32 helpers shared by the windows. Fonts creates three fonts from the desktop's message font
 * and deletes them when it is destroyed; controls only hold the handles, so a Fonts object must
 * outlive the windows using it. TextSize measures multi-line text on the screen DC, AddControl
 * creates a child control and sets its font, and ToolTips registers one tip per control with a
 * tooltip window tied to its owner.
 */
#include "win/controls.h"

#include <algorithm>
#include <vector>

namespace tv::win {

Fonts::Fonts() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  LOGFONTW base{};
  // If the system metrics cannot be read, the stock GUI font's description is used instead.
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    base = metrics.lfMessageFont;
  } else {
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(base), &base);
  }
  normal_ = CreateFontIndirectW(&base);
  LOGFONTW bold = base;
  bold.lfWeight = FW_BOLD;
  bold_ = CreateFontIndirectW(&bold);
  LOGFONTW heading = bold;
  // lfHeight is usually negative, giving the character height; scaling keeps the sign, so -12
  // becomes -15.
  heading.lfHeight = base.lfHeight * 5 / 4;
  heading_ = CreateFontIndirectW(&heading);
}

Fonts::~Fonts() {
  // A font that failed to be created is null and is skipped.
  for (HFONT font : {normal_, bold_, heading_}) {
    if (font != nullptr) DeleteObject(font);
  }
}

SIZE TextSize(HFONT font, const std::wstring& text) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  SIZE size{0, 0};
  size_t start = 0;
  int lines = 0;
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  // The text is split at "\n": the width is that of the widest line and the height is the line
  // count times tmHeight, so "a\n" counts as two lines, the second one empty.
  while (start <= text.size()) {
    size_t end = text.find(L'\n', start);
    std::wstring line = text.substr(start, end == std::wstring::npos ? end : end - start);
    // The "\r" of a CR LF ending is dropped so that it is not measured.
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    SIZE lineSize{0, 0};
    GetTextExtentPoint32W(screen, line.c_str(), static_cast<int>(line.size()), &lineSize);
    size.cx = std::max(size.cx, lineSize.cx);
    ++lines;
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  size.cy = lines * metrics.tmHeight;
  // The old font is selected back before the screen DC is released.
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return size;
}

HWND AddControl(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style,
                int id, RECT place, HFONT font) {
  DWORD extended = 0;
  // Edit controls alone get the sunken client edge.
  if (className == std::wstring(WC_EDITW)) extended = WS_EX_CLIENTEDGE;
  HWND control = CreateWindowExW(
      extended, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, place.left, place.top,
      place.right - place.left, place.bottom - place.top, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

ToolTips::ToolTips(HWND owner)
    : owner_(owner),
      tips_(CreateWindowExW(
          WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
          reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE)), nullptr)) {
  // Long tips wrap instead of running off the screen.
  SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, 480);
  // The longest tips need time to be read.
  SendMessageW(tips_, TTM_SETDELAYTIME, TTDT_AUTOPOP, 20000);
}

void ToolTips::Add(HWND control, const std::wstring& text) {
  // An empty text adds no tool, so ToolTipText later returns "" for that control.
  if (text.empty()) return;
  std::wstring copy = text;  // the tool tip copies it; the call wants it writable
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  // TTF_IDISHWND makes uId the control's handle; TTF_SUBCLASS lets the tooltip watch the control's
  // mouse messages itself, so the owner need not relay them.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = owner_;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = copy.data();
  SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

std::wstring ToolTipText(HWND tips, HWND owner, HWND control) {
  // The buffer starts zeroed, so when nothing is written into it the result is "".
  std::vector<wchar_t> text(1024, L'\0');
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = owner;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text.data();
  SendMessageW(tips, TTM_GETTEXTW, static_cast<WPARAM>(text.size()),
               reinterpret_cast<LPARAM>(&tool));
  return text.data();
}

}  // namespace tv::win
