// The real tidevault-term, run as an operator or a script runs it: a drive map in a temp
// directory, a settings file, cast files and answers on standard input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/run_lock.h"
#include "support/run_program.h"
#include "support/ship.h"

namespace tv {
namespace {

using test::ListArchive;
using test::ProgramRun;
using test::PutCast;
using test::RunProgram;
using test::SampleCast;
using test::Ship;
using Strings = std::vector<std::string>;

// status stays -1 unless RunTerm fills it from the finished run.
struct Outcome {
  int status = -1;
  std::string output;
};

// Runs tidevault-term with the drive map and the typed text on standard input.
Outcome RunTerm(const Ship& ship, const std::string& typed, const std::string& drives = "") {
  // Each call overwrites stdin.txt, so every run reads only the text typed for it. An empty string
  // gives the program an immediate end of input.
  const std::string input = ship.dir.Write("stdin.txt", typed);
  // An empty drives argument means the ship's own drive map. The blank-directory test passes an
  // edited copy instead.
  ProgramRun run =
      RunProgram({std::string(TIDEVAULT_BIN_DIR) + "/tidevault-term"}, input,
                 {"TIDEVAULT_DRIVES=" + (drives.empty() ? ship.DriveMapText() : drives)});
  return {run.status, run.output};
}

bool Has(const std::string& output, const std::string& text) {
  return output.find(text) != std::string::npos;
}

// Another run of the program holds the settings file's lock: tidevault-term says so, ends with
// its own status and touches nothing; once the lock is let go it runs.
TEST(TerminalEndToEnd, ASecondRunEndsAtOnceWhileAnotherHoldsTheLock) {
  Ship ship;
  ship.Settings("001", "AUTO");
  PutCast(ship.dir, "d/1711SR", "1711001");
  // The test holds the same lock file the program takes. Checking for Held proves the lock is
  // taken before tidevault-term starts, so status 5 comes from the lock and not from something
  // else.
  auto holder = std::make_unique<RunLock>(ship.files, "C:\\tidevault\\tidevault.cfg.lock");
  ASSERT_EQ(holder->State(), RunLock::Outcome::Held);

  Outcome blocked = RunTerm(ship, "");

  EXPECT_EQ(blocked.status, 5) << blocked.output;
  EXPECT_TRUE(Has(blocked.output,
                  "A backup is already running (another Tidevault holds "
                  "C:\\tidevault\\tidevault.cfg.lock). Nothing was done."))
      << blocked.output;
  // Touching nothing means the temp and log folders still hold only their readme files, and the
  // settings file's third line still says cast 001.
  EXPECT_EQ(ship.Files("c/TEMP"), Strings{"readme.txt"});
  EXPECT_EQ(ship.Files("q/CODES/2017/1711/LOGS"), Strings{"readme.txt"});
  EXPECT_EQ(ship.SettingsLines()[2], "001");

  // Destroying the holder lets go of the lock. An AUTO run then backs up cast 001 and moves the
  // settings on to 002.
  holder.reset();
  Outcome runs = RunTerm(ship, "");
  EXPECT_EQ(runs.status, 0) << runs.output;
  EXPECT_EQ(ship.SettingsLines()[2], "002");
}

TEST(TerminalEndToEnd, AutomaticBackupOfTheSampleCruise) {
  Ship ship;
  ship.Settings("001", "AUTO");
  // Every file of the sample cruise goes into the deck unit's folder d/1711SR, as if the deck unit
  // had written it.
  for (const auto& entry : std::filesystem::directory_iterator(test::SampleCruiseFile(""))) {
    std::filesystem::copy_file(entry.path(),
                               ship.dir / ("d/1711SR/" + entry.path().filename().string()));
  }

  // The three runs take the casts in turn. The first reads no input, the second gets one bare
  // Enter, and the third answers y to the reversed-designation question so that cast is renamed.
  Outcome first = RunTerm(ship, "");
  Outcome second = RunTerm(ship, "\n");
  Outcome third = RunTerm(ship, "y\n");  // the reversed designation: rename

  EXPECT_EQ(first.status, 0) << first.output;
  EXPECT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(third.status, 0) << third.output;
  EXPECT_TRUE(Has(third.output, "== Cruise designation is backwards! ==\n"));
  const Strings cast1 = {"1711001.bl",  "1711001.hdr", "1711001.hex",   "1711001.mrk",
                         "1711001.nav", "1711001.prn", "1711001.xmlcon"};
  // The local temp archive, the flash drive archive and the cruise archive must all list the same
  // seven files.
  for (const char* archive :
       {"c/TEMP/1711001.zip", "k/1711SR/1711001.zip", "q/CODES/2017/1711/CTD/1711001.zip"}) {
    auto listing = ListArchive(ship.dir / archive);
    EXPECT_EQ(listing.exitCode, 0) << archive;
    EXPECT_EQ(listing.names, cast1) << archive;
  }
  for (const char* archive :
       {"c/TEMP/1711002.zip", "k/1711SR/1711002.zip", "q/CODES/2017/1711/CTD/1711002.zip"}) {
    EXPECT_EQ(ListArchive(ship.dir / archive).exitCode, 0) << archive;
  }
  // The misnamed third cast, renamed on Yes, is backed up as any other: its raw data in all
  // three archives.
  for (const char* archive :
       {"c/TEMP/1711003.zip", "k/1711SR/1711003.zip", "q/CODES/2017/1711/CTD/1711003.zip"}) {
    const auto listing = ListArchive(ship.dir / archive);
    EXPECT_EQ(listing.exitCode, 0) << archive;
    EXPECT_NE(std::find(listing.names.begin(), listing.names.end(), "1711003.hex"),
              listing.names.end())
        << archive;
  }
  EXPECT_TRUE(Has(first.output, "== CTD Data Backed Up Successfully ==\n"));
  EXPECT_TRUE(Has(third.output, "== CTD Data Backed Up Successfully ==\n"));
  // One log per cast, with the file-name case as the program wrote it: .Log for 1711001 and
  // 1711003, .log for 1711002.
  EXPECT_EQ(ship.Files("q/CODES/2017/1711/LOGS"),
            (Strings{"1711001.Log", "1711002.log", "1711003.Log", "readme.txt"}));
  // The print file is built by joining the header, the .bl file and the .nav file, in that order.
  EXPECT_EQ(ship.dir.Read("d/1711SR/1711001.prn"), ship.dir.Read("d/1711SR/1711001.hdr") +
                                                       ship.dir.Read("d/1711SR/1711001.bl") +
                                                       ship.dir.Read("d/1711SR/1711001.nav"));
  // After three casts the cast line has moved on to 004. The other seven settings lines are
  // written back unchanged.
  EXPECT_EQ(ship.SettingsLines(),
            (Strings{"1711", "D:\\1711SR\\", "004", "K:\\1711SR\\", "Q:\\CODES\\2017\\1711\\",
                     "C:\\TEMP\\", "DEEP", "AUTO"}));
}

TEST(TerminalEndToEnd, ManualZipBackupThroughADirectoryWithABlank) {
  Ship ship;
  ship.Settings("001", "MANUAL");
  const std::string deck = ship.dir.MakeDir("deck unit");
  PutCast(ship.dir, "deck unit/1711SR", "1711001");
  std::string drives = ship.DriveMapText();
  // This swaps in the path with the blank as the value after "D=", up to the next ';'. For
  // "D=/t/d;K=/t/k": the start is 0+2, the ';' is at 6, so the length is 6-0-2=4 and "/t/d" is
  // replaced.
  drives.replace(drives.find("D=") + 2, drives.find(';', drives.find("D=")) - drives.find("D=") - 2,
                 deck);

  Outcome run = RunTerm(ship, "zip\nquit\n", drives);

  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(Has(run.output, "Data saved successfully...")) << run.output;
  // A manual zip puts a .7z archive holding all seven cast files in c/TEMP.
  EXPECT_EQ(ListArchive(ship.dir / "c/TEMP/1711001.7z").names.size(), 7u);
  EXPECT_TRUE(ship.dir.Exists("deck unit/1711SR/1711001.prn"));
  EXPECT_EQ(ship.SettingsLines()[2], "002");
}

TEST(TerminalEndToEnd, ExitStatus) {
  struct Case {
    const char* name;
    std::function<void(Ship&)> setUp;
    std::string typed;
    int status;
    std::string shown;
  };
  // Each case gives the ship's setup, the typed input, the exit status expected and one text the
  // output must contain.
  const std::vector<Case> cases = {
      {"no settings file", [](Ship&) {}, "", 0, "  6 Local Zip Data Path:  C:\\TEMP\\"},
      {"quit", [](Ship& s) { s.Settings("001", "MANUAL"); }, "quit\n", 0, "> "},
      {"header mismatch",
       [](Ship& s) {
         s.Settings("001", "AUTO");
         PutCast(s.dir, "d/1711SR", "1711001", SampleCast(), {".hex"});
         // The .hex keeps the sample header, but the .hdr says station 93. The mismatch ends the
         // run with status 2.
         s.dir.Write("d/1711SR/1711001.hdr", "* x\r\n** Station: 93\r\n");
       },
       "", 2, "HDR Station = 93, please correct and rerun Tidevault..."},
      {"cancel in the wait box",
       [](Ship& s) {
         s.Settings("001", "AUTO");
         // The cast sits one folder below where the settings look. The typed answers end with c at
         // the Retry/Cancel prompt, which ends the run with status 3.
         PutCast(s.dir, "d/1711SR/settings", "1711001");
       },
       "n\nr\nn\nc\n", 3, "[Retry/Cancel] > "},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh Ship, so no files or settings carry over between cases.
    Ship ship;
    c.setUp(ship);
    Outcome run = RunTerm(ship, c.typed);
    EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.output;
    EXPECT_TRUE(Has(run.output, c.shown)) << c.name << "\n" << run.output;
  }
}

}  // namespace
}  // namespace tv
