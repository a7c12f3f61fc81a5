/*
 * Drives the whole terminal front end through RunTerminal against a test Ship, which provides the
 * files, launcher and clock, using scripted keyboard text. Each test checks the exit status, the
 * printed output, the lines of the settings file and the archives left on the ship's drives. The
 * Ship keeps its files after the run, so the state a command leaves behind can be inspected once
 * RunTerminal returns. The tests cover the main window's commands, manual, batch and automatic
 * backups, the failing exits, the countdown of the notice and Check Cruise with its mend.
 */
#include "term/terminal_front_end.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/program.h"
#include "support/ship.h"

namespace tv {
namespace {

using test::ListArchive;
using test::PutCast;
using test::SampleCast;
using test::Ship;
using Strings = std::vector<std::string>;

// status stays -1 until RunWith stores what RunTerminal returned.
struct Outcome {
  int status = -1;
  std::string output;
};

// The input and output streams exist only for this one call. Whatever the run changed lives on in
// the Ship.
Outcome RunWith(Ship& ship, const std::string& typed) {
  std::istringstream in(typed);
  StreamInput input(in);
  std::ostringstream out;
  Outcome run;
  run.status = RunTerminal(ship.files, ship.launcher, ship.clock, input, out);
  run.output = out.str();
  return run;
}

bool Has(const std::string& output, const std::string& text) {
  return output.find(text) != std::string::npos;
}

// With no settings file, the window is printed with its defaults, and the end of input quits with
// status 0.
TEST(TerminalFrontEnd, WithoutSettingsShowsTheWindowAndQuitsAtEndOfInput) {
  Ship ship;
  Outcome run = RunWith(ship, "");

  EXPECT_EQ(run.status, 0);
  for (const char* text :
       {"== Tidevault ==", "  1 Cruise YYMM:          1711",
        "  2 CTD DataPath:         D:\\1711SR\\", "  3 Cast Number:          001",
        "Q:\\CODES\\2017\\1711\\", "check 0 [x] On", "(*) deep: Samp#1 is btl #1",
        "auto [ ] Auto-Backup", "zip [Zip Backup]",
        "Tidevault, once configured, will back up Seabird\n"}) {
    EXPECT_TRUE(Has(run.output, text)) << text << "\n" << run.output;
  }
}

// "set 2  D:\\1712SR\\" drops only the one separating blank, so the stored path keeps its leading
// blank. "set 3 7" is stored padded as "007". "check 2 OFF" shows that on and off ignore case,
// while "check 5" lies outside the check boxes and is not understood. The expected settings list
// has eight lines, ending in the order and the run mode.
TEST(TerminalFrontEnd, FieldCommandsAndCfgWriteTheSettings) {
  Ship ship;
  ship.Settings("001", "MANUAL");
  Outcome run = RunWith(ship,
                        "set 1 1712\nset 3 7\nset 2  D:\\1712SR\\\ncheck 0 off\ncheck 2 OFF\norder "
                        "shallow\nauto on\nfrobnicate\ncheck 5 on\ncfg\nshow\nquit\nzip\n");

  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ship.SettingsLines(),
            (Strings{"1712", " D:\\1712SR\\", "007", "K:\\1711SR\\", "Q:\\CODES\\2017\\1711\\",
                     "C:\\TEMP\\", "SHALLOW", "AUTO"}));
  EXPECT_TRUE(Has(run.output, "CFG file created/updated...\n"));
  EXPECT_TRUE(Has(run.output, "Not understood: frobnicate (type help)"));
  EXPECT_TRUE(Has(run.output, "Not understood: check 5 on (type help)"));
  EXPECT_TRUE(Has(run.output, "check 0 [ ] On"));
  EXPECT_TRUE(Has(run.output, "(*) shallow: Samp#1 is btl#20"));
  // Quit ended the program: the zip after it never ran.
  EXPECT_EQ(ship.Files("c/TEMP"), Strings{"readme.txt"});
}

// The cast field shows the next cast unpadded as "10", while the settings file holds "010". Exit
// ends the run, so the quit typed after it is never read.
TEST(TerminalFrontEnd, ZipBackupShowsTheNoticeAndExitEnds) {
  Ship ship;
  ship.Settings("009", "MANUAL");
  PutCast(ship.dir, "d/1711SR", "1711009");
  Outcome run = RunWith(ship, "zip\nexit\nquit\n");

  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(Has(run.output, "Data saved successfully...\n"));
  EXPECT_TRUE(Has(run.output, "== CTD Data Backed Up Successfully ==\n"));
  EXPECT_TRUE(Has(run.output, "  Print file:  D:\\1711SR\\1711009.prn\n"));
  EXPECT_TRUE(Has(run.output, "  3 Cast Number:          10\n"));
  EXPECT_EQ(ListArchive(ship.dir / "c/TEMP/1711009.7z").exitCode, 0);
  EXPECT_EQ(ship.SettingsLines()[2], "010");
  // The notice names the cast number as the settings file holds it.
  EXPECT_TRUE(
      Has(run.output, "== CTD Data Backed Up Successfully ==\nSAFE: cast 1711009 backed up\n"))
      << run.output;
  EXPECT_TRUE(Has(run.output, " - next cast 010\n")) << run.output;
  // No countdown: nothing closes the notice of a manual backup but the operator.
  EXPECT_FALSE(Has(run.output, "Closes by itself")) << run.output;
}

// "check 1 off" turns the flash drive copy off, so k/1711SR keeps only its readme. The count reads
// "0 casts done" but "1 cast done", singular. Cast 003 does not exist, so its box asks Yes/No, the
// "n" ends the batch, and the settings stay at 003.
TEST(TerminalFrontEnd, BatchPrintsAProgressLinePerCast) {
  Ship ship;
  ship.Settings("001", "MANUAL");
  PutCast(ship.dir, "d/1711SR", "1711001");
  PutCast(ship.dir, "d/1711SR", "1711002");
  Outcome run = RunWith(ship, "check 1 off\nbatch\nn\n");

  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(Has(run.output,
                  "Batch Backup: archiving cast 1711001, 0 casts done\n"
                  "Batch Backup: verifying cast 1711001...\n"
                  "  ended: Local zip: C:\\TEMP\\1711001.7z - verified (6 files)\n"
                  "Batch Backup: cast 1711001 verified\n"
                  "Batch Backup: archiving cast 1711002, 1 cast done\n"
                  "Batch Backup: verifying cast 1711002...\n"
                  "  ended: Local zip: C:\\TEMP\\1711002.7z - verified (6 files)\n"
                  "Batch Backup: cast 1711002 verified\n"
                  "== Cast missing or skipped ==\n"
                  "Cast 003.dat or .hex not found. Y to try next #\n[Yes/No] > "))
      << run.output;
  EXPECT_EQ(ship.Files("c/TEMP"), (Strings{"1711001.7z", "1711002.7z", "readme.txt"}));
  EXPECT_EQ(ship.Files("k/1711SR"), Strings{"readme.txt"});
  EXPECT_EQ(ship.SettingsLines()[2], "003");
}

// With AUTO in the settings the backup starts at once, without printing the main window. The
// notice counts down from 30 s, and the end of input closes it.
TEST(TerminalFrontEnd, AutomaticRunEndsAtEndOfInput) {
  Ship ship;
  ship.Settings("001", "AUTO");
  PutCast(ship.dir, "d/1711SR", "1711001");
  Outcome run = RunWith(ship, "");

  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output.find("== Tidevault =="), std::string::npos);
  for (const char* text :
       {"== CTD Data Backed Up Successfully ==\n", "CTD files backed up successfully.\n",
        ".hdr, .nav and .bl merged into prn print file\n",
        "Sample Log base file created for importing.\n", "Please turn off the Seabird Deck Unit\n",
        "and unplug the ISUS NO3 battery.\n", "  Backup:      C:\\TEMP\\1711001.zip\n",
        "  FlashDrive:  K:\\1711SR\\1711001.zip\n",
        "  PAXL Log:    Q:\\CODES\\2017\\1711\\LOGS\\1711001.Log\n",
        "SAFE: cast 1711001 backed up\n", " - next cast 002\n",
        "Closes by itself in 30 s\nPress Enter to exit > "}) {
    EXPECT_TRUE(Has(run.output, text)) << text;
  }
  // The terminal returns only when the archives are complete.
  EXPECT_EQ(ListArchive(ship.dir / "q/CODES/2017/1711/CTD/1711001.zip").names.size(), 7u);
  EXPECT_EQ(ship.SettingsLines()[2], "002");
}

