#include <iostream>

#include "platform/clock.h"
#include "platform/drive_map.h"
#include "platform/file_system.h"
#include "platform/process.h"
#include "term/terminal_front_end.h"

int main() {
  tv::FileSystem files(tv::DriveMap::FromEnvironment());
  tv::ProcessLauncher launcher(files);
  tv::SystemClock clock;
  tv::BackgroundInput input(std::cin);
  return tv::RunTerminal(files, launcher, clock, input, std::cout);
}
