/*
 * Tests ProgressBox through QtDialogs. ShowProgress takes a WaitProgress snapshot: the first call
 * creates the box, later calls update that same box, and once the operator agrees to abandon,
 * every call returns false. EndProgress closes the box and any open question, and the next
 * ShowProgress starts a new wait. Widgets are found by object names that end in the row index.
 * Answers to the stop question are given either by callbacks passed to WhenModal, which receive
 * the modal widget, or through QApplication::activeModalWidget once a click has returned.
 * WaitWhileGoingOn repeats ShowProgress as a waiting loop does.
 */
#include "gui/progress_box.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QtTest>

#include "gui/qt_dialogs.h"
#include "platform/file_system.h"
#include "when_modal.h"

namespace tv::gui::test {

// The wait for the archivers as the operator sees it: the box of QtDialogs, driven by the calls
// the program makes while it waits, and answered by a person through the real widgets.
class ProgressBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void showsOneLinePerTargetAndTheTimeWaited();
  void showsHowMuchOfTheWorkIsDone();
  void updatesInPlaceAsTheTargetsEnd();
  void showsOverAHiddenMainWindowAndStaysWhenItHides();
  void showsWithoutAParentWindow();
  void abandonAnsweredYesEndsTheWait();
  void abandonNotAgreedKeepsWaiting_data();
  void abandonNotAgreedKeepsWaiting();
  void closingTheBoxAsksAsAbandonDoes();
  void endProgressClosesTheBoxAndItsQuestion();
  void theNextWaitStartsAfresh();
  void aLongFailureWrapsInsideTheBox();
};

// Two targets, both "writing", with elapsed time zero and the remaining fields left at their
// defaults; tests copy and change it.
static WaitProgress Writing() {
  WaitProgress progress;
  progress.title = "Verifying the backup of 1711001";
  progress.targets = {{"Local zip", "C:\\TEMP\\1711001.zip", true, "writing"},
                      {"Flash drive zip", "K:\\1711SR\\1711001.zip", true, "writing"}};
  progress.elapsedSeconds = 0;
  return progress;
}

// Each target's row as it reads: its label and archive, then its state.
static QStringList ShownLines(ProgressBox* box) {
  QStringList lines;
  // Rows are read in index order up to the first missing or hidden pair, so hidden rows beyond the
  // current targets are not read.
  for (int i = 0;; ++i) {
    auto* target = box->findChild<QLabel*>("lblTarget" + QString::number(i));
    auto* state = box->findChild<QLabel*>("lblState" + QString::number(i));
    if (!target || !state || target->isHidden()) break;
    // The target label holds label and archive, and two more spaces separate it from the state, as
    // the expected strings show.
    lines << target->text() + "  " + state->text();
  }
  return lines;
}

static QProgressBar* Bar(ProgressBox* box, int row) {
  return box->findChild<QProgressBar*>("barTarget" + QString::number(row));
}

// A missing label gives a marker text, so the comparison fails with a readable value instead of
// dereferencing nullptr.
static QString Elapsed(ProgressBox* box) {
  auto* label = box->findChild<QLabel*>("lblElapsed");
  return label ? label->text() : "no lblElapsed";
}

static QPushButton* AbandonButton(ProgressBox* box) {
  return box->findChild<QPushButton*>("cmdAbandon");
}

// Calls ShowProgress as the program does while it waits, every few milliseconds, until it
// returns false or `limitMs` has passed; how many calls returned true on the way.
static int WaitWhileGoingOn(QtDialogs& dialogs, const WaitProgress& progress, int limitMs,
                            bool& stillGoing) {
  QElapsedTimer clock;
  clock.start();
  int calls = 0;
  // Set to true first, so reaching the time limit without a false leaves it true.
  stillGoing = true;
  while (clock.elapsed() < limitMs) {
    if (!dialogs.ShowProgress(progress)) {
      stillGoing = false;
      break;
    }
    // The count leaves out the call that returned false.
    ++calls;
    // Five milliseconds between calls; a limit of 300 ms therefore allows roughly sixty calls.
    QThread::msleep(5);
  }
  return calls;
}

