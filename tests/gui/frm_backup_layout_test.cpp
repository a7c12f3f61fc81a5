#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "gui/frm_postit.h"
#include "window_rig.h"

namespace tv::gui::test {

// What the operator sees before anything has run: the controls, their captions, the design
// defaults and tool tips, and where they stand.
class FrmBackupLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void settingsFieldsShowLabelsDefaultsAndToolTips_data();
  void settingsFieldsShowLabelsDefaultsAndToolTips();
  void switchesOrderAndCommandsShowCaptionsAndToolTips();
  void headingAndDescriptionText();
  void zipSwitchesStandBesideTheDirectoriesTheySwitch();
  void bottleOrderIsOneGroupAndCommandsAreOneRow();
  void timerDoesNotTickBeforeARun();
  void noticeShowsTitleLabelsAndNotes();
};

void FrmBackupLayoutTest::settingsFieldsShowLabelsDefaultsAndToolTips_data() {
  QTest::addColumn<int>("index");
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("toolTip");
  QTest::newRow("Text1(1)") << 1 << "Cruise YYMM:"
                            << "1711"
                            << "Varunex cruise designation (ie 1711), NO SHIPCODE";
  QTest::newRow("Text1(2)")
      << 2 << "CTD DataPath:"
      << "D:\\1711SR\\"
      << "Local CTD Data Directory, usually C:\\YYMMSS or D:\\YYMMSS (or C:\\YYMM\\ no shipcode)";
  QTest::newRow("Text1(3)") << 3 << "Cast Number:"
                            << "001"
                            << "Processing Number aka Order Occupied";
  QTest::newRow("Text1(4)") << 4 << "Flash Drive Path:"
                            << "K:\\1711SR\\"
                            << "Local Zip Backup location, in case Q: is not connected";
  QTest::newRow("Text1(5)")
      << 5 << "Cruise Data Path:"
      << "Q:\\CODES\\2017\\1711\\"
      << "Cruise base data path ( Q:\\CODES\\YYYY\\YYMM\\ ) but can be local - "
         "this is where unzipped files will be copied, adding \"CTD\" or "
         "\"Logs\" to path";
  QTest::newRow("Text1(6)") << 6 << "Local Zip Data Path:"
                            << "C:\\TEMP\\"
                            << "Local data path for cruise zip file, usually C:\\TEMP\\";
}

void FrmBackupLayoutTest::settingsFieldsShowLabelsDefaultsAndToolTips() {
  QFETCH(int, index);
  QFETCH(QString, label);
  QFETCH(QString, text);
  QFETCH(QString, toolTip);
  WindowRig rig;
  auto* field = rig.Find<QLineEdit>(FieldName(index));
  QVERIFY(field);
  QCOMPARE(field->text(), text);
  QCOMPARE(field->toolTip(), toolTip);
  QVERIFY(!field->isReadOnly());
  auto* caption = rig.Find<QLabel>(QString("lblText1_%1").arg(index));
  QVERIFY(caption);
  QCOMPARE(caption->text(), label);
  QCOMPARE(caption->buddy(), field);
  if (index == 4) {
    QCOMPARE(caption->toolTip(),
             QString("Local Flash Drive Data Path - where the <Ctrl><Alt>B Zip is first copied"));
  }
}

void FrmBackupLayoutTest::switchesOrderAndCommandsShowCaptionsAndToolTips() {
  WindowRig rig;
  for (int i = 0; i < 3; ++i) {
    auto* box = rig.Find<QCheckBox>(CheckName(i));
    QVERIFY(box);
    QCOMPARE(box->text(), QString("On"));
    QVERIFY(box->isChecked());
  }
  auto* deep = rig.Find<QRadioButton>("Option1_0");
  auto* shallow = rig.Find<QRadioButton>("Option1_1");
  QVERIFY(deep && shallow);
  QCOMPARE(deep->text(), QString("Samp#1 is btl #1"));
  QCOMPARE(deep->toolTip(), QString("Typical setting - Bottle in 1st row is deep bottle #1"));
  QCOMPARE(shallow->text(), QString("Samp#1 is btl#20"));
  QCOMPARE(shallow->toolTip(), QString("Atypical - Bottle in row #1 is Surface bottle (#20)"));
  QVERIFY(deep->isChecked());
  QVERIFY(!shallow->isChecked());

  auto* automatic = rig.Find<QCheckBox>("chkAuto");
  QVERIFY(automatic);
  QCOMPARE(automatic->text(), QString("Auto-Backup"));
  QCOMPARE(automatic->toolTip(), QString("Check this for <Ctrl><Alt>B to work automatically, "
                                         "otherwise click [Zip Backup] to archive"));
  QVERIFY(!automatic->isChecked());

  const QString captions[] = {"Create or Update cfg", "Quit", "Zip Backup", "Batch Backup",
                              "Check Cruise"};
  const QString toolTips[] = {
      "This just update the tidevault.cfg so you can rerun", "",
      "If you edit the Cast Number to the correct value, click this to continue",
      "Loops through the entire dir, zipping all casts separately",
      "Checks that every cast of the data directory is backed up in every place, intact"};
  for (int i = 0; i < 5; ++i) {
    auto* button = rig.Find<QPushButton>(QString("Command1_%1").arg(i));
    QVERIFY(button);
    QCOMPARE(button->text(), captions[i]);
    QCOMPARE(button->toolTip(), toolTips[i]);
    QVERIFY(button->isEnabled());
  }
}

