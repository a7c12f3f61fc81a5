/*
 * Builds the main window's Qt widgets and passes every operator action to a BackupWindowPresenter,
 * which drives the window back through the BackupWindowView overrides ShowForm, SetMainVisible and
 * SetTimer1. The constructor's order matters. The controls must exist before the presenter is made
 * with references to this window, the notice and the Check Cruise window. The edit signals are
 * connected only after that, since each handler calls through presenter_. ShowForm writes the
 * model into the widgets with their signals blocked, so showing a state never comes back as an
 * edit. The close box, the notice's Exit and the report's buttons all become presenter calls
 * rather than acting on their own.
 */
#include "gui/frm_backup.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include "app/captions.h"
#include "gui/frm_check_cruise.h"
#include "gui/frm_postit.h"
#include "gui/qt_text.h"
#include "gui/target_lines.h"
#include "platform/dialogs.h"

namespace tv::gui {

namespace {

// Latin-1, byte for byte: each char of a caption constant becomes one character.
QString Caption(const char* text) {
  return QString::fromLatin1(text);
}

// Plain text always: tool tips and captions quote "<Ctrl><Alt>B", which is not markup.
QLabel* PlainLabel(const QString& text, const QString& name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// Showing is not an edit: the box says nothing of it.
void ShowChecked(QAbstractButton* box, bool checked) {
  // The blocker lasts to the end of this function, so toggled never reaches the handler that
  // ConnectEdits attached.
  QSignalBlocker quiet(box);
  box->setChecked(checked);
}

// The grid row of the field Text1(index).
int Row(int index) {
  // Field kFirst goes to grid row 0 and kFirst + 2 to row 2, so the grid has no empty leading rows
  // whatever index the fields start at.
  return index - text1::kFirst;
}

}  // namespace

FrmBackup::FrmBackup(Program& program, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), postIt_(new FrmPostIt), checkCruise_(new FrmCheckCruise(dialogs)) {
  setObjectName("frmBackup");
  setWindowTitle(Caption(captions::kBackupTitle));
  BuildControls();
  // The end callback emits ended before asking the event loop to quit with the same status; exit
  // only makes exec return once control is back in the loop.
  presenter_ = std::make_unique<BackupWindowPresenter>(
      program, dialogs, BackupWindowViews{*this, *postIt_, *checkCruise_, [this](int status) {
                                            emit ended(status);
                                            QCoreApplication::exit(status);
                                          }});
  // Connected after the presenter exists, because every handler calls presenter_.
  ConnectEdits();

  connect(postIt_.get(), &FrmPostIt::exitRequested, this,
          [this] { presenter_->NoticeExitClicked(); });
  connect(checkCruise_.get(), &FrmCheckCruise::checkAgainRequested, this,
          [this] { presenter_->Command1Clicked(command1::kCheckCruise); });
  connect(checkCruise_.get(), &FrmCheckCruise::closeRequested, this,
          [this] { presenter_->CheckReportClosed(); });
  connect(checkCruise_.get(), &FrmCheckCruise::backUpAgainRequested, this,
          [this] { presenter_->BackUpAgainClicked(); });
  // timer1_ is created in BuildControls, so this connection must follow it.
  connect(timer1_, &QTimer::timeout, this, [this] { presenter_->TimerTicked(); });
}

FrmBackup::~FrmBackup() = default;

QWidget* FrmBackup::AddHeading() {
  auto* heading = PlainLabel(Caption(captions::kHeading), "lblHeading", this);
  QFont headingFont = heading->font();
  headingFont.setBold(true);
  // pointSizeF is -1 for a font sized in pixels; the guard keeps that size. For example, 8 pt
  // becomes 10 pt.
  if (headingFont.pointSizeF() > 0) headingFont.setPointSizeF(headingFont.pointSizeF() * 1.25);
  heading->setFont(headingFont);
  heading->setAlignment(Qt::AlignCenter);

  text2_ = new QPlainTextEdit(Caption(captions::kText2), this);
  text2_->setObjectName("Text2");
  text2_->setReadOnly(true);
  text2_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text2_->setFocusPolicy(Qt::NoFocus);
  // The frame and the document margin count on both sides.
  int margins = 2 * (text2_->frameWidth() + qRound(text2_->document()->documentMargin()));
  // Room for five lines plus 2 px of slack; with a line spacing of 16, a frame of 1 and a margin
  // of 4, margins is 10 and the height 80 + 10 + 2 = 92.
  text2_->setFixedHeight(text2_->fontMetrics().lineSpacing() * 5 + margins + 2);
  return heading;
}

// The settings fields, each with its label; the zip-archive switches stand beside the
// directory they archive into.
QGridLayout* FrmBackup::AddSettingsFields() {
  auto* fields = new QGridLayout;
  // text1_ and the caption arrays are indexed by the same i, so slots of text1_ below kFirst stay
  // null.
  for (int i = text1::kFirst; i <= text1::kLast; ++i) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QString("Text1_%1").arg(i));
    field->setToolTip(Caption(captions::kText1ToolTips[i]));
    field->setMinimumWidth(280);
    QLabel* label =
        PlainLabel(Caption(captions::kText1Labels[i]), QString("lblText1_%1").arg(i), this);
    label->setBuddy(field);
    fields->addWidget(label, Row(i), 0);
    fields->addWidget(field, Row(i), 1);
    text1_[i] = field;
  }
  // Finds the label that the loop above put in column 0 of the flash-drive row; before that loop
  // there would be no item there.
  fields->itemAtPosition(Row(text1::kFlashDrivePath), 0)
      ->widget()
      ->setToolTip(Caption(captions::kFlashDriveLabelToolTip));
  for (int i = 0; i < check1::kCount; ++i) {
    auto* box = new QCheckBox(Caption(captions::kCheck1Caption), this);
    box->setObjectName(QString("Check1_%1").arg(i));
    box->setToolTip(Caption(captions::kCheck1Meanings[i]));
    check1_[i] = box;
    // kBesideField[i] is the Text1 index that box i stands beside, in a third column.
    fields->addWidget(box, Row(check1::kBesideField[i]), 2);
  }
  // Only the field column takes spare width; labels and check boxes keep their size.
  fields->setColumnStretch(1, 1);
  return fields;
}

