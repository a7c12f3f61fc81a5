#include "gui/frm_postit.h"

#include <QCloseEvent>
#include <QColor>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "app/captions.h"
#include "app/notice_lines.h"
#include "gui/qt_text.h"
#include "gui/target_lines.h"

namespace tv::gui {

namespace {

QLabel* FixedLabel(const char* text, const QString& name, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  return label;
}

void MakeBold(QLabel* label) {
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
}

void SetTextColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

// A safe verdict in dark green; one that is not safe in the alarm colour of the failed lines.
// The words say it as well.
const QColor kSafe(0x00, 0x60, 0x00);

}  // namespace

FrmPostIt::FrmPostIt(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmPostIt");
  setWindowTitle(QString::fromLatin1(captions::kPostItTitle));

  // The verdict, larger than anything else, so that it reads from across the console.
  verdict_ = new QLabel(this);
  verdict_->setObjectName("lblVerdict");
  verdict_->setTextFormat(Qt::PlainText);
  verdict_->setWordWrap(true);
  QFont verdictFont = verdict_->font();
  verdictFont.setBold(true);
  if (verdictFont.pointSizeF() > 0) verdictFont.setPointSizeF(verdictFont.pointSizeF() * 1.5);
  verdict_->setFont(verdictFont);

  const auto& notes = captions::kPostItNotes;
  for (size_t i = 0; i < notes.size(); ++i) {
    notes_[i] = FixedLabel(notes[i], QString("lblNote%1").arg(i), this);
  }
  MakeBold(notes_[0]);
  MakeBold(notes_[3]);
  MakeBold(notes_[4]);

  // Said instead of the notes above when a target failed, the first in red as well as bold.
  const auto& incomplete = captions::kPostItIncompleteNotes;
  for (size_t i = 0; i < incomplete.size(); ++i) {
    incompleteNotes_[i] = FixedLabel(incomplete[i], QString("lblIncompleteNote%1").arg(i), this);
  }
  MakeBold(incompleteNotes_[0]);
  SetTextColour(incompleteNotes_[0], AlarmColour());

  // Each field sits under the note that explains it: archives, sample log, print file.
  auto* fields = new QGridLayout;
  int row = 0;
  auto addField = [&](int index) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QString("Text1_%1").arg(index));
    field->setReadOnly(true);
    field->setMinimumWidth(360);
    QLabel* label =
        FixedLabel(captions::kPostItLabels[index], QString("lblText1_%1").arg(index), this);
    label->setBuddy(field);
    fields->addWidget(label, row, 0);
    fields->addWidget(field, row, 1);
    text1_[index] = field;
    text1Labels_[index] = label;
    ++row;
  };
  auto addNote = [&](int index) {
    fields->addWidget(notes_[index], row, 0, 1, 2);
    ++row;
  };
  addField(0);
  addField(1);
  addNote(2);
  addField(2);
  addNote(1);
  addField(3);

  targetsHeading_ = FixedLabel(captions::kPostItTargetsHeading, "lblTargetsHeading", this);
  MakeBold(targetsHeading_);
  targets_ = new TargetLines(this);
  targets_->setObjectName("txtTargets");

  exit_ = new QPushButton(QString::fromLatin1(captions::kPostItExit), this);
  exit_->setObjectName("Command1");
  exit_->setDefault(true);
  connect(exit_, &QPushButton::clicked, this, &FrmPostIt::exitRequested);
  countdown_ = new QLabel(this);
  countdown_->setObjectName("lblCountdown");
  countdown_->setTextFormat(Qt::PlainText);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(countdown_);
  buttons->addStretch();
  buttons->addWidget(exit_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(verdict_);
  layout->addSpacing(4);
  layout->addWidget(notes_[0]);
  layout->addWidget(incompleteNotes_[0]);
  layout->addWidget(incompleteNotes_[1]);
  layout->addLayout(fields);
  layout->addSpacing(8);
  layout->addWidget(notes_[3]);
  layout->addWidget(notes_[4]);
  layout->addWidget(targetsHeading_);
  layout->addWidget(targets_, 1);
  layout->addLayout(buttons);

  ShowFields(PostItWindow{});
}

void FrmPostIt::ShowFields(const PostItWindow& model) {
  const NoticeText shown = NoticeTextOf(model);
  const bool complete = shown.complete;
  QString title = QString::fromLatin1(shown.title.c_str());
  bool reshaped = windowTitle() != title;
  setWindowTitle(title);

  const QString verdict = ToQt(shown.verdict);
  reshaped = reshaped || verdict_->text() != verdict;
  verdict_->setText(verdict);
  SetTextColour(verdict_, complete ? kSafe : AlarmColour());

  for (size_t i = 0; i < text1_.size(); ++i) text1_[i]->setText(ToQt(model.Text1[i]));
  // The success texts would not be true of an incomplete backup, nor would the fields that
  // name where it went; its target lines say what became of each.
  for (QLabel* note : notes_) note->setVisible(complete);
  for (QLineEdit* field : text1_) field->setVisible(complete);
  for (QLabel* label : text1Labels_) label->setVisible(complete);
  for (QLabel* note : incompleteNotes_) note->setVisible(!complete);

  std::vector<TargetLineText> lines;
  for (const NoticeLine& line : shown.lines) {
    lines.push_back({ToQt(line.text), Alarming(line.mark), line.mark == LineMark::Heading});
  }
  reshaped = reshaped || static_cast<int>(lines.size()) != targets_->Lines().size();
  targets_->SetLines(lines);
  targetsHeading_->setVisible(!lines.empty());
  targets_->setVisible(!lines.empty());

  countdown_->setText(ToQt(shown.countdown));
  countdown_->setVisible(!shown.countdown.empty());

  // A notice already up and now showing other parts takes the size that fits them.
  if (reshaped && isVisible()) adjustSize();
}

void FrmPostIt::closeEvent(QCloseEvent* event) {
  // The program decides whether the window goes; the frame's close button means Exit.
  event->ignore();
  emit exitRequested();
}

}  // namespace tv::gui
