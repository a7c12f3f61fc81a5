#pragma once

// The CTD console of a ship below a temp directory, as every kind of test lays it out: the
// drives and the settings file (a cast as the deck unit leaves it: support/cast_layout.h).

#include <string>

#include "support/temp_dir.h"

namespace tv::test {

// The data directory on D:, the flash drive on K:, the local zip directory on C:, the cruise
// directory on Q: (with its MRK and LOGS folders, and its CTD folder unless the test looks at
// what the backup puts into a CTD folder it makes) and C:\tidevault for the settings. Empty
// directories hold a readme.txt, as the operators are told to keep them.
inline void LayOutShipDrives(const TempDir& temp, bool cruiseCtdFolder = true) {
  for (const char* dir : {"d/1711SR", "k/1711SR", "c/TEMP", "q/CODES/2017/1711/CTD",
                          "q/CODES/2017/1711/MRK", "q/CODES/2017/1711/LOGS"}) {
    if (!cruiseCtdFolder && std::string(dir) == "q/CODES/2017/1711/CTD") continue;
    temp.Write(std::string(dir) + "/readme.txt", "keep\r\n");
  }
  temp.MakeDir("c/tidevault");
}

// The settings file of cruise 1711 with the drives above; mode is AUTO or MANUAL, order DEEP or
// SHALLOW.
inline void WriteShipSettings(const TempDir& temp, const std::string& castNumber,
                              const std::string& mode, const std::string& order = "DEEP") {
  temp.Write("c/tidevault/tidevault.cfg",
             CrLf({"1711", "D:\\1711SR\\", castNumber, "K:\\1711SR\\", "Q:\\CODES\\2017\\1711\\",
                   "C:\\TEMP\\", order, mode}));
}

}  // namespace tv::test
