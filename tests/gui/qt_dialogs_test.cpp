/*
 * Tests the modal message box of QtDialogs, the translation of filter strings into Qt's form, and
 * the file dialog. Message and OpenFile do not return while their modal is open, so each test
 * first registers a WhenModal callback. The callback records what the modal shows, then presses a
 * button, sends Escape or closes it. Message's answer is checked against the button pressed.
 * OpenFile's result is checked against a file written into a temporary directory tree used as the
 * drive map.
 */
#include "gui/qt_dialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

#include "platform/file_system.h"
#include "support/temp_dir.h"
#include "when_modal.h"

// Registers Buttons and Answer as metatypes so they can be QTest data columns and QFETCH targets.
Q_DECLARE_METATYPE(tv::Buttons)
Q_DECLARE_METATYPE(tv::Answer)

namespace tv::gui::test {

class QtDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void messageBoxShowsButtonsIconAndTitle_data();
  void messageBoxShowsButtonsIconAndTitle();
  void closingAQuestionWithoutAButtonIsItsNegativeAnswer();
  void fileFilterInQtForm_data();
  void fileFilterInQtForm();
  void fileDialogOpensInTheMappedDirectory();
  void cancelledFileDialogGivesNothing();
};

// Filled in by the callback. seen stays false if no message box appeared, and defaultButton stays
// NoButton when the box has no default.
struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  bool seen = false;
};

// Notes what the box shows and presses one of its buttons.
static void PressWhenShown(SeenBox& seen, QMessageBox::StandardButton press) {
  WhenModal([&seen, press](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) {
      modal->close();  // not the box expected: let the test fail rather than hang
      return;
    }
    seen.seen = true;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.buttons = box->standardButtons();
    // Read only when a default is set, since standardButton needs a button to look up.
    if (box->defaultButton()) seen.defaultButton = box->standardButton(box->defaultButton());
    // Presses only a button the box actually has.
    if (QAbstractButton* button = box->button(press)) QTest::mouseClick(button, Qt::LeftButton);
  });
}

void QtDialogsTest::messageBoxShowsButtonsIconAndTitle_data() {
  QTest::addColumn<Buttons>("buttons");
  QTest::addColumn<bool>("critical");
  QTest::addColumn<QString>("title");
  // Button sets and the pressed button travel as ints, being QMessageBox flag values.
  QTest::addColumn<int>("expectedButtons");
  QTest::addColumn<QString>("expectedTitle");
  QTest::addColumn<int>("press");
  QTest::addColumn<Answer>("expectedAnswer");

  // An empty title gives the application name passed to the QtDialogs constructor.
  QTest::newRow("report without a title") << Buttons::Ok << false << "" << int(QMessageBox::Ok)
                                          << "Tidevault" << int(QMessageBox::Ok) << Answer::Ok;
  QTest::newRow("critical report with its title")
      << Buttons::Ok << true << "Hdr Typo, edit & rerun!" << int(QMessageBox::Ok)
      << "Hdr Typo, edit & rerun!" << int(QMessageBox::Ok) << Answer::Ok;
  QTest::newRow("question answered Yes")
      << Buttons::YesNo << true << "Data Files are in the archive subdir"
      << int(QMessageBox::Yes | QMessageBox::No) << "Data Files are in the archive subdir"
      << int(QMessageBox::Yes) << Answer::Yes;
  QTest::newRow("question answered No")
      << Buttons::YesNo << false << "Cast missing or skipped"
      << int(QMessageBox::Yes | QMessageBox::No) << "Cast missing or skipped"
      << int(QMessageBox::No) << Answer::No;
  QTest::newRow("wait box answered Retry")
      << Buttons::RetryCancel << true << "Move CTD Cast Files to proper data dir"
      << int(QMessageBox::Retry | QMessageBox::Cancel) << "Move CTD Cast Files to proper data dir"
      << int(QMessageBox::Retry) << Answer::Retry;
  QTest::newRow("wait box answered Cancel")
      << Buttons::RetryCancel << true << "" << int(QMessageBox::Retry | QMessageBox::Cancel)
      << "Tidevault" << int(QMessageBox::Cancel) << Answer::Cancel;
}

void QtDialogsTest::messageBoxShowsButtonsIconAndTitle() {
  QFETCH(Buttons, buttons);
  QFETCH(bool, critical);
  QFETCH(QString, title);
  QFETCH(int, expectedButtons);
  QFETCH(QString, expectedTitle);
  QFETCH(int, press);
  QFETCH(Answer, expectedAnswer);

  FileSystem files{DriveMap{}};
  QtDialogs dialogs(files, "Tidevault");
  SeenBox seen;
  PressWhenShown(seen, QMessageBox::StandardButton(press));
  // A path with a bracket stays plain text.
  std::string text = "Data directory D:\\<1711SR>\\ not found, fix and re-run!";
  // Text, button set, critical flag and title; the critical flag decides between the Critical icon
  // and none.
  Answer answer = dialogs.Message({text, buttons, critical, title.toStdString()});

  QVERIFY(seen.seen);
  QCOMPARE(seen.title, expectedTitle);
  QCOMPARE(seen.text, QString::fromStdString(text));
  QCOMPARE(seen.icon, critical ? QMessageBox::Critical : QMessageBox::NoIcon);
  QCOMPARE(int(seen.buttons), expectedButtons);
  // Questions default to their positive button, Yes or Retry.
  if (buttons == Buttons::YesNo) QCOMPARE(seen.defaultButton, QMessageBox::Yes);
  if (buttons == Buttons::RetryCancel) QCOMPARE(seen.defaultButton, QMessageBox::Retry);
  QCOMPARE(answer, expectedAnswer);
}