// The first block gives a header whose cast reads 1.5 for cast 1711001, which ends the run with
// kExitHeaderMismatch. The second block keeps the cast's files only in the archive subfolder, so
// the run asks to move them.
TEST(TerminalFrontEnd, EndsOnProblemsWithNonZeroStatus) {
  {
    Ship ship;
    ship.Settings("001", "MANUAL");
    PutCast(ship.dir, "d/1711SR", "1711001", SampleCast(), {".hex"});
    ship.dir.Write("d/1711SR/1711001.hdr",
                   "* first\r\n** Station: 093.3 026.7\r\n** Cast: 1.5\r\n");
    Outcome run = RunWith(ship, "quit\n");
    EXPECT_EQ(run.status, kExitHeaderMismatch);
    EXPECT_TRUE(Has(run.output, "== Hdr Typo, edit & rerun! ==\n"));
  }
  {
    Ship ship;
    ship.Settings("001", "AUTO");
    PutCast(ship.dir, "d/1711SR/archive", "1711001");
    Outcome run = RunWith(ship, "no\n");  // then end of input: Cancel in the wait box
    EXPECT_EQ(run.status, kExitCancelled);
    EXPECT_TRUE(Has(run.output, "== Move CTD Cast Files to proper data dir ==\n"));
  }
}

// Nobody at the keyboard: every wait runs out.
class NobodyTyping : public LineInput {
 public:
  // A wait with a negative timeout gets End at once, and any other wait gets Timeout. Each timeout
  // is recorded so the test can count the ticks.
  Result ReadLine(std::string&, int timeoutMs) override {
    waits.push_back(timeoutMs);
    return timeoutMs < 0 ? Result::End : Result::Timeout;
  }
  std::vector<int> waits;
};

