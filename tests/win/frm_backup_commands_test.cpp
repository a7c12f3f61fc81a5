#include <gtest/gtest.h>

#include "ship_drives.h"
#include "support/window_texts.h"
#include "win_rig.h"

// The window driven as an operator drives it: the load handler, clicks on the commands, the
// notice and the timer, with the real message boxes and file dialog answered on the screen and
// the real archiver. The backup scenarios that every front end shares run in
// backup_scenarios_test.cpp; here, what only this window shows.
namespace tv::win::test {
namespace {

TEST(FrmBackupCommands, LoadShowsTheSettings) {
  WinRig rig;
  LayOutDrives(rig.temp);
  rig.temp.Write("c/tidevault/tidevault.cfg",
                 tv::test::CrLf({"1803", "D:\\1711SR", "7", "K:\\1711SR\\",
                                 "Q:\\CODES\\2018\\1803\\", "C:\\TEMP\\", "SHALLOW", "MANUAL"}));
  rig.window.Load();

  EXPECT_EQ(rig.desk.Problems(), "");
  EXPECT_TRUE(rig.MainShown());
  EXPECT_FALSE(rig.NoticeShown());
  EXPECT_EQ(rig.Field(1), "1803");
  EXPECT_EQ(rig.Field(2), "D:\\1711SR\\");
  EXPECT_EQ(rig.Field(3), "7");
  EXPECT_EQ(rig.Field(5), "Q:\\CODES\\2018\\1803\\");
  EXPECT_TRUE(rig.Checked(ids::kOption1 + 1));
  EXPECT_FALSE(rig.Checked(ids::kOption1));
  EXPECT_FALSE(rig.Checked(ids::kChkAuto));
  EXPECT_EQ(rig.window.TimerInterval(), 0);
  EXPECT_TRUE(rig.desk.Seen().empty());
}

TEST(FrmBackupCommands, CreateOrUpdateCfgWritesWhatTheOperatorEdited) {
  WinRig rig;
  rig.temp.MakeDir("c/tidevault");
  rig.window.Load();
  rig.Type(1, "1803");
  rig.Type(3, "7");
  rig.Type(5, "Q:\\CODES\\2018\\1803\\");
  rig.Press(ids::kOption1 + 1);
  rig.Press(ids::kChkAuto);
  rig.desk.Press("Tidevault", IDOK);
  rig.Press(ids::kCommand1 + 0);

  EXPECT_EQ(rig.desk.Problems(), "");
  EXPECT_EQ(rig.desk.Texts(), "CFG file created/updated...");
  EXPECT_EQ(rig.temp.Read("c/tidevault/tidevault.cfg"),
            tv::test::CrLf({"1803", "D:\\1711SR\\", "007", "K:\\1711SR\\",
                            "Q:\\CODES\\2018\\1803\\", "C:\\TEMP\\", "SHALLOW", "AUTO"}));
  // The window stays for more work.
  EXPECT_TRUE(rig.MainShown());
  EXPECT_FALSE(rig.endedWith.has_value());
}

TEST(FrmBackupCommands, QuitAndTheCloseBoxEndTheProgram) {
  for (bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Quit");
    WinRig rig;
    rig.window.Load();
    if (closeBox) {
      SendMessageW(rig.window.Handle(), WM_CLOSE, 0, 0);
    } else {
      rig.Press(ids::kCommand1 + 1);
    }
    EXPECT_EQ(rig.endedWith, std::optional<int>(kExitNormal));
    EXPECT_FALSE(rig.MainShown());
    EXPECT_TRUE(rig.desk.Seen().empty());
  }
}

// What the batch shows in this window while and after it runs (its archives: the scenarios).
TEST(FrmBackupCommands, BatchBackupShowsItsProgress) {
  WinRig rig;
  LayOutDrives(rig.temp);
  WriteShipSettings(rig.temp, "001", "MANUAL");
  WriteDeckCast(rig.temp, "001");
  WriteDeckCast(rig.temp, "002");
  rig.window.Load();
  std::string statusSeen;
  bool zipBackupEnabled = true;
  bool checkCruiseEnabled = true;
  rig.desk.WhenEventsRun([&] {
    statusSeen = rig.Text(rig.Control(ids::kStatus));
    zipBackupEnabled = IsWindowEnabled(rig.Control(ids::kCommand1 + 2));
    checkCruiseEnabled = IsWindowEnabled(rig.Control(ids::kCommand1 + 4));
  });
  rig.desk.Press("Cast missing or skipped", IDNO);
  rig.Press(ids::kCommand1 + 3);

  EXPECT_EQ(rig.desk.Problems(), "");
  EXPECT_NE(statusSeen.find("1711001"), std::string::npos) << statusSeen;
  EXPECT_FALSE(zipBackupEnabled);
  EXPECT_FALSE(checkCruiseEnabled);
  EXPECT_TRUE(IsWindowVisible(rig.Control(ids::kStatus)));
  EXPECT_EQ(rig.Text(rig.Control(ids::kStatus)), rig.program.Backup().Status);
}

TEST(FrmBackupCommands, QuitDuringTheBatchStopsItAndEndsTheProgram) {
  WinRig rig;
  LayOutDrives(rig.temp);
  WriteShipSettings(rig.temp, "001", "MANUAL");
  for (const char* cast : {"001", "002", "003"}) WriteDeckCast(rig.temp, cast);
  rig.window.Load();
  bool quitEnabled = false;
  rig.desk.WhenEventsRun([&] {
    quitEnabled = IsWindowEnabled(rig.Control(ids::kCommand1 + 1)) != FALSE;
    rig.Press(ids::kCommand1 + 1);
  });
  rig.Press(ids::kCommand1 + 3);

  EXPECT_TRUE(quitEnabled);
  EXPECT_EQ(rig.desk.Problems(), "");
  EXPECT_TRUE(rig.desk.Seen().empty());
  EXPECT_EQ(rig.endedWith, std::optional<int>(kExitNormal));
  EXPECT_FALSE(rig.MainShown());
  EXPECT_EQ(ArchivesOf(rig.temp, "c/TEMP", "1711001").size(), 1u);
  EXPECT_EQ(ArchivesOf(rig.temp, "c/TEMP", "1711003").size(), 0u);
}

TEST(FrmBackupCommands, AutomaticRunShowsTheNoticeUntilTheSixthTick) {
  WinRig rig;
  LayOutDrives(rig.temp);
  WriteShipSettings(rig.temp, "001", "AUTO");
  WriteDeckCast(rig.temp, "001");
  rig.window.Load();

  // What the run made and the notice's fields: the scenarios.
  EXPECT_EQ(rig.desk.Problems(), "");
  ASSERT_TRUE(rig.NoticeShown());

  ASSERT_EQ(rig.window.TimerInterval(), 5000);
  for (int tick = 1; tick <= 5; ++tick) {
    SendMessageW(rig.window.Handle(), WM_TIMER, ids::kTimer1, 0);
    ASSERT_FALSE(rig.endedWith.has_value()) << "ended on tick " << tick;
    EXPECT_TRUE(rig.NoticeShown());
  }
  SendMessageW(rig.window.Handle(), WM_TIMER, ids::kTimer1, 0);
  EXPECT_EQ(rig.endedWith, std::optional<int>(kExitNormal));
  EXPECT_FALSE(rig.NoticeShown());
  EXPECT_EQ(rig.window.TimerInterval(), 0);
}

TEST(FrmBackupCommands, TimerTicksOnItsOwnAfterTheAutomaticRun) {
  WinRig rig;
  LayOutDrives(rig.temp);
  WriteShipSettings(rig.temp, "001", "AUTO");
  WriteDeckCast(rig.temp, "001");
  rig.window.Load();
  ASSERT_EQ(rig.window.TimerInterval(), 5000);
  // The real timer, made quick: the sixth tick ends the program.
  SetTimer(rig.window.Handle(), ids::kTimer1, 20, nullptr);
  EXPECT_TRUE(rig.RunUntil([&] { return rig.endedWith.has_value(); }, std::chrono::seconds(10)));
  EXPECT_EQ(rig.endedWith, std::optional<int>(kExitNormal));
}

TEST(FrmBackupCommands, NoticeExitAndItsCloseBoxEndTheProgram) {
  for (bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Exit");
    WinRig rig;
    LayOutDrives(rig.temp);
    WriteShipSettings(rig.temp, "001", "AUTO");
    WriteDeckCast(rig.temp, "001");
    rig.window.Load();
    ASSERT_TRUE(rig.NoticeShown());
    if (closeBox) {
      SendMessageW(rig.window.PostIt().Handle(), WM_CLOSE, 0, 0);
    } else {
      Click(rig.NoticeControl(ids::kPostItExit));
    }
    EXPECT_EQ(rig.endedWith, std::optional<int>(kExitNormal));
    EXPECT_FALSE(rig.NoticeShown());
  }
}

// No files for the cast in the settings: the operator picks another cast's raw data file in the
// file dialog, and the automatic run backs that cast up.
TEST(FrmBackupCommands, AutomaticRunWithoutCastFilesBacksUpTheFileTheOperatorPicks) {
  WinRig rig;
  LayOutDrives(rig.temp);
  WriteShipSettings(rig.temp, "001", "AUTO");
  WriteDeckCast(rig.temp, "002");
  bool windowShownBehind = false;
  rig.desk.Expect("001 hex file not found!", [&](HWND box) {
    windowShownBehind = rig.MainShown();
    Click(GetDlgItem(box, IDYES));
  });
  rig.desk.Expect("Select CTD Data Files to Archive",
                  [](HWND dialog) { ChooseFile(dialog, "1711002.hex"); });
  rig.window.Load();

  EXPECT_EQ(rig.desk.Problems(), "");
  EXPECT_TRUE(windowShownBehind);
  EXPECT_EQ(rig.desk.Texts(),
            "Missing 001 data files! Do you want to select the hex file to use? | ");
  ASSERT_TRUE(rig.NoticeShown());
  EXPECT_EQ(rig.Text(rig.window.PostIt().Handle()), tv::test::texts::kNoticeTitle)
      << rig.Text(rig.NoticeControl(ids::kPostItTargets));
  EXPECT_EQ(rig.NoticeField(3), "D:\\1711SR\\1711002.prn");
  EXPECT_TRUE(ArchiveTestsGood(rig.temp, "c/TEMP/1711002.zip"));
  EXPECT_TRUE(rig.temp.Exists("q/CODES/2017/1711/LOGS/1711002.Log"));
}

}  // namespace
}  // namespace tv::win::test
