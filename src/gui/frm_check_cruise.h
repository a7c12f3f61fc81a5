#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "app/cruise_check_report.h"
#include "app/notice_lines.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSortFilterProxyModel;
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
// cruise map, the selected cast's details below, and the report saved as a CSV file on request.
// A click on the map selects the cast's row. Check Again asks the main window to check the
// cruise again; its Close button and its close box ask it to close the window.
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
  // The report's row selected in the table (and on the map), or -1.
  int SelectedRow() const;
  void SelectRow(int row);

 signals:
  void closeRequested();
  void backUpAgainRequested();
  void checkAgainRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FitColumns();
  void ShowDetail();

  Dialogs& dialogs_;
  CheckReportModel* model_ = nullptr;
  TargetLines* mended_ = nullptr;
  QSortFilterProxyModel* problems_ = nullptr;  // every row, or the rows with a problem
  QLabel* heading_ = nullptr;
  QPlainTextEdit* summary_ = nullptr;
  QCheckBox* problemsOnly_ = nullptr;
  QTableView* table_ = nullptr;
  CruiseMapView* map_ = nullptr;
  QPlainTextEdit* detail_ = nullptr;
  QPushButton* checkAgain_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* backUpAgain_ = nullptr;
  QPushButton* close_ = nullptr;
  QString suggestedFileName_;
};

}  // namespace tv::gui
