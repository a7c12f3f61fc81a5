#pragma once

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "platform/process.h"

namespace tv {

// What the program works with outside itself: files, processes, the clock and the person.
struct Host {
  FileSystem& files;
  ProcessLauncher& launcher;
  const Clock& clock;
  Dialogs& dialogs;
};

}  // namespace tv
