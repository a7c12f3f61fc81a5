#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "win/win_api.h"

namespace tv::win::test {

// What the operator saw of a message box or dialog.
struct BoxSeen {
  std::string title;
  std::string text;          // a message box's text
  std::vector<int> buttons;  // IDOK, IDYES, ... that the box shows, in that order
  bool critical = false;     // the stop icon
};

// The person in front of the screen, inside the test program: a box is modal and runs its own
// message loop, so the operator looks for it from a timer of a hidden window of this thread,
// finds it by its title, notes what it shows and answers it. A box that does not come within
// the limit, or one that nobody expected, is a problem: it is closed with its negative button
// so that the test goes on and fails instead of hanging.
class DesktopOperator {
 public:
  using Act = std::function<void(HWND box)>;

  explicit DesktopOperator(std::chrono::milliseconds limit = std::chrono::seconds(20));
  ~DesktopOperator();
  DesktopOperator(const DesktopOperator&) = delete;
  DesktopOperator& operator=(const DesktopOperator&) = delete;

  // The next box is titled title; act answers it.
  DesktopOperator& Expect(const std::string& title, Act act);
  // The next box is a message box titled title; the operator presses button (IDOK, IDYES...).
  DesktopOperator& Press(const std::string& title, int button);
  // Runs act when the thread next handles its queued messages (inside a running command).
  void WhenEventsRun(std::function<void()> act);

  const std::vector<BoxSeen>& Seen() const { return seen_; }
  // The texts of the message boxes seen, joined by " | ".
  std::string Texts() const;
  // Boxes that did not come or were not expected, joined by " | "; empty when all went well.
  std::string Problems() const;
  bool AllAnswered() const { return expected_.empty(); }

 private:
  struct Step {
    std::string title;
    Act act;
  };
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Look();
  void LookOnce();
  void GiveUp(const std::string& problem);

  HWND window_ = nullptr;
  std::chrono::milliseconds limit_;
  std::chrono::steady_clock::time_point since_;
  std::deque<Step> expected_;
  std::deque<std::function<void()>> posted_;
  std::vector<BoxSeen> seen_;
  std::vector<std::string> problems_;
  bool looking_ = false;  // an answer that handles messages must not answer again
};

// The dialog windows (#32770) of this thread that are shown.
std::vector<HWND> ShownDialogs();
std::string TitleOf(HWND window);
// Presses a button as a click does.
void Click(HWND button);
// The negative answer of a box: Cancel, No, or its only button.
void Dismiss(HWND box);
// Types a file name into the open dialog and presses its Open button.
void ChooseFile(HWND dialog, const std::string& path);
// As ChooseFile, but the button is pressed once the answer has returned: a question the dialog
// asks then (whether to replace a file) comes as a box of its own to answer.
void ChooseFileLater(HWND dialog, const std::string& path);
// The first item of the open dialog's file-type list, as it shows it.
std::string FirstFileType(HWND dialog);

}  // namespace tv::win::test
