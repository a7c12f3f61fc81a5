#include "gui/frm_check_cruise.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "app/captions.h"
#include "gui/check_report_model.h"
#include "gui/qt_text.h"
#include "gui/target_lines.h"
#include "platform/dialogs.h"

namespace tv::gui {

namespace {

// The summary names every cast with a gap: a few lines show, the rest scroll.
constexpr int kSummaryLines = 3;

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
  summary_->setFixedHeight(summary_->fontMetrics().lineSpacing() * kSummaryLines + margins);

  model_ = new CheckReportModel(this);
  table_ = new QTableView(this);
  table_->setObjectName("tblCasts");
  table_->setModel(model_);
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
  buttons->addStretch();
  buttons->addWidget(close_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(mended_);
  layout->addWidget(summary_);
  layout->addWidget(table_, 1);
  layout->addLayout(buttons);

  int width = table_->horizontalHeader()->length() + 2 * table_->frameWidth() +
              table_->verticalScrollBar()->sizeHint().width() + 24;
  resize(std::max(width, 640), 480);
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
}

void FrmCheckCruise::ShowReport(const CruiseCheckReport& report) {
  model_->SetReport(report);
  summary_->setPlainText(SummaryLines(report.Summary()));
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
