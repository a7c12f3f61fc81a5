#include "gui/progress_box.h"

#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "app/captions.h"
#include "app/window_models.h"
#include "gui/qt_text.h"
#include "gui/target_lines.h"

namespace tv::gui {

namespace {

QLabel* PlainLabel(const QString& text, const QString& name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

ProgressBox::ProgressBox(QWidget* parent) : QWidget(parent, Qt::Dialog) {
  setObjectName("frmProgress");

  heading_ = PlainLabel(QString(), "lblProgressTitle", this);
  QFont bold = heading_->font();
  bold.setBold(true);
  heading_->setFont(bold);

  lines_ = new TargetLines(this);
  lines_->setObjectName("txtTargets");

  elapsed_ = PlainLabel(QString::fromStdString(ElapsedText(0)), "lblElapsed", this);
  abandon_ = new QPushButton(QString::fromLatin1(captions::kProgressAbandon), this);
  abandon_->setObjectName("cmdAbandon");
  abandon_->setAutoDefault(false);
  connect(abandon_, &QPushButton::clicked, this, &ProgressBox::AskToAbandon);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(PlainLabel(tr("Waiting for:"), "lblElapsedCaption", this));
  bottom->addWidget(elapsed_);
  bottom->addStretch();
  bottom->addWidget(abandon_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addWidget(lines_, 1);
  layout->addLayout(bottom);
}

void ProgressBox::Show(const WaitProgress& progress) {
  QString title = ToQt(progress.title);
  if (windowTitle() != title) setWindowTitle(title);
  if (heading_->text() != title) heading_->setText(title);

  std::vector<TargetLineText> lines;
  lines.reserve(progress.targets.size());
  for (const ProgressTarget& target : progress.targets) {
    lines.push_back({ToQt(target.label + "  " + target.path + "  " + target.state), false});
  }
  lines_->SetLines(lines);

  QString elapsed = QString::fromStdString(ElapsedText(progress.elapsedSeconds));
  if (elapsed_->text() != elapsed) elapsed_->setText(elapsed);

  // Brought up once; later updates do not take the focus from what the operator is doing.
  if (!shown_) {
    shown_ = true;
    adjustSize();
    show();
    raise();
    activateWindow();
  }
}

void ProgressBox::AskToAbandon() {
  if (abandoned_) return;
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
  connect(question, &QMessageBox::finished, this, [this, question] {
    if (question->standardButton(question->clickedButton()) != QMessageBox::Yes) return;
    abandoned_ = true;
    abandon_->setEnabled(false);
    emit abandonAgreed();
  });
  question_ = question;
  question->open();
}

void ProgressBox::closeEvent(QCloseEvent* event) {
  event->ignore();
  AskToAbandon();
}

}  // namespace tv::gui
