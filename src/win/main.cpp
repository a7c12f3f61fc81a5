// tidevault.exe: the desktop front end on the ship's Windows workstation. The main window's
// load handler runs once the message loop is up, so that its message boxes and the completion
// notice of an automatic run show as windows of a running program.

#include "app/captions.h"
#include "app/program.h"
#include "platform/clock.h"
#include "platform/drive_map.h"
#include "platform/file_system.h"
#include "platform/host.h"
#include "platform/process.h"
#include "win/frm_backup.h"
#include "win/win_api.h"
#include "win/win_dialogs.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);

  tv::FileSystem files(tv::DriveMap::FromEnvironment());
  tv::ProcessLauncher launcher(files);
  tv::SystemClock clock;
  tv::win::Win32Dialogs dialogs(files, tv::captions::kBackupTitle);
  tv::Host host{files, launcher, clock, dialogs};
  tv::Program program(host);

  int status = tv::kExitInternalError;
  {
    tv::win::FrmBackup window(instance, program, dialogs);
    window.SetEndedListener([&status](int ended) {
      status = ended;
      PostQuitMessage(ended);
    });
    PostMessageW(window.Handle(), tv::win::FrmBackup::kLoadMessage, 0, 0);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) tv::win::DispatchWindowMessage(message);
  }
  return status;
}
