#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "app/backup_window_views.h"
#include "app/check_cruise_presenter.h"
#include "app/notice_lines.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace tv {
class Dialogs;
}

namespace tv::gui {

class CheckReportModel;
class TargetLines;
class CruiseMapView;

// The Check Cruise report: the cruise and the time of the check above the summary, a table with
// one row a cast and one column a target (the casts with problems alone on request) beside the
// cruise map, the selected cast's details below, the bar of the check, and the report saved as a
// CSV file on request. What each part shows is the CheckCruisePresenter's; this window builds
// the widgets and forwards the operator's actions. Check Again asks the main window to check the
// cruise again; its Close button and its close box ask it to close the window.
class FrmCheckCruise : public QWidget, public CheckReportView, private CheckCruiseView {
  Q_OBJECT

 public:
  // dialogs reports a report that could not be saved.
  explicit FrmCheckCruise(Dialogs& dialogs, QWidget* parent = nullptr);

  void ShowReport(const CruiseCheckReport& report) { presenter_.ShowReport(report); }
  // The save dialog's proposed name without a directory opens in the working directory.
  void PresentCheckReport(const CruiseCheckReport& report, const std::vector<NoticeLine>& mended,
                          const std::string& suggestedFileName) override;
  void ShowCheckProgress(int done, int total) override { presenter_.ShowProgress(done, total); }
  void EnableBackUpAgain(bool enabled) override;
  void HideCheckReport() override { hide(); }
  bool CheckReportVisible() const override { return isVisible(); }

  // Asks for a file name and writes the report there as CSV; nothing when the operator
  // cancels, a message when it cannot be written.
  void SaveReport() { presenter_.SaveClicked(); }
  // The report's row selected in the table (and on the map), or -1.
  int SelectedRow() const { return presenter_.SelectedRow(); }
  void SelectRow(int row) { presenter_.SelectRow(row); }

 signals:
  void closeRequested();
  void backUpAgainRequested();
  void checkAgainRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // CheckCruiseView
  void ShowReport(const CheckReportShown& shown) override;
  void ShowSelection(const CheckSelectionShown& shown) override;
  void ShowProgress(int done, int total, const std::string& text) override;
  std::optional<std::string> AskReportFileName(const std::string& suggestedName) override;

  // What "Back Up Again" retried, above the report; hidden when there are no lines.
  void ShowMended(const std::vector<NoticeLine>& lines);
  void BuildWidgets();
  void Connect();
  void LayOut();
  void FitColumns();

  CheckCruisePresenter presenter_;
  CheckReportModel* model_ = nullptr;
  TargetLines* mended_ = nullptr;
  QLabel* heading_ = nullptr;
  QPlainTextEdit* summary_ = nullptr;
  QCheckBox* problemsOnly_ = nullptr;
  QTableView* table_ = nullptr;
  CruiseMapView* map_ = nullptr;
  QPlainTextEdit* detail_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* checkAgain_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* backUpAgain_ = nullptr;
  QPushButton* close_ = nullptr;
  bool showingSelection_ = false;  // the presenter's selection, not the operator's
  int summaryHeight_ = 0;
};

}  // namespace tv::gui
