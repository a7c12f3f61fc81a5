#pragma once

#include <string>

#include "platform/dialogs.h"
#include "win/controls.h"
#include "win/win_api.h"

namespace tv::win {

// The wait for the archivers: its title, one line per archive with what it is doing or how it
// ended, the time waited so far and an Abandon button. A modeless window: the program goes on
// polling the archivers while it is up.
class ProgressWindow {
 public:
  explicit ProgressWindow(HINSTANCE instance);
  ~ProgressWindow();
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  // Shows the wait as it stands now; the first call brings the window up.
  void Show(const WaitProgress& progress);
  // Whether the operator has pressed Abandon (or closed the window) since the last call.
  bool TakeAbandonRequest();
  HWND Handle() const { return window_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void BuildControls();
  void Layout();

  Fonts fonts_;
  HWND window_ = nullptr;
  HWND heading_ = nullptr;
  HWND targets_ = nullptr;
  HWND elapsedLabel_ = nullptr;
  HWND elapsed_ = nullptr;
  HWND abandon_ = nullptr;
  int listHeight_ = -1;  // of the target list when last laid out
  bool abandonRequested_ = false;
};

}  // namespace tv::win
