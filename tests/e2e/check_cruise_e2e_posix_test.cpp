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
  ship.PutFullCast("1711001");
  ship.PutFullCast("1711002");
  ship.Settings("001", "AUTO");
  ASSERT_EQ(RunTerm(ship, {}).status, 0);  // cast 001, then the settings say 002
  ASSERT_EQ(RunTerm(ship, {}).status, 0);

  const std::string csv = ship.dir / "check.csv";
  ProgramRun complete = RunTerm(ship, {"--check-cruise", "--csv", csv});
  EXPECT_EQ(complete.status, 0) << complete.output;
  EXPECT_TRUE(Has(complete.output,
                  "Cast     Local zip  Flash drive zip  Cruise zip  CTD copies  MRK copies  "
                  "Print file  Sample log  Manifest\n"
                  "1711001  OK         OK               OK          OK          OK          "
                  "OK          OK          OK\n"))
      << complete.output;
  EXPECT_TRUE(Has(complete.output, "2 of 2 casts complete\n")) << complete.output;
  const std::string table = ship.dir.Read("check.csv");
  EXPECT_EQ(table.rfind("Cast,Local zip,Local zip detail,", 0), 0u) << table;
  EXPECT_TRUE(Has(table, "\r\n1711002,OK,")) << table;

  std::filesystem::remove(ship.dir / "k/1711SR/1711002.zip");
  std::string hex = ship.dir.Read("q/CODES/2017/1711/CTD/1711001.hex");
  hex[100] ^= 1;
  ship.dir.Write("q/CODES/2017/1711/CTD/1711001.hex", hex);

  ProgramRun gaps = RunTerm(ship, {"--check-cruise"});
  EXPECT_EQ(gaps.status, 6) << gaps.output;
  EXPECT_TRUE(Has(gaps.output,
                  "1711002  OK         missing          OK          OK          OK          "
                  "OK          OK          OK\n"))
      << gaps.output;
  EXPECT_TRUE(Has(gaps.output,
                  "0 of 2 casts complete; 1711001: CTD copy of .hex differs; "
                  "1711002: flash drive zip missing\n"))
      << gaps.output;
}

TEST(CheckCruiseE2E, WrongArgumentsAndAMissingSettingsFileDoNotPassForComplete) {
  Ship ship;
  EXPECT_EQ(RunTerm(ship, {"--check-cruise"}).status, 1);
  EXPECT_EQ(RunTerm(ship, {"--csv", "x.csv"}).status, 1);
  EXPECT_EQ(RunTerm(ship, {"--mend"}).status, 1);  // mends what Check Cruise finds, only with it
  EXPECT_EQ(RunTerm(ship, {"--frobnicate"}).status, 1);
}

}  // namespace
}  // namespace tv
