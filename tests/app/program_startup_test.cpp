// Start-up before the run: the settings file, the directories it names, manual mode.
#include "startup_fixture.h"

namespace tv {
namespace {

using namespace startup_test;

// No settings file is written here, so Load keeps every field at the window's design values. A
// timer interval of 0 leaves no automatic run pending.
TEST_F(StartUp, WithoutSettingsTheWindowOpensWithItsDesignDefaults) {
  program.Load();

  EXPECT_TRUE(program.Backup().Visible);
  EXPECT_EQ(program.Backup().Text1[text1::kDataPath], "D:\\1711SR\\");
  EXPECT_EQ(program.Backup().Check1, (std::array<bool, 3>{true, true, true}));
  EXPECT_EQ(program.Backup().TimerInterval, 0);
  EXPECT_TRUE(ship.dialogs.messages.empty());
  EXPECT_FALSE(program.Ended());
}

// Without its data directory there is nothing to back up. A zip directory that is not there
// stops nothing: it costs its own archive only (tests/app/pending_scenarios_test.cpp).
TEST_F(StartUp, DirectoryChecksStopBeforeAnyFileIsTouched) {
  struct Case {
    const char* emptied;
    std::string message;
  };
  for (const Case& c :
       {Case{"d/1711SR/readme.txt",
             "Data directory D:\\1711SR\\ not found, fix and re-run! (note: a readme.txt file "
             "needs to be in empty dirs)"}}) {
    // Each row gets its own Ship and Program, so a file removed for one row cannot leak into the
    // next.
    Ship local;
    local.Settings("001", "AUTO");
    // Ship leaves only readme.txt in d/1711SR, so removing it empties the data directory, which
    // start-up reports as not found.
    std::filesystem::remove(local.dir / c.emptied);
    // Rows that empty a directory outside d/ still need a cast in the data directory; the one row
    // here starts with d/ and skips this.
    if (std::string(c.emptied).rfind("d/", 0) != 0) PutCast(local.dir, "d/1711SR", "1711001");
    Program run(local.host);

    run.Load();

    EXPECT_EQ(local.dialogs.Texts(), Strings{c.message});
    EXPECT_TRUE(run.Backup().Visible);
    EXPECT_FALSE(run.Ended());
    // No archive was made, and the settings file's third line still reads 001, so nothing was
    // advanced or saved.
    EXPECT_FALSE(local.dir.Exists("c/TEMP/1711001.zip"));
    EXPECT_EQ(local.SettingsLines()[2], "001");
    EXPECT_TRUE(local.dialogs.Problems().empty());
  }
}

// The field keeps the cast as typed, while the working value is widened to three digits and joined
// to the cruise as the base name. c/TEMP keeps only its readme, so nothing was copied.
TEST_F(StartUp, ManualModeOnlyShowsTheWindow) {
  ship.Settings("1", "MANUAL");
  PutCast(ship.dir, "d/1711SR", "1711001");

  program.Load();

  EXPECT_TRUE(program.Backup().Visible);
  EXPECT_EQ(program.Backup().Text1[text1::kCastNumber], "1");
  EXPECT_EQ(program.State().settings.CastNumber, "001");
  EXPECT_EQ(program.State().BaseName, "1711001");
  EXPECT_EQ(ship.Files("c/TEMP"), Strings{"readme.txt"});
  EXPECT_TRUE(ship.dialogs.messages.empty());
  EXPECT_FALSE(program.PostIt().Visible);
}

// Notepad's byte-order mark once turned cast 001 of cruise 1711 into a cast nobody could find.
TEST_F(StartUp, SettingsSavedByNotepadFindTheCast) {
  std::string notepad = test::ReadFileBytes(TIDEVAULT_FIXTURES "/settings/notepad-utf8-bom.cfg");
  // MANUAL replaces AUTO so that only loading is exercised, not a backup run.
  ship.dir.Write("c/tidevault/tidevault.cfg", notepad.replace(notepad.find("AUTO"), 4, "MANUAL"));
  PutCast(ship.dir, "d/1711SR", "1711001");

  program.Load();

  EXPECT_EQ(program.State().BaseName, "1711001");
  EXPECT_EQ(program.Backup().Text1[text1::kCruise], "1711");
  EXPECT_TRUE(ship.dialogs.messages.empty());
}

TEST_F(StartUp, AnEmptySettingsFileIsReportedByName) {
  ship.dir.Write("c/tidevault/tidevault.cfg", "");
  PutCast(ship.dir, "d/1711SR", "1711001");

  program.Load();

  EXPECT_EQ(ship.dialogs.Texts(),
            Strings{"The settings file C:\\tidevault\\tidevault.cfg is empty or not plain text "
                    "(save it as ANSI or UTF-8), fix and re-run!"});
  EXPECT_TRUE(program.Backup().Visible);
  EXPECT_EQ(program.Backup().Text1, BackupWindow{}.Text1);
  EXPECT_FALSE(program.Ended());
  EXPECT_EQ(ship.Files("c/TEMP"), Strings{"readme.txt"});
}

}  // namespace
}  // namespace tv