// The countdown is six waits of 5000 ms each, 6 × 5 s = 30 s, which matches "Closes by itself in
// 30 s". The prompt and the countdown line are each printed once, not again on every tick.
TEST(TerminalFrontEnd, NoticeEndsOnTheTimersSixthTick) {
  Ship ship;
  ship.Settings("001", "AUTO");
  PutCast(ship.dir, "d/1711SR", "1711001");
  NobodyTyping nobody;
  std::ostringstream out;

  int status = RunTerminal(ship.files, ship.launcher, ship.clock, nobody, out);

  EXPECT_EQ(status, 0);
  EXPECT_EQ(nobody.waits, std::vector<int>(6, 5000));
  const std::string output = out.str();
  const std::string prompt = "Press Enter to exit > ";
  ASSERT_NE(output.find(prompt), std::string::npos);
  EXPECT_EQ(output.find(prompt), output.rfind(prompt));  // shown once while the timer ticks
  EXPECT_EQ(output.find("Closes by itself in 30 s\n"), output.rfind("Closes by itself"));
}

}  // namespace
}  // namespace tv

namespace tv {
namespace {

// The file dialog takes a path of this machine as well as a drive path.
TEST(TerminalFrontEnd, OperatorPicksTheDataFileByHostPath) {
  Ship ship;
  ship.Settings("001", "AUTO");
  PutCast(ship.dir, "d/1711SR", "1711005");
  Outcome run = RunWith(ship, "y\n" + (ship.dir / "d/1711SR/1711005.hex") + "\n\n");

  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(Has(run.output, "== Select CTD Data Files to Archive ==\nLook in: D:\\1711SR\\\n"));
  EXPECT_EQ(ListArchive(ship.dir / "c/TEMP/1711005.zip").exitCode, 0);
  EXPECT_EQ(ship.SettingsLines()[2], "006");
}

}  // namespace
}  // namespace tv

namespace tv {
namespace {

// Check Cruise from the main window: the table aligned under its titles, then the summary.
TEST(TerminalFrontEnd, CheckPrintsTheCruiseTableAndItsSummary) {
  // "check" with no number runs Check Cruise, while "check 0 off" is still a field command;
  // neither may print "Not understood".
  Ship ship;
  ship.Settings("001", "MANUAL");
  PutCast(ship.dir, "d/1711SR", "1711001");
  Outcome run = RunWith(ship, "check\ncheck 0 off\nquit\n");

  EXPECT_EQ(run.status, 0);
  // Each column is padded to the width of its title. "Cast" takes 9 characters, so "1711001" is
  // followed by two blanks.
  EXPECT_TRUE(Has(run.output,
                  "== Check Cruise ==\n"
                  "Cast     Local zip  Flash drive zip  Cruise zip  CTD copies  "
                  "MRK copies  Print file  Sample log  Manifest  QA\n"
                  "1711001  missing    missing          missing     missing     "
                  "missing     missing     missing     missing   deck test\n"))
      << run.output;
  EXPECT_TRUE(Has(run.output,
                  "0 of 1 cast complete; 1711001: local zip missing, flash drive "
                  "zip missing, cruise zip missing, CTD copy of .hex missing"))
      << run.output;
  EXPECT_FALSE(Has(run.output, "Not understood")) << run.output;
}

}  // namespace
}  // namespace tv

namespace tv {
namespace {

// Check Cruise's "Back Up Again" in the terminal: the mend command in the main window, and
// --check-cruise --mend for scripts. Each prints what it retried above the report, and the
// status says whether every cast is complete afterwards.
TEST(TerminalFrontEnd, MendBacksTheGapsUpAgainAndPrintsTheReport) {
  // The settings say cast 002 while only 1711001 exists in the data directory.
  Ship ship;
  ship.Settings("002", "MANUAL");
  PutCast(ship.dir, "d/1711SR", "1711001");
  Outcome run = RunWith(ship, "help\nmend\nquit\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(Has(run.output,
                  "  mend                Back Up Again: Backs every cast with a gap up again from "
                  "the data directory, then checks the cruise again\n"))
      << run.output;
  EXPECT_FALSE(Has(run.output, "Not understood")) << run.output;
  EXPECT_TRUE(Has(run.output, "== Check Cruise ==\nCast     Local zip")) << run.output;

  std::ostringstream out;
  // The last argument asks for the mend; the status must be kExitNormal exactly when the printed
  // summary counts every cast complete, and kExitCheckFoundGaps otherwise.
  const int status = RunCheckCruise(ship.files, ship.launcher, ship.clock, out, "", "", true);
  const std::string printed = out.str();
  ASSERT_TRUE(Has(printed, "== Check Cruise ==\n")) << printed;
  EXPECT_EQ(status, Has(printed, "1 of 1 cast complete\n") ? kExitNormal : kExitCheckFoundGaps)
      << printed;
}

}  // namespace
}  // namespace tv
