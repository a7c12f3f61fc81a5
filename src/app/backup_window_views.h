#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/cruise_check_report.h"
#include "app/notice_lines.h"
#include "app/window_models.h"

namespace tv {

// What frmBackup's controls show, whole: the presenter decides it, the window only puts it on
// its widgets.
struct BackupForm {
  std::array<std::string, text1::kLast + 1> text1;  // items kFirst to kLast
  std::array<bool, check1::kCount> check1{};
  int option1 = option1::kDeep;  // the selected button of the bottle-order pair
  bool chkAuto = false;
  std::array<bool, command1::kCount> command1Enabled{};
  std::string status;  // shown while not empty
  // The last run's result and what is pending, marked as the notice marks its lines; shown
  // while its text is not empty, whatever message box came before.
  NoticeLine runStatus;
};

// What a desktop front end's windows do with their own toolkit: each shows what it is told and
// reports the operator's actions to the presenter. Showing is never an edit: a window does not
// report a change it made itself.

// frmBackup, the main window.
class BackupWindowView {
 public:
  virtual ~BackupWindowView() = default;
  virtual void ShowForm(const BackupForm& form) = 0;
  virtual void SetMainVisible(bool visible) = 0;
  virtual bool MainVisible() const = 0;
  // Timer1 ticks every interval milliseconds; 0 stops it.
  virtual void SetTimer1(int interval) = 0;
};

// frmPostIt, the completion notice.
class NoticeView {
 public:
  virtual ~NoticeView() = default;
  virtual void ShowNotice(const PostItWindow& notice) = 0;
  virtual void SetNoticeVisible(bool visible) = 0;
  virtual bool NoticeVisible() const = 0;
};

// The Check Cruise report window.
class CheckReportView {
 public:
  virtual ~CheckReportView() = default;
  // The report with what "Back Up Again" retried above it (no lines: nothing shown there). The
  // window comes up, its save dialog offering suggestedFileName, or comes forward when it is up.
  virtual void PresentCheckReport(const CruiseCheckReport& report,
                                  const std::vector<NoticeLine>& mended,
                                  const std::string& suggestedFileName) = 0;
  // The bar of the check: the casts it has done of all it has.
  virtual void ShowCheckProgress(int done, int total) = 0;
  virtual void EnableBackUpAgain(bool enabled) = 0;
  virtual void HideCheckReport() = 0;
  virtual bool CheckReportVisible() const = 0;
};

// A front end's windows as the presenter drives them.
struct BackupWindowViews {
  BackupWindowView& main;
  NoticeView& notice;
  CheckReportView& checkReport;
  // The Program has ended, or a run was left with nothing on the screen: every window has been
  // hidden and the front end leaves its event loop with this status.
  std::function<void(int status)> ended;
};

}  // namespace tv
