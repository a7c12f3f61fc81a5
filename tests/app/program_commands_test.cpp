#include <gtest/gtest.h>

#include <chrono>

#include "app/program.h"
#include "support/ship.h"

namespace tv {
namespace {

using namespace std::chrono_literals;
using test::ListArchive;
using test::PutCast;
using test::SampleCast;
using test::Ship;
using Strings = std::vector<std::string>;

// The main window after a start-up in manual mode.
class Commands : public ::testing::Test {
 protected:
  Commands() {
    ship.Settings("001", "MANUAL");
    program.Load();
  }
  void TearDown() override { EXPECT_TRUE(ship.dialogs.Problems().empty()); }

  void Click(int command) { program.Command1_Click(command); }

  Ship ship;
  Program program{ship.host};
};

TEST_F(Commands, CreateOrUpdateCfgWritesTheFields) {
  struct Case {
    std::string typed, written;
  };
  for (const Case& c : {Case{"7", "007"}, Case{"12", "012"}, Case{"123", "123"}}) {
    ship.dialogs.messages.clear();
    program.Backup().Text1[text1::kCastNumber] = c.typed;
    program.Backup().Text1[text1::kCruise] = "1712";
    program.Backup().chkAuto = true;

    Click(command1::kCreateOrUpdateCfg);

    EXPECT_EQ(ship.dialogs.Texts(), Strings{"CFG file created/updated..."});
    EXPECT_EQ(ship.SettingsLines(),
              (Strings{"1712", "D:\\1711SR\\", c.written, "K:\\1711SR\\", "Q:\\CODES\\2017\\1711\\",
                       "C:\\TEMP\\", "DEEP", "AUTO"}));
  }
}

TEST_F(Commands, CreateOrUpdateCfgDoesNotClaimAFailedWrite) {
  // A folder where the new settings file is written first (the settings folder itself cannot
  // go while the program holds its lock file there).
  ship.dir.MakeDir("c/tidevault/~tidevault.cfg.tvpart");

  Click(command1::kCreateOrUpdateCfg);

  EXPECT_EQ(ship.dialogs.Texts(),
            Strings{"There is a proble writing to c:\\tidevault\\tidevault.cfg"});
}

TEST_F(Commands, QuitEndsTheProgram) {
  Click(command1::kQuit);
  EXPECT_TRUE(program.Ended());
  EXPECT_EQ(program.ExitStatus(), kExitNormal);
}

TEST_F(Commands, ZipBackupOfOneCast) {
  PutCast(ship.dir, "d/1711SR", "1711009");
  program.Backup().Text1[text1::kCastNumber] = "9";

  Click(command1::kZipBackup);

  EXPECT_EQ(ship.dialogs.Texts(), Strings{"Data saved successfully..."});
  const Strings cast = {"1711009.bl",  "1711009.hdr", "1711009.hex",   "1711009.mrk",
                        "1711009.nav", "1711009.prn", "1711009.xmlcon"};
  for (const char* archive : {"c/TEMP/1711009.7z", "k/1711SR/1711009.7z"}) {
    auto listing = ListArchive(ship.dir / archive);
    EXPECT_EQ(listing.exitCode, 0) << archive;
    EXPECT_EQ(listing.names, cast) << archive;
  }
  EXPECT_TRUE(ship.dir.Exists("q/CODES/2017/1711/MRK/1711009.hex"));
  EXPECT_TRUE(ship.dir.Exists("q/CODES/2017/1711/LOGS/1711009.Log"));
  EXPECT_FALSE(ship.dir.Exists("q/CODES/2017/1711/CTD"));

  const PostItWindow& notice = program.PostIt();
  EXPECT_TRUE(notice.Visible);
  EXPECT_TRUE(program.Backup().Visible);
  // The archives it really made, with the extension 7za gave them.
  EXPECT_EQ(notice.Text1[postit_text1::kBackup], "C:\\TEMP\\1711009.7z");
  EXPECT_EQ(notice.Text1[postit_text1::kFlashDrive], "K:\\1711SR\\1711009.7z");
  EXPECT_TRUE(notice.Complete);
  EXPECT_EQ(notice.Text1[postit_text1::kPaxlLog], "Q:\\CODES\\2017\\1711\\LOGS\\1711009.Log");
  EXPECT_EQ(notice.Text1[postit_text1::kPrintFile], "D:\\1711SR\\1711009.prn");
  EXPECT_EQ(program.Backup().Text1[text1::kCastNumber], "10");
  EXPECT_EQ(ship.SettingsLines()[2], "010");
  EXPECT_FALSE(program.Ended());
}

TEST_F(Commands, ZipBackupAdvancesTheCastNumber) {
  struct Case {
    std::string typed, shown, written;
  };
  for (const Case& c :
       {Case{"004", "05", "005"}, Case{"099", "100", "100"}, Case{"12", "13", "013"}}) {
    std::string padded = std::string(3 - std::min<size_t>(3, c.typed.size()), '0') + c.typed;
    PutCast(ship.dir, "d/1711SR", "1711" + padded, SampleCast(), {".dat", ".hdr", ".bl"});
    program.Backup().Text1[text1::kCastNumber] = c.typed;
    Click(command1::kZipBackup);
    EXPECT_EQ(program.Backup().Text1[text1::kCastNumber], c.shown);
    EXPECT_EQ(ship.SettingsLines()[2], c.written);
  }
}

// Start-up loaded cast 001; the operator then backs up cast 002, whose log comes from its
// bottle summary. The log is named after cast 002, and cast 001's log is left alone.
TEST_F(Commands, ZipBackupNamesTheLogAfterTheCastItBacksUp) {
  const std::string firstLog = "cast 001's log\r\n";
  ship.dir.Write("q/CODES/2017/1711/LOGS/1711001.Log", firstLog);
  PutCast(ship.dir, "d/1711SR", "1711002", SampleCast("1711002"),
          {".hex", ".hdr", ".bl", ".nav", ".xmlcon", ".btl"});
  program.Backup().Text1[text1::kCastNumber] = "002";

  Click(command1::kZipBackup);

  EXPECT_EQ(ship.dir.Read("q/CODES/2017/1711/LOGS/1711001.Log"), firstLog);
  ASSERT_TRUE(ship.dir.Exists("q/CODES/2017/1711/LOGS/1711002.log"));
  EXPECT_NE(ship.dir.Read("q/CODES/2017/1711/LOGS/1711002.log").find(",002,"), std::string::npos);
  EXPECT_TRUE(program.PostIt().Complete);
  // The notice names the log as it stands in the directory.
  EXPECT_EQ(program.PostIt().Text1[postit_text1::kPaxlLog],
            "Q:\\CODES\\2017\\1711\\LOGS\\1711002.log");
  EXPECT_EQ(ship.SettingsLines()[2], "003");
}

// A header that does not match its cast stops Zip Backup before anything is made: no success
// text, and the cast number stays, so that a rerun backs up the same cast.
TEST_F(Commands, ZipBackupStopsOnAHeaderError) {
  PutCast(ship.dir, "d/1711SR", "1711002");
  std::string header = ship.dir.Read("d/1711SR/1711002.hdr");
  header += "** Cast: 2.1\r\n";
  ship.dir.Write("d/1711SR/1711002.hdr", header);
  program.Backup().Text1[text1::kCastNumber] = "002";

  Click(command1::kZipBackup);

  EXPECT_EQ(ship.dialogs.Texts(), Strings{"Hdr Cast = 2.1, please correct and rerun Tidevault..."});
  EXPECT_EQ(ship.Files("c/TEMP"), Strings{"readme.txt"});
  EXPECT_EQ(ship.Files("k/1711SR"), Strings{"readme.txt"});
  EXPECT_FALSE(ship.dir.Exists("d/1711SR/1711002.prn"));
  EXPECT_FALSE(program.PostIt().Visible);
  EXPECT_EQ(program.Backup().Text1[text1::kCastNumber], "002");
  EXPECT_EQ(ship.SettingsLines()[2], "001");
  EXPECT_FALSE(program.Ended());
}

// An archive that fails: no "Data saved successfully...", the notice says what failed, the
// failed archive goes on the pending list and the cast number moves on, and Quit then ends the
// program with the status of an incomplete backup.
TEST_F(Commands, ZipBackupWithAFailedArchiveIsNotCalledSaved) {
  PutCast(ship.dir, "d/1711SR", "1711001");
  ship.dir.MakeDir("k/1711SR/1711001.7z");  // a folder where the archive should go

  Click(command1::kZipBackup);

  EXPECT_TRUE(ship.dialogs.Texts().empty()) << ship.dialogs.Texts()[0];
  const PostItWindow& notice = program.PostIt();
  EXPECT_TRUE(notice.Visible);
  EXPECT_FALSE(notice.Complete);
  ASSERT_FALSE(AllTargets(notice).empty());
  EXPECT_EQ(TargetLine(AllTargets(notice)[0]),
            "Local zip: C:\\TEMP\\1711001.7z - verified (7 files)");
  EXPECT_EQ(TargetLine(AllTargets(notice)[1]),
            "Flash drive zip: K:\\1711SR\\1711001.7z - FAILED: a folder has the archive's name");
  EXPECT_EQ(program.Backup().Text1[text1::kCastNumber], "02");
  EXPECT_EQ(ship.SettingsLines()[2], "002");
  EXPECT_EQ(ship.PendingItems(), Strings{"1711001 Flash drive zip"});
  Click(command1::kQuit);
  EXPECT_EQ(program.ExitStatus(), kExitBackupIncomplete);
}

// Batch Backup says per cast what became of it, and names every cast whose archive failed.
TEST_F(Commands, BatchBackupNamesTheCastsWhoseArchiveFailed) {
  for (const char* base : {"1711001", "1711002", "1711003"}) PutCast(ship.dir, "d/1711SR", base);
  ship.dir.MakeDir("c/TEMP/1711002.7z");
  Strings progress;
  program.SetProgressListener([&](const std::string& line) { progress.push_back(line); });
  ship.dialogs.Then(Answer::No);

  Click(command1::kBatchBackup);

  ASSERT_EQ(progress.size(), 7u);
  EXPECT_EQ(progress[1], "Batch Backup: cast 1711001 verified");
  EXPECT_EQ(progress[3],
            "Batch Backup: cast 1711002 FAILED: Local zip: C:\\TEMP\\1711002.7z - FAILED: a folder "
            "has the archive's name");
  EXPECT_EQ(progress[5], "Batch Backup: cast 1711003 verified");
  EXPECT_EQ(
      progress[6],
      "Batch Backup: 2 casts archived, stopped at cast 1711004; archive FAILED for 1711002; 1 "
      "target pending, tried again at the next backup");
  Click(command1::kQuit);
  EXPECT_EQ(program.ExitStatus(), kExitBackupIncomplete);
}

TEST_F(Commands, ZipBackupWithBothBoxesClearMakesNoArchive) {
  PutCast(ship.dir, "d/1711SR", "1711001");
  program.Backup().Check1[check1::kLocalZip] = false;
  program.Backup().Check1[check1::kFlashZip] = false;

  Click(command1::kZipBackup);

  EXPECT_EQ(ship.Files("c/TEMP"), Strings{"readme.txt"});
  EXPECT_EQ(ship.Files("k/1711SR"), Strings{"readme.txt"});
  EXPECT_TRUE(ship.dir.Exists("q/CODES/2017/1711/LOGS/1711001.Log"));
  EXPECT_TRUE(program.PostIt().Visible);
}

TEST_F(Commands, ZipBackupOfAMissingCast) {
  PutCast(ship.dir, "d/1711SR", "1711001", SampleCast(), {".hdr", ".bl"});

  Click(command1::kZipBackup);

  EXPECT_EQ(ship.dialogs.Texts(), Strings{"Cast 001.dat or .hex not found. Check settings..."});
  // The cruise copy has been made all the same.
  EXPECT_TRUE(ship.dir.Exists("q/CODES/2017/1711/MRK/1711001.hdr"));
  EXPECT_TRUE(ship.dir.Exists("d/1711SR/1711001.prn"));
  EXPECT_FALSE(program.PostIt().Visible);
  EXPECT_EQ(program.Backup().Text1[text1::kCastNumber], "001");
}

TEST_F(Commands, BatchBackupArchivesCastAfterCastUntilOneIsMissing) {
  for (const char* base : {"1711001", "1711002", "1711003"}) PutCast(ship.dir, "d/1711SR", base);
  Strings progress;
  program.SetProgressListener([&](const std::string& line) { progress.push_back(line); });
  ship.dialogs.Then(Answer::No);

  // The batch waits for each cast's archives to be verified, not a fixed 20 s: what it did is
  // in its lines and in the archives below, whatever the machine's load.
  Click(command1::kBatchBackup);

  ASSERT_EQ(ship.dialogs.messages.size(), 1u);
  EXPECT_EQ(ship.dialogs.messages[0].text, "Cast 004.dat or .hex not found. Y to try next #");
  EXPECT_EQ(ship.dialogs.messages[0].title, "Cast missing or skipped");
  for (const char* base : {"1711001", "1711002", "1711003"}) {
    for (const std::string folder : {"c/TEMP/", "k/1711SR/"}) {
      auto listing = ListArchive(ship.dir / (folder + base + ".7z"));
      EXPECT_EQ(listing.exitCode, 0) << folder << base;
      EXPECT_EQ(listing.names.size(), 6u) << folder << base;
    }
  }
  // Archives only: no cruise copy, print file or sample log.
  EXPECT_FALSE(ship.dir.Exists("d/1711SR/1711001.prn"));
  EXPECT_EQ(ship.Files("q/CODES/2017/1711/LOGS"), Strings{"readme.txt"});
  EXPECT_EQ(progress, (Strings{"Batch Backup: archiving cast 1711001, 0 casts done",
                               "Batch Backup: cast 1711001 verified",
                               "Batch Backup: archiving cast 1711002, 1 cast done",
                               "Batch Backup: cast 1711002 verified",
                               "Batch Backup: archiving cast 1711003, 2 casts done",
                               "Batch Backup: cast 1711003 verified",
                               "Batch Backup: 3 casts archived, stopped at cast 1711004"}));
  EXPECT_EQ(program.Backup().Status, progress.back());
  EXPECT_GE(ship.dialogs.eventsProcessed, 3);
  EXPECT_EQ(program.Backup().Text1[text1::kCastNumber], "4");
  EXPECT_EQ(ship.SettingsLines()[2], "004");
  EXPECT_FALSE(program.Ended());
}

TEST_F(Commands, BatchBackupSkipsMissingCastsOnYes) {
  PutCast(ship.dir, "d/1711SR", "1711001");
  PutCast(ship.dir, "d/1711SR", "1711004");
  ship.dialogs.Then(Answer::Yes).Then(Answer::Yes).Then(Answer::No);

  Click(command1::kBatchBackup);

  EXPECT_EQ(ship.dialogs.Texts(), (Strings{"Cast 002.dat or .hex not found. Y to try next #",
                                           "Cast 003.dat or .hex not found. Y to try next #",
                                           "Cast 005.dat or .hex not found. Y to try next #"}));
  EXPECT_EQ(ship.Files("c/TEMP"), (Strings{"1711001.7z", "1711004.7z", "readme.txt"}));
  EXPECT_EQ(ship.SettingsLines()[2], "005");
}

TEST_F(Commands, NoticeExitEndsTheProgram) {
  PutCast(ship.dir, "d/1711SR", "1711001");
  Click(command1::kZipBackup);
  ASSERT_TRUE(program.PostIt().Visible);

  program.PostItExit();

  EXPECT_TRUE(program.Ended());
  EXPECT_EQ(program.ExitStatus(), kExitNormal);
}

}  // namespace
}  // namespace tv
