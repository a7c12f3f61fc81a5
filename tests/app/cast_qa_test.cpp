/*
 * Tests CheckCastQuality on casts built from real Sea-Bird fixture files, and CheckTrack on
 * hand-filled CastQa records. RealCast gathers one good cast's bytes by extension, and
 * WithHeaderLine and With derive faulty copies of it. Check writes each file present into a fresh
 * temporary tree, lists them as CastFile entries and runs the check against D:\1711SR\. Each case
 * compares the whole list of findings, in order and with its level, so any added, missing or
 * reordered finding fails. Deck tests are checked for their reason and for how Word and HasError
 * then read.
 */
#include "app/cast_qa.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

#include "support/temp_dir.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// The data path as the operator types it; every missing-file finding ends with it.
const std::string kDataDir = "D:\\1711SR\\";

// Fixture bytes are read from the folder that TIDEVAULT_FIXTURES names, joined with '/'.
std::string Real(const std::string& name) {
  return test::ReadFileBytes(std::string(TIDEVAULT_FIXTURES) + "/" + name);
}

// Scan lines of a real raw file, as many as asked, after its header.
std::string Scans(int count) {
  const std::string hex = Real("seabird/RA1_v27_17.hex");
  // The scans begin on the line after the one holding *END*, so the header's own lines are never
  // counted as scans.
  const std::string data = hex.substr(hex.find("\n", hex.find("*END*")) + 1);
  std::string scans;
  for (std::size_t at = 0; count > 0; --count) {
    const std::size_t end = data.find('\n', at);
    scans += data.substr(at, end - at + 1);
    at = end + 1 < data.size() ? end + 1 : 0;
  }
  return scans;
}

// Only the first occurrence is replaced. A `from` that is not there fails the test and leaves the
// text unchanged, so a changed fixture shows up here and not as a case that quietly checks a good
// cast.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A cast made of the real files of one cast: the deck unit's header, a raw file beginning with
// that header followed by enough scans for a real cast, its configuration, and a .nav at the
// header's position.
using CastBytes = std::map<std::string, std::optional<std::string>>;  // by extension; nothing: none

// The .hex holds the header and then kDeckTestScans scans, the count that the "a full .dat" case
// shows is enough not to be set apart as a deck test.
CastBytes RealCast() {
  const std::string hdr = Real("seabird/FK171005_CTD005_20171018.hdr");
  return {{".hdr", hdr},
          {".hex", hdr + Scans(kDeckTestScans)},
          {".xmlcon", Real("seabird/FK171005_CTD005_20171018.XMLCON")},
          {".nav", Real("castfiles/1711001.nav")}};
}

// A header text changed in the .hdr and the .hex alike, where it first stands or everywhere.
CastBytes WithHeaderLine(const std::string& from, const std::string& to, bool everywhere = false) {
  // Both the .hdr and the .hex are changed so that their headers still agree, and the only finding
  // is the one the change aims at.
  CastBytes cast = RealCast();
  for (const char* extension : {".hdr", ".hex"}) {
    std::string bytes = Replaced(*cast[extension], from, to);
    while (everywhere && bytes.find(from) != std::string::npos) bytes = Replaced(bytes, from, to);
    // With `everywhere` set, the loop replaces until no occurrence is left, as for the year that
    // stands in all three time lines.
    cast[extension] = bytes;
  }
  return cast;
}

// Passing std::nullopt leaves the extension in the map but empty, and Check then writes no such
// file.
CastBytes With(CastBytes cast, const std::string& extension, std::optional<std::string> bytes) {
  cast[extension] = std::move(bytes);
  return cast;
}

// Each call gets its own TempDir, so no case sees another's files. Files are written and listed in
// the map's order of extensions, each named base plus extension, with its byte size.
CastQa Check(const CastBytes& cast, const std::string& base = "1711005") {
  test::TempDir dir;
  FileSystem files{dir.Drives()};
  dir.MakeDir("d/1711SR");
  std::vector<CastFile> castFiles;
  for (const auto& [extension, bytes] : cast) {
    if (!bytes) continue;
    dir.Write("d/1711SR/" + base + extension, *bytes);
    castFiles.push_back({base + extension, bytes->size()});
  }
  return CheckCastQuality(files, kDataDir, base, castFiles);
}

QaFinding Error(std::string reason) {
  return {QaLevel::Error, std::move(reason)};
}
QaFinding Warning(std::string reason) {
  return {QaLevel::Warning, std::move(reason)};
}

