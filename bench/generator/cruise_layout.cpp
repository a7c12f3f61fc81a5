/*
 * Lays out a synthetic cruise under one host root. WriteCruise makes every program directory with
 * a readme.txt, then writes the settings file, drives.env and each cast's files through WriteCast,
 * which turns the cruise recipe and a cast index into a CastRecipe. Drive letters C, D, K and Q
 * map to subdirectories c, d, k and q of the root, as DriveMapOf prints. The first failure ends
 * the run.
 */
#include "cruise_layout.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "cast_recipe.h"
#include "line_file.h"

namespace fs = std::filesystem;

namespace bench {

namespace {

// The program's paths: C:\tidevault\, D:\1711SR\ (data), K:\1711SR\ (flash drive),
// Q:\CODES\2017\1711\ (cruise), C:\TEMP\ (local zips).
constexpr const char* kDirectories[] = {"c/tidevault",
                                        "c/TEMP",
                                        "d/1711SR",
                                        "k/1711SR",
                                        "q/CODES/2017/1711/CTD",
                                        "q/CODES/2017/1711/MRK",
                                        "q/CODES/2017/1711/LOGS",
                                        "q/CODES/2017/1711/events"};

bool WriteText(const std::string& path, const std::string& text) {
  // Binary mode keeps the CR LF in the text as written; false if the open, the write or the close
  // fails.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && ok;
}

// The reader takes these lines by position, so the order of the eight lines matters.
bool WriteSettings(const CruiseRecipe& cruise, const std::string& path) {
  LineFile out(path);
  out.Line("1711");
  out.Line("D:\\1711SR\\");
  out.Line(Format("%03d", cruise.firstCast));
  out.Line("K:\\1711SR\\");
  out.Line("Q:\\CODES\\2017\\1711\\");
  out.Line("C:\\TEMP\\");
  out.Line("DEEP");
  out.Line(cruise.automatic ? "AUTO" : "MANUAL");
  return out.Close();
}

bool WriteCast(const CruiseRecipe& cruise, int index, const std::string& dataDir) {
  CastRecipe cast;
  cast.index = index;
  // First cast 1 and index 0 give "001" and the base name "1711001".
  cast.castNumber = Format("%03d", cruise.firstCast + index);
  cast.baseName = "1711" + cast.castNumber;
  cast.seed = cruise.seed;
  // 50 MiB gives 52428800 bytes, the cap WriteRawHex fills with whole scans.
  cast.rawBytes = static_cast<std::uint64_t>(cruise.rawMegabytes * 1024 * 1024);
  cast.bottles = cruise.bottles;
  cast.headerLines = cruise.headerLines;
  const std::string base = dataDir + "/" + cast.baseName;
  // && stops at the first file that fails; marker and summary files are written only if these five
  // succeeded.
  bool ok = WriteRawHex(cast, base + ".hex") && WriteHeader(cast, base + ".hdr") &&
            WriteBottleFire(cast, base + ".bl") && WriteNavigation(cast, base + ".nav") &&
            WriteConfiguration(cast, base + ".xmlcon");
  if (ok && cruise.markers) ok = WriteMarkers(cast, base + ".mrk");
  if (ok && cruise.bottleSummary) ok = WriteBottleSummary(cast, base + ".btl");
  return ok;
}

}  // namespace

std::string DriveMapOf(const std::string& root) {
  return "C=" + root + "/c;D=" + root + "/d;K=" + root + "/k;Q=" + root + "/q";
}

bool WriteCruise(const CruiseRecipe& cruise) {
  std::error_code error;
  for (const char* directory : kDirectories) {
    const std::string path = cruise.root + "/" + directory;
    // The error_code overload reports failure through error instead of throwing.
    fs::create_directories(path, error);
    if (error || !WriteText(path + "/readme.txt",
                            "Keep this file: an empty directory counts as missing.\r\n")) {
      std::cerr << "cannot write " << path << "/readme.txt\n";
      return false;
    }
  }
  if (!WriteSettings(cruise, cruise.root + "/c/tidevault/tidevault.cfg")) {
    std::cerr << "cannot write the settings file\n";
    return false;
  }
  // No C:\tidevault\7za.exe: the program then runs the real 7za from the PATH.
  fs::remove(cruise.root + "/c/tidevault/7za.exe", error);
  if (!WriteText(cruise.root + "/drives.env",
                 "TIDEVAULT_DRIVES='" + DriveMapOf(cruise.root) + "'\n")) {
    return false;
  }
  const std::string dataDir = cruise.root + "/d/1711SR";
  for (int i = 0; i < cruise.casts; ++i) {
    if (!WriteCast(cruise, i, dataDir)) {
      std::cerr << "cannot write cast " << cruise.firstCast + i << " in " << dataDir << "\n";
      return false;
    }
  }
  return true;
}

}  // namespace bench
