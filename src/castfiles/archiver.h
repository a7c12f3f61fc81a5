#pragma once

#include <string>

#include "castfiles/settings.h"

namespace tv {

// The archiver as each path names it (the file system ignores the case of the drive).
inline constexpr char kNormalBackupArchiver[] = "C:\\tidevault\\7za.exe";
inline constexpr char kTargetArchiver[] = "c:\\tidevault\\7za.exe";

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

}  // namespace tv
