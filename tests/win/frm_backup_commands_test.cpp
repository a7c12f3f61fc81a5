#include <gtest/gtest.h>

#include "ship_drives.h"
#include "win_rig.h"

// The window driven as an operator drives it: the load handler, clicks on the commands, the
// notice and the timer, with the real message boxes and file dialog answered on the screen and
// the real archiver.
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

TEST(FrmBackupCommands, ZipBackupArchivesLogsAndShowsTheNotice) {
  WinRig rig;
  LayOutDrives(rig.temp);
  WriteShipSettings(rig.temp, "001", "MANUAL");
  WriteDeckCast(rig.temp, "001");
  rig.window.Load();
  rig.desk.Press("Tidevault", IDOK);
  rig.Press(ids::kCommand1 + 2);
  ASSERT_TRUE(rig.program.WaitForArchivers(std::chrono::seconds(20)));

  EXPECT_EQ(rig.desk.Problems(), "");
  EXPECT_EQ(rig.desk.Texts(), "Data saved successfully...");
  for (const char* target : {"c/TEMP", "k/1711SR"}) {
    auto archives = ArchivesOf(rig.temp, target, "1711001");
    ASSERT_EQ(archives.size(), 1u) << target;
    EXPECT_TRUE(ArchiveTestsGood(rig.temp, archives[0])) << archives[0];
  }
  EXPECT_TRUE(rig.temp.Exists("d/1711SR/1711001.prn"));
  EXPECT_TRUE(rig.temp.Exists("q/CODES/2017/1711/LOGS/1711001.Log"));

  // The notice stands beside the main window, which stays for the next cast.
  EXPECT_TRUE(rig.MainShown());
  EXPECT_TRUE(rig.NoticeShown());
  // The archives it made, under the names 7za gave them.
  EXPECT_EQ(rig.NoticeField(0), "C:\\TEMP\\1711001.7z");
  EXPECT_EQ(rig.NoticeField(1), "K:\\1711SR\\1711001.7z");
  EXPECT_EQ(rig.NoticeField(2), "Q:\\CODES\\2017\\1711\\LOGS\\1711001.Log");
  EXPECT_EQ(rig.NoticeField(3), "D:\\1711SR\\1711001.prn");
  EXPECT_EQ(rig.Field(3), "02");
  EXPECT_NE(rig.temp.Read("c/tidevault/tidevault.cfg").find("\r\n002\r\n"), std::string::npos);
  EXPECT_TRUE(IsWindowEnabled(rig.Control(ids::kCommand1 + 2)));
}

TEST(FrmBackupCommands, ZipBackupLeavesOutAnUntickedArchive) {
  WinRig rig;
  LayOutDrives(rig.temp);
  WriteShipSettings(rig.temp, "001", "MANUAL");
  WriteDeckCast(rig.temp, "001");
  rig.window.Load();
  rig.Press(ids::kCheck1 + 1);  // no archive on the flash drive
  EXPECT_FALSE(rig.Checked(ids::kCheck1 + 1));
  rig.desk.Press("Tidevault", IDOK);
  rig.Press(ids::kCommand1 + 2);
  ASSERT_TRUE(rig.program.WaitForArchivers(std::chrono::seconds(20)));

  EXPECT_EQ(rig.desk.Problems(), "");
  EXPECT_EQ(ArchivesOf(rig.temp, "c/TEMP", "1711001").size(), 1u);
  EXPECT_EQ(ArchivesOf(rig.temp, "k/1711SR", "1711001").size(), 0u);
  EXPECT_TRUE(rig.NoticeShown());
}

TEST(FrmBackupCommands, ZipBackupWithoutRawDataReports) {
  WinRig rig;
  LayOutDrives(rig.temp);
  WriteShipSettings(rig.temp, "001", "MANUAL");
  rig.window.Load();
  rig.Type(3, "4");
  rig.desk.Press("Tidevault", IDOK).Press("Tidevault", IDOK);
  rig.Press(ids::kCommand1 + 2);

  EXPECT_EQ(rig.desk.Problems(), "");
  // The copy to the cruise directory comes first, whether or not the raw data is there.
  EXPECT_EQ(rig.desk.Texts(),
            "Cant Find D:\\1711SR\\1711004.hdr | "
            "Cast 004.dat or .hex not found. Check settings...");
  EXPECT_FALSE(rig.NoticeShown());
  EXPECT_EQ(rig.Field(3), "4");
  EXPECT_TRUE(rig.MainShown());
}

