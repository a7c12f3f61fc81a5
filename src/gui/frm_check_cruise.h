#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "app/cruise_check_report.h"
#include "app/notice_lines.h"

class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace tv {
class Dialogs;
}

namespace tv::gui {

class CheckReportModel;
class TargetLines;

// The Check Cruise report: a table with one row a cast and one column a target, the summary
// above it, and the report saved as a CSV file on request. Its Close button and its close box
// ask the main window to close it.
class FrmCheckCruise : public QWidget {
  Q_OBJECT

 public:
  // dialogs reports a report that could not be saved.
  explicit FrmCheckCruise(Dialogs& dialogs, QWidget* parent = nullptr);

  void ShowReport(const CruiseCheckReport& report);
  // What "Back Up Again" retried, above the report; hidden when there are no lines.
  void ShowMended(const std::vector<NoticeLine>& lines);
  void EnableBackUpAgain(bool enabled);
  // The name the save dialog proposes (without a directory it opens in the working directory).
  void SetSuggestedFileName(const QString& name) { suggestedFileName_ = name; }

  // Asks for a file name and writes the report there as CSV; nothing when the operator
  // cancels, a message when it cannot be written.
  void SaveReport();

 signals:
  void closeRequested();
  void backUpAgainRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FitColumns();

  Dialogs& dialogs_;
  CheckReportModel* model_ = nullptr;
  TargetLines* mended_ = nullptr;
  QPlainTextEdit* summary_ = nullptr;
  QTableView* table_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* backUpAgain_ = nullptr;
  QPushButton* close_ = nullptr;
  QString suggestedFileName_;
};

}  // namespace tv::gui
