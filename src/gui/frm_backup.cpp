#include "gui/frm_backup.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include "app/captions.h"
#include "app/program.h"
#include "gui/frm_check_cruise.h"
#include "gui/frm_postit.h"
#include "gui/qt_text.h"
#include "platform/dialogs.h"

namespace tv::gui {

namespace {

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

// "1711 check cruise.csv": the cruise designation as typed, only its letters and digits.
QString SuggestedReportName(const std::string& cruise) {
  QString name;
  for (QChar c : ToQt(cruise)) {
    if (c.isLetterOrNumber()) name += c;
  }
  return (name.isEmpty() ? QString() : name + " ") + "check cruise.csv";
}

}  // namespace

FrmBackup::FrmBackup(Program& program, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      program_(program),
      dialogs_(dialogs),
      postIt_(new FrmPostIt),
      checkCruise_(new FrmCheckCruise(dialogs)) {
  setObjectName("frmBackup");
  setWindowTitle(Caption(captions::kBackupTitle));
  BuildControls();
  ConnectEdits();

  connect(postIt_.get(), &FrmPostIt::exitRequested, this,
          [this] { RunEnding([this] { program_.PostItExit(); }); });
  connect(checkCruise_.get(), &FrmCheckCruise::closeRequested, this, &FrmBackup::CloseCheckCruise);
  // The ticks count from the end of the handler that set the timer going (the automatic run),
  // so that the notice stays up its full time however long the operator took to answer.
  connect(timer1_, &QTimer::timeout, this, [this] {
    if (!runner_.Busy()) Run([this] { program_.Timer1_Timer(); });
  });

  // While a handler runs the Program reports its changes, so that the window is up to date
  // before each message box and during the batch backup.
  program_.SetChangeListener([this] {
    ShowFields();
    ShowWindows();
  });
  program_.SetProgressListener([this](const std::string&) {
    ShowFields();
    dialogs_.ProcessEvents();
  });
  ShowFields();
}

FrmBackup::~FrmBackup() {
  program_.SetChangeListener(nullptr);
  program_.SetProgressListener(nullptr);
}

void FrmBackup::BuildControls() {
  auto* heading = PlainLabel(Caption(captions::kHeading), "lblHeading", this);
  QFont headingFont = heading->font();
  headingFont.setBold(true);
  if (headingFont.pointSizeF() > 0) headingFont.setPointSizeF(headingFont.pointSizeF() * 1.25);
  heading->setFont(headingFont);
  heading->setAlignment(Qt::AlignCenter);

  text2_ = new QPlainTextEdit(Caption(captions::kText2), this);
  text2_->setObjectName("Text2");
  text2_->setReadOnly(true);
  text2_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text2_->setFocusPolicy(Qt::NoFocus);
  int margins = 2 * (text2_->frameWidth() + qRound(text2_->document()->documentMargin()));
  text2_->setFixedHeight(text2_->fontMetrics().lineSpacing() * 5 + margins + 2);

  // The settings fields, each with its label; the zip-archive switches stand beside the
  // directory they archive into.
  auto* fields = new QGridLayout;
  for (int i = 1; i <= 6; ++i) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QString("Text1_%1").arg(i));
    field->setToolTip(Caption(captions::kText1ToolTips[i]));
    field->setMinimumWidth(280);
    QLabel* label =
        PlainLabel(Caption(captions::kText1Labels[i]), QString("lblText1_%1").arg(i), this);
    label->setBuddy(field);
    fields->addWidget(label, i - 1, 0);
    fields->addWidget(field, i - 1, 1);
    text1_[i] = field;
  }
  fields->itemAtPosition(3, 0)->widget()->setToolTip(Caption(captions::kFlashDriveLabelToolTip));
  for (int i = 0; i < 3; ++i) {
    auto* box = new QCheckBox(Caption(captions::kCheck1Caption), this);
    box->setObjectName(QString("Check1_%1").arg(i));
    box->setToolTip(Caption(captions::kCheck1Meanings[i]));
    check1_[i] = box;
  }
  fields->addWidget(check1_[1], 3, 2);  // Text1(4), the flash drive
  fields->addWidget(check1_[2], 4, 2);  // Text1(5), the cruise data path
  fields->addWidget(check1_[0], 5, 2);  // Text1(6), the local zip directory
  fields->setColumnStretch(1, 1);

