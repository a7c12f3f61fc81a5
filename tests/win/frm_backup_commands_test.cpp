#include <gtest/gtest.h>

#include "app/captions.h"
#include "app/notice_lines.h"
#include "layout_checks.h"
#include "ship_drives.h"
#include "win/controls.h"
#include "win/target_list.h"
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
  PutCast(rig.temp, "d/1711SR", "1711001", GeneratedDeckCast());
  PutCast(rig.temp, "d/1711SR", "1711002", GeneratedDeckCast());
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
  for (const char* base : {"1711001", "1711002", "1711003"})
    PutCast(rig.temp, "d/1711SR", base, GeneratedDeckCast());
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

TEST(FrmBackupCommands, AutomaticRunShowsTheNoticeWithItsCountdown) {
  WinRig rig;
  LayOutDrives(rig.temp);
  WriteShipSettings(rig.temp, "001", "AUTO");
  PutCast(rig.temp, "d/1711SR", "1711001", GeneratedDeckCast());
  rig.window.Load();

  // What the run made and the notice's fields: the scenarios.
  EXPECT_EQ(rig.desk.Problems(), "");
  ASSERT_TRUE(rig.NoticeShown());

  ASSERT_EQ(rig.window.TimerInterval(), 5000);
  // The timer is wired to the countdown (the rule of the ticks is the presenter's): a tick
  // takes 5 s off, and the end of the program stops it.
  HWND countdown = rig.NoticeControl(ids::kPostItCountdown);
  EXPECT_TRUE(IsWindowVisible(countdown));
  EXPECT_EQ(rig.Text(countdown), "Closes by itself in 30 s");
  SendMessageW(rig.window.Handle(), WM_TIMER, ids::kTimer1, 0);
  EXPECT_EQ(rig.Text(countdown), "Closes by itself in 25 s");
  ASSERT_FALSE(rig.endedWith.has_value());
  Click(rig.NoticeControl(ids::kPostItExit));
  EXPECT_EQ(rig.endedWith, std::optional<int>(kExitNormal));
  EXPECT_FALSE(rig.NoticeShown());
  EXPECT_EQ(rig.window.TimerInterval(), 0);
}

TEST(FrmBackupCommands, TimerTicksOnItsOwnAfterTheAutomaticRun) {
  WinRig rig;
  LayOutDrives(rig.temp);
  WriteShipSettings(rig.temp, "001", "AUTO");
  PutCast(rig.temp, "d/1711SR", "1711001", GeneratedDeckCast());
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
    PutCast(rig.temp, "d/1711SR", "1711001", GeneratedDeckCast());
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
  PutCast(rig.temp, "d/1711SR", "1711002", GeneratedDeckCast());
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
  EXPECT_EQ(rig.Text(rig.window.PostIt().Handle()), captions::kPostItTitle)
      << rig.Text(rig.NoticeControl(ids::kPostItTargets));
  EXPECT_EQ(rig.NoticeField(3), "D:\\1711SR\\1711002.prn");
  EXPECT_TRUE(ArchiveTestsGood(rig.temp, "c/TEMP/1711002.zip"));
  EXPECT_TRUE(rig.temp.Exists("q/CODES/2017/1711/LOGS/1711002.Log"));
}

// The report window's "Back Up Again", with its tool tip: the Program's runs, then the window
// shows the report drawn again and, above it, what was retried.
TEST(FrmBackupCommands, BackUpAgainRedrawsTheReportWithWhatItRetried) {
  WinRig rig;
  LayOutDrives(rig.temp);
  WriteShipSettings(rig.temp, "002", "MANUAL");
  PutCast(rig.temp, "d/1711SR", "1711001", GeneratedDeckCast());
  rig.window.Load();
  rig.Press(ids::kCommand1 + 4);
  FrmCheckCruise& report = rig.window.CheckCruise();
  ASSERT_TRUE(report.IsVisible());
  HWND again = GetDlgItem(report.Handle(), ids::kCheckBackUpAgain);
  HWND mended = GetDlgItem(report.Handle(), ids::kCheckMended);
  HWND table = GetDlgItem(report.Handle(), ids::kCheckTable);
  ASSERT_TRUE(IsWindowVisible(again));
  EXPECT_TRUE(IsWindowEnabled(again));
  EXPECT_EQ(rig.Text(again), captions::kBackUpAgain);
  EXPECT_EQ(FromWide(ToolTipText(report.ToolTipsHandle(), report.Handle(), again)),
            captions::kBackUpAgainToolTip);
  EXPECT_FALSE(IsWindowVisible(mended));

  // The window shows something else until the Program's report comes back.
  CruiseCheckReport stale;
  stale.rows.resize(3);
  report.ShowReport(stale);
  Click(again);

  EXPECT_EQ(rig.desk.Problems(), "");
  EXPECT_TRUE(report.IsVisible());
  EXPECT_TRUE(IsWindowEnabled(again));
  const CheckCruiseWindow& model = rig.program.CheckWindow();
  EXPECT_EQ(SendMessageW(table, LVM_GETITEMCOUNT, 0, 0),
            static_cast<LRESULT>(model.Report.rows.size()));
  std::string retried;
  for (const NoticeLine& line : MendedLines(model.Mended))
    retried += (retried.empty() ? "" : "\r\n") + line.text;
  EXPECT_EQ(IsWindowVisible(mended) != FALSE, !retried.empty());
  EXPECT_EQ(rig.Text(mended), retried);
  ExpectNoOverlaps(report.Handle(), 0);
}

// The main window keeps the last run's result in sight, marked as the notice marks its lines,
// also when the run ended on a message box and left only the main window up.
TEST(FrmBackupCommands, StatusLineKeepsTheLastRunsResultInSight) {
  WinRig rig;
  rig.temp.MakeDir("c/tidevault");
  rig.window.Load();
  HWND status = rig.Control(ids::kRunStatus);
  EXPECT_FALSE(IsWindowVisible(status));
  auto bold = [&] {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(status, WM_GETFONT, 0, 0)), sizeof(font),
               &font);
    return font.lfWeight >= FW_BOLD;
  };
  auto red = [&] {
    HDC dc = CreateCompatibleDC(nullptr);
    SendMessageW(rig.window.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(status));
    const bool alarm = GetTextColor(dc) == kAlarmColour;
    DeleteDC(dc);
    return alarm;
  };

  // A run that left targets pending, then a command that ends on a message box.
  rig.program.Backup().RunStatus =
      "Last run: NOT BACKED UP: cast 1711001 - 1 target pending, tried again at the next start";
  rig.desk.Press("Tidevault", IDOK);
  rig.Press(ids::kCommand1 + 0);
  EXPECT_EQ(rig.desk.Problems(), "");
  EXPECT_TRUE(rig.MainShown());
  EXPECT_TRUE(IsWindowVisible(status));
  EXPECT_EQ(rig.Text(status),
            "[PENDING] Last run: NOT BACKED UP: cast 1711001 - 1 target pending, tried again at "
            "the next start");
  EXPECT_TRUE(bold());
  EXPECT_TRUE(red());

  rig.program.Backup().RunStatus = "Last run: cast 1711002 backed up";
  rig.desk.Press("Tidevault", IDOK);
  rig.Press(ids::kCommand1 + 0);
  EXPECT_EQ(rig.Text(status), "[OK]      Last run: cast 1711002 backed up");
  EXPECT_FALSE(bold());
  EXPECT_FALSE(red());
  ExpectNoOverlaps(rig.window.Handle(), ids::kOptionFrame);
}

}  // namespace
}  // namespace tv::win::test
