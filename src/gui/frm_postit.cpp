#include "gui/frm_postit.h"

#include <QCloseEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/captions.h"
#include "gui/qt_text.h"

namespace tv::gui {

namespace {

QLabel* FixedLabel(const char* text, const QString& name, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

FrmPostIt::FrmPostIt(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmPostIt");
  setWindowTitle(QString::fromLatin1(captions::kPostItTitle));

  const auto& notes = captions::kPostItNotes;
  QLabel* done = FixedLabel(notes[0], "lblNote0", this);
  QFont bold = done->font();
  bold.setBold(true);
  done->setFont(bold);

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
    ++row;
  };
  auto addNote = [&](int index) {
    fields->addWidget(FixedLabel(notes[index], QString("lblNote%1").arg(index), this), row, 0, 1,
                      2);
    ++row;
  };
  addField(0);
  addField(1);
  addNote(2);
  addField(2);
  addNote(1);
  addField(3);

  QLabel* deckUnit = FixedLabel(notes[3], "lblNote3", this);
  QLabel* battery = FixedLabel(notes[4], "lblNote4", this);
  deckUnit->setFont(bold);
  battery->setFont(bold);

  exit_ = new QPushButton(QString::fromLatin1(captions::kPostItExit), this);
  exit_->setObjectName("Command1");
  exit_->setDefault(true);
  connect(exit_, &QPushButton::clicked, this, &FrmPostIt::exitRequested);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(exit_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(done);
  layout->addLayout(fields);
  layout->addSpacing(8);
  layout->addWidget(deckUnit);
  layout->addWidget(battery);
  layout->addLayout(buttons);
}

void FrmPostIt::ShowFields(const PostItWindow& model) {
  for (size_t i = 0; i < text1_.size(); ++i) text1_[i]->setText(ToQt(model.Text1[i]));
}

void FrmPostIt::closeEvent(QCloseEvent* event) {
  // The program decides whether the window goes; the frame's close button means Exit.
  event->ignore();
  emit exitRequested();
}

}  // namespace tv::gui
