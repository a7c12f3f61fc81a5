/*
 * Paints each table cell one of two ways, decided by whether the model gives it a background
 * colour. A selected uncoloured cell gets the style's selection fill in bold; every other cell is
 * painted as unselected, and a selected row then gets strips kOutline pixels wide.
 */
#include "gui/check_cell_delegate.h"

#include <QAbstractItemModel>
#include <QPainter>

namespace tv::gui {

void CheckCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  const bool coloured = index.data(Qt::BackgroundRole).isValid();
  QStyleOptionViewItem cell(option);
  if (selected && !coloured) {
    cell.font.setBold(true);
    QStyledItemDelegate::paint(painter, cell, index);
    return;
  }
  // Clearing both flags keeps the style from laying its selection fill or focus frame over the
  // cell's colour.
  cell.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
  QStyledItemDelegate::paint(painter, cell, index);
  if (!selected) return;

  // The row's outline: its top and bottom in every cell, its ends in the first and last.
  const QRect r = option.rect;
  const QColor colour = option.palette.color(QPalette::Active, QPalette::Highlight);
  painter->save();
  painter->fillRect(QRect(r.left(), r.top(), r.width(), kOutline), colour);
  // QRect's bottom is inclusive: top 10 and height 20 give bottom 29, so with kOutline 2 the strip
  // covers rows 28 and 29.
  painter->fillRect(QRect(r.left(), r.bottom() - kOutline + 1, r.width(), kOutline), colour);
  if (index.column() == 0)
    painter->fillRect(QRect(r.left(), r.top(), kOutline, r.height()), colour);
  if (index.column() == index.model()->columnCount() - 1)
    painter->fillRect(QRect(r.right() - kOutline + 1, r.top(), kOutline, r.height()), colour);
  painter->restore();
}

}  // namespace tv::gui
