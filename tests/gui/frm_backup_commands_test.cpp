#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include "app/captions.h"
#include "gui/frm_check_cruise.h"
#include "gui/frm_postit.h"
#include "gui/target_lines.h"
#include "ship_console.h"
#include "window_rig.h"

namespace tv::gui::test {

// The window driven as an operator drives it: the load handler, clicks on the commands, the
// notice and the timer, with the message boxes answered by the script and the real archiver.
// The backup scenarios that every front end shares run in backup_scenarios_test.cpp; here, what
// only this window shows.
class FrmBackupCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void loadShowsTheSettings();
  void loadWithoutSettingsKeepsTheDesignDefaults();
  void createOrUpdateCfgWritesWhatTheOperatorEdited();
  void quitEndsTheProgram();
  void batchBackupShowsItsProgress();
  void quitDuringTheBatchStopsItAndEndsTheProgram();
  void automaticRunShowsTheNoticeUntilTheSixthTick();
  void noticeExitEndsTheProgram();
  void automaticRunWithoutCastFilesAsksForTheFileOverTheWindow();
  void windowShowsTheNoticeAsTheProgramLeftIt();
  void checkCruiseShowsTheProgramsReportUntilClosed();
  void backUpAgainRedrawsTheReportWithWhatItRetried();
  void statusLineKeepsTheLastRunsResultInSight();
};

// Replaces a field's text by typing, as the operator does.
static void Retype(QLineEdit* field, const QString& text) {
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Delete);
  QTest::keyClicks(field, text);
}

void FrmBackupCommandsTest::loadShowsTheSettings() {
  WindowRig rig;
  LayOutShipDrives(rig.temp);
  rig.temp.Write("c/tidevault/tidevault.cfg",
                 tv::test::CrLf({"1803", "D:\\1711SR", "7", "K:\\1711SR\\",
                                 "Q:\\CODES\\2018\\1803\\", "C:\\TEMP\\", "SHALLOW", "MANUAL"}));
  rig.window.Load();

  QVERIFY(rig.window.isVisible());
  QVERIFY(!rig.window.PostIt().isVisible());
  QCOMPARE(Field(rig, 1)->text(), QString("1803"));
  QCOMPARE(Field(rig, 2)->text(), QString("D:\\1711SR\\"));
  QCOMPARE(Field(rig, 3)->text(), QString("7"));
  QCOMPARE(Field(rig, 5)->text(), QString("Q:\\CODES\\2018\\1803\\"));
  QVERIFY(rig.Find<QRadioButton>("Option1_1")->isChecked());
  QVERIFY(!rig.Find<QRadioButton>("Option1_0")->isChecked());
  QVERIFY(!rig.Find<QCheckBox>("chkAuto")->isChecked());
  QVERIFY(!rig.window.Timer1().isActive());
  QCOMPARE(Joined(rig.dialogs.Texts()), QString());
  QCOMPARE(Joined(rig.dialogs.Problems()), QString());
}

void FrmBackupCommandsTest::loadWithoutSettingsKeepsTheDesignDefaults() {
  WindowRig rig;
  rig.window.Load();
  QVERIFY(rig.window.isVisible());
  QCOMPARE(Field(rig, 1)->text(), QString("1711"));
  QCOMPARE(Field(rig, 6)->text(), QString("C:\\TEMP\\"));
  QVERIFY(rig.dialogs.messages.empty());
}

void FrmBackupCommandsTest::createOrUpdateCfgWritesWhatTheOperatorEdited() {
  WindowRig rig;
  rig.temp.MakeDir("c/tidevault");
  rig.window.Load();
  Retype(Field(rig, 1), "1803");
  Retype(Field(rig, 3), "7");
  Retype(Field(rig, 5), "Q:\\CODES\\2018\\1803\\");
  Click(rig, "Option1_1");
  Click(rig, "chkAuto");
  Click(rig, CommandName(command1::kCreateOrUpdateCfg));

  QCOMPARE(Joined(rig.dialogs.Texts()), QString("CFG file created/updated..."));
  QCOMPARE(rig.temp.Read("c/tidevault/tidevault.cfg"),
           tv::test::CrLf({"1803", "D:\\1711SR\\", "007", "K:\\1711SR\\", "Q:\\CODES\\2018\\1803\\",
                           "C:\\TEMP\\", "SHALLOW", "AUTO"}));
  // The window stays for more work.
  QVERIFY(rig.window.isVisible());
  QVERIFY(!rig.program.Ended());
}

