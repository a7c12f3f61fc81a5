#pragma once

// <windows.h> for the Win32 backend files only. Its CopyFile and ReplaceFile macros would
// rename FileSystem's members of the same names, so they go.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#undef CopyFile
#undef ReplaceFile

#include <string>

namespace tv {

// Text in the ANSI code page (Windows-1252 on the workstation), as the program keeps it,
// to the UTF-16 the wide API calls take.
inline std::wstring Widen(const std::string& text) {
  if (text.empty()) return {};
  int size = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

}  // namespace tv
