#pragma once

#include <QAbstractTableModel>
#include <QColor>

#include "app/cruise_check_report.h"

namespace tv::gui {

// The background of a cell in the Check Cruise table. The cell's word says the same, so the
// table reads in black and white too.
QColor CheckStateColour(CheckState state);

// The Check Cruise report as a table: one row a cast, the base name first, then one column a
// target with the word of its state, then the cast's QA. The view asks only for the rows it shows,
// so a cruise of thousands of casts scrolls as easily as one of ten.
class CheckReportModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  // A copy: the Program may fill its report again while this one is on the screen.
  void SetReport(const CruiseCheckReport& report);
  const CruiseCheckReport& Report() const { return report_; }

  // The column of the base name; each target's column is its CheckColumn plus one; the QA
  // column last.
  static constexpr int kCastColumn = 0;
  static constexpr int kQaColumn = 1 + kCheckColumnCount;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  CruiseCheckReport report_;
};

}  // namespace tv::gui
