#include "ship_drives.h"

#include <filesystem>

#include "platform/drive_map.h"
#include "platform/file_system.h"
#include "platform/process.h"

namespace tv::win::test {

void LayOutDrives(const tv::test::TempDir& temp) {
  for (const char* dir : {"d/1711SR", "k/1711SR", "c/TEMP", "q/CODES/2017/1711/CTD",
                          "q/CODES/2017/1711/MRK", "q/CODES/2017/1711/LOGS"}) {
    temp.Write(std::string(dir) + "/readme.txt", "keep\r\n");
  }
  temp.Write("c/tidevault/7za.exe", tv::test::ReadFileBytes(TIDEVAULT_7ZA_EXE));
}

void WriteSettings(const tv::test::TempDir& temp, const std::string& castNumber,
                   const std::string& mode) {
  temp.Write("c/tidevault/tidevault.cfg",
             tv::test::CrLf({"1711", "D:\\1711SR\\", castNumber, "K:\\1711SR\\",
                             "Q:\\CODES\\2017\\1711\\", "C:\\TEMP\\", "DEEP", mode}));
}

void WriteCast(const tv::test::TempDir& temp, const std::string& cast,
               const std::string& castEntry) {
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

std::vector<std::string> ArchivesOf(const tv::test::TempDir& temp, const std::string& directory,
                                    const std::string& base) {
  std::vector<std::string> archives;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(temp / directory, error)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(base + ".", 0) == 0) archives.push_back(directory + "/" + name);
  }
  return archives;
}

bool ArchiveTestsGood(const tv::test::TempDir& temp, const std::string& relative) {
  FileSystem files(temp.Drives());
  ProcessLauncher launcher(files);
  auto sevenZip = launcher.Launch({"C:\\tidevault\\7za.exe", "t", temp / relative});
  return sevenZip && sevenZip->WaitFor(30000) && sevenZip->ExitCode() == 0;
}

}  // namespace tv::win::test