void FrmBackupCommandsTest::quitEndsTheProgram() {
  WindowRig rig;
  rig.window.Load();
  QSignalSpy ended(&rig.window, &FrmBackup::ended);
  Click(rig, CommandName(command1::kQuit));
  QCOMPARE(ended.count(), 1);
  QCOMPARE(ended.at(0).at(0).toInt(), 0);
  QVERIFY(!rig.window.isVisible());
  QVERIFY(rig.dialogs.messages.empty());
}

// What the batch shows in this window while and after it runs (its archives: the scenarios).
void FrmBackupCommandsTest::batchBackupShowsItsProgress() {
  WindowRig rig;
  LayOutShipDrives(rig.temp);
  WriteShipSettings(rig.temp, "001", "MANUAL");
  PutCast(rig.temp, "d/1711SR", "1711001", GeneratedDeckCast());
  PutCast(rig.temp, "d/1711SR", "1711002", GeneratedDeckCast());
  rig.window.Load();
  rig.dialogs.Then(Answer::No);
  Click(rig, CommandName(command1::kBatchBackup));

  QCOMPARE(Joined(rig.dialogs.Problems()), QString());
  // The window kept handling its events while each cast's archivers ran.
  QVERIFY(rig.dialogs.eventsProcessed >= 2);
  auto* status = rig.Find<QLabel>("lblStatus");
  QVERIFY(status->isVisibleTo(&rig.window));
  QCOMPARE(status->text(), QString::fromStdString(rig.program.Backup().Status));
  QVERIFY(!status->text().isEmpty());
}

void FrmBackupCommandsTest::quitDuringTheBatchStopsItAndEndsTheProgram() {
  WindowRig rig;
  LayOutShipDrives(rig.temp);
  WriteShipSettings(rig.temp, "001", "MANUAL");
  for (const char* base : {"1711001", "1711002", "1711003"})
    PutCast(rig.temp, "d/1711SR", base, GeneratedDeckCast());
  rig.window.Load();
  QSignalSpy ended(&rig.window, &FrmBackup::ended);

  QString statusSeen;
  bool zipBackupEnabled = true;
  bool checkCruiseEnabled = true;
  bool quitEnabled = false;
  rig.dialogs.whileBusy = [&] {
    if (!statusSeen.isEmpty()) return;
    statusSeen = rig.Find<QLabel>("lblStatus")->text();
    zipBackupEnabled = rig.Find<QPushButton>(CommandName(command1::kZipBackup))->isEnabled();
    checkCruiseEnabled = rig.Find<QPushButton>(CommandName(command1::kCheckCruise))->isEnabled();
    quitEnabled = rig.Find<QPushButton>(CommandName(command1::kQuit))->isEnabled();
    // A second command may not start inside the running one; Quit ends it.
    QTest::mouseClick(rig.Find<QPushButton>(CommandName(command1::kZipBackup)), Qt::LeftButton);
    QTest::mouseClick(rig.Find<QPushButton>(CommandName(command1::kQuit)), Qt::LeftButton);
  };
  Click(rig, CommandName(command1::kBatchBackup));

  QVERIFY(statusSeen.contains("1711001"));
  QVERIFY(!zipBackupEnabled);
  QVERIFY(!checkCruiseEnabled);
  QVERIFY(quitEnabled);
  QCOMPARE(Joined(rig.dialogs.Texts()), QString());
  QCOMPARE(Joined(rig.dialogs.Problems()), QString());
  QCOMPARE(ended.count(), 1);
  QCOMPARE(ended.at(0).at(0).toInt(), 0);
  QVERIFY(!rig.window.isVisible());
  QCOMPARE(ArchivesOf(rig.temp / "c/TEMP", "1711001").size(), 1);
  QCOMPARE(ArchivesOf(rig.temp / "c/TEMP", "1711003").size(), 0);
}

