#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/program.h"
#include "gui/frm_backup.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/host.h"
#include "platform/process.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tv::gui::test {

// Scripted answers, with pending events handled as the desktop handles them; a test may act at
// that moment, as an operator who clicks while the batch backup runs.
class ScriptedDesktop : public tv::test::ScriptedDialogs {
 public:
  std::function<void()> whileBusy;

  void ProcessEvents() override {
    ScriptedDialogs::ProcessEvents();
    QCoreApplication::processEvents();
    if (whileBusy) whileBusy();
  }
};

// One ship console in a temp directory: drives C, D, K and Q, a stopped clock, scripted answers,
// the Program and its main window.
struct WindowRig {
  tv::test::TempDir temp;
  FileSystem files{temp.Drives()};
  ProcessLauncher launcher{files};
  FixedClock clock{DateTime{2017, 10, 20, 17, 50, 0}};
  ScriptedDesktop dialogs;
  Host host{files, launcher, clock, dialogs};
  Program program{host};
  FrmBackup window{program, dialogs};

  template <typename T>
  T* Find(const QString& name) const {
    return window.findChild<T*>(name);
  }
};

// Messages and problems as one text, so that a failure shows them.
inline QString Joined(const std::vector<std::string>& texts) {
  QStringList lines;
  for (const auto& text : texts) lines << QString::fromStdString(text);
  return lines.join(" | ");
}

// The object names of the main window's controls, as the window names them after their design
// names: Text1(text1::kCastNumber) is "Text1_3".
inline QString FieldName(int index) {
  return QString("Text1_%1").arg(index);
}
inline QString CheckName(int index) {
  return QString("Check1_%1").arg(index);
}
inline QString CommandName(int index) {
  return QString("Command1_%1").arg(index);
}

// The main window's Text1(index).
inline QLineEdit* Field(WindowRig& rig, int index) {
  return rig.Find<QLineEdit>(FieldName(index));
}

// A click on the named button, as the operator makes it.
inline void Click(WindowRig& rig, const QString& name) {
  auto* button = rig.window.findChild<QAbstractButton*>(name);
  QVERIFY2(button, qPrintable(name));
  QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace tv::gui::test
