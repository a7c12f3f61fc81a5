// tidevault: the desktop front end. The main window's load handler runs once the event loop
// is up, so that its message boxes and the completion notice of an automatic run show as
// windows of a running application.
#include <QApplication>
#include <QTimer>

#include "app/captions.h"
#include "app/program.h"
#include "gui/frm_backup.h"
#include "gui/qt_dialogs.h"
#include "platform/clock.h"
#include "platform/drive_map.h"
#include "platform/file_system.h"
#include "platform/host.h"
#include "platform/process.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("tidevault");
  QApplication::setApplicationDisplayName(QString::fromLatin1(tv::captions::kBackupTitle));
  // The Program ends the run; hiding the main window for the notice must not.
  QApplication::setQuitOnLastWindowClosed(false);

  tv::FileSystem files(tv::DriveMap::FromEnvironment());
  tv::ProcessLauncher launcher(files);
  tv::SystemClock clock;
  tv::gui::QtDialogs dialogs(files, QString::fromLatin1(tv::captions::kBackupTitle));
  tv::Host host{files, launcher, clock, dialogs};
  tv::Program program(host);

  tv::gui::FrmBackup window(program, dialogs);
  dialogs.SetParent(&window);
  QTimer::singleShot(0, &window, &tv::gui::FrmBackup::Load);
  return app.exec();
}