// The header's "04 30.56 S" gives -(4 + 30.56/60) = -4.509333 and "172 15.72 W" gives -(172 +
// 15.72/60) = -172.262, south and west being negative. The time is the NMEA UTC line's 17:29:12,
// not the System UTC line's 17:29:57.
TEST(CastQuality, RealCastIsOkWithItsPositionAndTime) {
  const CastQa qa = Check(RealCast());
  EXPECT_TRUE(qa.findings.empty()) << qa.Detail();
  EXPECT_EQ(qa.Word(), "OK");
  ASSERT_TRUE(qa.latitude && qa.longitude && qa.time);
  EXPECT_NEAR(*qa.latitude, -4.509333, 1e-6);
  EXPECT_NEAR(*qa.longitude, -172.262, 1e-6);
  EXPECT_EQ(IsoUtc(*qa.time), "2017-10-20T17:29:12Z");
}

TEST(CastQuality, EachFaultIsAFindingWithItsLevelAndReason) {
  const std::string hdr = *RealCast()[".hdr"];
  struct Case {
    const char* name;
    CastBytes cast;
    std::vector<QaFinding> findings;
  };
  // In the .nav case, moving latitude from 30.56 to 45.56 minutes is 15 minutes of arc, 15.0
  // nautical miles. In the short-header case the cut falls 20 characters after "* NMEA Latitude",
  // leaving "* NMEA Latitude = 04" with no hemisphere. Both the longitude line and the *END* line
  // are then lost.
  const Case cases[] = {
      {"no raw file",
       With(RealCast(), ".hex", std::nullopt),
       {Error("no raw data file (1711005.hex or .dat) in D:\\1711SR\\")}},
      {"no header",
       With(RealCast(), ".hdr", std::nullopt),
       {Error("no header file 1711005.hdr in D:\\1711SR\\")}},
      {"no configuration",
       With(RealCast(), ".xmlcon", std::nullopt),
       {Error("no instrument configuration (1711005.xmlcon or .con) in D:\\1711SR\\")}},
      {"no latitude",
       WithHeaderLine("* NMEA Latitude = 04 30.56 S\r\n", ""),
       {Error("1711005.hdr: no NMEA Latitude line")}},
      {"latitude 95",
       WithHeaderLine("04 30.56 S", "95 30.56 S"),
       {Error("1711005.hdr: NMEA Latitude = \"95 30.56 S\" is out of range (latitude at most 90 "
              "degrees)")}},
      {"minutes 75",
       WithHeaderLine("172 15.72 W", "172 75.72 W"),
       {Error("1711005.hdr: NMEA Longitude = \"172 75.72 W\" has minutes 75.72, 60 or over")}},
      {"decimal degrees",
       WithHeaderLine("04 30.56 S", "-4.5093"),
       {Error("1711005.hdr: NMEA Latitude = \"-4.5093\" is not degrees, decimal minutes and N "
              "or S")}},
      {"year 3017 in every time line",
       WithHeaderLine("Oct 20 2017", "Oct 20 3017", true),
       {Error("1711005.hdr: no readable time in NMEA UTC (Time), System UTC or System UpLoad "
              "Time; NMEA UTC (Time) = Oct 20 3017 17:29:12: year 3017; System UTC = Oct 20 "
              "3017 17:29:57: year 3017; System UpLoad Time = Oct 20 3017 17:29:57: year 3017")}},
      {"the NMEA time unreadable, the system's read",
       WithHeaderLine("Oct 20 2017 17:29:12", "Oct 20 3017 17:29:12"),
       {Warning("1711005.hdr: the time is read from System UTC: NMEA UTC (Time) = Oct 20 3017 "
                "17:29:12: year 3017")}},
      {"the .hdr of another cast",
       With(RealCast(), ".hdr",
            Replaced(hdr, "* System UTC = Oct 20 2017 17:29:57",
                     "* System UTC = Oct 20 2017 19:02:40")),
       {Error("1711005.hdr is not the header of 1711005.hex (one of them belongs to another "
              "cast): header line 27 is \"* System UTC = Oct 20 2017 19:02:40\" in 1711005.hdr "
              "and \"* System UTC = Oct 20 2017 17:29:57\" in 1711005.hex")}},
      {"a serial number not in the configuration",
       With(RealCast(), ".xmlcon", Real("seabird/g01.xmlcon")),
       {Warning("1711005.hex: Temperature SN = \"5483\" is not in 1711005.xmlcon"),
        Warning("1711005.hex: Conductivity SN = \"3916\" is not in 1711005.xmlcon")}},
      {"a configuration that is not XML",
       With(RealCast(), ".xmlcon", std::string("\x00\x01PK\x03\x04 binary", 13)),
       {Error("1711005.xmlcon is not XML (it begins \"??PK?? binary\")")}},
      {"the .nav far from the header",
       With(RealCast(), ".nav",
            Replaced(Real("castfiles/1711001.nav"), "04 30.5600 S", "04 45.5600 S")),
       {Warning("1711005.hdr (04 30.56 S, 172 15.72 W) and 1711005.nav are 15.0 nautical miles "
                "apart")}},
      {"a header cut short",
       With(RealCast(), ".hdr", hdr.substr(0, hdr.find("* NMEA Latitude") + 20)),
       {Error("1711005.hdr: NMEA Latitude = \"04\" is not degrees, decimal minutes and N or S"),
        Error("1711005.hdr: no NMEA Longitude line"),
        Error("1711005.hdr is not the header of 1711005.hex (one of them belongs to another "
              "cast): header line 11 is \"* NMEA Latitude = 04\" in 1711005.hdr and \"* NMEA "
              "Latitude = 04 30.56 S\" in 1711005.hex"),
        Warning("1711005.hdr is cut short: no *END* line")}},
      {"binary junk for a header",
       With(RealCast(), ".hdr", std::string("\xff\xfe\x00\x01\r\n\x80\x81*", 9)),
       {Error("1711005.hdr: no NMEA Latitude line"), Error("1711005.hdr: no NMEA Longitude line"),
        Error("1711005.hdr: no readable time in NMEA UTC (Time), System UTC or System UpLoad "
              "Time"),
        Error("1711005.hdr is not the header of 1711005.hex (one of them belongs to another "
              "cast): 1711005.hex has header lines the other lacks, from \"* Sea-Bird SBE 9 Data "
              "File:\""),
        Warning("1711005.hdr is cut short: no *END* line")}},
  };
  // SCOPED_TRACE names the case in any failure below. Every faulty cast must also not be taken for
  // a deck test.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CastQa qa = Check(c.cast);
    EXPECT_FALSE(qa.deckTest) << qa.deckTestWhy;
    EXPECT_EQ(qa.findings, c.findings);
  }
}

