// The automatic run finds the cast's files under a reversed name or in a subdirectory.
#include "startup_fixture.h"

namespace tv {
namespace {

using namespace startup_test;

TEST_F(StartUp, ReversedDesignationRenamedOnYes) {
  ship.Settings("003", "AUTO");
  PutCast(ship.dir, "d/1711SR", "1117003", SampleCast("1117003"));
  ship.dialogs.Then(Answer::Yes);

  Load();

  EXPECT_EQ(ship.dialogs.messages[0].title, "Cruise designation is backwards!");
  // Every file renamed, the raw data too, then the normal backup of the cast.
  const Strings cast{"1711003.bl",  "1711003.hdr", "1711003.hex",   "1711003.mrk",
                     "1711003.nav", "1711003.prn", "1711003.xmlcon"};
  Strings inData = cast;
  inData.push_back("readme.txt");
  EXPECT_EQ(ship.Files("d/1711SR"), inData);
  for (const char* archive :
       {"c/TEMP/1711003.zip", "k/1711SR/1711003.zip", "q/CODES/2017/1711/CTD/1711003.zip"}) {
    const auto listing = ListArchive(ship.dir / archive);
    EXPECT_EQ(listing.exitCode, 0) << archive;
    EXPECT_EQ(listing.names, cast) << archive;
  }
  EXPECT_TRUE(ship.dir.Exists("q/CODES/2017/1711/CTD/1711003.hex"));
  EXPECT_TRUE(ship.dir.Exists("q/CODES/2017/1711/MRK/1711003.hex"));
  EXPECT_TRUE(ship.dir.Exists("q/CODES/2017/1711/LOGS/1711003.Log"));
  EXPECT_TRUE(program.PostIt().Complete);
  EXPECT_EQ(program.PostIt().Text1[postit_text1::kBackup], "C:\\TEMP\\1711003.zip");
  EXPECT_EQ(program.PostIt().Text1[postit_text1::kFlashDrive], "K:\\1711SR\\1711003.zip");
  EXPECT_EQ(program.PostIt().Text1[postit_text1::kPrintFile], "D:\\1711SR\\1711003.prn");
  EXPECT_EQ(ship.SettingsLines()[2], "004");
}

TEST_F(StartUp, ReversedDesignationDeclined) {
  ship.Settings("003", "AUTO");
  PutCast(ship.dir, "d/1711SR", "1117003", SampleCast("1117003"), {".hex", ".hdr"});
  ship.dialogs.Then(Answer::No);

  Load();

  EXPECT_EQ(ship.dialogs.Texts().back(),
            "D:\\1711SR\\1711003.dat or .hex file not found!  Check settings.");
  EXPECT_TRUE(program.Backup().Visible);
  EXPECT_FALSE(program.PostIt().Visible);
  EXPECT_EQ(ship.Files("c/TEMP"), Strings{"readme.txt"});
  EXPECT_EQ(ship.SettingsLines()[2], "003");
}

TEST_F(StartUp, ReversedDesignationDeclinedWithVariantFile) {
  ship.Settings("003", "AUTO");
  PutCast(ship.dir, "d/1711SR", "1117003", SampleCast("1117003"), {".hex"});
  PutCast(ship.dir, "d/1711SR", "1711003b", SampleCast("1117003"), {".hex"});
  ship.dialogs.Then(Answer::No);

  Load();

  // The files under the reversed name are in the archives too: nothing of the cast is left out.
  for (const char* archive : {"c/TEMP/1711003.7z", "k/1711SR/1711003.7z"})
    EXPECT_EQ(ListArchive(ship.dir / archive).names, (Strings{"1117003.hex", "1711003b.hex"}))
        << archive;
  const PostItWindow& notice = program.PostIt();
  EXPECT_TRUE(notice.Visible);
  const TargetResult* misnamed = Target(notice, "Cast files");
  ASSERT_NE(misnamed, nullptr);
  EXPECT_NE(misnamed->detail.find("still misnamed"), std::string::npos) << misnamed->detail;
  // No header under the cast's name, so no sample log: an input the cast lacks, named as a
  // warning with the designed message, not a failure. Every file is in the archives, and the
  // cast moves on.
  const TargetResult* log = Target(notice, "Sample log");
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->ok && log->warning);
  EXPECT_EQ(log->detail, "Unable to find file 1711003.HDR");
  EXPECT_TRUE(notice.Complete);
  EXPECT_EQ(ship.SettingsLines()[2], "004");
}

TEST_F(StartUp, BackupFromTheArchiveSubdirectory) {
  ship.Settings("001", "AUTO");
  PutCast(ship.dir, "d/1711SR/archive", "1711001");
  PutCast(ship.dir, "d/1711SR/settings", "1711001");
  ship.dialogs.Then(Answer::Yes);

  Load();

  ASSERT_GE(ship.dialogs.messages.size(), 1u);
  const MessageRequest& question = ship.dialogs.messages[0];
  EXPECT_EQ(question.title, "Data Files are in the archive subdir");
  EXPECT_EQ(question.text, "CTD Cast Files are in D:\\1711SR\\archive\\! Backup From There Y/N?");
  EXPECT_TRUE(question.critical);
  EXPECT_EQ(question.buttons, Buttons::YesNo);
  EXPECT_EQ(ship.dialogs.messages.size(), 1u);
  EXPECT_TRUE(ship.dir.Exists("d/1711SR/archive/1711001.prn"));
  EXPECT_EQ(ListArchive(ship.dir / "c/TEMP/1711001.zip").names.size(), 7u);
  EXPECT_TRUE(ship.dir.Exists("q/CODES/2017/1711/CTD/1711001.prn"));
  EXPECT_EQ(program.PostIt().Text1[postit_text1::kPrintFile], "D:\\1711SR\\archive\\1711001.prn");
  EXPECT_EQ(ship.SettingsLines()[2], "002");
}

TEST_F(StartUp, BackupFromTheSettingsSubdirectory) {
  ship.Settings("001", "AUTO");
  PutCast(ship.dir, "d/1711SR/settings", "1711001");
  ship.dialogs.Then(Answer::Yes);

  Load();

  EXPECT_EQ(ship.dialogs.messages[0].title, "Data Files are in the settings subdir");
  EXPECT_TRUE(ship.dir.Exists("d/1711SR/settings/1711001.prn"));
  EXPECT_TRUE(ship.dir.Exists("q/CODES/2017/1711/CTD/1711001.hex"));
  EXPECT_TRUE(program.PostIt().Visible);
}

}  // namespace
}  // namespace tv
