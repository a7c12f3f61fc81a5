#pragma once

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <string>

#include "support/temp_dir.h"

namespace tv::gui::test {

// The ship's drives as the settings below expect them: the data directory on D:, the flash
// drive on K:, the local zip directory on C:, the cruise directory on Q:. Empty directories
// hold a readme.txt, as the operators are told to keep them.
inline void LayOutDrives(const tv::test::TempDir& temp) {
  for (const char* dir : {"d/1711SR", "k/1711SR", "c/TEMP", "q/CODES/2017/1711/CTD",
                          "q/CODES/2017/1711/MRK", "q/CODES/2017/1711/LOGS"}) {
    temp.Write(std::string(dir) + "/readme.txt", "keep\r\n");
  }
  temp.MakeDir("c/tidevault");
}

inline void WriteSettings(const tv::test::TempDir& temp, const std::string& castNumber,
                          const std::string& mode, const std::string& order = "DEEP") {
  temp.Write("c/tidevault/tidevault.cfg",
             tv::test::CrLf({"1711", "D:\\1711SR\\", castNumber, "K:\\1711SR\\",
                             "Q:\\CODES\\2017\\1711\\", "C:\\TEMP\\", order, mode}));
}

// One cast as the deck unit leaves it in the data directory: raw data, header, bottle-fire
// list, configuration, navigation and marker file. castEntry is the header's cast entry.
inline void WriteCast(const tv::test::TempDir& temp, const std::string& cast,
                      const std::string& castEntry = "") {
  const std::string base = "d/1711SR/1711" + cast;
  const std::string fixtures = TIDEVAULT_FIXTURES "/seabird/";
  temp.Write(base + ".hex", tv::test::ReadFileBytes(fixtures + "RA1_v27_17.hex"));
  temp.Write(base + ".bl", tv::test::ReadFileBytes(fixtures + "FK171005_CTD005_20171018.bl"));
  temp.Write(base + ".xmlcon", tv::test::ReadFileBytes(fixtures + "g01.xmlcon"));
  temp.Write(base + ".hdr",
             tv::test::CrLf(
                 {"* Sea-Bird SBE 9 Data File:", "* FileName = D:\\1711SR\\1711" + cast + ".hex",
                  "* System UpLoad Time = Oct 20 2017 17:29:57", "* NMEA Latitude = 21 18.50 N",
                  "* NMEA Longitude = 157 51.80 W", "* NMEA UTC (Time) = Oct 20 2017 17:29:12",
                  "** Ship: Sally Ride", "** Cruise: SR1711", "** Station: 093.3 026.7",
                  "** Cast: " + (castEntry.empty() ? cast : castEntry), "** Operator: Abby",
                  "** Cast Type: ROS", "*END*"}));
  temp.Write(base + ".nav",
             tv::test::CrLf({"UTC,Latitude,Longitude", "17:29:12,21 18.5000 N,157 51.8000 W"}));
  temp.Write(base + ".mrk", tv::test::CrLf({"* Sea-Bird SBE 9 marker file",
                                            "  latitude  longitude     prDM    t090C   sal00",
                                            "mark number  1, time is Oct 20 2017 17:46:12",
                                            "  21.3083  -157.8633  502.125   8.1234 34.4567",
                                            "mark number  2, time is Oct 20 2017 17:49:40",
                                            "  21.3084  -157.8634   10.250  25.9876 34.9012"}));
}

// The archives in a directory whose names start with the cast's base name.
inline QStringList ArchivesOf(const std::string& directory, const QString& base) {
  return QDir(QString::fromStdString(directory)).entryList({base + ".*"}, QDir::Files);
}

// 7-Zip's own integrity test of an archive.
inline bool ArchiveTestsGood(const QString& path) {
  QProcess sevenZip;
  sevenZip.start("7za", {"t", path});
  return sevenZip.waitForFinished(30000) && sevenZip.exitStatus() == QProcess::NormalExit &&
         sevenZip.exitCode() == 0;
}

}  // namespace tv::gui::test
