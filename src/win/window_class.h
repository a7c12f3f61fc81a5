#pragma once

#include "win/win_api.h"

namespace tv::win {

// Registers a top-level window class of the program once; a second call finds it there.
void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure);

// Creates a top-level window of such a class whose procedure finds owner through
// GWLP_USERDATA, sized so that its client area is clientWidth by clientHeight.
HWND CreateTopLevel(HINSTANCE instance, const wchar_t* className, const wchar_t* title,
                    void* owner);
void SetClientSize(HWND window, int clientWidth, int clientHeight);
// Centres a window on the work area of the screen, moved by offset pixels down and right.
void CentreOnScreen(HWND window, int offset = 0);

// Moves a window beside anchor (right of it, else left of it) where the work area has room;
// otherwise it stays where it is.
void PlaceBeside(HWND window, HWND anchor);

// The object a window belongs to, kept at WM_NCCREATE.
template <typename T>
T* OwnerOf(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  return reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace tv::win