void FrmBackupCommandsTest::automaticRunShowsTheNoticeUntilTheSixthTick() {
  WindowRig rig;
  LayOutShipDrives(rig.temp);
  WriteShipSettings(rig.temp, "001", "AUTO");
  PutCast(rig.temp, "d/1711SR", "1711001", GeneratedDeckCast());
  QSignalSpy ended(&rig.window, &FrmBackup::ended);
  rig.window.Load();

  // What the run made and the notice's fields: the scenarios.
  QCOMPARE(Joined(rig.dialogs.Problems()), QString());
  FrmPostIt& notice = rig.window.PostIt();
  QVERIFY(notice.isVisible());
  QCOMPARE(notice.windowTitle(), QString("CTD Data Backed Up Successfully"));

  QTimer& timer = rig.window.Timer1();
  QVERIFY(timer.isActive());
  QCOMPARE(timer.interval(), 5000);
  // The timer is wired to the countdown (the rule of the ticks is the presenter's): a tick
  // takes 5 s off, and the end of the program stops it.
  auto* countdown = notice.findChild<QLabel*>("lblCountdown");
  QVERIFY(countdown->isVisible());
  QCOMPARE(countdown->text(), QString("Closes by itself in 30 s"));
  QVERIFY(QMetaObject::invokeMethod(&timer, "timeout"));
  QCOMPARE(countdown->text(), QString("Closes by itself in 25 s"));
  QVERIFY(!rig.program.Ended());
  QTest::mouseClick(notice.findChild<QPushButton*>("Command1"), Qt::LeftButton);
  QCOMPARE(ended.count(), 1);
  QCOMPARE(ended.at(0).at(0).toInt(), 0);
  QVERIFY(!notice.isVisible());
  QVERIFY(!timer.isActive());
}

void FrmBackupCommandsTest::noticeExitEndsTheProgram() {
  WindowRig rig;
  LayOutShipDrives(rig.temp);
  WriteShipSettings(rig.temp, "001", "AUTO");
  PutCast(rig.temp, "d/1711SR", "1711001", GeneratedDeckCast());
  QSignalSpy ended(&rig.window, &FrmBackup::ended);
  rig.window.Load();
  QVERIFY(rig.window.PostIt().isVisible());

  auto* exit = rig.window.PostIt().findChild<QPushButton*>("Command1");
  QTest::mouseClick(exit, Qt::LeftButton);
  QCOMPARE(ended.count(), 1);
  QCOMPARE(ended.at(0).at(0).toInt(), 0);
  QVERIFY(!rig.window.PostIt().isVisible());
}

void FrmBackupCommandsTest::automaticRunWithoutCastFilesAsksForTheFileOverTheWindow() {
  WindowRig rig;
  LayOutShipDrives(rig.temp);
  WriteShipSettings(rig.temp, "001", "AUTO");
  rig.dialogs.Then(Answer::Yes).ThenFile(std::nullopt);
  rig.window.Load();
  QCOMPARE(Joined(rig.dialogs.Problems()), QString());

  QCOMPARE(rig.dialogs.fileDialogs.size(), size_t(1));
  QCOMPARE(rig.dialogs.fileDialogs[0].title, std::string("Select CTD Data Files to Archive"));
  QCOMPARE(rig.dialogs.fileDialogs[0].filter, std::string("all Files (*.*)|*.*"));
  QCOMPARE(Joined(rig.dialogs.Texts()),
           QString("Missing 001 data files! Do you want to select the hex file to use? | "
                   "Unable to find use the file you selected. Edit c:\\tidevault\\tidevault.cfg "
                   "directly or renumber files in the D:\\1711SR\\ dir."));
  QVERIFY(rig.window.isVisible());
  QVERIFY(!rig.window.PostIt().isVisible());
  QVERIFY(!rig.program.Ended());
}

