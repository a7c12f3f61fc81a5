#include "gui/frm_postit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include "gui/target_lines.h"

namespace tv::gui::test {

// The completion notice shows the truth of each target: the success texts only for a backup
// that is complete, and what failed otherwise.
class FrmPostItTest : public QObject {
  Q_OBJECT

 private slots:
  void completeNoticeKeepsItsTextsAndAddsTheTargets();
  void incompleteNoticeSaysSoAndMarksWhatFailed();
  void noSuccessTextIsVisibleOnAnIncompleteNotice();
  void noticeFollowsTheModelEachTime();
  void noTargetsNoHeading();
  void aLongFailureCanBeReadWhole();
  void exitOnAnIncompleteNotice();
};

static const QStringList kSuccessNotes{
    "CTD files backed up successfully.", ".hdr, .nav and .bl merged into prn print file",
    "Sample Log base file created for importing.", "Please turn off the Seabird Deck Unit",
    "and unplug the ISUS NO3 battery."};
static const QStringList kIncompleteNotes{
    "This cast is NOT completely backed up: see what failed below.",
    "Fix it, then press Ctrl+Alt+B: the cast will be backed up again at the next start."};

static PostItWindow Notice(bool flashDriveOk) {
  PostItWindow model;
  model.Loaded = true;
  model.Visible = true;
  model.Text1 = {"C:\\TEMP\\1711001.zip", "K:\\1711SR\\1711001.zip",
                 "Q:\\CODES\\2017\\1711\\LOGS\\1711001.Log", "D:\\1711SR\\1711001.prn"};
  model.Complete = flashDriveOk;
  model.Casts = {{"1711001",
                  {{"Local zip", "C:\\TEMP\\1711001.zip", true, "verified (7 files)"},
                   {"Flash drive zip", "K:\\1711SR\\1711001.zip", flashDriveOk,
                    flashDriveOk ? "verified (7 files)" : "7za exit 2: No space left on device"},
                   {"Print file", "D:\\1711SR\\1711001.prn", true, "written"}}}};
  return model;
}

static TargetLines* Lines(FrmPostIt& notice) {
  return notice.findChild<TargetLines*>("txtTargets");
}

// Whether line `index` of the target list is set in bold, as failed lines are.
static bool Bold(FrmPostIt& notice, int index) {
  QTextBlock block = Lines(notice)->document()->findBlockByNumber(index);
  return block.isValid() && block.begin().fragment().charFormat().fontWeight() == QFont::Bold;
}

static QStringList VisibleLabelTexts(FrmPostIt& notice) {
  QStringList texts;
  for (auto* label : notice.findChildren<QLabel*>()) {
    if (label->isVisibleTo(&notice)) texts << label->text();
  }
  return texts;
}

static bool Visible(FrmPostIt& notice, const QString& name) {
  auto* widget = notice.findChild<QWidget*>(name);
  return widget && widget->isVisibleTo(&notice);
}

void FrmPostItTest::completeNoticeKeepsItsTextsAndAddsTheTargets() {
  FrmPostIt notice;
  PostItWindow model = Notice(true);
  notice.ShowFields(model);

  QCOMPARE(notice.windowTitle(), QString("CTD Data Backed Up Successfully"));
  QStringList visible = VisibleLabelTexts(notice);
  for (const QString& note : kSuccessNotes) QVERIFY2(visible.contains(note), qPrintable(note));
  for (const QString& note : kIncompleteNotes) QVERIFY(!visible.contains(note));
  for (int i = 0; i < 4; ++i) {
    QVERIFY(Visible(notice, QString("Text1_%1").arg(i)));
    QVERIFY(Visible(notice, QString("lblText1_%1").arg(i)));
    QCOMPARE(notice.findChild<QLineEdit*>(QString("Text1_%1").arg(i))->text(),
             QString::fromStdString(model.Text1[i]));
  }
  QVERIFY(Visible(notice, "lblTargetsHeading"));
  QCOMPARE(notice.findChild<QLabel*>("lblTargetsHeading")->text(), QString("Targets:"));
  QVERIFY(Visible(notice, "txtTargets"));
  QCOMPARE(Lines(notice)->Lines(),
           QStringList({"Local zip: C:\\TEMP\\1711001.zip - verified (7 files)",
                        "Flash drive zip: K:\\1711SR\\1711001.zip - verified (7 files)",
                        "Print file: D:\\1711SR\\1711001.prn - written"}));
  for (int i = 0; i < 3; ++i) QVERIFY(!Bold(notice, i));
  QVERIFY(Lines(notice)->isReadOnly());
}

void FrmPostItTest::incompleteNoticeSaysSoAndMarksWhatFailed() {
  FrmPostIt notice;
  notice.ShowFields(Notice(false));

  QCOMPARE(notice.windowTitle(), QString("CTD Backup Incomplete"));
  QStringList visible = VisibleLabelTexts(notice);
  for (const QString& note : kIncompleteNotes) QVERIFY2(visible.contains(note), qPrintable(note));
  QVERIFY(Visible(notice, "lblTargetsHeading"));
  QCOMPARE(Lines(notice)->Lines(),
           QStringList({"Local zip: C:\\TEMP\\1711001.zip - verified (7 files)",
                        "Flash drive zip: K:\\1711SR\\1711001.zip - FAILED: 7za exit 2: No space "
                        "left on device",
                        "Print file: D:\\1711SR\\1711001.prn - written"}));
  QVERIFY(!Bold(notice, 0));
  QVERIFY(Bold(notice, 1));
  QVERIFY(!Bold(notice, 2));
  QVERIFY(notice.findChild<QPushButton*>("Command1")->isVisibleTo(&notice));
}

void FrmPostItTest::noSuccessTextIsVisibleOnAnIncompleteNotice() {
  FrmPostIt notice;
  notice.ShowFields(Notice(false));
  notice.show();
  QVERIFY(QTest::qWaitForWindowExposed(&notice));
  for (auto* label : notice.findChildren<QLabel*>()) {
    if (!label->isVisible()) continue;
    for (const QString& note : kSuccessNotes) {
      QVERIFY2(!label->text().contains(note), qPrintable(label->objectName()));
    }
  }
  // Nor the fields that would say where the backup went: the lines say what became of it.
  for (int i = 0; i < 4; ++i) QVERIFY(!Visible(notice, QString("Text1_%1").arg(i)));
}

void FrmPostItTest::noticeFollowsTheModelEachTime() {
  FrmPostIt notice;
  notice.show();
  QVERIFY(QTest::qWaitForWindowExposed(&notice));

  notice.ShowFields(Notice(true));
  QCOMPARE(notice.windowTitle(), QString("CTD Data Backed Up Successfully"));
  QVERIFY(Visible(notice, "lblNote0"));

  // The next cast of the same watch fails on the flash drive.
  PostItWindow failed = Notice(false);
  failed.Text1[0] = "C:\\TEMP\\1711002.zip";
  failed.Casts[0].targets.pop_back();
  notice.ShowFields(failed);
  QCOMPARE(notice.windowTitle(), QString("CTD Backup Incomplete"));
  QVERIFY(!Visible(notice, "lblNote0"));
  QVERIFY(Visible(notice, "lblIncompleteNote0"));
  QCOMPARE(Lines(notice)->Lines().size(), 2);
  QVERIFY(Bold(notice, 1));
  QCOMPARE(notice.findChild<QLineEdit*>("Text1_0")->text(), QString("C:\\TEMP\\1711002.zip"));

  notice.ShowFields(Notice(true));
  QCOMPARE(notice.windowTitle(), QString("CTD Data Backed Up Successfully"));
  QVERIFY(Visible(notice, "lblNote0"));
  QVERIFY(!Visible(notice, "lblIncompleteNote0"));
  QCOMPARE(Lines(notice)->Lines().size(), 3);
  QVERIFY(!Bold(notice, 1));
  // Every part it shows fits the window.
  QVERIFY(notice.width() >= notice.minimumSizeHint().width());
  QVERIFY(notice.height() >= notice.minimumSizeHint().height());
}

void FrmPostItTest::noTargetsNoHeading() {
  FrmPostIt notice;
  PostItWindow model = Notice(true);
  model.Casts.clear();
  notice.ShowFields(model);
  QVERIFY(!Visible(notice, "lblTargetsHeading"));
  QVERIFY(!Visible(notice, "txtTargets"));
  QVERIFY(Visible(notice, "lblNote0"));
}

void FrmPostItTest::aLongFailureCanBeReadWhole() {
  FrmPostIt notice;
  PostItWindow model = Notice(false);
  std::string failure =
      "7za exit 2: ERROR: Q:\\CODES\\2017\\1711\\CTD\\1711001.zip: cannot open the output "
      "archive: the network drive Q: did not answer within 30 seconds; ";
  for (int i = 0; i < 3; ++i) failure += failure;
  model.Casts[0].targets[1].detail = failure;
  notice.ShowFields(model);
  notice.show();
  QVERIFY(QTest::qWaitForWindowExposed(&notice));

  TargetLines* lines = Lines(notice);
  QCOMPARE(lines->Lines()[1],
           QString::fromStdString("Flash drive zip: K:\\1711SR\\1711001.zip - FAILED: " + failure));
  // Wrapped inside the window's width, nothing running off to the right; more than fits
  // scrolls down.
  QCOMPARE(lines->horizontalScrollBar()->maximum(), 0);
  QVERIFY(lines->document()->findBlockByNumber(1).layout()->lineCount() > 1);
  QVERIFY(notice.width() <= notice.screen()->availableGeometry().width());
  QVERIFY(lines->height() >= lines->fontMetrics().lineSpacing() * 4);
}

void FrmPostItTest::exitOnAnIncompleteNotice() {
  FrmPostIt notice;
  notice.ShowFields(Notice(false));
  notice.show();
  QSignalSpy exit(&notice, &FrmPostIt::exitRequested);
  QTest::mouseClick(notice.findChild<QPushButton*>("Command1"), Qt::LeftButton);
  QCOMPARE(exit.count(), 1);
}

}  // namespace tv::gui::test

QTEST_MAIN(tv::gui::test::FrmPostItTest)
#include "frm_postit_test.moc"