TEST(CastQuality, DeckTestsAreSetApartAndTheirErrorsDoNotCount) {
  const std::string hdr = *RealCast()[".hdr"];
  // A 45-byte scan: two of them after the header make the check report "holds 2 scans" for a .dat.
  const std::string scan45(45, '\x5a');
  struct Case {
    const char* name;
    CastBytes cast;
    std::string base;
    const char* why;  // "": not a deck test
  };
  // Stations 999 and 990 are deck tests, while 989 and 99.9 are not. "Dock trial" matches "dock"
  // whatever its case, and a cast name holding "deck" is enough on its own.
  const Case cases[] = {
      {"station 999", WithHeaderLine("** Station: ", "** Station: 093.3 999"), "1711005",
       "station number 999"},
      {"station 990 alone", WithHeaderLine("** Station: ", "** Station: 990"), "1711005",
       "station number 990"},
      {"station 989", WithHeaderLine("** Station: ", "** Station: 093.3 989"), "1711005", ""},
      {"station 99.9", WithHeaderLine("** Station: ", "** Station: 093.3 99.9"), "1711005", ""},
      {"station named", WithHeaderLine("** Station: ", "** Station: Dock trial"), "1711005",
       "the station \"Dock trial\" holds \"dock\""},
      {"cast name", RealCast(), "1711deck", "the name 1711deck holds \"deck\""},
      {"a short raw file", With(RealCast(), ".hex", hdr + Scans(562)), "1711005",
       "1711005.hex holds 562 scans"},
      {"a short .dat", With(With(RealCast(), ".hex", std::nullopt), ".dat", hdr + scan45 + scan45),
       "1711005", "1711005.dat holds 2 scans"},
      {"a full .dat",
       [&] {
         std::string scans;
         for (int i = 0; i < kDeckTestScans; ++i) scans += scan45;
         return With(With(RealCast(), ".hex", std::nullopt), ".dat", hdr + scans);
       }(),
       "1711005", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CastBytes cast = c.cast;
    // Without a configuration every cast has an error. A deck test must still read "deck test"
    // with HasError false, and any other cast must read "error".
    cast.erase(".xmlcon");  // an error, which a deck test does not count
    const CastQa qa = Check(cast, c.base);
    EXPECT_EQ(qa.deckTestWhy, c.why);
    // An empty `why` marks a case that is not a deck test.
    EXPECT_EQ(qa.deckTest, *c.why != '\0');
    EXPECT_EQ(qa.Word(), *c.why ? "deck test" : "error");
    EXPECT_EQ(qa.HasError(), *c.why == '\0');
  }
}

TEST(CastQuality, SerialNumbersAreLookedForInAnOldConfigurationFile) {
  CastBytes cast = With(RealCast(), ".xmlcon", std::nullopt);
  // The serial numbers are found in the old configuration as "05483" inside a line and "3916" at a
  // line's start. "54830" and "39160" in the second file do not count as 5483 and 3916.
  const CastQa found =
      Check(With(cast, ".con", std::string("SBE 9 V 2.0 \r\ntemperature 05483\r\n3916 x\r\n")));
  EXPECT_TRUE(found.findings.empty()) << found.Detail();
  const CastQa other = Check(With(cast, ".con", std::string("54830 39160\r\n")));
  EXPECT_EQ(other.findings,
            (std::vector<QaFinding>{
                Warning("1711005.hex: Temperature SN = \"5483\" is not in 1711005.con"),
                Warning("1711005.hex: Conductivity SN = \"3916\" is not in 1711005.con")}));
}

// A small cruise: a cast a degree off (a mistyped degree), a deck test far away, a clock that
// went back.
TEST(CastQuality, TheTrackNamesBothCastsAndTheSpeed) {
  struct Cast {
    const char* base;
    double latitude, longitude;
    DateTime time;
    bool deckTest;
  };
  // From 1711001 to 1711002, 0.1 degree of latitude is 6 nautical miles. From 1711002 to 1711003,
  // 1.1 degrees is 66 miles in one hour, over the 20-knot limit. The deck test 1711004 is left off
  // the track, so 1711003 is compared with 1711005, half an hour earlier. 1711005 to 1711006 is
  // 0.1 degree of longitude at 33.2 degrees, about 5 miles in two hours, which raises nothing.
  const Cast cruise[] = {
      {"1711001", 32.0, -117.0, {2017, 11, 14, 10, 0, 0}, false},
      {"1711002", 32.1, -117.0, {2017, 11, 14, 11, 0, 0}, false},   // 6 miles in an hour
      {"1711003", 33.2, -117.0, {2017, 11, 14, 12, 0, 0}, false},   // 66 miles in an hour
      {"1711004", 10.0, 20.0, {2017, 11, 14, 12, 30, 0}, true},     // a deck test: not on it
      {"1711005", 33.2, -117.0, {2017, 11, 14, 11, 30, 0}, false},  // back in time
      {"1711006", 33.2, -117.1, {2017, 11, 14, 13, 30, 0}, false},  // 5 miles in 2 hours
  };
  // The vector is sized before pointers are taken, so `track` stays valid. CheckTrack writes its
  // findings through those pointers into `casts`.
  std::vector<CastQa> casts(std::size(cruise));
  std::vector<std::string> bases;
  std::vector<CastQa*> track;
  for (std::size_t i = 0; i < casts.size(); ++i) {
    casts[i].checked = true;
    casts[i].latitude = cruise[i].latitude;
    casts[i].longitude = cruise[i].longitude;
    casts[i].time = cruise[i].time;
    casts[i].deckTest = cruise[i].deckTest;
    bases.push_back(cruise[i].base);
    track.push_back(&casts[i]);
  }
  CheckTrack(bases, track);
  // Each finding sits on the later cast of its pair: the speed on 1711003, the backward time on
  // 1711005.
  const std::vector<std::vector<QaFinding>> expected = {
      {},
      {},
      {Warning("the track from 1711002 (2017-11-14T11:00:00Z) to 1711003 "
               "(2017-11-14T12:00:00Z) needs 66.0 knots (66.0 nautical miles), over 20 knots")},
      {},
      {Warning("the time goes backwards from 1711003 (2017-11-14T12:00:00Z) to 1711005 "
               "(2017-11-14T11:30:00Z)")},
      {},
  };
  for (std::size_t i = 0; i < casts.size(); ++i)
    EXPECT_EQ(casts[i].findings, expected[i]) << cruise[i].base << ": " << casts[i].Detail();
}

}  // namespace
}  // namespace tv
