#include "castfiles/archiver.h"

namespace tv {

namespace {

// The host path of a file pattern: its directory resolved like any path, its wildcard file
// part kept as it is (D:\1711SR\1711001.* gives .../d/1711SR/1711001.*).
std::string HostPattern(const FileSystem& files, const std::string& pattern) {
  const auto cut = pattern.find_last_of("\\/");
  if (cut == std::string::npos) return pattern;
  std::string directory = files.HostPath(pattern.substr(0, cut + 1));
  if (directory.empty() || directory.back() != '/') directory += '/';
  return directory + pattern.substr(cut + 1);
}

}  // namespace

ArchiveNames BuildArchiveNames(const Settings& settings, const std::string& baseName) {
  ArchiveNames names;
  names.LocalZipName = settings.LocalZipPath + baseName + ".zip";
  if (settings.FlashDrivePath != settings.LocalZipPath) {
    names.FlashZipName = settings.FlashDrivePath + baseName + ".zip";
  }
  names.CtdDir = settings.CruiseDataPath + "CTD\\";
  if (names.CtdDir != settings.LocalZipPath) {
    names.CruiseZipName = names.CtdDir + baseName + ".zip";
  }
  return names;
}

std::string CastPattern(const Settings& settings, const std::string& baseName) {
  return settings.DataDir + baseName + ".*";
}

ArchiverCommand MakeArchiverCommand(const FileSystem& files, const std::string& program,
                                    const std::string& archive, const std::string& pattern) {
  ArchiverCommand command;
  command.text = program + " a " + archive + " " + pattern;
  command.program = program;
  command.archive = archive;
  command.argv = {program, "a", "-ssc-", files.HostPath(archive), HostPattern(files, pattern)};
  return command;
}

std::unique_ptr<ProcessHandle> LaunchArchiver(Host& host, const ArchiverCommand& command) {
  return host.launcher.Launch(command.argv);
}

void ReportLaunchFailure(Dialogs& dialogs, const ArchiverCommand& command) {
  dialogs.Report("Cant start " + command.program + " to write " + command.archive);
}

NormalBackupLaunch LaunchNormalBackup(Host& host, const Settings& settings,
                                      const std::string& baseName) {
  NormalBackupLaunch launch;
  launch.names = BuildArchiveNames(settings, baseName);
  const std::string pattern = CastPattern(settings, baseName);

  std::string cruiseZipName = launch.names.CruiseZipName;
  if (!cruiseZipName.empty() && !host.files.IsDirectory(settings.CruiseDataPath)) {
    launch.cruiseArchiveSkipped = true;
    cruiseZipName.clear();
  }

  for (const std::string& archive :
       {launch.names.LocalZipName, launch.names.FlashZipName, cruiseZipName}) {
    if (archive.empty()) continue;
    ArchiverCommand command =
        MakeArchiverCommand(host.files, kNormalBackupArchiver, archive, pattern);
    auto process = LaunchArchiver(host, command);
    if (!process) {
      launch.failed = std::move(command);
      break;
    }
    launch.started.push_back(std::move(process));
  }
  return launch;
}

ArchiverCommand TargetArchiveCommand(const FileSystem& files, const std::string& targetDirectory,
                                     const std::string& dataDirectory,
                                     const std::string& baseName) {
  return MakeArchiverCommand(files, kTargetArchiver, targetDirectory + baseName,
                             dataDirectory + baseName + "*.*");
}

std::vector<std::unique_ptr<ProcessHandle>> LaunchTickedArchives(
    Host& host, const std::string& zipDirectory, const std::string& flashDirectory,
    const std::string& dataDirectory, const std::string& baseName, bool check0, bool check1) {
  std::vector<std::unique_ptr<ProcessHandle>> started;
  auto launchInto = [&](const std::string& target) {
    ArchiverCommand command = TargetArchiveCommand(host.files, target, dataDirectory, baseName);
    auto process = LaunchArchiver(host, command);
    if (process) {
      started.push_back(std::move(process));
    } else {
      ReportLaunchFailure(host.dialogs, command);
    }
  };
  if (check0) launchInto(zipDirectory);
  if (check1) launchInto(flashDirectory);
  return started;
}

std::vector<std::unique_ptr<ProcessHandle>> LaunchRenamePathArchives(Host& host,
                                                                     const Settings& settings,
                                                                     const std::string& baseName,
                                                                     bool check0, bool check1) {
  return LaunchTickedArchives(host, settings.LocalZipPath, settings.FlashDrivePath,
                              settings.DataDir, baseName, check0, check1);
}

}  // namespace tv
