#pragma once

#include <QAbstractTableModel>

#include "app/check_cruise_presenter.h"

namespace tv::gui {

// The Check Cruise table as the presenter lists it: one row an item, the base name first, then
// one column a target with the word of its state, then the cast's QA; each cell's words, colour
// and weight are the presenter's. The view asks only for the rows it shows, so a cruise of
// thousands of casts scrolls as easily as one of ten.
class CheckReportModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  CheckReportModel(const CheckCruisePresenter& presenter, QObject* parent);

  // The presenter lists other items from now on.
  void Reset();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  const CheckCruisePresenter& presenter_;
};

}  // namespace tv::gui
