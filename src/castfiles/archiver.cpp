/*
 * Builds a cast's archive paths from the settings, leaving the flash and cruise names empty when
 * their directory is the local zip directory, so one place never gets the archive twice.
 */
#include "castfiles/archiver.h"

namespace tv {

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

}  // namespace tv
