#pragma once

#include <string>

#include "win/win_api.h"

namespace tv::win {

// The fonts of the two windows: the desktop's message font, a bold one and a larger heading.
class Fonts {
 public:
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  HFONT Normal() const { return normal_; }
  HFONT Bold() const { return bold_; }
  HFONT Heading() const { return heading_; }

 private:
  HFONT normal_ = nullptr;
  HFONT bold_ = nullptr;
  HFONT heading_ = nullptr;
};

// Width and height in pixels of a text in a font (the longest line when it has several).
SIZE TextSize(HFONT font, const std::wstring& text);

// A child control at a place, in a font, with a text.
HWND AddControl(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style,
                int id, RECT place, HFONT font);

// The tool tips of one window (tooltips_class32): each control shows its own.
class ToolTips {
 public:
  explicit ToolTips(HWND owner);
  void Add(HWND control, const std::wstring& text);
  HWND Handle() const { return tips_; }

 private:
  HWND owner_;
  HWND tips_;
};

// The text of a tool the tool tips hold for a control ("" when it has none).
std::wstring ToolTipText(HWND tips, HWND owner, HWND control);

}  // namespace tv::win
