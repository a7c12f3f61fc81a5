/*
 * Tests FrmPostIt, the notice shown after a backup, by passing a PostItWindow model to ShowNotice
 * and then reading its child widgets back by object name. The helpers build a model of one cast
 * with three targets, whose flash drive result follows a flag. They also find the TargetLines list
 * and read a line's character format to tell bold and alarm colour apart. A data-driven test walks
 * every case of the shared notice table. The others check complete against incomplete texts, one
 * window reused across models, the countdown, an empty target list, a long wrapped failure and the
 * exit signal. Tests that read isVisible or positions show the window and wait for it to be
 * exposed; the rest use isVisibleTo the notice, which works on a window never shown.
 */
#include "gui/frm_postit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include "app/captions.h"
#include "gui/target_lines.h"
#include "support/notice_cases.h"

namespace tv::gui::test {

using tv::test::Emphasis;
using tv::test::NoticeCase;

// The completion notice shows the truth of each target: the success texts only for a backup
// that is complete, and what failed otherwise.
class FrmPostItTest : public QObject {
  Q_OBJECT

 private slots:
  void showsEveryNoticeOfTheTable_data();
  void showsEveryNoticeOfTheTable();
  void completeNoticeKeepsItsTextsAndAddsTheTargets();
  void incompleteNoticeSaysSoAndMarksWhatFailed();
  void noSuccessTextIsVisibleOnAnIncompleteNotice();
  void noticeFollowsTheModelEachTime();
  void countdownFollowsTheTimer();
  void noTargetsNoHeading();
  void aLongFailureCanBeReadWhole();
  void exitOnAnIncompleteNotice();
};

// Reads each C string as Latin-1 into a QStringList, so the notes are compared against the caption
// constants themselves rather than against copies typed into the tests.
static QStringList Strings(const auto& texts) {
  QStringList list;
  for (const char* text : texts) list << QString::fromLatin1(text);
  return list;
}

// Built once at static initialisation; the tests require every success note on a complete notice
// and every incomplete note on an incomplete one, never the two together.
static const QStringList kSuccessNotes = Strings(captions::kPostItNotes);
static const QStringList kIncompleteNotes = Strings(captions::kPostItIncompleteNotes);

// Only the flash drive target depends on flashDriveOk, which also sets Complete, so Notice(false)
// gives one failed target between two good ones. Text1 holds four paths, which a complete notice
// shows in the fields Text1_0 to Text1_3.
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

// Found by object name; if no widget has that name this returns nullptr, and callers dereference
// it directly.
static TargetLines* Lines(FrmPostIt& notice) {
  return notice.findChild<TargetLines*>("txtTargets");
}

// Takes the format of the first fragment of block `index`. A block past the end gives a default
// format, so Bold and Red both report false for it.
static QTextCharFormat LineFormat(FrmPostIt& notice, int index) {
  QTextBlock block = Lines(notice)->document()->findBlockByNumber(index);
  return block.isValid() ? block.begin().fragment().charFormat() : QTextCharFormat();
}

// Whether line `index` of the target list is set in bold, as headings and failed lines are.
static bool Bold(FrmPostIt& notice, int index) {
  // Compares for exactly QFont::Bold; a weight set to some other heavy value does not count.
  return LineFormat(notice, index).fontWeight() == QFont::Bold;
}

// Whether line `index` stands out in the alarm colour, as failed and pending lines do.
static bool Red(FrmPostIt& notice, int index) {
  // The hasProperty check makes a line with no foreground of its own count as not red, whatever
  // colour the default brush has.
  const QTextCharFormat format = LineFormat(notice, index);
  return format.hasProperty(QTextFormat::ForegroundBrush) &&
         format.foreground().color() == AlarmColour();
}

static QLabel* Label(FrmPostIt& notice, const QString& name) {
  return notice.findChild<QLabel*>(name);
}

// findChildren searches all descendants. isVisibleTo tells whether a label would show if the
// notice were shown, so hidden labels are left out even though they keep their text.
static QStringList VisibleLabelTexts(FrmPostIt& notice) {
  QStringList texts;
  for (auto* label : notice.findChildren<QLabel*>()) {
    if (label->isVisibleTo(&notice)) texts << label->text();
  }
  return texts;
}

// A name with no widget gives false, the same result as a hidden widget.
static bool Visible(FrmPostIt& notice, const QString& name) {
  auto* widget = notice.findChild<QWidget*>(name);
  return widget && widget->isVisibleTo(&notice);
}

// Each row carries only the case's index and takes the case's name; the test looks the case up
// again by index, so NoticeCase needs no metatype of its own.
void FrmPostItTest::showsEveryNoticeOfTheTable_data() {
  QTest::addColumn<int>("index");
  const auto& cases = tv::test::NoticeCases();
  for (std::size_t i = 0; i < cases.size(); ++i)
    QTest::newRow(cases[i].name) << static_cast<int>(i);
}

// The verdict large and bold at the top, in red when anything is not backed up; each line as
// the table writes it, headings bold, failed and pending lines bold and red; the countdown
// only on a complete notice.
void FrmPostItTest::showsEveryNoticeOfTheTable() {
  QFETCH(int, index);
  const NoticeCase& c = tv::test::NoticeCases()[static_cast<std::size_t>(index)];
  FrmPostIt notice;
  notice.ShowNotice(c.notice);
  notice.show();
  // The window is shown and exposed first, because the test reads isVisible and the labels'
  // positions.
  QVERIFY(QTest::qWaitForWindowExposed(&notice));

  QCOMPARE(
      notice.windowTitle(),
      QString::fromLatin1(c.complete ? captions::kPostItTitle : captions::kPostItIncompleteTitle));
  QStringList visible = VisibleLabelTexts(notice);
  // Each note must be visible exactly when the case's completeness calls for it, so neither set
  // can appear alongside the other.
  for (const QString& note : kSuccessNotes) QCOMPARE(visible.contains(note), c.complete);
  for (const QString& note : kIncompleteNotes) QCOMPARE(visible.contains(note), !c.complete);
  // The four path fields follow the same rule as the success notes.
  for (int i = 0; i < 4; ++i) QCOMPARE(Visible(notice, QString("Text1_%1").arg(i)), c.complete);

  QLabel* verdict = Label(notice, "lblVerdict");
  QVERIFY(verdict->isVisible());
  QCOMPARE(verdict->text(), QString::fromStdString(c.verdict));
  QVERIFY(verdict->font().bold());
  // The targets heading serves as the measure of ordinary label text, and the verdict must be
  // larger in pixels.
  QVERIFY(verdict->fontInfo().pixelSize() >
          Label(notice, "lblTargetsHeading")->fontInfo().pixelSize());
  // The colour check is compared as a bool against !complete: red on every incomplete case and on
  // no complete one.
  QCOMPARE(verdict->palette().color(QPalette::WindowText) == AlarmColour(), !c.complete);
  // Above everything else of the notice.
  for (QLabel* label : notice.findChildren<QLabel*>()) {
    // y() is relative to each label's parent, so this ordering holds as page order only for labels
    // that share the verdict's parent.
    if (label != verdict && label->isVisible()) QVERIFY(verdict->y() < label->y());
  }

  QStringList expected;
  for (const auto& line : c.lines) expected << QString::fromStdString(line.text);
  // The whole list is compared at once, so order, count and each text must all match the table.
  QCOMPARE(Lines(notice)->Lines(), expected);
  for (int i = 0; i < static_cast<int>(c.lines.size()); ++i) {
    const Emphasis emphasis = c.lines[static_cast<std::size_t>(i)].emphasis;
    // Any emphasis other than Plain means bold, and only Alarm means red, so a heading is bold but
    // not red; the line's text is the failure message.
    QVERIFY2(Bold(notice, i) == (emphasis != Emphasis::Plain), qPrintable(expected[i]));
    QVERIFY2(Red(notice, i) == (emphasis == Emphasis::Alarm), qPrintable(expected[i]));
  }

  QLabel* countdown = Label(notice, "lblCountdown");
  // An empty countdown text in the table means the label must be hidden; otherwise the label shows
  // that exact text.
  QCOMPARE(countdown->isVisible(), !c.countdown.empty());
  if (!c.countdown.empty()) QCOMPARE(countdown->text(), QString::fromStdString(c.countdown));
}

void FrmPostItTest::completeNoticeKeepsItsTextsAndAddsTheTargets() {
  FrmPostIt notice;
  PostItWindow model = Notice(true);
  // The window is never shown here; every visibility check below goes through isVisibleTo.
  notice.ShowNotice(model);

  QCOMPARE(notice.windowTitle(), QString("CTD Data Backed Up Successfully"));
  QStringList visible = VisibleLabelTexts(notice);
  for (const QString& note : kSuccessNotes) QVERIFY2(visible.contains(note), qPrintable(note));
  for (const QString& note : kIncompleteNotes) QVERIFY(!visible.contains(note));
  // Each field and its label are shown, and field i holds the model's path at index i.
  for (int i = 0; i < 4; ++i) {
    QVERIFY(Visible(notice, QString("Text1_%1").arg(i)));
    QVERIFY(Visible(notice, QString("lblText1_%1").arg(i)));
    QCOMPARE(notice.findChild<QLineEdit*>(QString("Text1_%1").arg(i))->text(),
             QString::fromStdString(model.Text1[i]));
  }
  QVERIFY(Visible(notice, "lblTargetsHeading"));
  QCOMPARE(notice.findChild<QLabel*>("lblTargetsHeading")->text(), QString("Targets:"));
  QVERIFY(Visible(notice, "txtTargets"));
  // Each target line is its tag padded to a width of ten ("[OK]" plus six spaces, "[FAILED]" plus
  // two), then label, path, " - " and detail, under a heading for the cast.
  QCOMPARE(Lines(notice)->Lines(),
           QStringList(
               {"Cast 1711001:", "[OK]      Local zip: C:\\TEMP\\1711001.zip - verified (7 files)",
                "[OK]      Flash drive zip: K:\\1711SR\\1711001.zip - verified (7 files)",
                "[OK]      Print file: D:\\1711SR\\1711001.prn - written"}));
  QVERIFY(Bold(notice, 0));  // the cast's heading
  // When all targets succeed, every target line stays plain.
  for (int i = 1; i < 4; ++i) QVERIFY(!Bold(notice, i));
  QVERIFY(Lines(notice)->isReadOnly());
}

void FrmPostItTest::incompleteNoticeSaysSoAndMarksWhatFailed() {
  FrmPostIt notice;
  notice.ShowNotice(Notice(false));

  QCOMPARE(notice.windowTitle(), QString("CTD Backup Incomplete"));
  QStringList visible = VisibleLabelTexts(notice);
  for (const QString& note : kIncompleteNotes) QVERIFY2(visible.contains(note), qPrintable(note));
  QVERIFY(Visible(notice, "lblTargetsHeading"));
  const QStringList lines = Lines(notice)->Lines();
  // Five lines against the complete notice's four: the heading, three targets and one more line
  // after them.
  QCOMPARE(lines.size(), 5);
  // A failed line carries the "[FAILED]" tag, and its detail is prefixed with "FAILED: ".
  QCOMPARE(lines[2], QString("[FAILED]  Flash drive zip: K:\\1711SR\\1711001.zip - FAILED: 7za "
                             "exit 2: No space left on device"));
  // Only the failed line is bold and red; the good lines on either side stay plain.
  QVERIFY(!Bold(notice, 1));
  QVERIFY(Bold(notice, 2) && Red(notice, 2));
  QVERIFY(!Bold(notice, 3));
  // Command1 is the button whose click exitOnAnIncompleteNotice expects to raise exitRequested.
  QVERIFY(notice.findChild<QPushButton*>("Command1")->isVisibleTo(&notice));
}

void FrmPostItTest::noSuccessTextIsVisibleOnAnIncompleteNotice() {
  FrmPostIt notice;
  notice.ShowNotice(Notice(false));
  // Shown, so isVisible reports the real state of each label below.
  notice.show();
  QVERIFY(QTest::qWaitForWindowExposed(&notice));
  for (auto* label : notice.findChildren<QLabel*>()) {
    if (!label->isVisible()) continue;
    for (const QString& note : kSuccessNotes) {
      // contains rather than equality, so a success note embedded in a longer label text is caught
      // as well.
      QVERIFY2(!label->text().contains(note), qPrintable(label->objectName()));
    }
  }
  // Nor the fields that would say where the backup went: the lines say what became of it.
  for (int i = 0; i < 4; ++i) QVERIFY(!Visible(notice, QString("Text1_%1").arg(i)));
}

// One window takes three models in turn, so ShowNotice must reset everything it set the previous
// time instead of adding to it.
void FrmPostItTest::noticeFollowsTheModelEachTime() {
  FrmPostIt notice;
  notice.show();
  QVERIFY(QTest::qWaitForWindowExposed(&notice));

  notice.ShowNotice(Notice(true));
  QCOMPARE(notice.windowTitle(), QString("CTD Data Backed Up Successfully"));
  QVERIFY(Visible(notice, "lblNote0"));

  // The next cast of the same watch fails on the flash drive.
  PostItWindow failed = Notice(false);
  // The first path changes so the test can see Text1_0 follow the model; its text is checked even
  // while the field is hidden.
  failed.Text1[postit_text1::kBackup] = "C:\\TEMP\\1711002.zip";
  // Dropping the print file leaves two targets.
  failed.Casts[0].targets.pop_back();
  notice.ShowNotice(failed);
  QCOMPARE(notice.windowTitle(), QString("CTD Backup Incomplete"));
  QVERIFY(!Visible(notice, "lblNote0"));
  QVERIFY(Visible(notice, "lblIncompleteNote0"));
  QCOMPARE(Lines(notice)->Lines().size(), 4);  // the cast, two targets, what happens next
  QVERIFY(Red(notice, 2));
  QCOMPARE(notice.findChild<QLineEdit*>("Text1_0")->text(), QString("C:\\TEMP\\1711002.zip"));

  notice.ShowNotice(Notice(true));
  QCOMPARE(notice.windowTitle(), QString("CTD Data Backed Up Successfully"));
  QVERIFY(Visible(notice, "lblNote0"));
  QVERIFY(!Visible(notice, "lblIncompleteNote0"));
  // Back to four lines: the extra line of the failed model must be gone.
  QCOMPARE(Lines(notice)->Lines().size(), 4);
  // The same index turns plain again, so the failed line's alarm format must not carry over to the
  // next model.
  QVERIFY(!Bold(notice, 2));
  QVERIFY(!Red(notice, 2));
  // Every part it shows fits the window.
  QVERIFY(notice.width() >= notice.minimumSizeHint().width());
  QVERIFY(notice.height() >= notice.minimumSizeHint().height());
}

// The core sets the seconds left at each tick; the notice shows them, and stops showing them
// once the notice is not complete.
void FrmPostItTest::countdownFollowsTheTimer() {
  FrmPostIt notice;
  notice.show();
  QVERIFY(QTest::qWaitForWindowExposed(&notice));
  PostItWindow model = Notice(true);
  QLabel* countdown = Label(notice, "lblCountdown");
  // The same model is passed at each tick with only SecondsLeft changed; 30 shows as "Closes by
  // itself in 30 s".
  for (int seconds : {30, 25, 5}) {
    model.SecondsLeft = seconds;
    notice.ShowNotice(model);
    QVERIFY(countdown->isVisible());
    QCOMPARE(countdown->text(), QString("Closes by itself in %1 s").arg(seconds));
  }
  // Zero seconds left hides the countdown.
  model.SecondsLeft = 0;
  notice.ShowNotice(model);
  QVERIFY(!countdown->isVisible());
  // Seconds left but not complete still hides it, so Complete takes precedence over SecondsLeft.
  model.SecondsLeft = 20;
  model.Complete = false;
  notice.ShowNotice(model);
  QVERIFY(!countdown->isVisible());
}

void FrmPostItTest::noTargetsNoHeading() {
  FrmPostIt notice;
  PostItWindow model = Notice(true);
  // With no casts, the heading and the list hide while the success notes still show.
  model.Casts.clear();
  notice.ShowNotice(model);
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
  // Doubling three times leaves eight copies of the sentence in the detail.
  for (int i = 0; i < 3; ++i) failure += failure;
  // Index 1 is the flash drive target, which Notice(false) marks failed.
  model.Casts[0].targets[1].detail = failure;
  notice.ShowNotice(model);
  notice.show();
  QVERIFY(QTest::qWaitForWindowExposed(&notice));

  TargetLines* lines = Lines(notice);
  QCOMPARE(lines->Lines()[2],
           QString::fromStdString("[FAILED]  Flash drive zip: K:\\1711SR\\1711001.zip - FAILED: " +
                                  failure));
  // Wrapped inside the window's width, nothing running off to the right; more than fits
  // scrolls down.
  QCOMPARE(lines->horizontalScrollBar()->maximum(), 0);
  // The failure's block lays out on more than one line, which means it wrapped.
  QVERIFY(lines->document()->findBlockByNumber(2).layout()->lineCount() > 1);
  QVERIFY(notice.width() <= notice.screen()->availableGeometry().width());
  // The list is at least four text lines tall.
  QVERIFY(lines->height() >= lines->fontMetrics().lineSpacing() * 4);
}

void FrmPostItTest::exitOnAnIncompleteNotice() {
  FrmPostIt notice;
  notice.ShowNotice(Notice(false));
  notice.show();
  // The spy is connected before the click, so the signal is counted.
  QSignalSpy exit(&notice, &FrmPostIt::exitRequested);
  QTest::mouseClick(notice.findChild<QPushButton*>("Command1"), Qt::LeftButton);
  // Exactly one emission per click.
  QCOMPARE(exit.count(), 1);
}

}  // namespace tv::gui::test

// QTEST_MAIN creates the application and runs each private slot in order; the moc include is
// needed because a Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tv::gui::test::FrmPostItTest)
#include "frm_postit_test.moc"
