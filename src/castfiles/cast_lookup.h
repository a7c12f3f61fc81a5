#pragma once

#include <string>

#include "castfiles/settings.h"
#include "platform/file_system.h"

namespace tv {

// CruiseDesignation followed by CastNumber: 1711 and 001 give 1711001.
std::string BaseName(const Settings& settings);
// The last two characters of the designation followed by its first two: 1711 gives 1117.
std::string ReversedDesignation(const std::string& designation);

// The seven look-ups of a cast, each the name the directory query found, or empty.
struct CastLookup {
  std::string hex;          // DataDir + BaseName + ".hex"
  std::string dat;          // DataDir + BaseName + ".dat"
  std::string reversedHex;  // DataDir + reversed designation + CastNumber + ".hex"
  std::string reversedDat;
  std::string variantHex;   // DataDir + BaseName + "b.hex"
  std::string archiveHex;   // DataDir + "archive\" + BaseName + ".hex"
  std::string settingsHex;  // DataDir + "settings\" + BaseName + ".hex"
};

CastLookup LookUpCastFiles(const Settings& settings, const FileSystem& files);

}  // namespace tv
