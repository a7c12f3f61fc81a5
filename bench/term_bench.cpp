// tidevault-term as an operator runs it, with two switches that only the benchmarks use:
//   tidevault-bench-term [--no-flush] [--peak FILE]
// --no-flush writes nothing through to stable storage (FileSystem::SetDurable(false)), so that
// the benchmarks can show what the flushes cost; the program itself always flushes.
// --peak FILE writes the program's own peak resident set in KiB to FILE when it ends: without
// the archivers it started, whose memory is 7-Zip's and not the program's.
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <iostream>

#include "platform/clock.h"
#include "platform/drive_map.h"
#include "platform/file_system.h"
#include "platform/process.h"
#include "term/terminal_front_end.h"

int main(int argc, char** argv) {
  bool flush = true;
  const char* peakFile = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-flush") == 0) {
      flush = false;
    } else if (std::strcmp(argv[i], "--peak") == 0 && i + 1 < argc) {
      peakFile = argv[++i];
    } else {
      std::cerr << "usage: tidevault-bench-term [--no-flush] [--peak FILE]\n";
      return 2;
    }
  }
  tv::FileSystem files(tv::DriveMap::FromEnvironment());
  files.SetDurable(flush);
  tv::ProcessLauncher launcher(files);
  tv::SystemClock clock;
  tv::BackgroundInput input(std::cin);
  const int status = tv::RunTerminal(files, launcher, clock, input, std::cout);
  if (peakFile) {
    struct rusage usage {};
    std::FILE* out = std::fopen(peakFile, "w");
    if (::getrusage(RUSAGE_SELF, &usage) != 0 || !out ||
        std::fprintf(out, "%ld\n", usage.ru_maxrss) < 0 || std::fclose(out) != 0) {
      std::perror(peakFile);
      return 2;
    }
  }
  return status;
}
