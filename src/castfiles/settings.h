#pragma once

#include <string>

namespace tv {

// The settings file's working values that name a cast's files and the places they are backed up
// to; directory values end in "\" once loaded.
struct Settings {
  std::string CruiseDesignation;
  std::string DataDir;
  std::string CastNumber;
  std::string FlashDrivePath;
  std::string CruiseDataPath;
  std::string LocalZipPath;
};

}  // namespace tv