void ProgressBoxTest::showsOneLinePerTargetAndTheTimeWaited() {
  // An empty drive map is enough, since no path is opened in this test.
  FileSystem files{DriveMap{}};
  QtDialogs dialogs(files, "Tidevault");
  // No box exists before the first call.
  QVERIFY(!dialogs.Progress());
  QVERIFY(dialogs.ShowProgress(Writing()));

  ProgressBox* box = dialogs.Progress();
  QVERIFY(box);
  QVERIFY(box->isVisible());
  // A top-level window of its own, not a child drawn inside another widget.
  QVERIFY(box->isWindow());
  QCOMPARE(box->windowTitle(), QString("Verifying the backup of 1711001"));
  QCOMPARE(ShownLines(box), QStringList({"Local zip  C:\\TEMP\\1711001.zip  writing",
                                         "Flash drive zip  K:\\1711SR\\1711001.zip  writing"}));
  // Zero elapsed seconds shows as "0 s".
  QCOMPARE(Elapsed(box), QString("0 s"));
  QVERIFY(AbandonButton(box));
  QCOMPARE(AbandonButton(box)->text(), QString("Abandon"));
  QVERIFY(AbandonButton(box)->isEnabled());
  // Not modal: the program goes on waiting behind it.
  QVERIFY(!box->isModal());
  QVERIFY(!QApplication::activeModalWidget());
  // A wait that does not count its work has no bar for the whole.
  QVERIFY(!box->findChild<QProgressBar*>("barOverall")->isVisible());
}

// Check Cruise counts its casts: a bar for the whole, done of total, beside each cast's own.
void ProgressBoxTest::showsHowMuchOfTheWorkIsDone() {
  FileSystem files{DriveMap{}};
  QtDialogs dialogs(files, "Tidevault");
  WaitProgress check = Writing();
  check.title = "Checking the cruise: 12 of 300 casts checked";
  check.done = 12;
  check.total = 300;
  QVERIFY(dialogs.ShowProgress(check));
  auto* overall = dialogs.Progress()->findChild<QProgressBar*>("barOverall");
  QVERIFY(overall && overall->isVisible());
  // The bar's maximum is total and its value is done.
  QCOMPARE(overall->maximum(), 300);
  QCOMPARE(overall->value(), 12);
  check.done = 300;
  QVERIFY(dialogs.ShowProgress(check));
  // Updated in place when done reaches total.
  QCOMPARE(overall->value(), 300);
}

void ProgressBoxTest::updatesInPlaceAsTheTargetsEnd() {
  FileSystem files{DriveMap{}};
  QtDialogs dialogs(files, "Tidevault");
  WaitProgress progress = Writing();
  QVERIFY(dialogs.ShowProgress(progress));
  ProgressBox* box = dialogs.Progress();

  // Busy while 7za writes (its size unknown); then the bytes written and read back.
  QCOMPARE(Bar(box, 0)->maximum(), 0);
  progress.targets[0].state = "testing";
  progress.targets[1] = {"Flash drive zip",
                         "K:\\1711SR\\1711001.zip",
                         true,
                         "reading the copy back",
                         4000,
                         4000,
                         1000};
  progress.elapsedSeconds = 5;
  QVERIFY(dialogs.ShowProgress(progress));
  // Each row's state follows the new snapshot.
  QCOMPARE(ShownLines(box)[0], QString("Local zip  C:\\TEMP\\1711001.zip  testing"));
  QCOMPARE(ShownLines(box)[1],
           QString("Flash drive zip  K:\\1711SR\\1711001.zip  reading the copy back"));
  // Once byte counts are given, the bar gets a real range in place of the busy maximum of zero.
  QCOMPARE(Bar(box, 1)->maximum(), 1000);
  QCOMPARE(Bar(box, 1)->value(), 625);
  QCOMPARE(Elapsed(box), QString("5 s"));

  progress.targets[0] = {"Local zip", "C:\\TEMP\\1711001.zip", false, "verified (7 files)"};
  progress.targets[1] = {"Flash drive zip", "K:\\1711SR\\1711001.zip", false,
                         "7za: ERROR: K:\\1711SR\\1711001.zip: No space left on device"};
  progress.justEnded = 1;
  progress.elapsedSeconds = 75;
  QVERIFY(dialogs.ShowProgress(progress));
  // The same box object, not a new one.
  QCOMPARE(dialogs.Progress(), box);
  QCOMPARE(ShownLines(box), QStringList({"Local zip  C:\\TEMP\\1711001.zip  verified (7 files)",
                                         "Flash drive zip  K:\\1711SR\\1711001.zip  7za: ERROR: "
                                         "K:\\1711SR\\1711001.zip: No space left on device"}));
  // 75 seconds splits into 1 min and 15 s.
  QCOMPARE(Elapsed(box), QString("1 min 15 s"));
}

