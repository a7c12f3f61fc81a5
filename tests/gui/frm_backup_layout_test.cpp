/*
 * A Qt Test suite checks the backup window as it stands before any run, building it through a
 * WindowRig and finding each widget by object name. It checks the captions, defaults, tool tips
 * and enabled or checked state, the window title, heading and read-only description, and the
 * post-it notice after ShowNotice has filled it. Every test makes its own rig, so no state carries
 * from one slot to the next. Tests about positions show the window and wait until it is exposed,
 * because the layouts have only given widgets their geometry by then.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "app/captions.h"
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

// There is one row for each Text1 index from kFirst to kLast inclusive, named like "Text1(3)". The
// expected text comes from a freshly default-constructed BackupWindow, so the test follows the
// model's defaults rather than repeating them as literals.
void FrmBackupLayoutTest::settingsFieldsShowLabelsDefaultsAndToolTips_data() {
  QTest::addColumn<int>("index");
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("toolTip");
  for (int i = text1::kFirst; i <= text1::kLast; ++i)
    QTest::newRow(qPrintable(QString("Text1(%1)").arg(i)))
        << i << QString::fromLatin1(captions::kText1Labels[i])
        << QString::fromStdString(BackupWindow{}.Text1[i])
        << QString::fromLatin1(captions::kText1ToolTips[i]);
}

void FrmBackupLayoutTest::settingsFieldsShowLabelsDefaultsAndToolTips() {
  QFETCH(int, index);
  QFETCH(QString, label);
  QFETCH(QString, text);
  QFETCH(QString, toolTip);
  WindowRig rig;
  // FieldName(index) gives the object name of the line edit. The field must show the model default
  // and stay editable.
  auto* field = rig.Find<QLineEdit>(FieldName(index));
  QVERIFY(field);
  QCOMPARE(field->text(), text);
  QCOMPARE(field->toolTip(), toolTip);
  QVERIFY(!field->isReadOnly());
  auto* caption = rig.Find<QLabel>(QString("lblText1_%1").arg(index));
  QVERIFY(caption);
  QCOMPARE(caption->text(), label);
  // The caption must be the field's buddy, so its mnemonic moves focus to that field.
  QCOMPARE(caption->buddy(), field);
  // Of all the captions, only the flash drive path caption has its own tool tip checked here.
  if (index == text1::kFlashDrivePath)
    QCOMPARE(caption->toolTip(), QString::fromLatin1(captions::kFlashDriveLabelToolTip));
}

void FrmBackupLayoutTest::switchesOrderAndCommandsShowCaptionsAndToolTips() {
  WindowRig rig;
  // All three zip switches share one caption and start checked.
  for (int i = 0; i < 3; ++i) {
    auto* box = rig.Find<QCheckBox>(CheckName(i));
    QVERIFY(box);
    QCOMPARE(box->text(), QString::fromLatin1(captions::kCheck1Caption));
    QVERIFY(box->isChecked());
  }
  auto* deep = rig.Find<QRadioButton>("Option1_0");
  auto* shallow = rig.Find<QRadioButton>("Option1_1");
  QVERIFY(deep && shallow);
  QCOMPARE(deep->text(), QString::fromLatin1(captions::kOption1Captions[option1::kDeep]));
  QCOMPARE(deep->toolTip(), QString::fromLatin1(captions::kOption1ToolTips[option1::kDeep]));
  QCOMPARE(shallow->text(), QString::fromLatin1(captions::kOption1Captions[option1::kShallow]));
  QCOMPARE(shallow->toolTip(), QString::fromLatin1(captions::kOption1ToolTips[option1::kShallow]));
  // Deep is the starting choice and shallow is cleared.
  QVERIFY(deep->isChecked());
  QVERIFY(!shallow->isChecked());

  auto* automatic = rig.Find<QCheckBox>("chkAuto");
  QVERIFY(automatic);
  QCOMPARE(automatic->text(), QString::fromLatin1(captions::kAutoCaption));
  QCOMPARE(automatic->toolTip(), QString::fromLatin1(captions::kAutoToolTip));
  // The automatic switch starts off.
  QVERIFY(!automatic->isChecked());

  // Each of the command1::kCount buttons is enabled before anything has run.
  for (int i = 0; i < command1::kCount; ++i) {
    auto* button = rig.Find<QPushButton>(CommandName(i));
    QVERIFY(button);
    QCOMPARE(button->text(), QString::fromLatin1(captions::Command1Caption(i)));
    QCOMPARE(button->toolTip(), QString::fromLatin1(captions::Command1ToolTip(i)));
    QVERIFY(button->isEnabled());
  }
}

void FrmBackupLayoutTest::headingAndDescriptionText() {
  WindowRig rig;
  QCOMPARE(rig.window.windowTitle(), QString::fromLatin1(captions::kBackupTitle));
  auto* heading = rig.Find<QLabel>("lblHeading");
  QVERIFY(heading);
  QCOMPARE(heading->text(), QString::fromLatin1(captions::kHeading));

  auto* text2 = rig.Find<QPlainTextEdit>("Text2");
  QVERIFY(text2);
  // Text2 is a read-only description that shows kText2 exactly.
  QVERIFY(text2->isReadOnly());
  QCOMPARE(text2->toPlainText(), QString::fromLatin1(captions::kText2));
}

// Beside: on the same row as the field (vertical centres within the field), right of it.
static bool Beside(const QWidget* box, const QWidget* field) {
  // Both widgets' top-left corners are mapped to window coordinates, so widgets under different
  // parent layouts can be compared. Example: a field at y 20 with height 24 spans rows 20 to 43. A
  // box centred at y 31 and starting at x 120 passes against a field whose right edge is 109.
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
  // This negative case keeps Beside from passing for every pair.
  QVERIFY(!Beside(rig.Find<QCheckBox>(CheckName(check1::kLocalZip)), flashDrive));
  // Each field's label stands left of it on its row.
  for (int i = 1; i <= 6; ++i) {
    // The arguments are the field and then the label, so this asserts that the field stands right
    // of its label on the label's row, for Text1_1 to Text1_6.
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
  // Both radio buttons are direct children of the group box, which is what makes them exclusive.
  QCOMPARE(rig.Find<QRadioButton>("Option1_0")->parentWidget(), group);
  QCOMPARE(rig.Find<QRadioButton>("Option1_1")->parentWidget(), group);
  // Exclusive within the group: choosing one clears the other.
  QTest::mouseClick(rig.Find<QRadioButton>("Option1_1"), Qt::LeftButton);
  // The click on shallow must clear deep.
  QVERIFY(!rig.Find<QRadioButton>("Option1_0")->isChecked());

  // The create-or-update command's vertical centre fixes the row. geometry() is in parent
  // coordinates.
  int row =
      rig.Find<QPushButton>(CommandName(command1::kCreateOrUpdateCfg))->geometry().center().y();
  // The start is -1 so that a first button at x 0 still passes. Each button's left edge must
  // exceed the previous right edge, so the buttons run left to right in index order without
  // overlapping.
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
  // The timer found by name must be the same object that Timer1() returns, and it must be idle
  // after construction.
  auto* timer = rig.window.findChild<QTimer*>("Timer1");
  QVERIFY(timer);
  QCOMPARE(timer, &rig.window.Timer1());
  QVERIFY(!timer->isActive());
}

void FrmBackupLayoutTest::noticeShowsTitleLabelsAndNotes() {
  // The notice is built on its own, without a rig.
  FrmPostIt notice;
  QCOMPARE(notice.objectName(), QString("frmPostIt"));
  QCOMPARE(notice.windowTitle(), QString::fromLatin1(captions::kPostItTitle));
  PostItWindow model;
  // The first two paths keep their trailing spaces, so the fields must show the strings exactly as
  // given.
  model.Text1 = {"C:\\TEMP\\1711001.zip ", "K:\\1711SR\\1711001.zip ",
                 "Q:\\CODES\\2017\\1711\\LOGS\\1711001.Log", "D:\\1711SR\\1711001.prn"};
  notice.ShowNotice(model);
  // The notice numbers its fields and labels from 0 to 3.
  for (int i = 0; i < 4; ++i) {
    auto* field = notice.findChild<QLineEdit*>(QString("Text1_%1").arg(i));
    QVERIFY(field);
    QCOMPARE(field->text(), QString::fromStdString(model.Text1[i]));
    auto* label = notice.findChild<QLabel*>(QString("lblText1_%1").arg(i));
    QVERIFY(label);
    QCOMPARE(label->text(), QString::fromLatin1(captions::kPostItLabels[i]));
  }
  QStringList notes;
  // Notes are collected by their "lblNote" prefix, and both lists are sorted. Their order on
  // screen and their object names beyond the prefix do not matter, but each note must appear
  // exactly as often as in kPostItNotes.
  for (auto* label : notice.findChildren<QLabel*>()) {
    if (label->objectName().startsWith("lblNote")) notes << label->text();
  }
  notes.sort();
  QStringList expected;
  for (const char* note : captions::kPostItNotes) expected << QString::fromLatin1(note);
  expected.sort();
  QCOMPARE(notes, expected);
  auto* exit = notice.findChild<QPushButton*>("Command1");
  QVERIFY(exit);
  QCOMPARE(exit->text(), QString::fromLatin1(captions::kPostItExit));
}

}  // namespace tv::gui::test

// QTEST_MAIN creates the application and runs the private slots. The moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tv::gui::test::FrmBackupLayoutTest)
#include "frm_backup_layout_test.moc"
