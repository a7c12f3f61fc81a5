// tidevault-term that stops dead before its N-th file or process operation, as a power loss
// would: it kills its whole process group, the archivers it started included, so that nothing
// after that point runs. With 0 it runs to the end and prints how many operations it made; with
// "@text" it stops before the first operation whose "kind what" holds the text.
//   tidevault_crash_child N   (TIDEVAULT_DRIVES as for tidevault-term; answers on stdin)
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/clock.h"
#include "platform/drive_map.h"
#include "platform/fault_plan.h"
#include "platform/file_system.h"
#include "platform/process.h"
#include "term/terminal_front_end.h"

int main(int argc, char** argv) {
  const std::string where = argc > 1 ? argv[1] : "0";
  tv::FaultPlan plan;
  auto stop = [] {
    ::kill(0, SIGKILL);
    for (;;) ::pause();
  };
  if (!where.empty() && where[0] == '@') {
    plan.StopAtFirst(where.substr(1), stop);
  } else {
    plan.StopAt(std::atoi(where.c_str()), stop);
  }
  tv::FileSystem files(tv::DriveMap::FromEnvironment(), &plan);
  tv::ProcessLauncher launcher(files);
  tv::SystemClock clock;
  tv::StreamInput input(std::cin);
  std::ostringstream screen;
  const int status = tv::RunTerminal(files, launcher, clock, input, screen);
  std::cout << "operations " << plan.Count() << "\n" << screen.str();
  return status;
}