void QtDialogsTest::closingAQuestionWithoutAButtonIsItsNegativeAnswer() {
  FileSystem files{DriveMap{}};
  QtDialogs dialogs(files, "Tidevault");
  // One WhenModal per call, since each Message opens a new box.
  for (auto [buttons, negative] :
       {std::pair{Buttons::YesNo, Answer::No}, std::pair{Buttons::RetryCancel, Answer::Cancel}}) {
    // Escape closes each box without pressing a button; the answer must be No for YesNo and Cancel
    // for RetryCancel.
    WhenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    QCOMPARE(dialogs.Message({"Waiting", buttons, true, "t"}), negative);
  }
}

void QtDialogsTest::fileFilterInQtForm_data() {
  QTest::addColumn<QString>("filter");
  QTest::addColumn<QString>("expected");
  // Pairs of description and patterns are separated by '|'. A description that already ends in its
  // patterns is kept as it is, as here.
  QTest::newRow("the program's filter") << "all Files (*.*)|*.*"
                                        << "all Files (*.*)";
  // A description without patterns gets them appended in parentheses.
  QTest::newRow("description without patterns") << "Hex files|*.hex"
                                                << "Hex files (*.hex)";
  // ';' between patterns becomes a space, and pairs are joined with ";;".
  QTest::newRow("several pairs and patterns") << "Raw|*.hex;*.dat|all Files (*.*)|*.*"
                                              << "Raw (*.hex *.dat);;all Files (*.*)";
}

void QtDialogsTest::fileFilterInQtForm() {
  QFETCH(QString, filter);
  QFETCH(QString, expected);
  QCOMPARE(QtFileFilter(filter.toStdString()), expected);
}

void QtDialogsTest::fileDialogOpensInTheMappedDirectory() {
  tv::test::TempDir temp;
  FileSystem files(temp.Drives());
  // The file is written under d/1711SR inside the temporary directory.
  temp.Write("d/1711SR/1711005.hex", "*\r\n");
  QtDialogs dialogs(files, "Tidevault");

  QString title, directory;
  QStringList filters;
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog) {
      modal->close();
      return;
    }
    title = dialog->windowTitle();
    directory = dialog->directory().absolutePath();
    filters = dialog->nameFilters();
    // The name typed, as the operator would: selectFile() leaves the name field alone once it
    // has the focus, which a busy machine gives it before this runs; the dialog would then
    // refuse to accept an empty name and wait for good.
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (name != nullptr)
      name->setText("1711005.hex");
    else
      dialog->selectFile("1711005.hex");
    static_cast<QDialog*>(dialog)->accept();
    if (dialog->isVisible()) dialog->reject();  // not accepted: the checks below say so
  });
  auto chosen =
      dialogs.OpenFile({"all Files (*.*)|*.*", "d:\\1711sr\\", "Select CTD Data Files to Archive"});

  QCOMPARE(title, QString("Select CTD Data Files to Archive"));
  // The drive path is found below the drive map, whatever the case it was written in.
  QCOMPARE(std::filesystem::path(directory.toStdString()),
           std::filesystem::path(temp / "d/1711SR"));
  // The filter reaches the dialog in Qt's form.
  QCOMPARE(filters, QStringList{"all Files (*.*)"});
  QVERIFY(chosen.has_value());
  // The chosen file comes back as its full path under the temporary directory.
  QCOMPARE(std::filesystem::path(*chosen), std::filesystem::path(temp / "d/1711SR/1711005.hex"));
}

void QtDialogsTest::cancelledFileDialogGivesNothing() {
  FileSystem files{DriveMap{}};
  QtDialogs dialogs(files, "Tidevault");
  bool wasFileDialog = false;
  WhenModal([&wasFileDialog](QWidget* modal) {
    wasFileDialog = qobject_cast<QFileDialog*>(modal) != nullptr;
    // Closing the dialog cancels it.
    modal->close();
  });
  // A cancelled dialog gives an empty optional; an empty start directory is accepted.
  QVERIFY(!dialogs.OpenFile({"all Files (*.*)|*.*", "", "Select CTD Data Files to Archive"}));
  // Confirms that the modal closed was the file dialog and not some other window.
  QVERIFY(wasFileDialog);
}

}  // namespace tv::gui::test

// Creates the application and runs each private slot in order; the moc include serves the Q_OBJECT
// class declared here.
QTEST_MAIN(tv::gui::test::QtDialogsTest)
#include "qt_dialogs_test.moc"
