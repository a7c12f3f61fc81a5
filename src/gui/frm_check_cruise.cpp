#include "gui/frm_check_cruise.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "app/captions.h"
#include "gui/check_report_model.h"
#include "gui/cruise_map_view.h"
#include "gui/qt_text.h"
#include "gui/target_lines.h"
#include "platform/dialogs.h"

namespace tv::gui {

namespace {

// The summary names every cast with a gap: it starts with a few lines and grows with the
// window (or its splitter); the rest scroll.
constexpr int kSummaryLines = 4;

// The rows with a problem (a gap, a QA finding), or every row.
class ProblemRows : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;
  void SetOnly(bool only) {
    only_ = only;
    invalidateFilter();
  }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex&) const override {
    if (!only_) return true;
    const auto& rows = static_cast<const CheckReportModel*>(sourceModel())->Report().rows;
    return row < static_cast<int>(rows.size()) && rows[static_cast<size_t>(row)].HasProblem();
  }

 private:
  bool only_ = false;
};

// The summary with each cast that has a gap on a line of its own, easier to read down.
QString SummaryLines(const std::string& summary) {
  return ToQt(summary).replace("; ", "\n");
}

// What went wrong, or empty when the bytes are in the file under its name.
QString WriteWhole(const QString& fileName, const std::string& bytes) {
  // Written beside the name and moved over it when complete: an earlier report is not lost to
  // a disk that fills up half-way.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  qint64 size = static_cast<qint64>(bytes.size());
  if (file.write(bytes.data(), size) != size) {
    QString error = file.errorString();
    file.cancelWriting();
    return error;
  }
  if (!file.commit()) return file.errorString();
  return {};
}

}  // namespace

