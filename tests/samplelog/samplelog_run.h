#pragma once

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/host.h"
#include "platform/process.h"
#include "samplelog/sample_log_state.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tv::test {

// One cast's run on a fresh drive map: data on D:\1711SR\, the cruise directory on the network
// drive K:\1711SR\, cast 1711005, a clock standing at 15 Jul 2019 12:50:00.
struct SampleLogRun {
  TempDir temp;
  FileSystem files{temp.Drives()};
  ProcessLauncher launcher{files};
  FixedClock clock{DateTime{2019, 7, 15, 12, 50, 0}};
  ScriptedDialogs dialogs;
  Host host{files, launcher, clock, dialogs};
  SampleLogSettings settings{.CruiseDesignation = "1711",
                             .DataDir = "D:\\1711SR\\",
                             .CruiseDataPath = "K:\\1711SR\\",
                             .CastNumber = "005"};
  SampleLogState state;
  SampleLogResult result;

  // Keeps a build's result; a bottle summary's cast stands for the cast number from then on, as
  // the program takes it.
  const SampleLogResult& Keep(SampleLogResult built) {
    result = std::move(built);
    if (result.castNumber) settings.CastNumber = *result.castNumber;
    return result;
  }

  // Host path of a file in the data directory, the cruise directory and the fixtures.
  std::string Data(const std::string& name) const { return "d/1711SR/" + name; }
  std::string Cruise(const std::string& name) const { return "k/1711SR/" + name; }
  static std::string Fixture(const std::string& name) {
    return ReadFileBytes(std::string(TIDEVAULT_FIXTURES) + "/" + name);
  }

  // A file's lines without their CR LF ends.
  std::vector<std::string> Lines(const std::string& relative) const;
};

}  // namespace tv::test