void FrmBackupLayoutTest::headingAndDescriptionText() {
  WindowRig rig;
  QCOMPARE(rig.window.windowTitle(), QString("Tidevault"));
  auto* heading = rig.Find<QLabel>("lblHeading");
  QVERIFY(heading);
  QVERIFY(heading->text().contains("Tidevault"));
  QVERIFY(heading->text().contains("Varunex"));

  auto* text2 = rig.Find<QPlainTextEdit>("Text2");
  QVERIFY(text2);
  QVERIFY(text2->isReadOnly());
  QCOMPARE(text2->toPlainText().split('\n'),
           QStringList({"Tidevault, once configured, will back up Seabird",
                        "CTD data files to the local hard drive, flash drive &",
                        "network drive. Using the CTDatDepth event and/or hdr",
                        "file, it will create a sample log file for use with the",
                        "Varunex Electronic Sample Log (PAXL)."}));
}

// Beside: on the same row as the field (vertical centres within the field), right of it.
static bool Beside(const QWidget* box, const QWidget* field) {
  QRect boxArea(box->mapTo(box->window(), QPoint(0, 0)), box->size());
  QRect fieldArea(field->mapTo(field->window(), QPoint(0, 0)), field->size());
  int centre = boxArea.center().y();
  return centre >= fieldArea.top() && centre <= fieldArea.bottom() &&
         boxArea.left() >= fieldArea.right();
}

void FrmBackupLayoutTest::zipSwitchesStandBesideTheDirectoriesTheySwitch() {
  WindowRig rig;
  rig.window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
  auto* localZip = rig.Find<QLineEdit>(FieldName(text1::kLocalZipPath));
  auto* flashDrive = rig.Find<QLineEdit>(FieldName(text1::kFlashDrivePath));
  QVERIFY(Beside(rig.Find<QCheckBox>(CheckName(check1::kLocalZip)), localZip));
  QVERIFY(Beside(rig.Find<QCheckBox>(CheckName(check1::kFlashZip)), flashDrive));
  QVERIFY(!Beside(rig.Find<QCheckBox>(CheckName(check1::kLocalZip)), flashDrive));
  // Each field's label stands left of it on its row.
  for (int i = 1; i <= 6; ++i) {
    auto* field = rig.Find<QLineEdit>(QString("Text1_%1").arg(i));
    QVERIFY(Beside(field, rig.Find<QLabel>(QString("lblText1_%1").arg(i))));
  }
}

void FrmBackupLayoutTest::bottleOrderIsOneGroupAndCommandsAreOneRow() {
  WindowRig rig;
  rig.window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
  auto* group = rig.Find<QGroupBox>("fraOption1");
  QVERIFY(group);
  QCOMPARE(rig.Find<QRadioButton>("Option1_0")->parentWidget(), group);
  QCOMPARE(rig.Find<QRadioButton>("Option1_1")->parentWidget(), group);
  // Exclusive within the group: choosing one clears the other.
  QTest::mouseClick(rig.Find<QRadioButton>("Option1_1"), Qt::LeftButton);
  QVERIFY(!rig.Find<QRadioButton>("Option1_0")->isChecked());

  int row =
      rig.Find<QPushButton>(CommandName(command1::kCreateOrUpdateCfg))->geometry().center().y();
  int left = -1;
  for (int i = 0; i < 5; ++i) {
    QRect area = rig.Find<QPushButton>(QString("Command1_%1").arg(i))->geometry();
    QCOMPARE(area.center().y(), row);
    QVERIFY(area.left() > left);
    left = area.right();
  }
}

void FrmBackupLayoutTest::timerDoesNotTickBeforeARun() {
  WindowRig rig;
  auto* timer = rig.window.findChild<QTimer*>("Timer1");
  QVERIFY(timer);
  QCOMPARE(timer, &rig.window.Timer1());
  QVERIFY(!timer->isActive());
}

void FrmBackupLayoutTest::noticeShowsTitleLabelsAndNotes() {
  FrmPostIt notice;
  QCOMPARE(notice.objectName(), QString("frmPostIt"));
  QCOMPARE(notice.windowTitle(), QString("CTD Data Backed Up Successfully"));
  const QString labels[] = {"Backup:", "FlashDrive:", "PAXL Log:", "Print file:"};
  PostItWindow model;
  model.Text1 = {"C:\\TEMP\\1711001.zip ", "K:\\1711SR\\1711001.zip ",
                 "Q:\\CODES\\2017\\1711\\LOGS\\1711001.Log", "D:\\1711SR\\1711001.prn"};
  notice.ShowFields(model);
  for (int i = 0; i < 4; ++i) {
    auto* field = notice.findChild<QLineEdit*>(QString("Text1_%1").arg(i));
    QVERIFY(field);
    QCOMPARE(field->text(), QString::fromStdString(model.Text1[i]));
    auto* label = notice.findChild<QLabel*>(QString("lblText1_%1").arg(i));
    QVERIFY(label);
    QCOMPARE(label->text(), labels[i]);
  }
  QStringList notes;
  for (auto* label : notice.findChildren<QLabel*>()) {
    if (label->objectName().startsWith("lblNote")) notes << label->text();
  }
  notes.sort();
  QStringList expected{"CTD files backed up successfully.",
                       ".hdr, .nav and .bl merged into prn print file",
                       "Sample Log base file created for importing.",
                       "Please turn off the Seabird Deck Unit", "and unplug the ISUS NO3 battery."};
  expected.sort();
  QCOMPARE(notes, expected);
  auto* exit = notice.findChild<QPushButton*>("Command1");
  QVERIFY(exit);
  QCOMPARE(exit->text(), QString("Exit"));
}

}  // namespace tv::gui::test

QTEST_MAIN(tv::gui::test::FrmBackupLayoutTest)
#include "frm_backup_layout_test.moc"
