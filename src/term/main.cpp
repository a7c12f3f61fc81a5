/*
 * Parses the command line and starts one of two front ends: with --check-cruise it runs the check
 * unattended and writes its report files, otherwise it runs the interactive terminal, reading
 * standard input in the background.
 */
#include <cstring>
#include <iostream>

#include "platform/clock.h"
#include "platform/drive_map.h"
#include "platform/file_system.h"
#include "platform/process.h"
#include "term/terminal_front_end.h"

namespace {

void Usage() {
  std::cerr << "usage: tidevault-term [--check-cruise [--mend] [--csv FILE] [--map FILE.svg]]\n";
}

}  // namespace

int main(int argc, char** argv) {
  tv::FileSystem files(tv::DriveMap::FromEnvironment());
  tv::ProcessLauncher launcher(files);
  tv::SystemClock clock;
  bool checkCruise = false;
  bool mend = false;
  std::string csvPath, mapPath;
  // An unknown word, or --csv or --map as the last word with no file after it, prints the usage
  // and ends with status 1.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check-cruise") == 0) {
      checkCruise = true;
    } else if (std::strcmp(argv[i], "--mend") == 0) {
      mend = true;
    } else if (std::strcmp(argv[i], "--csv") == 0 && i + 1 < argc) {
      csvPath = argv[++i];
    } else if (std::strcmp(argv[i], "--map") == 0 && i + 1 < argc) {
      mapPath = argv[++i];
    } else {
      Usage();
      return 1;
    }
  }
  // --csv, --map and --mend only work with the check, so giving any of them without --check-cruise
  // is a usage error.
  if ((!csvPath.empty() || !mapPath.empty() || mend) && !checkCruise) {
    Usage();
    return 1;
  }
  if (checkCruise)
    return tv::RunCheckCruise(files, launcher, clock, std::cout, csvPath, mapPath, mend);
  tv::BackgroundInput input(std::cin);
  return tv::RunTerminal(files, launcher, clock, input, std::cout);
}
