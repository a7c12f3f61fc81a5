#pragma once

#include <string>

#include "win/win_api.h"

namespace tv::win {

// The program's texts are bytes in Windows-1252, as the deck unit writes them, whatever code
// page the workstation runs; the wide window calls take UTF-16.
inline constexpr UINT kTextCodePage = 1252;

inline std::wstring ToWide(const std::string& bytes) {
  if (bytes.empty()) return {};
  int size = MultiByteToWideChar(kTextCodePage, 0, bytes.data(), static_cast<int>(bytes.size()),
                                 nullptr, 0);
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(kTextCodePage, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                      size);
  return wide;
}

// A character that Windows-1252 has no byte for becomes "?".
inline std::string FromWide(const std::wstring& wide) {
  if (wide.empty()) return {};
  int size = WideCharToMultiByte(kTextCodePage, 0, wide.data(), static_cast<int>(wide.size()),
                                 nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(kTextCodePage, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(),
                      size, nullptr, nullptr);
  return bytes;
}

// Line breaks as the edit and static controls want them.
inline std::wstring WithCrLf(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    if (c == L'\n' && (out.empty() || out.back() != L'\r')) out += L'\r';
    out += c;
  }
  return out;
}

inline std::wstring WindowText(HWND window) {
  int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  int copied = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

// Sets a control's text when it differs, so that an edit control keeps its scroll position and
// a label does not flicker.
inline void SetText(HWND control, const std::wstring& text) {
  if (WindowText(control) != text) SetWindowTextW(control, text.c_str());
}

}  // namespace tv::win
