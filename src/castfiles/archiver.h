#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "state/run_state.h"

namespace tv {

// One archiver run: the command line as an operator reads it, and the argument vector (host
// paths, one argument each) that the process actually receives.
struct ArchiverCommand {
  std::string text;
  std::vector<std::string> argv;
};

struct ArchiveNames {
  std::string LocalZipName;   // LocalZipPath + BaseName + ".zip"
  std::string FlashZipName;   // empty when FlashDrivePath equals LocalZipPath
  std::string CruiseZipName;  // empty when CtdDir equals LocalZipPath
  std::string CtdDir;         // CruiseDataPath + "CTD\"
};

ArchiveNames BuildArchiveNames(const Settings& settings, const std::string& baseName);
// DataDir + BaseName + ".*"
std::string CastPattern(const Settings& settings, const std::string& baseName);

// program ("C:\tidevault\7za.exe" or "c:\tidevault\7za.exe") + " a " + archive + " " + pattern.
ArchiverCommand MakeArchiverCommand(const FileSystem& files, const std::string& program,
                                    const std::string& archive, const std::string& pattern);

// Starts the archiver and returns at once; null when it could not be started.
std::unique_ptr<ProcessHandle> LaunchArchiver(Host& host, const ArchiverCommand& command);

}  // namespace tv
