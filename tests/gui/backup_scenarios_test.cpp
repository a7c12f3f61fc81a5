// The backup scenarios that every front end runs (support/backup_scenarios.h), driven through
// the Qt main window as an operator drives it: typing, clicks, the message boxes answered by
// the script, and the real archiver.
#include "support/backup_scenarios.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <chrono>

#include "gui/frm_postit.h"
#include "ship_console.h"
#include "window_rig.h"

namespace tv::gui::test {

using tv::test::BackupScenario;
using tv::test::Start;

// A data-driven Qt test: each row is one shared backup scenario, played against a fresh main
// window.
class BackupScenariosTest : public QObject {
  Q_OBJECT

 private slots:
  void runThroughTheQtWindow_data();
  void runThroughTheQtWindow();
};

static QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The archives of a cast in a folder below the temp directory ("c/TEMP/1711001").
static QStringList Archives(WindowRig& rig, const std::string& folderAndCast) {
  // The input is split at its last slash. "c/TEMP/1711001" gives the folder rig.temp/c/TEMP and
  // the cast 1711001. The names found are then made into full paths.
  const std::size_t slash = folderAndCast.rfind('/');
  const QString folder = QString::fromStdString(rig.temp / folderAndCast.substr(0, slash));
  QStringList archives =
      ArchivesOf(folder.toStdString(), QString::fromStdString(folderAndCast.substr(slash + 1)));
  for (QString& archive : archives) archive = folder + "/" + archive;
  return archives;
}

// One row per scenario, named after it and carrying its index into BackupScenarios().
void BackupScenariosTest::runThroughTheQtWindow_data() {
  QTest::addColumn<int>("index");
  const auto& scenarios = tv::test::BackupScenarios();
  for (std::size_t i = 0; i < scenarios.size(); ++i)
    QTest::newRow(scenarios[i].name) << static_cast<int>(i);
}

void BackupScenariosTest::runThroughTheQtWindow() {
  QFETCH(int, index);
  const BackupScenario& scenario = tv::test::BackupScenarios()[static_cast<std::size_t>(index)];
  WindowRig rig;
  LayOutShipDrives(rig.temp);
  scenario.LayOut(rig.temp);
  // Only answers other than Ok are queued, in the order of the scenario's boxes.
  for (const tv::test::Box& box : scenario.boxes)
    if (box.answer != Answer::Ok) rig.dialogs.Then(box.answer);
  // The spy is attached before Load, because on an automatic run Load alone can back up the cast
  // and end the program.
  QSignalSpy ended(&rig.window, &FrmBackup::ended);

  rig.window.Load();
  const auto& does = scenario.operatorDoes;
  // The cast field is emptied by select-all and Delete, then typed into, just as an operator
  // replaces it.
  if (!does.typedCast.empty()) {
    QLineEdit* cast = Field(rig, 3);
    cast->selectAll();
    QTest::keyClick(cast, Qt::Key_Delete);
    QTest::keyClicks(cast, QString::fromStdString(does.typedCast));
  }
  if (does.flashDriveOff) {
    Click(rig, CheckName(check1::kFlashZip));
    QVERIFY(!rig.Find<QCheckBox>(CheckName(check1::kFlashZip))->isChecked());
  }
  if (does.start != Start::Nothing) {
    Click(rig, does.start == Start::ZipBackup ? CommandName(command1::kZipBackup)
                                              : CommandName(command1::kBatchBackup));
  }

  const auto& expected = scenario.expected;
  // The script must report no problems and must have used every queued answer. The box texts must
  // match in order, and each box's critical flag must match too.
  QCOMPARE(Joined(rig.dialogs.Problems()), QString());
  QVERIFY(rig.dialogs.AllAnswersUsed());
  std::vector<std::string> texts;
  for (const tv::test::Box& box : scenario.boxes) texts.push_back(box.text);
  QCOMPARE(Joined(rig.dialogs.Texts()), Joined(texts));
  for (std::size_t i = 0; i < texts.size(); ++i)
    QCOMPARE(rig.dialogs.messages[i].critical, scenario.boxes[i].critical);
  // Each expected archive must exist exactly once and must pass the archiver's test.
  for (const std::string& archive : expected.archives) {
    const QStringList archives = Archives(rig, archive);
    QVERIFY2(archives.size() == 1, archive.c_str());
    QVERIFY2(ArchiveTestsGood(archives[0]), qPrintable(archives[0]));
  }
  for (const std::string& archive : expected.noArchives)
    QVERIFY2(Archives(rig, archive).isEmpty(), archive.c_str());
  for (const std::string& file : expected.files) QVERIFY2(rig.temp.Exists(file), file.c_str());
  for (const std::string& file : expected.noFiles) QVERIFY2(!rig.temp.Exists(file), file.c_str());
  QCOMPARE(rig.window.isVisible(), expected.windowShown);
  QCOMPARE(rig.window.PostIt().isVisible(), expected.noticeShown);
  for (std::size_t i = 0; i < expected.noticeFields.size(); ++i) {
    auto* field = rig.window.PostIt().findChild<QLineEdit*>(QString("Text1_%1").arg(i));
    QCOMPARE(field->text(), Q(expected.noticeFields[i]));
  }
  if (!expected.castField.empty()) QCOMPARE(Field(rig, 3)->text(), Q(expected.castField));
  // The cast line in the settings file shows whether the run moved on to the next cast.
  QCOMPARE(Q(tv::test::SettingsCastLine(rig.temp)), Q(expected.settingsCast));
  // ended must fire once with the expected status, or not fire at all when the scenario expects
  // the program to go on.
  QCOMPARE(ended.count(), expected.endedWith ? 1 : 0);
  if (expected.endedWith) QCOMPARE(ended.at(0).at(0).toInt(), *expected.endedWith);
  // A window that stays is ready for the next cast.
  if (expected.windowShown) {
    for (const QString& command :
         {CommandName(command1::kZipBackup), CommandName(command1::kBatchBackup)})
      QVERIFY2(rig.Find<QPushButton>(command)->isEnabled(), qPrintable(command));
  }
}

}  // namespace tv::gui::test

// QTEST_MAIN builds the executable's main, which runs every data row of this class.
QTEST_MAIN(tv::gui::test::BackupScenariosTest)
#include "backup_scenarios_test.moc"
