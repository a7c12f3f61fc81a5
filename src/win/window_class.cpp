/*
 * Registers the program's top-level window classes, creates such windows and places them on the
 * work area of the screen. RegisterWindowClass leaves an existing class alone, so a class keeps
 * the procedure of its first registration. CreateTopLevel passes owner as the creation parameter,
 * which OwnerOf stores in GWLP_USERDATA at WM_NCCREATE. A window is created at 400 by 300 and
 * needs SetClientSize before CentreOnScreen or PlaceBeside, because both place the frame at its
 * present size.
 */
#include "win/window_class.h"

namespace tv::win {

void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  // The check is made per instance and class name, so a second window of a class registers
  // nothing.
  if (GetClassInfoExW(instance, name, &existing)) return;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  // COLOR_BTNFACE + 1 is the system-colour brush form, so the background follows the face colour
  // Windows uses for dialogs.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = name;
  // The program's icon from its resources (resource 1); the test programs have none.
  windowClass.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
  windowClass.hIconSm = static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, 16, 16, 0));
  RegisterClassExW(&windowClass);
}

HWND CreateTopLevel(HINSTANCE instance, const wchar_t* className, const wchar_t* title,
                    void* owner) {
  // A fixed layout: no resizing, no maximising. Not WS_CLIPCHILDREN: a group box is drawn
  // over the window's own background.
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  // WS_EX_CONTROLPARENT lets the Tab navigation in DispatchWindowMessage walk into child
  // containers; no parent or menu is passed, and owner arrives at WM_NCCREATE as lpCreateParams.
  return CreateWindowExW(WS_EX_CONTROLPARENT, className, title, style, CW_USEDEFAULT, CW_USEDEFAULT,
                         400, 300, nullptr, nullptr, instance, owner);
}

void SetClientSize(HWND window, int clientWidth, int clientHeight) {
  RECT frame{0, 0, clientWidth, clientHeight};
  // The client rectangle is grown by the borders and caption of the window's present styles; FALSE
  // says there is no menu bar.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
  SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CentreOnScreen(HWND window, int offset) {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  RECT frame{};
  GetWindowRect(window, &frame);
  int width = frame.right - frame.left;
  int height = frame.bottom - frame.top;
  // For example, a work area 1920 wide, a window 400 wide and offset 20 give x = (1920 - 400) / 2
  // + 20 = 780; a window larger than the area is pinned to its top-left corner, not pushed off
  // screen.
  int x = area.left + (area.right - area.left - width) / 2 + offset;
  int y = area.top + (area.bottom - area.top - height) / 2 + offset;
  SetWindowPos(window, nullptr, x < area.left ? area.left : x, y < area.top ? area.top : y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PlaceBeside(HWND window, HWND anchor) {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  RECT beside{};
  RECT frame{};
  GetWindowRect(anchor, &beside);
  GetWindowRect(window, &frame);
  int width = frame.right - frame.left;
  int height = frame.bottom - frame.top;
  // Top-aligned with the anchor, lifted so its bottom stays inside the area, then held at the top
  // if it is taller than the area.
  int y = beside.top;
  if (y + height > area.bottom) y = area.bottom - height;
  if (y < area.top) y = area.top;
  int x;
  // With an anchor whose right edge is at 900, a window 400 wide and an area 1920 wide, 900 + 8 +
  // 400 = 1308 fits, so x = 908; when neither side fits it returns before moving, so the vertical
  // fit is dropped as well.
  if (beside.right + 8 + width <= area.right) {
    x = beside.right + 8;
  } else if (beside.left - 8 - width >= area.left) {
    x = beside.left - 8 - width;
  } else {
    return;
  }
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace tv::win
