#pragma once

#include <QStyledItemDelegate>

namespace tv::gui {

// Paints a cell of the Check Cruise table so that a selected row keeps its cells' colours and
// words: a coloured cell is painted as it is, and the row is outlined in the selection's colour
// instead of filled with it. A cell without a colour of its own (the base name) is filled as the
// style fills a selection, in bold.
class CheckCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

  // The width of the outline, in pixels.
  static constexpr int kOutline = 2;
};

}  // namespace tv::gui