// The bottle-order pair in a frame of its own, the automatic switch beside it.
QHBoxLayout* FrmBackup::AddBottleOrder() {
  auto* order = new QGroupBox(tr("Bottle order"), this);
  order->setObjectName("fraOption1");
  auto* orderLayout = new QVBoxLayout(order);
  for (int i = 0; i < option1::kCount; ++i) {
    // Sharing the parent order makes the buttons exclusive, so checking one clears the other.
    auto* button = new QRadioButton(Caption(captions::kOption1Captions[i]), order);
    button->setObjectName(QString("Option1_%1").arg(i));
    button->setToolTip(Caption(captions::kOption1ToolTips[i]));
    orderLayout->addWidget(button);
    option1_[i] = button;
  }

  chkAuto_ = new QCheckBox(Caption(captions::kAutoCaption), this);
  chkAuto_->setObjectName("chkAuto");
  chkAuto_->setToolTip(Caption(captions::kAutoToolTip));
  auto* options = new QHBoxLayout;
  options->addWidget(order);
  options->addStretch();
  options->addWidget(chkAuto_, 0, Qt::AlignBottom);
  return options;
}

QHBoxLayout* FrmBackup::AddCommands() {
  auto* commands = new QHBoxLayout;
  for (int i = 0; i < command1::kCount; ++i) {
    auto* button = new QPushButton(Caption(captions::Command1Caption(i)), this);
    button->setObjectName(QString("Command1_%1").arg(i));
    button->setToolTip(Caption(captions::Command1ToolTip(i)));
    // Without auto-default, no command becomes the button that Enter would press.
    button->setAutoDefault(false);
    // i is captured by value, so each button reports its own index; presenter_ is read at click
    // time.
    connect(button, &QPushButton::clicked, this, [this, i] { presenter_->Command1Clicked(i); });
    commands->addWidget(button);
    command1_[i] = button;
  }
  return commands;
}

