/*
 * Builds the notice shown after a backup: a large verdict, notes, read-only fields naming where it
 * went, the target lines, a countdown and Exit. Every widget is made once in the constructor.
 * ShowNotice turns a PostItWindow into NoticeText and fills the widgets, and Arrange places in the
 * grid only the parts NoticeParts lists for a complete or an incomplete notice, hiding the rest.
 * arranged_ and arrangedComplete_ let Arrange run again only when completeness changes. Exit and
 * the close box both emit exitRequested.
 */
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
#include "app/notice_layout.h"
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

// QColor(QRgb) keeps only red, green and blue and draws the colour opaque.
void SetTextColour(QLabel* label, unsigned rgb) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(QRgb(rgb)));
  label->setPalette(palette);
}

QLabel* Note(const char* text, const QString& name, const NoticePart& part, QWidget* parent) {
  QLabel* label = FixedLabel(text, name, parent);
  // The part's own style decides bold and the alarm colour.
  if (part.bold) MakeBold(label);
  if (part.alarm) SetTextColour(label, kAlarmRgb);
  return label;
}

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
  // A size in pixels gives -1 and is left alone; 12 pt becomes 18 pt.
  if (verdictFont.pointSizeF() > 0) verdictFont.setPointSizeF(verdictFont.pointSizeF() * 1.5);
  verdict_->setFont(verdictFont);

  for (size_t i = 0; i < notes_.size(); ++i) {
    // NoticePartOf gives note i its style for its kind.
    notes_[i] = Note(captions::kPostItNotes[i], QString("lblNote%1").arg(i),
                     NoticePartOf(NoticePart::Kind::Note, static_cast<int>(i)), this);
  }
  // Said instead of the notes above when a target failed.
  for (size_t i = 0; i < incompleteNotes_.size(); ++i) {
    incompleteNotes_[i] =
        Note(captions::kPostItIncompleteNotes[i], QString("lblIncompleteNote%1").arg(i),
             NoticePartOf(NoticePart::Kind::IncompleteNote, static_cast<int>(i)), this);
  }
  for (size_t index = 0; index < text1_.size(); ++index) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QString("Text1_%1").arg(index));
    field->setReadOnly(true);
    field->setMinimumWidth(360);
    QLabel* label =
        FixedLabel(captions::kPostItLabels[index], QString("lblText1_%1").arg(index), this);
    label->setBuddy(field);
    text1_[index] = field;
    text1Labels_[index] = label;
  }

  targetsHeading_ = FixedLabel(captions::kPostItTargetsHeading, "lblTargetsHeading", this);
  MakeBold(targetsHeading_);
  targets_ = new TargetLines(this);
  targets_->setObjectName("txtTargets");

  exit_ = new QPushButton(QString::fromLatin1(captions::kPostItExit), this);
  exit_->setObjectName("Command1");
  exit_->setDefault(true);
  // Exit only asks; the program decides.
  connect(exit_, &QPushButton::clicked, this, &FrmPostIt::exitRequested);
  countdown_ = new QLabel(this);
  countdown_->setObjectName("lblCountdown");
  countdown_->setTextFormat(Qt::PlainText);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(countdown_);
  buttons->addStretch();
  buttons->addWidget(exit_);

  parts_ = new QGridLayout;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(verdict_);
  layout->addSpacing(4);
  layout->addLayout(parts_, 1);
  layout->addLayout(buttons);

  // An empty model gives every widget its state and makes the first arrangement.
  ShowNotice(PostItWindow{});
}