// After each handler the window shows the notice the Program left: its title and target lines,
// complete or not.
void FrmBackupCommandsTest::windowShowsTheNoticeAsTheProgramLeftIt() {
  WindowRig rig;
  rig.temp.MakeDir("c/tidevault");
  rig.window.Load();
  PostItWindow& model = rig.program.PostIt();
  model.Loaded = true;
  model.Visible = true;
  model.Complete = false;
  model.Casts = {{"1711001",
                  {{"Local zip", "C:\\TEMP\\1711001.zip", true, "verified (7 files)"},
                   {"Flash drive zip", "K:\\1711SR\\1711001.zip", false, "7za exit 2"}}}};
  Click(rig, CommandName(command1::kCreateOrUpdateCfg));

  FrmPostIt& notice = rig.window.PostIt();
  QVERIFY(notice.isVisible());
  QCOMPARE(notice.windowTitle(), QString("CTD Backup Incomplete"));
  QVERIFY(!notice.findChild<QLabel*>("lblNote0")->isVisibleTo(&notice));
  QCOMPARE(notice.findChild<QLabel*>("lblVerdict")->text(),
           QString("NOT BACKED UP: cast 1711001 - 1 target pending"));
  QCOMPARE(notice.findChild<TargetLines*>("txtTargets")->Lines().mid(0, 3),
           QStringList(
               {"Cast 1711001:", "[OK]      Local zip: C:\\TEMP\\1711001.zip - verified (7 files)",
                "[FAILED]  Flash drive zip: K:\\1711SR\\1711001.zip - FAILED: 7za exit 2"}));

  model.Complete = true;
  model.Casts[0].targets[1] = {"Flash drive zip", "K:\\1711SR\\1711001.zip", true,
                               "verified (7 files)"};
  Click(rig, CommandName(command1::kCreateOrUpdateCfg));
  QCOMPARE(notice.windowTitle(), QString("CTD Data Backed Up Successfully"));
  QVERIFY(notice.findChild<QLabel*>("lblNote0")->isVisibleTo(&notice));
  QCOMPARE(notice.findChild<QLabel*>("lblVerdict")->text(),
           QString("SAFE: cast 1711001 backed up"));
  QCOMPARE(notice.findChild<TargetLines*>("txtTargets")->Lines()[2],
           QString("[OK]      Flash drive zip: K:\\1711SR\\1711001.zip - verified (7 files)"));
}

// What the report window shows against what the Program's report holds.
static void ExpectShowsTheProgramsReport(WindowRig& rig) {
  FrmCheckCruise& report = rig.window.CheckCruise();
  const CruiseCheckReport& model = rig.program.CheckWindow().Report;
  QCOMPARE(report.findChild<QTableView*>("tblCasts")->model()->rowCount(),
           static_cast<int>(model.rows.size()));
  QCOMPARE(report.findChild<QPlainTextEdit*>("txtSummary")->toPlainText().replace('\n', "; "),
           QString::fromStdString(model.Summary()));
  // The bar holds the casts the check has done: every one.
  auto* bar = report.findChild<QProgressBar*>("barProgress");
  QVERIFY(bar);
  QCOMPARE(bar->value(), rig.program.CheckWindow().CastsChecked);
  QCOMPARE(bar->value(), static_cast<int>(model.rows.size()));
}

