/*
 * Builds the Check Cruise report window, which is both the view that CheckCruisePresenter fills
 * and the CheckReportView that the main window drives. presenter_ is constructed before any
 * widget, holding this window. BuildWidgets gives the table model that presenter, Connect wires
 * the signals, and LayOut sizes the parts. An empty report and an empty bar are shown last, so the
 * window starts in a known state. Selection goes both ways: the table and the map tell the
 * presenter, and ShowSelection shows its answer. showingSelection_ keeps that answer from being
 * reported again. Check Again, Back Up Again, Close and the close box only emit signals.
 */
#include "gui/frm_check_cruise.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "app/captions.h"
#include "gui/check_cell_delegate.h"
#include "gui/check_report_model.h"
#include "gui/cruise_map_view.h"
#include "gui/qt_text.h"
#include "gui/target_lines.h"

namespace tv::gui {

namespace {

// The summary names every cast with a gap: it starts with a few lines and grows with the
// window (or its splitter); the rest scroll.
constexpr int kSummaryLines = 4;

// No auto-default, so only Close, made the default, answers Enter.
QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

QPlainTextEdit* ReadOnlyText(const char* name, QWidget* parent) {
  auto* text = new QPlainTextEdit(parent);
  text->setObjectName(name);
  text->setReadOnly(true);
  // Long lines wrap at the widget's width rather than scroll sideways.
  text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  return text;
}

}  // namespace

FrmCheckCruise::FrmCheckCruise(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), presenter_(dialogs, *this) {
  setObjectName("frmCheckCruise");
  setWindowTitle(QString::fromLatin1(captions::kCheckCruiseTitle));
  BuildWidgets();
  Connect();
  LayOut();
  presenter_.ShowReport(CruiseCheckReport{});
  presenter_.ShowProgress(0, 0);
}

void FrmCheckCruise::BuildWidgets() {
  mended_ = new TargetLines(this);
  mended_->setObjectName("txtMended");
  // Hidden until ShowMended has lines.
  mended_->hide();

  summary_ = ReadOnlyText("txtSummary", this);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  int margins = 2 * (summary_->frameWidth() + qRound(summary_->document()->documentMargin()));
  // Never below two lines; with a line spacing of 15 and margins of 10, that is 40 px.
  summary_->setMinimumHeight(summary_->fontMetrics().lineSpacing() * 2 + margins);
  // The starting height of four lines, 70 px in that example, which LayOut uses to share out the
  // splitter.
  summaryHeight_ = summary_->fontMetrics().lineSpacing() * kSummaryLines + margins;

  heading_ = new QLabel(this);
  heading_->setObjectName("lblHeading");
  QFont headingFont = heading_->font();
  headingFont.setBold(true);
  heading_->setFont(headingFont);
  problemsOnly_ = new QCheckBox(tr("Problems only"), this);
  problemsOnly_->setObjectName("chkProblemsOnly");

  // The model reads its rows from the presenter, which is constructed before any widget.
  model_ = new CheckReportModel(presenter_, this);
  table_ = new QTableView(this);
  table_->setObjectName("tblCasts");
  table_->setModel(model_);
  // The table is the delegate's parent and so deletes it.
  table_->setItemDelegate(new CheckCellDelegate(table_));
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  // Rows of one height, set once: nothing has to measure thousands of them.
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Font height plus 6 px for every row.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->horizontalHeader()->setHighlightSections(false);
  // Runs once the table has its model and font, and before LayOut reads the header's length.
  FitColumns();
  map_ = new CruiseMapView(this);
  detail_ = ReadOnlyText("txtDetail", this);

  progress_ = new QProgressBar(this);
  progress_->setObjectName("barProgress");
  progress_->setTextVisible(true);
  checkAgain_ = Button(tr("Check Again"), "cmdCheckAgain", this);
  save_ = Button(QString::fromLatin1(captions::kCheckCruiseSave), "cmdSave", this);
  backUpAgain_ = Button(QString::fromLatin1(captions::kBackUpAgain), "cmdBackUpAgain", this);
  backUpAgain_->setToolTip(QString::fromLatin1(captions::kBackUpAgainToolTip));
  close_ = Button(tr("Close"), "cmdClose", this);
  close_->setDefault(true);
}

void FrmCheckCruise::Connect() {
  connect(checkAgain_, &QPushButton::clicked, this, &FrmCheckCruise::checkAgainRequested);
  connect(problemsOnly_, &QCheckBox::toggled, this,
          [this](bool only) { presenter_.ProblemsOnlyToggled(only); });
  connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    // A selection made by ShowSelection or a reset is not the operator's and is not reported back.
    if (showingSelection_) return;
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    // Nothing selected is -1.
    presenter_.ItemSelected(rows.isEmpty() ? -1 : rows.first().row());
  });
  connect(map_, &CruiseMapView::castClicked, this, [this](int row) { presenter_.MapClicked(row); });
  connect(backUpAgain_, &QPushButton::clicked, this, &FrmCheckCruise::backUpAgainRequested);
  connect(save_, &QPushButton::clicked, this, [this] { presenter_.SaveClicked(); });
  connect(close_, &QPushButton::clicked, this, &FrmCheckCruise::closeRequested);
  // Escape is the same as Close.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &FrmCheckCruise::closeRequested);
}