void FrmPostIt::ShowNotice(const PostItWindow& model) {
  const NoticeText shown = NoticeTextOf(model);
  const bool complete = shown.complete;
  QString title = QString::fromLatin1(shown.title.c_str());
  // reshaped collects whether the title, the verdict or the number of target lines changed.
  bool reshaped = windowTitle() != title;
  setWindowTitle(title);

  const QString verdict = ToQt(shown.verdict);
  reshaped = reshaped || verdict_->text() != verdict;
  verdict_->setText(verdict);
  SetTextColour(verdict_, VerdictRgb(complete));

  // Fields are filled even when this notice hides them.
  for (size_t i = 0; i < text1_.size(); ++i) text1_[i]->setText(ToQt(model.Text1[i]));
  // The first call always arranges; after that, only a change between complete and incomplete
  // does.
  if (!arranged_ || complete != arrangedComplete_) Arrange(complete);

  std::vector<TargetLineText> lines;
  for (const NoticeLine& line : shown.lines) {
    lines.push_back({ToQt(line.text), Alarming(line.mark), line.mark == LineMark::Heading});
  }
  // The number of lines is compared, not their text.
  reshaped = reshaped || static_cast<int>(lines.size()) != targets_->Lines().size();
  targets_->SetLines(lines);
  targetsHeading_->setVisible(!lines.empty());
  targets_->setVisible(!lines.empty());

  countdown_->setText(ToQt(shown.countdown));
  countdown_->setVisible(!shown.countdown.empty());

  // A notice already up and now showing other parts takes the size that fits them.
  if (reshaped && isVisible()) adjustSize();
}

// The parts of the complete or the incomplete notice in their order; the others hidden. The
// success texts would not be true of an incomplete backup, nor would the fields that name where
// it went; its target lines say what became of each.
void FrmPostIt::Arrange(bool complete) {
  // Every part comes out of the grid and is hidden; the loop below adds back and shows only the
  // listed ones.
  for (QWidget* widget : PartWidgets()) {
    parts_->removeWidget(widget);
    widget->hide();
  }
  // Clears the gaps and stretch of the last arrangement, which may have had more rows.
  for (int row = 0; row < parts_->rowCount(); ++row) {
    parts_->setRowMinimumHeight(row, 0);
    parts_->setRowStretch(row, 0);
  }
  int row = 0;
  auto add = [&](QWidget* widget, int column, int span) {
    parts_->addWidget(widget, row, column, 1, span);
    widget->show();
  };
  for (const NoticePart& part : NoticeParts(complete)) {
    const auto index = static_cast<size_t>(part.index);
    // A gap is a row of its own, at least 8 px high.
    if (part.gapBefore) parts_->setRowMinimumHeight(row++, 8);
    switch (part.kind) {
      case NoticePart::Kind::Note:
        add(notes_[index], 0, 2);
        break;
      case NoticePart::Kind::IncompleteNote:
        add(incompleteNotes_[index], 0, 2);
        break;
      case NoticePart::Kind::Field:
        add(text1Labels_[index], 0, 1);
        add(text1_[index], 1, 1);
        break;
      case NoticePart::Kind::Targets:
        add(targetsHeading_, 0, 2);
        // The heading and the lines take two rows, and the lines' row takes any spare height.
        ++row;
        add(targets_, 0, 2);
        parts_->setRowStretch(row, 1);
        break;
    }
    ++row;
  }
  arranged_ = true;
  arrangedComplete_ = complete;
}

std::vector<QWidget*> FrmPostIt::PartWidgets() const {
  // Every part the grid can hold, in no order that matters to Arrange.
  std::vector<QWidget*> widgets(notes_.begin(), notes_.end());
  widgets.insert(widgets.end(), incompleteNotes_.begin(), incompleteNotes_.end());
  widgets.insert(widgets.end(), text1_.begin(), text1_.end());
  widgets.insert(widgets.end(), text1Labels_.begin(), text1Labels_.end());
  widgets.push_back(targetsHeading_);
  widgets.push_back(targets_);
  return widgets;
}

void FrmPostIt::SetNoticeVisible(bool visible) {
  setVisible(visible);
  // Raised only when actually shown.
  if (isVisible()) raise();
}

void FrmPostIt::closeEvent(QCloseEvent* event) {
  // The program decides whether the window goes; the frame's close button means Exit.
  event->ignore();
  emit exitRequested();
}

}  // namespace tv::gui
