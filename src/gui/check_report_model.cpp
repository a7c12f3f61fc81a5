/*
 * Adapts the presenter to Qt's table model, answering each role of each cell from the presenter's
 * CellOf. It holds only a reference and caches nothing, so Reset must follow any change in the
 * presenter's items to make views ask again.
 */
#include "gui/check_report_model.h"

#include <QColor>
#include <QFont>

#include "gui/qt_text.h"

namespace tv::gui {

CheckReportModel::CheckReportModel(const CheckCruisePresenter& presenter, QObject* parent)
    : QAbstractTableModel(parent), presenter_(presenter) {}

void CheckReportModel::Reset() {
  beginResetModel();
  endResetModel();
}

int CheckReportModel::rowCount(const QModelIndex& parent) const {
  // A valid parent gets no rows, which keeps the model a flat table.
  return parent.isValid() ? 0 : static_cast<int>(presenter_.ItemCount());
}

int CheckReportModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kCheckTableColumns;
}

QVariant CheckReportModel::data(const QModelIndex& index, int role) const {
  // Rows past the presenter's count return nothing, should a view ask before Reset after the items
  // shrank.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const CheckCellLook look = presenter_.CellOf(index.row(), index.column());
  switch (role) {
    case Qt::DisplayRole:
      return ToQt(look.text);
    case Qt::ToolTipRole:
      return look.detail.empty() ? QVariant() : QVariant(ToQt(look.detail));
    case Qt::BackgroundRole:
      // A cell without its own colour returns nothing, leaving the view's default background,
      // words colour and alignment.
      return look.rgb ? QVariant(QColor(QRgb(*look.rgb))) : QVariant();
    case Qt::ForegroundRole:
      // Dark words on the light colours whatever the desktop's palette.
      return look.rgb ? QVariant(QColor(Qt::black)) : QVariant();
    case Qt::FontRole:
      if (look.bold) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    case Qt::TextAlignmentRole:
      return look.rgb ? QVariant::fromValue(Qt::AlignCenter) : QVariant();
    default:
      return {};
  }
}

QVariant CheckReportModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  // A section with no title gives no header text.
  const char* title = CheckTableTitle(section);
  return title == nullptr ? QVariant() : QVariant(QString::fromLatin1(title));
}

}  // namespace tv::gui