  auto* order = new QGroupBox(tr("Bottle order"), this);
  order->setObjectName("fraOption1");
  auto* orderLayout = new QVBoxLayout(order);
  for (int i = 0; i < 2; ++i) {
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

  auto* commands = new QHBoxLayout;
  for (int i = 0; i < 5; ++i) {
    const bool checkCruise = i == 4;
    auto* button = new QPushButton(
        Caption(checkCruise ? captions::kCheckCruiseCaption : captions::kCommand1Captions[i]),
        this);
    button->setObjectName(QString("Command1_%1").arg(i));
    button->setToolTip(
        Caption(checkCruise ? captions::kCheckCruiseToolTip : captions::kCommand1ToolTips[i]));
    button->setAutoDefault(false);
    if (i == 1) {
      connect(button, &QPushButton::clicked, this,
              [this] { RunEnding([this] { program_.Command1_Click(1); }); });
    } else if (checkCruise) {
      connect(button, &QPushButton::clicked, this, [this] {
        checkReportStale_ = true;
        Run([this] { program_.Command1_Click(4); });
      });
    } else {
      connect(button, &QPushButton::clicked, this,
              [this, i] { Run([this, i] { program_.Command1_Click(i); }); });
    }
    commands->addWidget(button);
    command1_[i] = button;
  }

  status_ = PlainLabel(QString(), "lblStatus", this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(text2_);
  layout->addLayout(fields);
  layout->addLayout(options);
  layout->addLayout(commands);
  layout->addWidget(status_);

  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
}

// What the operator changes goes into the model at once, so that any handler sees it.
void FrmBackup::ConnectEdits() {
  BackupWindow& model = program_.Backup();
  for (int i = 1; i <= 6; ++i) {
    connect(text1_[i], &QLineEdit::textEdited, this,
            [&model, i](const QString& text) { model.Text1[i] = FromQt(text); });
  }
  for (int i = 0; i < 3; ++i) {
    connect(check1_[i], &QCheckBox::toggled, this,
            [&model, i](bool on) { model.Check1[i] = on ? 1 : 0; });
  }
  for (int i = 0; i < 2; ++i) {
    connect(option1_[i], &QRadioButton::toggled, this, [&model, i](bool on) {
      if (on) model.Option1 = i;
    });
  }
  connect(chkAuto_, &QCheckBox::toggled, this, [&model](bool on) { model.chkAuto = on ? 1 : 0; });
}

void FrmBackup::Load() {
  Run([this] { program_.Load(); });
}

void FrmBackup::Run(const std::function<void()>& handler) {
  runner_.Run(handler);
}

void FrmBackup::RunEnding(const std::function<void()>& handler) {
  runner_.RunEnding(handler);
}

void FrmBackup::SetCommandsEnabled(bool enabled) {
  for (int i = 0; i < 5; ++i) {
    if (i != 1) command1_[i]->setEnabled(enabled);
  }
}

void FrmBackup::ShowFields() {
  const BackupWindow& model = program_.Backup();
  // Showing the model is not an edit: no signal may write it back.
  for (int i = 1; i <= 6; ++i) {
    QSignalBlocker quiet(text1_[i]);
    QString text = ToQt(model.Text1[i]);
    if (text1_[i]->text() != text) text1_[i]->setText(text);
  }
  for (int i = 0; i < 3; ++i) {
    QSignalBlocker quiet(check1_[i]);
    check1_[i]->setChecked(model.Check1[i] != 0);
  }
  {
    // Checking one button of the pair clears the other.
    QSignalBlocker quietDeep(option1_[0]);
    QSignalBlocker quietShallow(option1_[1]);
    option1_[model.Option1 == 1 ? 1 : 0]->setChecked(true);
  }
  {
    QSignalBlocker quiet(chkAuto_);
    chkAuto_->setChecked(model.chkAuto != 0);
  }
  status_->setText(ToQt(model.Status));
  status_->setVisible(!model.Status.empty());
}

void FrmBackup::ShowWindows() {
  if (program_.Ended()) return;
  const PostItWindow& notice = program_.PostIt();
  if (notice.Loaded) postIt_->ShowFields(notice);
  setVisible(program_.Backup().Visible);
  postIt_->setVisible(notice.Loaded && notice.Visible);
  if (postIt_->isVisible()) postIt_->raise();
  ShowCheckCruise();
}

void FrmBackup::ShowCheckCruise() {
  const CheckCruiseWindow& check = program_.CheckWindow();
  bool fresh = checkReportStale_ && !runner_.Busy();
  if (!runner_.Busy()) checkReportStale_ = false;
  if (!check.Visible) {
    checkCruise_->hide();
    return;
  }
  // The report is copied into the table when the window comes up and once more when Check
  // Cruise has returned, not at every change the Program reports while it works.
  bool comingUp = !checkCruise_->isVisible();
  if (!comingUp && !fresh) return;
  checkCruise_->ShowReport(check.Report);
  if (comingUp) {
    checkCruise_->SetSuggestedFileName(SuggestedReportName(program_.Backup().Text1[1]));
    checkCruise_->show();
  }
  checkCruise_->raise();
  checkCruise_->activateWindow();
}

void FrmBackup::CloseCheckCruise() {
  program_.CheckWindow().Visible = false;
  checkCruise_->hide();
}

void FrmBackup::UpdateTimer() {
  int interval = program_.Backup().TimerInterval;
  if (interval <= 0) {
    timer1_->stop();
  } else if (!timer1_->isActive() || timer1_->interval() != interval) {
    timer1_->start(interval);
  }
}

void FrmBackup::EndIfDone() {
  // A run that leaves no window up and no timer to end it would linger unseen: end it too.
  bool lingering = !isVisible() && !postIt_->isVisible() && !timer1_->isActive();
  if (!program_.Ended() && !lingering) return;
  if (endReported_) return;
  endReported_ = true;
  timer1_->stop();
  postIt_->hide();
  checkCruise_->hide();
  hide();
  int status = program_.Ended() ? program_.ExitStatus() : kExitInternalError;
  emit ended(status);
  QCoreApplication::exit(status);
}

void FrmBackup::closeEvent(QCloseEvent* event) {
  // Closing the main window is Quit; the Program decides whether the window goes.
  event->ignore();
  RunEnding([this] { program_.Command1_Click(1); });
}

}  // namespace tv::gui