FrmCheckCruise::FrmCheckCruise(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(dialogs) {
  setObjectName("frmCheckCruise");
  setWindowTitle(QString::fromLatin1(captions::kCheckCruiseTitle));

  mended_ = new TargetLines(this);
  mended_->setObjectName("txtMended");
  mended_->hide();

  summary_ = new QPlainTextEdit(this);
  summary_->setObjectName("txtSummary");
  summary_->setReadOnly(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  summary_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  int margins = 2 * (summary_->frameWidth() + qRound(summary_->document()->documentMargin()));
  summary_->setMinimumHeight(summary_->fontMetrics().lineSpacing() * 2 + margins);
  const int summaryHeight = summary_->fontMetrics().lineSpacing() * kSummaryLines + margins;

  heading_ = new QLabel(this);
  heading_->setObjectName("lblHeading");
  QFont headingFont = heading_->font();
  headingFont.setBold(true);
  heading_->setFont(headingFont);
  problemsOnly_ = new QCheckBox(tr("Problems only"), this);
  problemsOnly_->setObjectName("chkProblemsOnly");

  model_ = new CheckReportModel(this);
  auto* problems = new ProblemRows(this);
  problems->setSourceModel(model_);
  problems_ = problems;
  table_ = new QTableView(this);
  table_->setObjectName("tblCasts");
  table_->setModel(problems_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  // Rows of one height, set once: nothing has to measure thousands of them.
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->horizontalHeader()->setHighlightSections(false);
  FitColumns();
  map_ = new CruiseMapView(this);
  detail_ = new QPlainTextEdit(this);
  detail_->setObjectName("txtDetail");
  detail_->setReadOnly(true);
  detail_->setLineWrapMode(QPlainTextEdit::WidgetWidth);

  checkAgain_ = new QPushButton(tr("Check Again"), this);
  checkAgain_->setObjectName("cmdCheckAgain");
  checkAgain_->setAutoDefault(false);
  connect(checkAgain_, &QPushButton::clicked, this, &FrmCheckCruise::checkAgainRequested);
  connect(problemsOnly_, &QCheckBox::toggled, this, [this, problems](bool only) {
    const int row = SelectedRow();
    problems->SetOnly(only);
    SelectRow(row);
  });
  connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    map_->SetSelectedRow(SelectedRow());
    ShowDetail();
  });
  connect(map_, &CruiseMapView::castClicked, this, &FrmCheckCruise::SelectRow);

  save_ = new QPushButton(QString::fromLatin1(captions::kCheckCruiseSave), this);
  save_->setObjectName("cmdSave");
  save_->setAutoDefault(false);
  backUpAgain_ = new QPushButton(QString::fromLatin1(captions::kBackUpAgain), this);
  backUpAgain_->setObjectName("cmdBackUpAgain");
  backUpAgain_->setToolTip(QString::fromLatin1(captions::kBackUpAgainToolTip));
  backUpAgain_->setAutoDefault(false);
  connect(backUpAgain_, &QPushButton::clicked, this, &FrmCheckCruise::backUpAgainRequested);
  close_ = new QPushButton(tr("Close"), this);
  close_->setObjectName("cmdClose");
  close_->setDefault(true);
  connect(save_, &QPushButton::clicked, this, &FrmCheckCruise::SaveReport);
  connect(close_, &QPushButton::clicked, this, &FrmCheckCruise::closeRequested);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &FrmCheckCruise::closeRequested);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(save_);
  buttons->addWidget(backUpAgain_);
  buttons->addWidget(checkAgain_);
  buttons->addStretch();
  buttons->addWidget(close_);

  auto* top = new QHBoxLayout;
  top->addWidget(heading_, 1);
  top->addWidget(problemsOnly_);

  // The summary, the table with the map, and the details share the height; the operator may
  // move the bounds between them.
  auto* castsAndMap = new QSplitter(Qt::Horizontal, this);
  castsAndMap->addWidget(table_);
  castsAndMap->addWidget(map_);
  castsAndMap->setStretchFactor(0, 3);
  castsAndMap->setStretchFactor(1, 2);
  auto* parts = new QSplitter(Qt::Vertical, this);
  parts->setObjectName("splitParts");
  parts->addWidget(summary_);
  parts->addWidget(castsAndMap);
  parts->addWidget(detail_);
  parts->setStretchFactor(0, 1);
  parts->setStretchFactor(1, 4);
  parts->setStretchFactor(2, 1);
  parts->setChildrenCollapsible(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(mended_);
  layout->addLayout(top);
  layout->addWidget(parts, 1);
  layout->addLayout(buttons);

  const int tableWidth = table_->horizontalHeader()->length() + 2 * table_->frameWidth() +
                         table_->verticalScrollBar()->sizeHint().width() + 24;
  const int height = 720;
  parts->setSizes({summaryHeight, height - 3 * summaryHeight, 2 * summaryHeight});
  resize(std::max(tableWidth, 640) + 480, height);
  ShowDetail();
}

// Every column as wide as its title or its widest word, whatever the rows hold, so that the
// widths need no pass over thousands of rows.
void FrmCheckCruise::FitColumns() {
  QFont bold = table_->font();
  bold.setBold(true);
  QFontMetrics words(bold);
  QFontMetrics titles(table_->horizontalHeader()->font());
  int widestWord = 0;
  for (CheckState state :
       {CheckState::Ok, CheckState::Missing, CheckState::Differs, CheckState::NotChecked}) {
    widestWord = std::max(widestWord, words.horizontalAdvance(CheckStateWord(state)));
  }
  const int padding = 24;
  table_->setColumnWidth(
      CheckReportModel::kCastColumn,
      std::max(titles.horizontalAdvance("Cast"), words.horizontalAdvance("0000000000")) + padding);
  for (int column = 0; column < kCheckColumnCount; ++column) {
    int title = titles.horizontalAdvance(QString::fromLatin1(kCheckColumnTitles[column]));
    table_->setColumnWidth(column + 1, std::max(title, widestWord) + padding);
  }
  table_->setColumnWidth(CheckReportModel::kQaColumn,
                         words.horizontalAdvance("deck test") + padding);
}

void FrmCheckCruise::ShowReport(const CruiseCheckReport& report) {
  model_->SetReport(report);
  map_->SetReport(report);
  heading_->setText(ToQt(report.Heading()));
  summary_->setPlainText(SummaryLines(report.Summary()));
  ShowDetail();
}

int FrmCheckCruise::SelectedRow() const {
  const QModelIndexList rows = table_->selectionModel()->selectedRows();
  if (rows.isEmpty()) return -1;
  return problems_->mapToSource(rows.first()).row();
}

void FrmCheckCruise::SelectRow(int row) {
  const QModelIndex index = problems_->mapFromSource(model_->index(row, 0));
  if (!index.isValid()) {
    table_->clearSelection();
    return;
  }
  table_->selectRow(index.row());
  table_->scrollTo(index);
}

// The selected cast, what failed first.
void FrmCheckCruise::ShowDetail() {
  const int row = SelectedRow();
  const auto& rows = model_->Report().rows;
  if (row < 0 || row >= static_cast<int>(rows.size())) {
    detail_->setPlainText(tr("Select a cast in the table or on the map to see what was found."));
    return;
  }
  detail_->setPlainText(ToQt(CastDetail(rows[static_cast<size_t>(row)])).trimmed());
}

void FrmCheckCruise::ShowMended(const std::vector<NoticeLine>& lines) {
  std::vector<TargetLineText> shown;
  for (const NoticeLine& line : lines)
    shown.push_back({ToQt(line.text), Alarming(line.mark), line.mark == LineMark::Heading});
  mended_->SetLines(shown);
  mended_->setVisible(!shown.empty());
}

void FrmCheckCruise::EnableBackUpAgain(bool enabled) {
  backUpAgain_->setEnabled(enabled);
}

void FrmCheckCruise::SaveReport() {
  QFileDialog dialog(this, QString::fromLatin1(captions::kCheckCruiseSave), suggestedFileName_,
                     tr("CSV files (*.csv);;All files (*)"));
  dialog.setObjectName("dlgSaveReport");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix("csv");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  QString fileName = dialog.selectedFiles().first();

  QString error = WriteWhole(fileName, model_->Report().Csv());
  if (!error.isEmpty()) {
    dialogs_.Report("The report could not be saved to " + FromQt(fileName) + ": " + FromQt(error),
                    captions::kCheckCruiseTitle, true);
  }
}

void FrmCheckCruise::closeEvent(QCloseEvent* event) {
  // The main window keeps the model and decides; the close box means Close.
  event->ignore();
  emit closeRequested();
}

}  // namespace tv::gui
