// tidevault-term --check-cruise run as a script runs it, on this host (under Wine its output
// pipe is kept open by the emulator's console host after the program has ended; the check
// itself runs under Wine in the app and castfiles suites).
// tidevault-term --check-cruise as a script runs it at the end of a leg: the real executable,
// the real 7za, a cruise backed up by the program itself.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_program.h"
#include "support/ship.h"

namespace tv {
namespace {

using test::ProgramRun;
using test::PutCast;
using test::RunProgram;
using test::Ship;

ProgramRun RunTerm(const Ship& ship, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{std::string(TIDEVAULT_BIN_DIR) + "/tidevault-term"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunProgram(argv, ship.dir.Write("stdin.txt", ""),
                    {"TIDEVAULT_DRIVES=" + ship.DriveMapText()});
}

bool Has(const std::string& output, const std::string& text) {
  return output.find(text) != std::string::npos;
}

TEST(CheckCruiseE2E, ExitStatusAndTableSayWhetherEveryCastIsBackedUp) {
  Ship ship;
  PutCast(ship.dir, "d/1711SR", "1711001");
  PutCast(ship.dir, "d/1711SR", "1711002");
  ship.Settings("001", "AUTO");
  ASSERT_EQ(RunTerm(ship, {}).status, 0);  // cast 001, then the settings say 002
  ASSERT_EQ(RunTerm(ship, {}).status, 0);

  const std::string csv = ship.dir / "check.csv";
  ProgramRun complete = RunTerm(ship, {"--check-cruise", "--csv", csv});
  EXPECT_EQ(complete.status, 0) << complete.output;
  EXPECT_TRUE(Has(complete.output,
                  "Cast     Local zip  Flash drive zip  Cruise zip  CTD copies  MRK copies  "
                  "Print file  Sample log  Manifest  QA\n"
                  "1711001  OK         OK               OK          OK          OK          "
                  "OK          OK          OK        deck test\n"))
      << complete.output;
  EXPECT_TRUE(Has(complete.output, "2 of 2 casts complete\n")) << complete.output;
  const std::string table = ship.dir.Read("check.csv");
  EXPECT_EQ(
      table.rfind("Cast,Station,Time (UTC),Latitude,Longitude,Local zip,Local zip detail,", 0), 0u)
      << table;
  // The sample cast's header: 32 50.12 N, 117 15.34 W, Nov 14 2017 10:01:58 (its NMEA time).
  EXPECT_TRUE(Has(table, "\r\n1711002,093.3 026.7,2017-11-14T10:01:58Z,32.83533,-117.25567,OK,"))
      << table;

  std::filesystem::remove(ship.dir / "k/1711SR/1711002.zip");
  std::string hex = ship.dir.Read("q/CODES/2017/1711/CTD/1711001.hex");
  hex[100] ^= 1;
  ship.dir.Write("q/CODES/2017/1711/CTD/1711001.hex", hex);

  ProgramRun gaps = RunTerm(ship, {"--check-cruise"});
  EXPECT_EQ(gaps.status, 6) << gaps.output;
  EXPECT_TRUE(Has(gaps.output,
                  "1711002  OK         missing          OK          OK          OK          "
                  "OK          OK          OK        deck test\n"))
      << gaps.output;
  EXPECT_TRUE(Has(gaps.output,
                  "0 of 2 casts complete; 1711001: CTD copy of .hex differs; "
                  "1711002: flash drive zip missing\n"))
      << gaps.output;
}

// A sample cast long enough to be a real cast (a thousand scans), its header without a latitude
// in the .hdr and the .hex alike: backed up in full, but the data archive would reject it.
void PutCastWithoutLatitude(const Ship& ship, const std::string& base) {
  PutCast(ship.dir, "d/1711SR", base);
  const std::string folder = "d/1711SR/" + base;
  std::string hdr = ship.dir.Read(folder + ".hdr");
  const std::size_t line = hdr.find("* NMEA Latitude");
  hdr.erase(line, hdr.find('\n', line) + 1 - line);
  const std::string hex = ship.dir.Read(folder + ".hex");
  const std::string scan = hex.substr(hex.rfind('\n', hex.size() - 2) + 1);
  std::string scans;
  for (int i = 0; i < 1000; ++i) scans += scan;
  ship.dir.Write(folder + ".hdr", hdr);
  ship.dir.Write(folder + ".hex", hdr + scans);
}

TEST(CheckCruiseE2E, ACompleteCruiseWithAQaErrorEndsWithSevenAndItsMap) {
  Ship ship;
  PutCastWithoutLatitude(ship, "1711001");
  PutCast(ship.dir, "d/1711SR", "1711002");
  ship.Settings("001", "AUTO");
  ASSERT_EQ(RunTerm(ship, {}).status, 0);
  ASSERT_EQ(RunTerm(ship, {}).status, 0);

  const std::string map = ship.dir / "cruise.svg";
  ProgramRun run = RunTerm(ship, {"--check-cruise", "--map", map});
  EXPECT_EQ(run.status, 7) << run.output;
  EXPECT_TRUE(Has(run.output, "2 of 2 casts complete; QA: 1 cast with errors (1711001)\n"))
      << run.output;
  EXPECT_TRUE(Has(run.output, "  error: 1711001.hdr: no NMEA Latitude line\n")) << run.output;
  const std::string svg = ship.dir.Read("cruise.svg");
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u) << svg;
  EXPECT_TRUE(Has(svg, "</svg>\n")) << svg;
  EXPECT_TRUE(Has(svg, "1 cast without a readable position in the header not on the map")) << svg;
  EXPECT_FALSE(std::filesystem::exists(ship.dir / "~cruise.svg.tvpart"));

  // A map that cannot be written is said, and the run does not end as if all were well.
  ProgramRun unwritable = RunTerm(ship, {"--check-cruise", "--map", ship.dir / "none/x.svg"});
  EXPECT_EQ(unwritable.status, 7) << unwritable.output;
  EXPECT_TRUE(Has(unwritable.output, "Cant write " + ship.dir / "none/x.svg")) << unwritable.output;
}

TEST(CheckCruiseE2E, WrongArgumentsAndAMissingSettingsFileDoNotPassForComplete) {
  Ship ship;
  EXPECT_EQ(RunTerm(ship, {"--check-cruise"}).status, 1);
  EXPECT_EQ(RunTerm(ship, {"--csv", "x.csv"}).status, 1);
  EXPECT_EQ(RunTerm(ship, {"--mend"}).status, 1);  // mends what Check Cruise finds, only with it
  EXPECT_EQ(RunTerm(ship, {"--map", "x.svg"}).status, 1);
  EXPECT_EQ(RunTerm(ship, {"--frobnicate"}).status, 1);
}

}  // namespace
}  // namespace tv