void ProgressBoxTest::showsOverAHiddenMainWindowAndStaysWhenItHides() {
  FileSystem files{DriveMap{}};
  QtDialogs dialogs(files, "Tidevault");
  QWidget mainWindow;
  // Set before the first ShowProgress, so the box is created with the main window as its parent.
  dialogs.SetParent(&mainWindow);

  // The automatic run: the main window is hidden throughout.
  QVERIFY(dialogs.ShowProgress(Writing()));
  ProgressBox* box = dialogs.Progress();
  QCOMPARE(box->parentWidget(), &mainWindow);
  // Although it has a parent, the box is a separate window, so it shows while its parent stays
  // hidden.
  QVERIFY(box->isWindow());
  QVERIFY(box->isVisible());
  QVERIFY(!mainWindow.isVisible());
  // Ends this wait so that the next ShowProgress creates a new box under the now visible window.
  dialogs.EndProgress();

  // A main window that hides while the wait lasts leaves the box up.
  mainWindow.show();
  QVERIFY(dialogs.ShowProgress(Writing()));
  box = dialogs.Progress();
  // Hiding the parent after the box is up must not hide the box.
  mainWindow.hide();
  QVERIFY(dialogs.ShowProgress(Writing()));
  QVERIFY(box->isVisible());
}

void ProgressBoxTest::showsWithoutAParentWindow() {
  FileSystem files{DriveMap{}};
  QtDialogs dialogs(files, "Tidevault");
  QVERIFY(dialogs.ShowProgress(Writing()));
  // Without SetParent the box has no parent and still shows.
  QVERIFY(!dialogs.Progress()->parentWidget());
  QVERIFY(dialogs.Progress()->isVisible());
}

void ProgressBoxTest::abandonAnsweredYesEndsTheWait() {
  FileSystem files{DriveMap{}};
  QtDialogs dialogs(files, "Tidevault");
  WaitProgress progress = Writing();
  QVERIFY(dialogs.ShowProgress(progress));
  ProgressBox* box = dialogs.Progress();

  // The click returns with the question open, so the question does not block the caller; the test
  // reads it from activeModalWidget right away.
  QTest::mouseClick(AbandonButton(box), Qt::LeftButton);
  auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  QVERIFY(question);
  QVERIFY(question->text().startsWith("Stop waiting?"));
  QCOMPARE(question->standardButtons(), QMessageBox::Yes | QMessageBox::No);
  // Enter on a question read at 3 a.m. goes on waiting.
  QCOMPARE(static_cast<QAbstractButton*>(question->defaultButton()),
           question->button(QMessageBox::No));
  // The wait goes on, and the box stays up to date, while the operator reads the question.
  progress.elapsedSeconds = 3;
  // Unanswered, the question leaves ShowProgress returning true.
  QVERIFY(dialogs.ShowProgress(progress));
  QCOMPARE(Elapsed(box), QString("3 s"));

  // Any modal that is not a message box is closed, so the test fails instead of hanging.
  WhenModal([](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) {
      modal->close();
      return;
    }
    QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
  });
  bool going = true;
  // Five seconds is only a ceiling; the loop stops at the first false.
  WaitWhileGoingOn(dialogs, progress, 5000, going);
  QVERIFY(!going);
  // Asked once, it stays asked until the wait ends.
  QVERIFY(!dialogs.ShowProgress(progress));
  // Once the operator has agreed, Abandon is disabled, so it cannot be asked again.
  QVERIFY(!AbandonButton(box)->isEnabled());
  QVERIFY(!QApplication::activeModalWidget());
}

void ProgressBoxTest::abandonNotAgreedKeepsWaiting_data() {
  // Two ways of declining: the No button, or Escape, which should give the same result.
  QTest::addColumn<bool>("escape");
  QTest::newRow("answered No") << false;
  QTest::newRow("closed with Escape") << true;
}

void ProgressBoxTest::abandonNotAgreedKeepsWaiting() {
  QFETCH(bool, escape);
  FileSystem files{DriveMap{}};
  QtDialogs dialogs(files, "Tidevault");
  WaitProgress progress = Writing();
  QVERIFY(dialogs.ShowProgress(progress));
  ProgressBox* box = dialogs.Progress();

  bool answered = false;
  // Registered before the click that opens the question.
  WhenModal([&answered, escape](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) {
      modal->close();
      return;
    }
    answered = true;
    if (escape) {
      QTest::keyClick(box, Qt::Key_Escape);
    } else {
      QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    }
  });
  QTest::mouseClick(AbandonButton(box), Qt::LeftButton);
  bool going = false;
  int calls = WaitWhileGoingOn(dialogs, progress, 300, going);
  QVERIFY(answered);
  QVERIFY(going);
  // More than one true return means the wait went on after the answer was given.
  QVERIFY(calls > 1);
  QVERIFY(!QApplication::activeModalWidget());
  // Declining re-enables Abandon and leaves the box up.
  QVERIFY(AbandonButton(box)->isEnabled());
  QVERIFY(box->isVisible());

  // Asked again, the operator can still agree.
  WhenModal([](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) {
      modal->close();
      return;
    }
    QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
  });
  QTest::mouseClick(AbandonButton(box), Qt::LeftButton);
  // going is reused; the Yes answer must turn it false.
  WaitWhileGoingOn(dialogs, progress, 5000, going);
  QVERIFY(!going);
}

