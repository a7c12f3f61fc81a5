#pragma once

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/fault_plan.h"
#include "platform/file_system.h"
#include "platform/host.h"
#include "platform/process.h"
#include "support/archive_listing.h"
#include "support/cast_layout.h"
#include "support/run_program.h"
#include "support/scripted_dialogs.h"
#include "support/ship_drives.h"
#include "support/temp_dir.h"

namespace tv::test {

// The pieces of a CTD console below a temp directory: the real file system (behind a fault plan,
// which fails nothing unless told to) and process launcher, a stopped clock and a scripted
// operator.
struct ShipConsole {
  explicit ShipConsole(DateTime now) : clock(now) {}

  TempDir dir;
  FaultPlan faults;
  FileSystem files{dir.Drives(), &faults};
  ProcessLauncher launcher{files};
  FixedClock clock;
  ScriptedDialogs dialogs;
  Host host{files, launcher, clock, dialogs};
};

// The CTD console of a ship: drives C, D, K and Q with the cruise's directories (each with its
// readme.txt; the cruise's CTD folder is left for the backup to make) and a settings file. The
// tests put the sample cruise's casts on it with PutCast (support/cast_layout.h).
struct Ship : ShipConsole {
  Ship() : ShipConsole(DateTime{2017, 11, 14, 10, 40, 22}) {
    LayOutShipDrives(dir, /*cruiseCtdFolder=*/false);
  }

  // The settings file with the sample cruise's paths.
  void Settings(const std::string& cast, const std::string& mode,
                const std::string& order = "DEEP") const {
    WriteShipSettings(dir, cast, mode, order);
  }
  std::vector<std::string> SettingsLines() const { return Lines("c/tidevault/tidevault.cfg"); }
  // The pending list's items as "cast target", in its order; empty when there is no list.
  std::vector<std::string> PendingItems() const {
    std::vector<std::string> items;
    if (!dir.Exists("c/tidevault/tidevault-pending.txt")) return items;
    for (const std::string& line : Lines("c/tidevault/tidevault-pending.txt")) {
      if (line.empty() || line[0] == '#') continue;
      const std::size_t first = line.find('\t');
      items.push_back(line.substr(0, first) + " " +
                      line.substr(first + 1, line.find('\t', first + 1) - first - 1));
    }
    return items;
  }
  std::vector<std::string> Lines(const std::string& file) const {
    std::vector<std::string> lines;
    std::istringstream in(dir.Read(file));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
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

}  // namespace tv::test
