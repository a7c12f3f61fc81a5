#pragma once

#include <QWidget>

#include "app/cruise_check_report.h"

namespace tv::gui {

// The cruise map of a Check Cruise report, drawn from the layout that the SVG file shares
// (app/cruise_map.h) at the widget's size. A click on a cast's point says which row it is.
class CruiseMapView : public QWidget {
  Q_OBJECT

 public:
  explicit CruiseMapView(QWidget* parent = nullptr);

  // A copy: the report may be filled again while this one is on the screen.
  void SetReport(const CruiseCheckReport& report);
  // The row drawn as selected, or -1.
  void SetSelectedRow(int row);
  int SelectedRow() const { return selected_; }

 signals:
  void castClicked(int row);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  CruiseCheckReport report_;
  int selected_ = -1;
};

}  // namespace tv::gui