void ProgressBoxTest::closingTheBoxAsksAsAbandonDoes() {
  FileSystem files{DriveMap{}};
  QtDialogs dialogs(files, "Tidevault");
  WaitProgress progress = Writing();
  QVERIFY(dialogs.ShowProgress(progress));
  ProgressBox* box = dialogs.Progress();

  // close() returns false: the close is refused, and the same question as Abandon is asked.
  QVERIFY(!box->close());
  QVERIFY(box->isVisible());
  auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  QVERIFY(question);
  QVERIFY(question->text().startsWith("Stop waiting?"));
  QTest::mouseClick(question->button(QMessageBox::Yes), Qt::LeftButton);
  QVERIFY(!dialogs.ShowProgress(progress));
}

void ProgressBoxTest::endProgressClosesTheBoxAndItsQuestion() {
  FileSystem files{DriveMap{}};
  QtDialogs dialogs(files, "Tidevault");
  QWidget mainWindow;
  mainWindow.show();
  dialogs.SetParent(&mainWindow);
  QVERIFY(dialogs.ShowProgress(Writing()));
  // QPointer turns null when the widget is destroyed, which is what the checks below rely on.
  QPointer<ProgressBox> box = dialogs.Progress();
  // The archives end while the operator still reads the question.
  QTest::mouseClick(AbandonButton(box), Qt::LeftButton);
  QPointer<QWidget> question = QApplication::activeModalWidget();
  QVERIFY(question);

  // Called while the question is still open.
  dialogs.EndProgress();
  QVERIFY(!dialogs.Progress());
  // Null pointers mean the box and the question were destroyed, not merely hidden.
  QVERIFY(!box);
  QVERIFY(!question);
  QVERIFY(!QApplication::activeModalWidget());
  // Ending the wait leaves the main window alone.
  QVERIFY(mainWindow.isVisible());
  dialogs.EndProgress();  // nothing left to close
}

void ProgressBoxTest::theNextWaitStartsAfresh() {
  FileSystem files{DriveMap{}};
  QtDialogs dialogs(files, "Tidevault");
  QVERIFY(dialogs.ShowProgress(Writing()));
  // Abandons through the close path and answers Yes.
  QVERIFY(!dialogs.Progress()->close());
  QTest::mouseClick(
      qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->button(QMessageBox::Yes),
      Qt::LeftButton);
  QVERIFY(!dialogs.ShowProgress(Writing()));
  // EndProgress clears the abandoned state along with the box.
  dialogs.EndProgress();

  // The batch backup's next cast: a wait of its own, not abandoned.
  QVERIFY(dialogs.ShowProgress(Writing()));
  QVERIFY(dialogs.Progress()->isVisible());
  // The fresh wait's Abandon button is enabled again.
  QVERIFY(AbandonButton(dialogs.Progress())->isEnabled());
}

void ProgressBoxTest::aLongFailureWrapsInsideTheBox() {
  FileSystem files{DriveMap{}};
  QtDialogs dialogs(files, "Tidevault");
  WaitProgress progress = Writing();
  std::string failure =
      "7za t: exit code 2: ERROR: Data Error in encrypted file. Wrong password? "
      "D:\\1711SR\\1711001_with_a_long_file_name_from_the_deck_unit.xmlcon ";
  // Doubling four times leaves sixteen copies in the state text.
  for (int i = 0; i < 4; ++i) failure += failure;
  progress.targets[1] = {"Flash drive zip", "K:\\1711SR\\1711001.zip", false, failure};
  QVERIFY(dialogs.ShowProgress(progress));
  ProgressBox* box = dialogs.Progress();
  QVERIFY(QTest::qWaitForWindowExposed(box));

  QCOMPARE(ShownLines(box)[1],
           QString::fromStdString("Flash drive zip  K:\\1711SR\\1711001.zip  " + failure));
  // Wrapped in its own column: several lines tall, and the box fits the screen.
  auto* state = box->findChild<QLabel*>("lblState1");
  // The state label wraps its text.
  QVERIFY(state->wordWrap());
  // Its height exceeds two text lines, so the long text did wrap.
  QVERIFY(state->height() > 2 * state->fontMetrics().height());
  // The box stays within the screen's available width.
  QVERIFY(box->width() <= box->screen()->availableGeometry().width());
}

}  // namespace tv::gui::test

// Creates the application and runs each private slot in order; the moc include serves the Q_OBJECT
// class declared in this file.
QTEST_MAIN(tv::gui::test::ProgressBoxTest)
#include "progress_box_test.moc"
