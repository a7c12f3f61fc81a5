/*
 * Builds and updates the wait window. It has a bold heading, an overall bar shown only when the
 * wait reports a total, a grid of rows for each target, the elapsed time and Abandon. Show is
 * called again and again with the latest WaitProgress. It sets only the texts that changed, adds
 * rows as new targets appear and hides rows past the current count. Only its first call brings the
 * window up. Abandon and the frame's close button both lead to AskToAbandon. It keeps at most one
 * Yes/No question open and does not block. A Yes sets abandoned_, disables the button and emits
 * abandonAgreed.
 */
#include "gui/progress_box.h"

#include <QCloseEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "app/captions.h"
#include "app/window_models.h"
#include "gui/qt_text.h"

namespace tv::gui {

namespace {

// Plain text: a path or error holding '<' or '&' shows as written instead of being taken for rich
// text.
QLabel* PlainLabel(const QString& text, const QString& name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

// Qt::Dialog makes the box a top-level window of its own even when it has a parent, so it can show
// while that parent is hidden.
ProgressBox::ProgressBox(QWidget* parent) : QWidget(parent, Qt::Dialog) {
  setObjectName("frmProgress");

  heading_ = PlainLabel(QString(), "lblProgressTitle", this);
  QFont bold = heading_->font();
  bold.setBold(true);
  heading_->setFont(bold);
  // The work as a whole, where the wait counts it (the casts of Check Cruise).
  overall_ = new QProgressBar(this);
  overall_->setObjectName("barOverall");
  overall_->hide();

  auto* targets = new QWidget(this);
  targets->setObjectName("targetRows");
  rows_ = new QGridLayout(targets);
  rows_->setContentsMargins(0, 0, 0, 0);
  // The state column takes all spare width; the label and the fixed-width bar keep their own size.
  rows_->setColumnStretch(2, 1);

  // The label reads as zero seconds before the first Show fills it in.
  elapsed_ = PlainLabel(QString::fromStdString(ElapsedText(0)), "lblElapsed", this);
  abandon_ = new QPushButton(QString::fromLatin1(captions::kProgressAbandon), this);
  abandon_->setObjectName("cmdAbandon");
  // Not auto-default, so the button does not take the part of a default button that Enter would
  // press.
  abandon_->setAutoDefault(false);
  connect(abandon_, &QPushButton::clicked, this, &ProgressBox::AskToAbandon);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(PlainLabel(tr("Waiting for:"), "lblElapsedCaption", this));
  bottom->addWidget(elapsed_);
  bottom->addStretch();
  bottom->addWidget(abandon_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addWidget(overall_);
  layout->addWidget(targets, 1);
  layout->addLayout(bottom);
}

void ProgressBox::Show(const WaitProgress& progress) {
  QString title = ToQt(progress.title);
  // Each setter is guarded by a comparison, so an update that changes nothing causes no relayout
  // and keeps any selection in the labels.
  if (windowTitle() != title) setWindowTitle(title);
  if (heading_->text() != title) heading_->setText(title);

  overall_->setVisible(progress.total > 0);
  if (progress.total > 0) {
    // The value is clamped, so a done past the total shows a full bar: done 9 of total 7 shows 7
    // of 7.
    overall_->setRange(0, progress.total);
    overall_->setValue(std::min(progress.done, progress.total));
  }
  ShowTargets(progress.targets);

  QString elapsed = QString::fromStdString(ElapsedText(progress.elapsedSeconds));
  if (elapsed_->text() != elapsed) elapsed_->setText(elapsed);

  // Brought up once; later updates do not take the focus from what the operator is doing.
  if (!shown_) {
    shown_ = true;
    // Sized to the rows there are at the first call; later rows are left to the layout.
    adjustSize();
    show();
    raise();
    activateWindow();
  }
}

void ProgressBox::ShowTargets(const std::vector<ProgressTarget>& targets) {
  // Rows are only ever added, never removed; widgets are named by index, as in "lblTarget0",
  // "barTarget0" and "lblState0".
  while (shownRows_.size() < targets.size()) {
    const int index = static_cast<int>(shownRows_.size());
    const QString number = QString::number(index);
    Row row;
    row.target = PlainLabel(QString(), "lblTarget" + number, this);
    row.bar = new QProgressBar(this);
    row.bar->setObjectName("barTarget" + number);
    // A range of 0 to 1000 gives the bar a resolution of a tenth of a percent.
    row.bar->setRange(0, 1000);
    row.bar->setTextVisible(false);
    row.bar->setFixedWidth(120);
    row.state = PlainLabel(QString(), "lblState" + number, this);
    // A long failure wraps inside the box, and the operator can copy it.
    row.state->setWordWrap(true);
    row.state->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row.state->setMinimumWidth(240);
    rows_->addWidget(row.target, index, 0, Qt::AlignTop);
    rows_->addWidget(row.bar, index, 1, Qt::AlignTop);
    rows_->addWidget(row.state, index, 2, Qt::AlignTop);
    shownRows_.push_back(row);
  }
  // Surplus rows are hidden and kept for reuse: with 5 rows made and 3 targets now, rows 3 and 4
  // hide.
  for (std::size_t i = 0; i < shownRows_.size(); ++i) {
    const Row& row = shownRows_[i];
    const bool shown = i < targets.size();
    row.target->setVisible(shown);
    row.bar->setVisible(shown);
    row.state->setVisible(shown);
    if (!shown) continue;
    const ProgressTarget& target = targets[i];
    const QString name = ToQt(target.label + "  " + target.path);
    if (row.target->text() != name) row.target->setText(name);
    const QString state = ToQt(target.state);
    if (row.state->text() != state) row.state->setText(state);
    // Busy while the size is unknown (7za writing); an ended target keeps how far its bytes
    // came, and its words say how it ended.
    const int perMille = ProgressPerMille(target);
    if (!target.running) {
      // The range is set again because a running target may have left the bar at 0..0 (busy). A
      // negative per-mille, meaning the size is not known, shows as empty.
      row.bar->setRange(0, 1000);
      row.bar->setValue(perMille < 0 ? 0 : perMille);
    } else if (perMille < 0) {
      // A range of 0..0 is Qt's busy indicator.
      row.bar->setRange(0, 0);
    } else {
      row.bar->setRange(0, 1000);
      row.bar->setValue(perMille);
    }
  }
}

void ProgressBox::AskToAbandon() {
  // Once Yes has been given, further clicks and close attempts do nothing.
  if (abandoned_) return;
  // question_ is a QPointer and turns null when the box is deleted on close. While the box is
  // still open, a second click brings it forward instead of opening another.
  if (question_) {
    question_->raise();
    question_->activateWindow();
    return;
  }
  // Asked without a loop of its own: the wait, and this box, go on while the operator thinks.
  auto* question = new QMessageBox(this);
  question->setAttribute(Qt::WA_DeleteOnClose);
  question->setWindowTitle(windowTitle());
  question->setIcon(QMessageBox::Question);
  question->setTextFormat(Qt::PlainText);
  question->setText(QString::fromLatin1(captions::kProgressAbandonQuestion));
  question->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  // Going on waiting is what happens unless the operator says otherwise.
  question->setDefaultButton(QMessageBox::No);
  question->setEscapeButton(QMessageBox::No);
  // finished fires however the box ends, Escape and the frame's close included; only a clicked Yes
  // counts.
  connect(question, &QMessageBox::finished, this, [this, question] {
    if (question->standardButton(question->clickedButton()) != QMessageBox::Yes) return;
    abandoned_ = true;
    abandon_->setEnabled(false);
    emit abandonAgreed();
  });
  question_ = question;
  // open() shows the question modal to the box alone and returns at once.
  question->open();
}

void ProgressBox::closeEvent(QCloseEvent* event) {
  // The close is ignored, so the window stays; it goes when the wait deletes it through
  // EndProgress.
  event->ignore();
  AskToAbandon();
}

}  // namespace tv::gui
