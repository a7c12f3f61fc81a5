/*
 * Puts the program's Dialogs interface on Qt. The message boxes and the file-open dialog block,
 * and are parented to parent_ when one is set. The wait gets a non-modal ProgressBox. ShowProgress
 * makes that box on its first call, updates it and runs pending events, so Abandon can be answered
 * between updates. EndProgress deletes the box, and the destructor calls it as well. QtFileFilter
 * turns the program's "description|pattern" lists into Qt's ";;" form.
 */
#include "gui/qt_dialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <utility>

#include "gui/progress_box.h"
#include "gui/qt_text.h"
#include "platform/file_system.h"

namespace tv::gui {

namespace {

// Ok is also what any value outside the switch gets.
QMessageBox::StandardButtons StandardButtonsFor(Buttons buttons) {
  switch (buttons) {
    case Buttons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case Buttons::RetryCancel:
      return QMessageBox::Retry | QMessageBox::Cancel;
    case Buttons::Ok:
      break;
  }
  return QMessageBox::Ok;
}

// A box closed without a button (window manager, Escape) counts as its negative answer.
Answer AnswerFor(Buttons buttons, QMessageBox::StandardButton pressed) {
  // Ok, and no button at all (a null clickedButton maps to NoButton), are left to ClosedBoxAnswer.
  switch (pressed) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::Retry:
      return Answer::Retry;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    default:
      break;
  }
  return ClosedBoxAnswer(buttons);
}

}  // namespace

QtDialogs::QtDialogs(const FileSystem& files, QString programTitle)
    : files_(files), programTitle_(std::move(programTitle)) {}

QtDialogs::~QtDialogs() {
  EndProgress();
}

Answer QtDialogs::Message(const MessageRequest& request) {
  QMessageBox box(parent_);
  // A request with an empty title gets the program's title.
  box.setWindowTitle(request.title.empty() ? programTitle_ : ToQt(request.title));
  box.setTextFormat(Qt::PlainText);
  box.setText(ToQt(request.text));
  box.setIcon(request.critical ? QMessageBox::Critical : QMessageBox::NoIcon);
  box.setStandardButtons(StandardButtonsFor(request.buttons));
  // The first button is the default, as on the ship's workstation.
  if (request.buttons == Buttons::YesNo) box.setDefaultButton(QMessageBox::Yes);
  if (request.buttons == Buttons::RetryCancel) box.setDefaultButton(QMessageBox::Retry);
  box.exec();
  return AnswerFor(request.buttons, box.standardButton(box.clickedButton()));
}

std::optional<std::string> QtDialogs::OpenFile(const FileOpenRequest& request) {
  QString directory;
  if (!request.initialDirectory.empty()) {
    // The program's path is mapped to the host's through files_.HostPath, then decoded from the
    // local 8-bit encoding.
    directory = QFile::decodeName(files_.HostPath(request.initialDirectory).c_str());
  }
  QString chosen = QFileDialog::getOpenFileName(parent_, ToQt(request.title), directory,
                                                QtFileFilter(request.filter));
  // A cancelled dialog returns an empty string, reported as no choice.
  if (chosen.isEmpty()) return std::nullopt;
  // encodeName turns the choice back into local 8-bit bytes, the reverse of decodeName above.
  return QFile::encodeName(chosen).toStdString();
}

void QtDialogs::ProcessEvents() {
  QCoreApplication::processEvents();
}

bool QtDialogs::ShowProgress(const WaitProgress& progress) {
  // Made once and reused on every later call; parent_ may be null.
  if (!progress_) progress_ = new ProgressBox(parent_);
  progress_->Show(progress);
  // Running events here is what lets clicks on Abandon and on its question be handled during the
  // wait.
  ProcessEvents();
  // A handler run from those events may have ended the wait and closed the box already.
  return !progress_ || !progress_->Abandoned();
}

ProgressBox* QtDialogs::Progress() const {
  // Null once the box is deleted, because the QPointer clears itself.
  return progress_.data();
}

void QtDialogs::EndProgress() {
  // Never called from within the box's own handlers, so it can go at once.
  delete progress_.data();
}

QString QtFileFilter(const std::string& filter) {
  // Parts are taken in pairs: "Hex|*.hex;*.HEX|All|*.*" gives "Hex (*.hex *.HEX);;All (*.*)". A
  // last description without a pattern gets "*", and "|*.txt" gives "*.txt (*.txt)".
  QStringList parts = ToQt(filter).split('|');
  QStringList filters;
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    QString patterns = i + 1 < parts.size() ? parts[i + 1].trimmed() : QString("*");
    patterns.replace(';', ' ');
    if (description.isEmpty()) description = patterns;
    if (!description.endsWith("(" + patterns + ")")) description += " (" + patterns + ")";
    filters << description;
  }
  return filters.join(";;");
}

}  // namespace tv::gui
