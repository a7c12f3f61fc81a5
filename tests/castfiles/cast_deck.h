#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include "castfiles/settings.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/host.h"
#include "platform/process.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tv::test {

// A workstation in a temp directory: drives C, D, K and Q, the settings of a cruise, and the
// real file system and process launcher behind a scripted operator.
struct CastDeck {
  TempDir dir;
  FileSystem files{dir.Drives()};
  ProcessLauncher launcher{files};
  FixedClock clock{DateTime{2017, 11, 2, 8, 15, 40}};
  ScriptedDialogs dialogs;
  Host host{files, launcher, clock, dialogs};
  Settings settings{"1711",      "D:\\1711SR\\", "001", "K:\\1711SR\\", "Q:\\CODES\\2017\\1711\\",
                    "C:\\TEMP\\"};

  // Copies the fixture cast's files (base name 1711001) into a directory below the temp
  // directory ("d/1711SR"), each under newBase + the extension given (".hex", ".HDR", ...).
  void PutCast(const std::string& directory, const std::string& newBase,
               std::initializer_list<std::string> extensions) const {
    for (const auto& extension : extensions) {
      std::string lower;
      for (char c : extension)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      dir.Write(directory + "/" + newBase + extension, FixtureBytes("1711001" + lower));
    }
  }

  static std::string FixtureBytes(const std::string& name) {
    return ReadFileBytes(std::string(TIDEVAULT_FIXTURES) + "/castfiles/" + name);
  }
};

}  // namespace tv::test
