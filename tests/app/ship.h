#pragma once

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/fault_plan.h"
#include "platform/file_system.h"
#include "platform/host.h"
#include "platform/process.h"
#include "support/run_program.h"
#include "support/scripted_dialogs.h"
#include "support/ship_drives.h"
#include "support/temp_dir.h"

namespace tv::test {

// The bundled sample cruise: casts written in the deck unit's formats.
inline std::string SampleCruiseFile(const std::string& name) {
  return std::string(TIDEVAULT_FIXTURES) + "/../../sample-cruise/1711SR/" + name;
}

// The CTD console of a ship in a temp directory: drives C, D, K and Q with the cruise's
// directories (each with its readme.txt), a settings file, and the real file system and
// process launcher behind a scripted operator.
struct Ship {
  TempDir dir;
  FaultPlan faults;
  FileSystem files{dir.Drives(), &faults};
  ProcessLauncher launcher{files};
  FixedClock clock{DateTime{2017, 11, 14, 10, 40, 22}};
  ScriptedDialogs dialogs;
  Host host{files, launcher, clock, dialogs};

  Ship() {
    for (const char* folder :
         {"d/1711SR", "k/1711SR", "c/TEMP", "q/CODES/2017/1711/MRK", "q/CODES/2017/1711/LOGS"}) {
      dir.Write(std::string(folder) + "/readme.txt", "keeps the directory\r\n");
    }
    dir.MakeDir("c/tidevault");
  }

  // The settings file with the sample cruise's paths.
  void Settings(const std::string& cast, const std::string& mode,
                const std::string& order = "DEEP") const {
    WriteShipSettings(dir, cast, mode, order);
  }
  std::vector<std::string> SettingsLines() const {
    std::vector<std::string> lines;
    std::istringstream in(dir.Read("c/tidevault/tidevault.cfg"));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

  // Puts a sample cast's files into folder (below the temp directory) as newBase + extension.
  // sampleBase is 1711001 (marker file), 1711002 (bottle summary only) or 1117003.
  void PutCast(const std::string& folder, const std::string& newBase,
               std::initializer_list<const char*> extensions,
               const std::string& sampleBase = "1711001") const {
    for (const char* extension : extensions) {
      dir.Write(folder + "/" + newBase + extension,
                ReadFileBytes(SampleCruiseFile(sampleBase + extension)));
    }
  }
  void PutFullCast(const std::string& newBase, const std::string& folder = "d/1711SR") const {
    PutCast(folder, newBase, {".hex", ".hdr", ".bl", ".nav", ".xmlcon", ".mrk"});
  }

  // Names of the regular files in a folder below the temp directory, sorted.
  std::vector<std::string> Files(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(dir / folder, ignored)) {
      if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // The drive map as TIDEVAULT_DRIVES gives it to a program run as a process.
  std::string DriveMapText() const {
    std::string mapping;
    for (char letter : std::string("CDKQ")) {
      mapping += std::string(mapping.empty() ? "" : ";") + letter + "=" +
                 (dir / std::string(1, static_cast<char>(letter - 'A' + 'a')));
    }
    return mapping;
  }
};

// What `7za l -slt` says about an archive: exit code and the names it holds, sorted.
struct ArchiveListing {
  int exitCode = -1;
  std::vector<std::string> names;
};

inline ArchiveListing ListArchive(const std::string& hostPath) {
  ArchiveListing listing;
  ProgramRun run = RunProgram({"7za", "l", "-slt", hostPath});
  listing.exitCode = run.status;
  const std::string& output = run.output;
  std::istringstream lines(output);
  bool entries = false;
  for (std::string line; std::getline(lines, line);) {
    if (line == "----------") entries = true;
    if (entries && line.rfind("Path = ", 0) == 0) listing.names.push_back(line.substr(7));
  }
  std::sort(listing.names.begin(), listing.names.end());
  return listing;
}

}  // namespace tv::test