void FrmBackup::BuildControls() {
  QWidget* heading = AddHeading();
  QGridLayout* fields = AddSettingsFields();
  QHBoxLayout* options = AddBottleOrder();
  QHBoxLayout* commands = AddCommands();
  // ShowForm sets this text and hides the label when it is empty.
  status_ = PlainLabel(QString(), "lblStatus", this);
  // The last run's result stays in sight below the commands, after any message box.
  runStatus_ = PlainLabel(QString(), "lblRunStatus", this);
  runStatus_->setWordWrap(true);
  // Stays hidden until ShowRunStatus is given text.
  runStatus_->hide();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(text2_);
  layout->addLayout(fields);
  layout->addLayout(options);
  layout->addLayout(commands);
  layout->addWidget(status_);
  layout->addWidget(runStatus_);

  timer1_ = new QTimer(this);
  // Not started here; SetTimer1 starts and stops it at the presenter's word.
  timer1_->setObjectName("Timer1");
}

void FrmBackup::ConnectEdits() {
  for (int i = text1::kFirst; i <= text1::kLast; ++i) {
    // textEdited fires only for typing, never for setText, so showing the form does not count as
    // an edit.
    connect(text1_[i], &QLineEdit::textEdited, this,
            [this, i](const QString& text) { presenter_->Text1Edited(i, FromQt(text)); });
  }
  for (int i = 0; i < check1::kCount; ++i) {
    connect(check1_[i], &QCheckBox::toggled, this,
            [this, i](bool on) { presenter_->Check1Toggled(i, on); });
  }
  for (int i = 0; i < option1::kCount; ++i) {
    // Clicking one button toggles both; only the one turned on reports.
    connect(option1_[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) presenter_->Option1Selected(i);
    });
  }
  connect(chkAuto_, &QCheckBox::toggled, this, [this](bool on) { presenter_->AutoToggled(on); });
}

void FrmBackup::Load() {
  presenter_->Load();
}

// Showing the model is not an edit: no signal may write it back.
void FrmBackup::ShowForm(const BackupForm& form) {
  for (int i = text1::kFirst; i <= text1::kLast; ++i) {
    QLineEdit* field = text1_[i];
    QSignalBlocker quiet(field);
    const QString shown = ToQt(form.text1[i]);
    // setText would move the cursor to the end and clear the undo history even for equal text, so
    // it runs only on a change.
    if (field->text() != shown) field->setText(shown);
  }
  for (int i = 0; i < check1::kCount; ++i) ShowChecked(check1_[i], form.check1[i]);
  {
    // Checking one button of the pair clears the other, which must not report it either.
    QSignalBlocker quietDeep(option1_[option1::kDeep]);
    QSignalBlocker quietShallow(option1_[option1::kShallow]);
    // form.option1 is an index into option1_ and must be below option1::kCount.
    option1_[form.option1]->setChecked(true);
  }
  ShowChecked(chkAuto_, form.chkAuto);
  for (int i = 0; i < command1::kCount; ++i) command1_[i]->setEnabled(form.command1Enabled[i]);
  status_->setText(ToQt(form.status));
  // An empty status takes no room.
  status_->setVisible(!form.status.empty());
  ShowRunStatus(form.runStatus);
}

void FrmBackup::ShowRunStatus(const NoticeLine& line) {
  // An alarming line is bold and in the alarm colour; any other takes the window's own text colour
  // back, so an earlier alarm does not stay coloured.
  const bool alarming = Alarming(line.mark);
  runStatus_->setText(ToQt(line.text));
  QFont font = runStatus_->font();
  font.setBold(alarming);
  runStatus_->setFont(font);
  QPalette palette = runStatus_->palette();
  palette.setColor(QPalette::WindowText,
                   alarming ? AlarmColour() : this->palette().color(QPalette::WindowText));
  runStatus_->setPalette(palette);
  runStatus_->setVisible(!line.text.empty());
}

void FrmBackup::SetTimer1(int interval) {
  // Any interval of zero or below stops the timer; start restarts one already running.
  if (interval > 0) {
    timer1_->start(interval);
  } else {
    timer1_->stop();
  }
}

void FrmBackup::closeEvent(QCloseEvent* event) {
  // Closing the main window is Quit; the Program decides whether the window goes.
  event->ignore();
  // The presenter may hide the window through SetMainVisible or end the program through the ended
  // callback.
  presenter_->MainWindowClosed();
}

}  // namespace tv::gui
