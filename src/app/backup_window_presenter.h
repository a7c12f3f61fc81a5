#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/cruise_check_report.h"
#include "app/notice_lines.h"
#include "app/window_models.h"

namespace tv {

class Dialogs;
class Program;

// What a desktop front end's main window does with its own toolkit: it shows what it is told
// and reports the operator's actions to the presenter. Showing is never an edit: a view does
// not report a change it made itself.
class BackupWindowView {
 public:
  virtual ~BackupWindowView() = default;

  // frmBackup's controls.
  virtual void ShowText1(int index, const std::string& text) = 0;
  virtual void ShowCheck1(int index, bool checked) = 0;
  // Selects one button of the bottle-order pair, which clears the other.
  virtual void ShowOption1(int index) = 0;
  virtual void ShowAuto(bool checked) = 0;
  virtual void ShowStatus(const std::string& text, bool visible) = 0;
  // The last run's result and what is pending, marked as the notice marks its lines; shown
  // while its text is not empty, whatever message box came before.
  virtual void ShowRunStatus(const NoticeLine& line) = 0;
  virtual void EnableCommand1(int index, bool enabled) = 0;
  virtual void SetMainVisible(bool visible) = 0;
  virtual bool MainVisible() const = 0;

  // frmPostIt, the completion notice.
  virtual void ShowNotice(const PostItWindow& notice) = 0;
  virtual void SetNoticeVisible(bool visible) = 0;
  virtual bool NoticeVisible() const = 0;

  // The Check Cruise report window.
  virtual void ShowCheckReport(const CruiseCheckReport& report) = 0;
  // The report window comes up, its save dialog offering suggestedFileName.
  virtual void OpenCheckReport(const std::string& suggestedFileName) = 0;
  // The report window, already up, is brought forward with a fresh report.
  virtual void BringCheckReportForward() = 0;
  virtual void HideCheckReport() = 0;
  virtual bool CheckReportVisible() const = 0;
  // What "Back Up Again" retried, above the report; no lines: nothing shown there.
  virtual void ShowMended(const std::vector<NoticeLine>& lines) = 0;
  virtual void EnableBackUpAgain(bool enabled) = 0;
  // The bar of the check: the casts it has done of all it has.
  virtual void ShowCheckProgress(int done, int total) = 0;

  // Timer1: ticks every interval milliseconds until stopped.
  virtual void StartTimer(int interval) = 0;
  virtual void StopTimer() = 0;

  // The Program has ended, or a run was left with nothing on the screen: every window is hidden
  // and the front end leaves its event loop with this status.
  virtual void Ended(int status) = 0;
};

// The main window's rules, shared by the desktop front ends: what each control shows and
// enables, and which Program handler each of the operator's actions runs. Handlers do not nest:
// while one runs (the batch lets events through) the commands are disabled and other clicks and
// timer ticks are let pass; after it the view shows what it left. Quit, the notice's Exit and
// closing the window still reach the Program during the batch backup, which they stop; the
// handler that was running shows the end when it returns.
class BackupWindowPresenter {
 public:
  // dialogs is the one the Program asks through; it handles pending events while the batch
  // backup reports progress. The view must be able to show the models from now on.
  BackupWindowPresenter(Program& program, Dialogs& dialogs, BackupWindowView& view);
  ~BackupWindowPresenter();
  BackupWindowPresenter(const BackupWindowPresenter&) = delete;
  BackupWindowPresenter& operator=(const BackupWindowPresenter&) = delete;

  // The load handler: start-up and, in automatic mode, the whole backup.
  void Load();

  // The operator's edits go into the model at once, so that any handler sees them.
  void Text1Edited(int index, const std::string& text);
  void Check1Toggled(int index, bool checked);
  void Option1Selected(int index);
  void AutoToggled(bool checked);

  void Command1Clicked(int index);
  // Closing the main window is Quit; the Program decides whether the window goes.
  void MainWindowClosed();
  void NoticeExitClicked();
  void CheckReportClosed();
  // The report window's "Back Up Again": the Program retries every gap, then the window shows
  // what it retried and the report drawn again.
  void BackUpAgainClicked();
  void TimerTicked();

  // Timer1's interval while it ticks, 0 while it does not.
  int TimerInterval() const { return timerInterval_; }

 private:
  void Run(const std::function<void()>& handler);
  void RunEnding(const std::function<void()>& handler);
  void SetCommandsEnabled(bool enabled);
  void Refresh();
  void ShowFields();
  void ShowWindows();
  void ShowCheckCruise();
  void UpdateTimer();
  void EndIfDone();

  Program& program_;
  Dialogs& dialogs_;
  BackupWindowView& view_;
  bool busy_ = false;
  // Check Cruise has run since the report window last took the Program's report.
  bool checkReportStale_ = false;
  int timerInterval_ = 0;
  bool endReported_ = false;
};

// "1711 check cruise.csv": the cruise designation as typed, only its letters and digits.
std::string SuggestedReportName(const std::string& cruise);

}  // namespace tv
