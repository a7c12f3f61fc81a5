#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/backup_window_views.h"

namespace tv {

class Dialogs;
class Program;

// The main window's rules, shared by the desktop front ends: what each control shows and
// enables, and which Program handler each of the operator's actions runs. Handlers do not nest:
// while one runs (the batch lets events through) the commands are disabled and other clicks and
// timer ticks are let pass; after it the view shows what it left. Quit, the notice's Exit and
// closing the window still reach the Program during the batch backup, which they stop; the
// handler that was running shows the end when it returns.
class BackupWindowPresenter {
 public:
  // dialogs is the one the Program asks through; it handles pending events while the batch
  // backup reports progress. The views must be able to show the models from now on.
  BackupWindowPresenter(Program& program, Dialogs& dialogs, BackupWindowViews views);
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
  void SetBusy(bool busy);
  void Refresh();
  BackupForm Form() const;
  void ShowFields();
  void ShowWindows();
  void ShowCheckCruise();
  void UpdateTimer();
  void EndIfDone();

  Program& program_;
  Dialogs& dialogs_;
  BackupWindowViews views_;
  bool busy_ = false;
  // Check Cruise has run since the report window last took the Program's report.
  bool checkReportStale_ = false;
  int timerInterval_ = 0;
  bool endReported_ = false;
};

// "1711 check cruise.csv": the cruise designation as typed, only its letters and digits.
std::string SuggestedReportName(const std::string& cruise);

}  // namespace tv
