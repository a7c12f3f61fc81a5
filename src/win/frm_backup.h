#pragma once

#include <array>
#include <functional>
#include <memory>

#include "app/handler_runner.h"
#include "win/controls.h"
#include "win/frm_check_cruise.h"
#include "win/frm_postit.h"
#include "win/win_api.h"

namespace tv {
class Program;
}

namespace tv::win {

class Win32Dialogs;

// The main window: the settings as fields, the five commands, and the notice, the Check Cruise
// report and the timer that belong to it. Every handler runs in the Program; the window passes the
// operator's edits into the Program's models and shows the models again after each call.
class FrmBackup {
 public:
  // Posted to the window to run the load handler once the message loop is up.
  static constexpr UINT kLoadMessage = WM_APP + 1;

  FrmBackup(HINSTANCE instance, Program& program, Win32Dialogs& dialogs);
  ~FrmBackup();
  FrmBackup(const FrmBackup&) = delete;
  FrmBackup& operator=(const FrmBackup&) = delete;

  // The load handler: start-up and, in automatic mode, the whole backup.
  void Load();
  // Called once when the Program has ended (or a run is left without a window), with the exit
  // status; the message loop ends there.
  void SetEndedListener(std::function<void(int)> listener) { ended_ = std::move(listener); }

  HWND Handle() const { return window_; }
  HWND ToolTipsHandle() const { return tips_->Handle(); }
  FrmPostIt& PostIt() { return *postIt_; }
  FrmCheckCruise& CheckCruise() { return *checkCruise_; }
  // Timer1's interval while it ticks, 0 while it does not.
  int TimerInterval() const { return timerInterval_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void BuildControls();
  void Edited(int id, int code);

  // Through runner_: one handler at a time, then the window shows what it left.
  void Run(const std::function<void()>& handler);
  void RunEnding(const std::function<void()>& handler);
  void SetCommandsEnabled(bool enabled);
  void ShowFields();
  void ShowWindows();
  void ShowCheckCruise();
  void CloseCheckCruise();
  void UpdateTimer();
  void EndIfDone();

  Program& program_;
  Win32Dialogs& dialogs_;
  HandlerRunner runner_{program_, [this](bool on) { SetCommandsEnabled(on); },
                        [this] {
                          ShowFields();
                          ShowWindows();
                          UpdateTimer();
                          EndIfDone();
                        }};
  Fonts fonts_;
  HWND window_ = nullptr;
  std::unique_ptr<ToolTips> tips_;
  std::unique_ptr<FrmPostIt> postIt_;
  std::unique_ptr<FrmCheckCruise> checkCruise_;
  // Check Cruise has run since the report window last took the Program's report.
  bool checkReportStale_ = false;
  std::function<void(int)> ended_;
  bool showing_ = false;  // the window is showing the model: edits are not the operator's
  bool endReported_ = false;
  int timerInterval_ = 0;

  std::array<HWND, 7> text1_{};  // items 1 to 6
  std::array<HWND, 3> check1_{};
  std::array<HWND, 2> option1_{};
  HWND chkAuto_ = nullptr;
  std::array<HWND, 5> command1_{};
  HWND status_ = nullptr;
};

}  // namespace tv::win