void FrmCheckCruise::LayOut() {
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(save_);
  buttons->addWidget(backUpAgain_);
  buttons->addWidget(checkAgain_);
  buttons->addWidget(progress_, 1);
  buttons->addWidget(close_);

  auto* top = new QHBoxLayout;
  top->addWidget(heading_, 1);
  top->addWidget(problemsOnly_);

  // The summary, the table with the map, and the details share the height; the operator may
  // move the bounds between them.
  auto* castsAndMap = new QSplitter(Qt::Horizontal, this);
  castsAndMap->addWidget(table_);
  castsAndMap->addWidget(map_);
  // The table gets three parts of the width to the map's two.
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
  // No part can be dragged down to nothing.
  parts->setChildrenCollapsible(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(mended_);
  layout->addLayout(top);
  layout->addWidget(parts, 1);
  layout->addLayout(buttons);

  // All columns, the frame on both sides, a vertical scroll bar and 24 px of slack.
  const int tableWidth = table_->horizontalHeader()->length() + 2 * table_->frameWidth() +
                         table_->verticalScrollBar()->sizeHint().width() + 24;
  const int height = 720;
  // With summaryHeight_ 70 the sizes are 70, 720 - 210 = 510 and 140, which add up to the 720 of
  // the window.
  parts->setSizes({summaryHeight_, height - 3 * summaryHeight_, 2 * summaryHeight_});
  // At least 640 for the table side, plus 480 for the map.
  resize(std::max(tableWidth, 640) + 480, height);
}

// Every column as wide as its title or its widest word, whatever the rows hold, so that the
// widths need no pass over thousands of rows.
void FrmCheckCruise::FitColumns() {
  QFont bold = table_->font();
  bold.setBold(true);
  // Cell words are measured in the bold table font, the wider weight.
  QFontMetrics words(bold);
  QFontMetrics titles(table_->horizontalHeader()->font());
  const int padding = 24;
  for (int column = 0; column < kCheckTableColumns; ++column) {
    const int title = titles.horizontalAdvance(QString::fromLatin1(CheckTableTitle(column)));
    const int word = words.horizontalAdvance(QString::fromLatin1(CheckTableWidestWord(column)));
    // Example: a title 60 px wide and a widest word 45 px wide give a column of 60 + 24 = 84.
    table_->setColumnWidth(column, std::max(title, word) + padding);
  }
}

void FrmCheckCruise::ShowReport(const CheckReportShown& shown) {
  ShowMended(shown.mended);
  heading_->setText(ToQt(shown.heading));
  QStringList summary;
  for (const std::string& line : shown.summary) summary << ToQt(line);
  // Replacing equal text would lose the scroll position and any selection in the summary.
  if (summary_->toPlainText() != summary.join('\n')) summary_->setPlainText(summary.join('\n'));
  // Resetting the model can clear the table's selection; the flag stops that from reaching the
  // presenter as a choice.
  showingSelection_ = true;
  model_->Reset();
  showingSelection_ = false;
  // A null report leaves the map as it was.
  if (shown.report != nullptr) map_->SetReport(*shown.report);
}

void FrmCheckCruise::ShowSelection(const CheckSelectionShown& shown) {
  showingSelection_ = true;
  // item indexes the table as shown and row the report row that the map draws; the two are kept
  // separate.
  if (shown.item < 0) {
    table_->clearSelection();
  } else {
    table_->selectRow(shown.item);
    // Brings the row into view in a long table.
    table_->scrollTo(model_->index(shown.item, 0));
  }
  showingSelection_ = false;
  map_->SetSelectedRow(shown.row);
  detail_->setPlainText(ToQt(shown.detail));
}

void FrmCheckCruise::ShowProgress(int done, int total, const std::string& text) {
  // A range of 0 to 0 would show a busy bar; with total 0 the range is 0 to 1 and the bar is
  // empty. done is clamped too: 5 of 3 shows 3.
  progress_->setRange(0, std::max(total, 1));
  progress_->setValue(std::clamp(done, 0, std::max(total, 1)));
  progress_->setFormat(ToQt(text));
}

void FrmCheckCruise::PresentCheckReport(const CruiseCheckReport& report,
                                        const std::vector<NoticeLine>& mended,
                                        const std::string& suggestedFileName) {
  // The presenter fills the window first; show, raise and activate then bring it to the front even
  // if it was already open.
  presenter_.Present(report, mended, suggestedFileName);
  show();
  raise();
  activateWindow();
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

std::optional<std::string> FrmCheckCruise::AskReportFileName(const std::string& suggestedName) {
  QFileDialog dialog(this, QString::fromLatin1(captions::kCheckCruiseSave), ToQt(suggestedName),
                     tr("CSV files (*.csv);;All files (*)"));
  dialog.setObjectName("dlgSaveReport");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix("csv");
  // A cancel, or an accept with no file, saves nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return FromQt(dialog.selectedFiles().first());
}

void FrmCheckCruise::closeEvent(QCloseEvent* event) {
  // The main window keeps the model and decides; the close box means Close.
  event->ignore();
  // The main window decides whether this window hides.
  emit closeRequested();
}

}  // namespace tv::gui