void FrmBackupCommandsTest::checkCruiseShowsTheProgramsReportUntilClosed() {
  WindowRig rig;
  LayOutShipDrives(rig.temp);
  WriteShipSettings(rig.temp, "002", "MANUAL");
  PutCast(rig.temp, "d/1711SR", "1711001", GeneratedDeckCast());
  rig.window.Load();
  FrmCheckCruise& report = rig.window.CheckCruise();
  QVERIFY(!report.isVisible());

  Click(rig, CommandName(command1::kCheckCruise));
  QVERIFY(rig.program.CheckWindow().Visible);
  QVERIFY(report.isVisible());
  ExpectShowsTheProgramsReport(rig);
  QVERIFY(rig.Find<QPushButton>(CommandName(command1::kCheckCruise))->isEnabled());
  QVERIFY(rig.window.isVisible());

  // Run again while the window is up, it shows the new report, not what it showed before.
  CruiseCheckReport before;
  before.rows.resize(3);
  before.rows[0].baseName = "9999001";
  report.ShowReport(before);
  Click(rig, CommandName(command1::kCheckCruise));
  ExpectShowsTheProgramsReport(rig);

  QTest::mouseClick(report.findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
  QVERIFY(!report.isVisible());
  QVERIFY(!rig.program.CheckWindow().Visible);
  QVERIFY(rig.window.isVisible());

  // Its close box closes it as well; the program goes on.
  Click(rig, CommandName(command1::kCheckCruise));
  QVERIFY(report.isVisible());
  report.close();
  QVERIFY(!report.isVisible());
  QVERIFY(!rig.program.CheckWindow().Visible);
  QVERIFY(!rig.program.Ended());
  QCOMPARE(Joined(rig.dialogs.Problems()), QString());
}

// The report window's "Back Up Again", with its tool tip: the Program's runs, then the window
// shows the report drawn again and, above it, what was retried.
void FrmBackupCommandsTest::backUpAgainRedrawsTheReportWithWhatItRetried() {
  WindowRig rig;
  LayOutShipDrives(rig.temp);
  WriteShipSettings(rig.temp, "002", "MANUAL");
  PutCast(rig.temp, "d/1711SR", "1711001", GeneratedDeckCast());
  rig.window.Load();
  Click(rig, CommandName(command1::kCheckCruise));
  FrmCheckCruise& report = rig.window.CheckCruise();
  QVERIFY(report.isVisible());
  auto* again = report.findChild<QPushButton*>("cmdBackUpAgain");
  QVERIFY(again && again->isVisible() && again->isEnabled());
  QCOMPARE(again->text(), QString::fromLatin1(captions::kBackUpAgain));
  QCOMPARE(again->toolTip(), QString::fromLatin1(captions::kBackUpAgainToolTip));
  auto* mended = report.findChild<TargetLines*>("txtMended");
  QVERIFY(!mended->isVisible());

  // The window shows something else until the Program's report comes back.
  CruiseCheckReport stale;
  stale.rows.resize(3);
  report.ShowReport(stale);
  QTest::mouseClick(again, Qt::LeftButton);

  ExpectShowsTheProgramsReport(rig);
  QVERIFY(report.isVisible());
  QVERIFY(again->isEnabled());
  QStringList retried;
  for (const NoticeLine& line : MendedLines(rig.program.CheckWindow().Mended))
    retried << QString::fromStdString(line.text);
  QCOMPARE(mended->isVisible(), !retried.isEmpty());
  if (!retried.isEmpty()) QCOMPARE(mended->Lines(), retried);
  QCOMPARE(Joined(rig.dialogs.Problems()), QString());
}

// The main window keeps the last run's result in sight, marked as the notice marks its lines,
// also when the run ended on a message box and left only the main window up.
void FrmBackupCommandsTest::statusLineKeepsTheLastRunsResultInSight() {
  WindowRig rig;
  rig.window.Load();
  auto* status = rig.Find<QLabel>("lblRunStatus");
  QVERIFY(!status->isVisibleTo(&rig.window));

  // A run that left targets pending, then a command that ends on a message box.
  rig.program.Backup().RunStatus =
      "Last run: NOT BACKED UP: cast 1711001 - 1 target pending, tried again at the next start";
  Click(rig, CommandName(command1::kCreateOrUpdateCfg));
  QVERIFY(!rig.dialogs.messages.empty());
  QVERIFY(rig.window.isVisible());
  QVERIFY(status->isVisibleTo(&rig.window));
  QCOMPARE(status->text(), QString("[PENDING] Last run: NOT BACKED UP: cast 1711001 - 1 target "
                                   "pending, tried again at the next start"));
  QVERIFY(status->font().bold());
  QCOMPARE(status->palette().color(QPalette::WindowText), AlarmColour());

  rig.program.Backup().RunStatus = "Last run: cast 1711002 backed up";
  Click(rig, CommandName(command1::kCreateOrUpdateCfg));
  QCOMPARE(status->text(), QString("[OK]      Last run: cast 1711002 backed up"));
  QVERIFY(!status->font().bold());
  QVERIFY(status->palette().color(QPalette::WindowText) != AlarmColour());
}

}  // namespace tv::gui::test

QTEST_MAIN(tv::gui::test::FrmBackupCommandsTest)
#include "frm_backup_commands_test.moc"
