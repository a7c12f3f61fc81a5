#include "gui/check_report_model.h"

#include <QFont>

#include "gui/qt_text.h"

namespace tv::gui {

QColor CheckStateColour(CheckState state) {
  switch (state) {
    case CheckState::Ok:
      return QColor(0xC6, 0xEF, 0xC6);
    case CheckState::Missing:
      return QColor(0xFF, 0xC8, 0x80);
    case CheckState::Differs:
      return QColor(0xF2, 0x90, 0x90);
    case CheckState::NotChecked:
      break;
  }
  return QColor(0xDC, 0xDC, 0xDC);
}

namespace {

// What every coloured cell answers alike: dark text on its light colour whatever the desktop's
// palette, bold when it alarms, centred. Empty for the roles a cell answers on its own.
QVariant CellStyle(int role, bool alarm) {
  switch (role) {
    case Qt::ForegroundRole:
      return QColor(Qt::black);
    case Qt::FontRole:
      if (alarm) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignCenter);
    default:
      return {};
  }
}

QVariant QaData(const CastQa& qa, int role) {
  switch (role) {
    case Qt::DisplayRole:
      return ToQt(qa.Word());
    case Qt::ToolTipRole:
      return qa.findings.empty() && !qa.deckTest ? QVariant()
                                                 : QVariant(ToQt(qa.Detail()).trimmed());
    case Qt::BackgroundRole:
      return QColor(QRgb(qa.CellRgb()));
    default:
      return CellStyle(role, qa.HasError());
  }
}

}  // namespace

void CheckReportModel::SetReport(const CruiseCheckReport& report) {
  beginResetModel();
  report_ = report;
  endResetModel();
}

int CheckReportModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(report_.rows.size());
}

int CheckReportModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kQaColumn + 1;
}

QVariant CheckReportModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const CastCheckRow& row = report_.rows[static_cast<size_t>(index.row())];
  if (index.column() == kCastColumn) {
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return ToQt(row.baseName);
    return {};
  }
  if (index.column() == kQaColumn) return QaData(row.qa, role);
  const CheckCell& cell = row.cells[static_cast<size_t>(index.column() - 1)];
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromLatin1(CheckStateWord(cell.state));
    case Qt::ToolTipRole:
      return cell.detail.empty() ? QVariant() : QVariant(ToQt(cell.detail));
    case Qt::BackgroundRole:
      return CheckStateColour(cell.state);
    default:
      return CellStyle(role,
                       cell.state == CheckState::Missing || cell.state == CheckState::Differs);
  }
}

QVariant CheckReportModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  if (section == kCastColumn) return QStringLiteral("Cast");
  if (section > 0 && section <= kCheckColumnCount) {
    return QString::fromLatin1(kCheckColumnTitles[static_cast<size_t>(section - 1)]);
  }
  if (section == kQaColumn) return QStringLiteral("QA");
  return {};
}

}  // namespace tv::gui
