#pragma once

// The CTD console of a ship below a temp directory, as every kind of test lays it out: the
// drives, the settings file and a cast as the deck unit leaves it.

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

// One cast (cruise 1711, cast number "001" ...) as the deck unit leaves it in the data
// directory: raw data, header, bottle-fire list, configuration, navigation and marker file.
// castEntry is the header's cast entry (the cast number when empty).
inline void WriteDeckCast(const TempDir& temp, const std::string& cast,
                          const std::string& castEntry = "") {
  const std::string base = "d/1711SR/1711" + cast;
  const std::string fixtures = TIDEVAULT_FIXTURES "/seabird/";
  temp.Write(base + ".hex", ReadFileBytes(fixtures + "RA1_v27_17.hex"));
  temp.Write(base + ".bl", ReadFileBytes(fixtures + "FK171005_CTD005_20171018.bl"));
  temp.Write(base + ".xmlcon", ReadFileBytes(fixtures + "g01.xmlcon"));
  temp.Write(base + ".hdr",
             CrLf({"* Sea-Bird SBE 9 Data File:", "* FileName = D:\\1711SR\\1711" + cast + ".hex",
                   "* System UpLoad Time = Oct 20 2017 17:29:57", "* NMEA Latitude = 21 18.50 N",
                   "* NMEA Longitude = 157 51.80 W", "* NMEA UTC (Time) = Oct 20 2017 17:29:12",
                   "** Ship: Sally Ride", "** Cruise: SR1711", "** Station: 093.3 026.7",
                   "** Cast: " + (castEntry.empty() ? cast : castEntry), "** Operator: Abby",
                   "** Cast Type: ROS", "*END*"}));
  temp.Write(base + ".nav",
             CrLf({"UTC,Latitude,Longitude", "17:29:12,21 18.5000 N,157 51.8000 W"}));
  temp.Write(base + ".mrk", CrLf({"* Sea-Bird SBE 9 marker file",
                                  "  latitude  longitude     prDM    t090C   sal00",
                                  "mark number  1, time is Oct 20 2017 17:46:12",
                                  "  21.3083  -157.8633  502.125   8.1234 34.4567",
                                  "mark number  2, time is Oct 20 2017 17:49:40",
                                  "  21.3084  -157.8634   10.250  25.9876 34.9012"}));
}

}  // namespace tv::test
