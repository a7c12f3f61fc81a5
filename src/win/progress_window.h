#pragma once

#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "win/controls.h"
#include "win/win_api.h"

namespace tv::win {

// The wait for the archivers: its title, one row per archive (its label and name, a bar of the
// bytes written and read back, and in a column of its own what it is doing or how it ended, in
// plain words, wrapped), the time waited so far and an Abandon button. The rows are as tall as
// their words: nothing scrolls. A modeless window: the program goes on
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
  void ShowTargets(const std::vector<ProgressTarget>& targets);

  struct Row {
    HWND target = nullptr;
    HWND bar = nullptr;
    HWND state = nullptr;
  };

  Fonts fonts_;
  HWND window_ = nullptr;
  HWND heading_ = nullptr;
  HWND overall_ = nullptr;  // the work as a whole, shown where the wait counts it
  std::vector<Row> rows_;
  HWND elapsedLabel_ = nullptr;
  HWND elapsed_ = nullptr;
  HWND abandon_ = nullptr;
  std::vector<int> laidOut_;  // the rows' heights when last laid out
  bool abandonRequested_ = false;
};

}  // namespace tv::win