TEST(FrmBackupCommands, BatchBackupArchivesEveryCastUpToAGapAndShowsItsProgress) {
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
  ASSERT_TRUE(rig.program.WaitForArchivers(std::chrono::seconds(20)));

  EXPECT_EQ(rig.desk.Problems(), "");
  EXPECT_EQ(rig.desk.Texts(), "Cast 003.dat or .hex not found. Y to try next #");
  EXPECT_NE(statusSeen.find("1711001"), std::string::npos) << statusSeen;
  EXPECT_FALSE(zipBackupEnabled);
  EXPECT_FALSE(checkCruiseEnabled);
  for (const char* cast : {"1711001", "1711002"}) {
    for (const char* target : {"c/TEMP", "k/1711SR"}) {
      auto archives = ArchivesOf(rig.temp, target, cast);
      ASSERT_EQ(archives.size(), 1u) << target << " " << cast;
      EXPECT_TRUE(ArchiveTestsGood(rig.temp, archives[0])) << archives[0];
    }
  }
  // Archives only: no copies, print files or logs.
  EXPECT_FALSE(rig.temp.Exists("d/1711SR/1711001.prn"));
  EXPECT_FALSE(rig.NoticeShown());
  EXPECT_EQ(std::stoi(rig.Field(3)), 3);
  EXPECT_NE(rig.temp.Read("c/tidevault/tidevault.cfg").find("\r\n003\r\n"), std::string::npos);
  EXPECT_TRUE(IsWindowVisible(rig.Control(ids::kStatus)));
  EXPECT_EQ(rig.Text(rig.Control(ids::kStatus)), rig.program.Backup().Status);
  EXPECT_TRUE(IsWindowEnabled(rig.Control(ids::kCommand1 + 3)));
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
  ASSERT_TRUE(rig.program.WaitForArchivers(std::chrono::seconds(20)));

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
  ASSERT_TRUE(rig.program.WaitForArchivers(std::chrono::seconds(20)));

  EXPECT_EQ(rig.desk.Problems(), "");
  EXPECT_TRUE(rig.desk.Seen().empty());
  EXPECT_FALSE(rig.MainShown());
  ASSERT_TRUE(rig.NoticeShown());
  EXPECT_EQ(rig.NoticeField(0), "C:\\TEMP\\1711001.zip");
  EXPECT_EQ(rig.NoticeField(1), "K:\\1711SR\\1711001.zip");
  EXPECT_EQ(rig.NoticeField(2), "Q:\\CODES\\2017\\1711\\LOGS\\1711001.Log");
  EXPECT_EQ(rig.NoticeField(3), "D:\\1711SR\\1711001.prn");
  EXPECT_TRUE(ArchiveTestsGood(rig.temp, "c/TEMP/1711001.zip"));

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

TEST(FrmBackupCommands, HeaderMismatchEndsTheProgramAsAProblem) {
  WinRig rig;
  LayOutDrives(rig.temp);
  WriteShipSettings(rig.temp, "001", "MANUAL");
  WriteDeckCast(rig.temp, "001", "1.5");
  rig.desk.Press("Tidevault", IDOK).Press("Hdr Typo, edit & rerun!", IDOK);
  rig.window.Load();

  EXPECT_EQ(rig.desk.Problems(), "");
  EXPECT_EQ(rig.desk.Texts(),
            "Hdr Cast = 1.5, please correct and rerun Tidevault... | "
            "The .hdr Cast# does not match the file Cast number. Edit the hdr and rerun...");
  ASSERT_EQ(rig.desk.Seen().size(), 2u);
  EXPECT_TRUE(rig.desk.Seen()[1].critical);
  ASSERT_TRUE(rig.endedWith.has_value());
  EXPECT_EQ(*rig.endedWith, 2);  // a header that does not match its cast
  EXPECT_FALSE(rig.MainShown());
  EXPECT_FALSE(rig.NoticeShown());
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
  ASSERT_TRUE(rig.program.WaitForArchivers(std::chrono::seconds(20)));

  EXPECT_EQ(rig.desk.Problems(), "");
  EXPECT_TRUE(windowShownBehind);
  EXPECT_EQ(rig.desk.Texts(),
            "Missing 001 data files! Do you want to select the hex file to use? | ");
  EXPECT_TRUE(rig.NoticeShown());
  EXPECT_EQ(rig.NoticeField(3), "D:\\1711SR\\1711002.prn");
  EXPECT_TRUE(ArchiveTestsGood(rig.temp, "c/TEMP/1711002.zip"));
  EXPECT_TRUE(rig.temp.Exists("q/CODES/2017/1711/LOGS/1711002.Log"));
}

}  // namespace
}  // namespace tv::win::test
