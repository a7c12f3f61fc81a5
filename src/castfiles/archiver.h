#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "state/run_state.h"

namespace tv {

// The archiver as each path names it (the file system ignores the case of the drive).
inline constexpr char kNormalBackupArchiver[] = "C:\\tidevault\\7za.exe";
inline constexpr char kTargetArchiver[] = "c:\\tidevault\\7za.exe";

// One archiver run: the command line as an operator reads it, and the argument vector (host
// paths, one argument each) that the process actually receives, so a blank in a directory
// name cannot split an argument.
struct ArchiverCommand {
  std::string text;     // program + " a " + archive + " " + pattern
  std::string program;  // as the operator writes it
  std::string archive;  // as the operator writes it
  std::vector<std::string> argv;
};

struct ArchiveNames {
  std::string LocalZipName;   // LocalZipPath + BaseName + ".zip"
  std::string FlashZipName;   // empty when FlashDrivePath equals LocalZipPath
  std::string CruiseZipName;  // empty when CtdDir equals LocalZipPath
  std::string CtdDir;         // CruiseDataPath + "CTD\"
};

// The comparisons with LocalZipPath are exact: K:\1711SR\ and k:\1711sr\ differ.
ArchiveNames BuildArchiveNames(const Settings& settings, const std::string& baseName);
// DataDir + BaseName + ".*"
std::string CastPattern(const Settings& settings, const std::string& baseName);

// The text is program + " a " + archive + " " + pattern. The argument vector is [program, "a",
// "-ssc-", host archive, host pattern]: the pattern's directory becomes a host path and its
// wildcard file part is kept; "-ssc-" makes 7za match file names without regard to case, as
// the file system the program was made for does (1711005A.* takes 1711005a.hex).
ArchiverCommand MakeArchiverCommand(const FileSystem& files, const std::string& program,
                                    const std::string& archive, const std::string& pattern);

// Starts the archiver and returns at once; null when it could not be started.
std::unique_ptr<ProcessHandle> LaunchArchiver(Host& host, const ArchiverCommand& command);

// "Cant start " + program + " to write " + archive, OK button.
void ReportLaunchFailure(Dialogs& dialogs, const ArchiverCommand& command);

// --- Normal backup: one archive in each target directory ------------------------------------

struct NormalBackupLaunch {
  ArchiveNames names;
  std::vector<std::unique_ptr<ProcessHandle>> started;
  // The launch that could not be started; the launches after it were not tried. Nothing is
  // reported: the caller decides.
  std::optional<ArchiverCommand> failed;
  // The cruise archive was not launched because CruiseDataPath is not there: 7za would
  // create the missing directories, so an unmounted network drive's empty mount point would
  // quietly receive the cruise archive. The cruise copy, made just before, reports it.
  bool cruiseArchiveSkipped = false;
};

// Launches "C:\tidevault\7za.exe a " + name + " " + CastPattern for LocalZipName,
// FlashZipName and CruiseZipName in this order, leaving out empty names. Stops at the first
// launch that cannot be started.
NormalBackupLaunch LaunchNormalBackup(Host& host, const Settings& settings,
                                      const std::string& baseName);

// --- Archives named without an extension (rename path and the window's commands) ------------

// "c:\tidevault\7za.exe a " + target + base + " " + dataDir + base + "*.*". The archive has no
// extension, so 7za picks its own format; "*.*" also takes variant files such as 1711001b.hex.
ArchiverCommand TargetArchiveCommand(const FileSystem& files, const std::string& targetDirectory,
                                     const std::string& dataDirectory, const std::string& baseName);

// One archive in zipDirectory when check0 is ticked, then one in flashDirectory when check1
// is. A launch that cannot be started is reported (ReportLaunchFailure) and the next one is
// tried. Returns the started processes.
std::vector<std::unique_ptr<ProcessHandle>> LaunchTickedArchives(
    Host& host, const std::string& zipDirectory, const std::string& flashDirectory,
    const std::string& dataDirectory, const std::string& baseName, bool check0, bool check1);

// The rename path: LaunchTickedArchives with LocalZipPath, FlashDrivePath and DataDir.
std::vector<std::unique_ptr<ProcessHandle>> LaunchRenamePathArchives(Host& host,
                                                                     const Settings& settings,
                                                                     const std::string& baseName,
                                                                     bool check0, bool check1);

}  // namespace tv
