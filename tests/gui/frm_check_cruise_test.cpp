/*
 * A Qt Test suite drives the Check Cruise window over a ScriptedDialogs, which keeps its message
 * requests in a list that the tests read. Reports come from ThreeCasts, from ThreeCastsWithQa, or
 * are built in the test, and they are passed through ShowReport. The tests then read the table
 * model's text and tool tips, pixels grabbed from the viewport, the summary and detail boxes, the
 * map view's selection, the progress bar and the signals the window emits. Saving goes through the
 * real QFileDialog: a WhenModal handler is set up before the call that opens the dialog and
 * answers the modal widget it is handed. Files are written into a TempDir.
 */
#include "gui/frm_check_cruise.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include "app/cruise_map.h"
#include "gui/check_report_model.h"
#include "gui/cruise_map_view.h"
#include "support/check_reports.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "when_modal.h"

namespace tv::gui::test {

using tv::test::CheckRow;
using tv::test::ThreeCasts;
using tv::test::ThreeCastsWithQa;

// The Check Cruise report as the operator reads it: the table, its words and colours, the
// summary, and the report saved through the real save dialog, answered as a person answers it.
class FrmCheckCruiseTest : public QObject {
  Q_OBJECT

 private slots:
  void tableShowsACastARowAndATargetAColumn();
  void cellsShowTheirWordColourAndDetail();
  void summaryLineIsTheReportsSummary();
  void thousandsOfCastsScrollToTheLast();
  void saveReportWritesTheCsv_data();
  void saveReportWritesTheCsv();
  void aReportThatCannotBeSavedIsReported();
  void closeButtonAndCloseBoxAskToClose();
  void qaColumnShowsItsWordColourAndFindings();
  void aClickOnTheMapSelectsTheCastAndShowsWhatFailedFirst();
  void problemsOnlyKeepsTheSelectedCast();
  void headingNamesTheCruiseAndCheckAgainAsks();
  void aSelectedRowKeepsItsColoursAndIsOutlined();
  void theBarShowsTheCastsChecked();
};

// Types a name into the save dialog's name field, in the directory given, and presses Save. A
// dialog that does not close on it is cancelled, so that the test fails instead of waiting.
static void ChooseName(QFileDialog* dialog, const std::string& directory, const QString& name) {
  // The name is typed into the dialog's own "fileNameEdit" line edit, so the dialog resolves the
  // name against the chosen directory. It adds the extension and asks before replacing a file,
  // just as it does for a person.
  dialog->setDirectory(QString::fromStdString(directory));
  auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
  QVERIFY(field);
  field->setText(name);
  // The cast to QDialog reaches accept through virtual dispatch, so the file dialog's own accept
  // still runs with its checks and its replace question.
  static_cast<QDialog*>(dialog)->accept();
  // If the dialog is still up after accept, it is rejected so the modal loop ends and the test
  // fails instead of waiting.
  if (dialog->isVisible()) dialog->reject();
}

// The table is found by its object name "tblCasts".
static QTableView* Table(FrmCheckCruise& window) {
  return window.findChild<QTableView*>("tblCasts");
}

// The cell is read from the model rather than from the pixels. The role defaults to the display
// text, and Qt::ToolTipRole gives the detail.
static QString Cell(FrmCheckCruise& window, int row, int column, int role = Qt::DisplayRole) {
  QAbstractItemModel* model = Table(window)->model();
  return model->data(model->index(row, column), role).toString();
}

// The colour painted at the left edge of a cell, away from its centred word.
static QColor PaintedColour(FrmCheckCruise& window, int row, int column) {
  QTableView* table = Table(window);
  table->scrollTo(table->model()->index(row, column));
  QRect cell = table->visualRect(table->model()->index(row, column));
  QImage shot = table->viewport()->grab().toImage();
  return shot.pixelColor(cell.left() + 2, cell.center().y());
}

// There is one row per cast. Column 0 is Cast, followed by nine check columns ending with QA, ten
// headings in all.
void FrmCheckCruiseTest::tableShowsACastARowAndATargetAColumn() {
  tv::test::ScriptedDialogs dialogs;
  FrmCheckCruise window(dialogs);
  QCOMPARE(window.objectName(), QString("frmCheckCruise"));
  QCOMPARE(window.windowTitle(), QString("Check Cruise"));
  window.ShowReport(ThreeCasts());

  QAbstractItemModel* model = Table(window)->model();
  QCOMPARE(model->rowCount(), 3);
  QStringList headings;
  for (int column = 0; column < model->columnCount(); ++column) {
    headings << model->headerData(column, Qt::Horizontal).toString();
  }
  QCOMPARE(headings,
           QStringList({"Cast", "Local zip", "Flash drive zip", "Cruise zip", "CTD copies",
                        "MRK copies", "Print file", "Sample log", "Manifest", "QA"}));
  QCOMPARE(Cell(window, 0, 0), QString("1711001"));
  QCOMPARE(Cell(window, 2, 0), QString("1711031"));
  QCOMPARE(window.findChild<QPushButton*>("cmdSave")->text(), QString("Save report..."));
  QCOMPARE(window.findChild<QPushButton*>("cmdClose")->text(), QString("Close"));

  // A later report replaces the rows, it does not add to them.
  CruiseCheckReport one;
  // Here a one-row report follows a three-row one, so the count must fall to 1.
  one.rows = {CheckRow("1803002", CheckState::Missing)};
  window.ShowReport(one);
  QCOMPARE(model->rowCount(), 1);
  QCOMPARE(Cell(window, 0, 0), QString("1803002"));
}

void FrmCheckCruiseTest::cellsShowTheirWordColourAndDetail() {
  tv::test::ScriptedDialogs dialogs;
  FrmCheckCruise window(dialogs);
  window.ShowReport(ThreeCasts());
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  // column holds a CheckColumn value, which is offset by one for the leading Cast column in the
  // table.
  struct Expected {
    int row;
    int column;  // CheckColumn
    QString word;
    CheckState state;
    QString detail;
  };
  const Expected cells[] = {
      {0, kCheckLocalZip, "OK", CheckState::Ok, "7 files, CRC-32 as the sources"},
      {1, kCheckFlashZip, "missing", CheckState::Missing, "K:\\1711SR\\1711017.zip"},
      {2, kCheckCtdCopies, "differs", CheckState::Differs,
       "1711031.hex differs: \"size\", 1204 bytes"},
      {2, kCheckManifest, "-", CheckState::NotChecked, ""},
  };
  for (const Expected& cell : cells) {
    const int column = cell.column + 1;
    const QString where = QString("row %1 column %2").arg(cell.row).arg(column);
    QCOMPARE(Cell(window, cell.row, column), cell.word);
    QCOMPARE(Cell(window, cell.row, column, Qt::ToolTipRole), cell.detail);
    // The row and column are attached to a failing check so it names the cell.
    QVERIFY2(PaintedColour(window, cell.row, column) == QColor(QRgb(CheckStateRgb(cell.state))),
             qPrintable(where));
  }
  // Four states, four colours, none of them the table's own background.
  QSet<QRgb> colours;
  // The four state colours plus the table's Base colour must give five distinct values, so no
  // state cell looks unpainted.
  for (CheckState state :
       {CheckState::Ok, CheckState::Missing, CheckState::Differs, CheckState::NotChecked}) {
    colours.insert(QColor(QRgb(CheckStateRgb(state))).rgb());
  }
  colours.insert(Table(window)->palette().color(QPalette::Base).rgb());
  QCOMPARE(colours.size(), 5);
}

void FrmCheckCruiseTest::summaryLineIsTheReportsSummary() {
  tv::test::ScriptedDialogs dialogs;
  FrmCheckCruise window(dialogs);
  // The summary is a read-only text box.
  auto* summary = window.findChild<QPlainTextEdit*>("txtSummary");
  QVERIFY(summary);
  QVERIFY(summary->isReadOnly());
  CruiseCheckReport report = ThreeCasts();
  window.ShowReport(report);
  // The report's summary, each cast with a gap on a line of its own.
  QCOMPARE(summary->toPlainText().replace('\n', "; "), QString::fromStdString(report.Summary()));
  QCOMPARE(summary->toPlainText(),
           QString("1 of 3 casts complete\n1711017: flash drive zip missing\n"
                   "1711031: ctd copies differs, manifest -"));

  // An empty report still states its count and leaves no rows.
  window.ShowReport(CruiseCheckReport{});
  QCOMPARE(summary->toPlainText(), QString("0 of 0 casts complete"));
  QCOMPARE(Table(window)->model()->rowCount(), 0);
}

void FrmCheckCruiseTest::thousandsOfCastsScrollToTheLast() {
  tv::test::ScriptedDialogs dialogs;
  FrmCheckCruise window(dialogs);
  CruiseCheckReport report;
  // The report has casts 17110001 to 17115000. Each cast number divisible by 7 is Missing, for
  // example cast 7, which is 17110007.
  for (int cast = 1; cast <= 5000; ++cast) {
    report.rows.push_back(
        CheckRow(std::to_string(17110000 + cast), cast % 7 ? CheckState::Ok : CheckState::Missing));
  }
  window.ShowReport(report);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  QTableView* table = Table(window);
  QCOMPARE(table->model()->rowCount(), 5000);
  // The window stays well under 2000 px tall, so the table has to scroll instead of growing.
  QVERIFY(window.height() < 2000);
  QVERIFY(table->verticalScrollBar()->maximum() > 0);
  table->scrollToBottom();
  QModelIndex last = table->model()->index(4999, 0);
  // After scrollToBottom, the last row's rectangle must overlap the viewport.
  QVERIFY(table->viewport()->rect().intersects(table->visualRect(last)));
  QCOMPARE(last.data().toString(), QString("17115000"));
}

void FrmCheckCruiseTest::saveReportWritesTheCsv_data() {
  QTest::addColumn<QString>("typed");
  // An empty "earlier" means no file exists under the name yet.
  QTest::addColumn<QString>("earlier");  // a file already under the name, or empty
  QTest::addColumn<QString>("written");
  QTest::newRow("a name with its extension") << "cruise.csv"
                                             << ""
                                             << "cruise.csv";
  QTest::newRow("a name without one gets .csv") << "cruise"
                                                << ""
                                                << "cruise.csv";
  QTest::newRow("an earlier report is replaced once agreed") << "cruise.csv"
                                                             << "old report\r\n"
                                                             << "cruise.csv";
}

void FrmCheckCruiseTest::saveReportWritesTheCsv() {
  QFETCH(QString, typed);
  QFETCH(QString, earlier);
  QFETCH(QString, written);
  tv::test::TempDir temp;
  // The existing file is written under the final name so that the dialog finds it and asks.
  if (!earlier.isEmpty()) temp.Write(written.toStdString(), earlier.toStdString());
  tv::test::ScriptedDialogs dialogs;
  FrmCheckCruise window(dialogs);
  CruiseCheckReport report = ThreeCasts();
  window.ShowReport(report);
  window.show();

  QString title;
  bool askedToReplace = false;
  // Any modal that is not the file dialog is closed. For a name that already exists, a second
  // handler is set up before ChooseName, because the replace question appears inside accept. That
  // handler clicks Yes and records that it was asked.
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog) {
      modal->close();
      return;
    }
    title = dialog->windowTitle();
    if (!earlier.isEmpty()) {
      WhenModal([&](QWidget* question) {
        auto* box = qobject_cast<QMessageBox*>(question);
        if (!box) return;
        askedToReplace = true;
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
      });
    }
    ChooseName(dialog, temp.Path(), typed);
  });
  // The Save click opens the dialog modally, and the handler set up above answers it.
  QTest::mouseClick(window.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);

  QCOMPARE(title, QString("Save report..."));
  QCOMPARE(askedToReplace, !earlier.isEmpty());
  // The file must hold report.Csv() exactly. In the "cruise" row, the dialog's default suffix
  // gives the .csv.
  QCOMPARE(temp.Read(written.toStdString()), report.Csv());
  // A good save shows no message.
  QVERIFY(dialogs.messages.empty());
  // Nothing else is left beside it.
  QCOMPARE(QDir(QString::fromStdString(temp.Path())).entryList(QDir::Files | QDir::Hidden),
           QStringList{written});
}

// The first save goes to a subfolder that does not exist. The window must report it as one
// critical message titled "Check Cruise". The message starts with the fixed prefix and contains
// the full path followed by ": ".
void FrmCheckCruiseTest::aReportThatCannotBeSavedIsReported() {
  tv::test::TempDir temp;
  tv::test::ScriptedDialogs dialogs;
  FrmCheckCruise window(dialogs);
  window.ShowReport(ThreeCasts());

  // A folder that is not there, and then a cancelled dialog: neither writes anything.
  WhenModal([&](QWidget* modal) {
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      ChooseName(dialog, temp.Path(), "no such folder/cruise.csv");
    } else {
      modal->close();
    }
  });
  window.SaveReport();
  QCOMPARE(dialogs.messages.size(), size_t{1});
  const MessageRequest& message = dialogs.messages[0];
  // rfind with a start position of 0 matches only at the beginning, so it tests for a prefix.
  QVERIFY2(message.text.rfind("The report could not be saved to ", 0) == 0, message.text.c_str());
  QVERIFY2(message.text.find("/no such folder/cruise.csv: ") != std::string::npos,
           message.text.c_str());
  QVERIFY(message.critical);
  QCOMPARE(message.title, std::string("Check Cruise"));

  // Closing the dialog cancels the save. No further message appears and the folder stays empty.
  WhenModal([](QWidget* modal) { modal->close(); });
  window.SaveReport();
  QCOMPARE(dialogs.messages.size(), size_t{1});
  QVERIFY(QDir(QString::fromStdString(temp.Path()))
              .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
              .isEmpty());
  QVERIFY(dialogs.Problems().empty());
}

void FrmCheckCruiseTest::closeButtonAndCloseBoxAskToClose() {
  tv::test::ScriptedDialogs dialogs;
  FrmCheckCruise window(dialogs);
  window.show();
  // The window must be active for the Escape key below to reach it.
  QVERIFY(QTest::qWaitForWindowActive(&window));
  // The close button, close() and Escape each emit closeRequested once. The window stays visible
  // after close(), because it only asks and leaves the decision to its owner.
  QSignalSpy asked(&window, &FrmCheckCruise::closeRequested);
  QTest::mouseClick(window.findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
  QCOMPARE(asked.count(), 1);
  window.close();
  QCOMPARE(asked.count(), 2);
  // The main window decides: until then the report stays up.
  QVERIFY(window.isVisible());
  QTest::keyClick(&window, Qt::Key_Escape);
  QCOMPARE(asked.count(), 3);
}

// The report is shown before the window appears, so the first paint already has the rows.
static void ShowOnScreen(FrmCheckCruise& window, const CruiseCheckReport& report) {
  window.ShowReport(report);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
}

void FrmCheckCruiseTest::qaColumnShowsItsWordColourAndFindings() {
  tv::test::ScriptedDialogs dialogs;
  FrmCheckCruise window(dialogs);
  const CruiseCheckReport report = ThreeCastsWithQa();
  ShowOnScreen(window, report);
  // QA cells take their colour from each row's qa.CellRgb(), not from CheckStateRgb.
  const int qa = kCheckTableQaColumn;
  const QString words[] = {"error", "deck test", "OK"};
  for (int row = 0; row < 3; ++row) {
    QCOMPARE(Cell(window, row, qa), words[row]);
    QVERIFY2(PaintedColour(window, row, qa) ==
                 QColor(QRgb(report.rows[static_cast<size_t>(row)].qa.CellRgb())),
             qPrintable(words[row]));
  }
  // The tool tip lists one finding per line, each with its level first. A row without findings has
  // an empty tool tip.
  QCOMPARE(Cell(window, 0, qa, Qt::ToolTipRole),
           QString("error: 1711001.hdr: no NMEA UTC (Time) line\n"
                   "warning: 1711001.nav: no readable position on its second line"));
  QCOMPARE(Cell(window, 2, qa, Qt::ToolTipRole), QString());
}

void FrmCheckCruiseTest::aClickOnTheMapSelectsTheCastAndShowsWhatFailedFirst() {
  tv::test::ScriptedDialogs dialogs;
  FrmCheckCruise window(dialogs);
  const CruiseCheckReport report = ThreeCastsWithQa();
  ShowOnScreen(window, report);
  auto* map = window.findChild<CruiseMapView*>("mapCruise");
  QVERIFY(map && map->isVisible());
  auto* detail = window.findChild<QPlainTextEdit*>("txtDetail");
  QVERIFY(detail);

  // The point of the cast with the missing flash drive zip, where the shared layout puts it.
  const CruiseMapLayout layout = LayOutCruiseMap(report, map->width(), map->height());
  QCOMPARE(layout.points.size(), size_t{3});
  const MapPoint& point = layout.points[1];
  QCOMPARE(point.row, size_t{1});
  QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(qRound(point.at.x), qRound(point.at.y)));
  QCOMPARE(window.SelectedRow(), 1);
  QCOMPARE(map->SelectedRow(), 1);
  // The detail opens with the cast and its verdict, then the failed check with its path, then the
  // QA finding. The passing checks come after those.
  const QStringList lines = detail->toPlainText().split('\n');
  QCOMPARE(lines[0], QString("1711017: not backed up in every place"));
  QCOMPARE(lines[1], QString("Flash drive zip: missing - K:\\1711SR\\1711017.zip"));
  QCOMPARE(lines[2],
           QString("QA deck test: station number 999; left out of the track and the errors"));
  QVERIFY(lines[3].startsWith("Local zip: OK"));

  // A click away from every point leaves the selection.
  QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(2, 2));
  QCOMPARE(window.SelectedRow(), 1);
  // The table's selection shows on the map.
  Table(window)->selectRow(2);
  QCOMPARE(map->SelectedRow(), 2);
}

void FrmCheckCruiseTest::problemsOnlyKeepsTheSelectedCast() {
  tv::test::ScriptedDialogs dialogs;
  FrmCheckCruise window(dialogs);
  CruiseCheckReport report = ThreeCastsWithQa();
  // With its findings cleared, cast 1711001 has no problem left, so the filter hides it and
  // 1711017 becomes the first row shown.
  report.rows[0].qa.findings.clear();  // 1711001: complete and OK
  window.ShowReport(report);
  auto* only = window.findChild<QCheckBox*>("chkProblemsOnly");
  QVERIFY(only);
  window.SelectRow(2);
  only->setChecked(true);
  QCOMPARE(Table(window)->model()->rowCount(), 2);
  QCOMPARE(Cell(window, 0, 0), QString("1711017"));
  // SelectedRow keeps giving 2 while the filter hides a row and after it is cleared, so it counts
  // rows of the report rather than rows of the filtered model.
  QCOMPARE(window.SelectedRow(), 2);
  only->setChecked(false);
  QCOMPARE(Table(window)->model()->rowCount(), 3);
  QCOMPARE(window.SelectedRow(), 2);
}

void FrmCheckCruiseTest::headingNamesTheCruiseAndCheckAgainAsks() {
  tv::test::ScriptedDialogs dialogs;
  FrmCheckCruise window(dialogs);
  CruiseCheckReport report = ThreeCasts();
  report.cruise = "1711";
  // The heading shows minutes only, so the 22 seconds are dropped.
  report.at = DateTime{2017, 11, 14, 10, 40, 22};
  window.ShowReport(report);
  QCOMPARE(window.findChild<QLabel*>("lblHeading")->text(),
           QString("Cruise 1711, checked 2017-11-14 10:40"));
  // Each click on Check again emits checkAgainRequested once.
  QSignalSpy asked(&window, &FrmCheckCruise::checkAgainRequested);
  QTest::mouseClick(window.findChild<QPushButton*>("cmdCheckAgain"), Qt::LeftButton);
  QCOMPARE(asked.count(), 1);
}

// The selection outlines the row instead of painting over the cells' colours and words.
void FrmCheckCruiseTest::aSelectedRowKeepsItsColoursAndIsOutlined() {
  tv::test::ScriptedDialogs dialogs;
  FrmCheckCruise window(dialogs);
  const CruiseCheckReport report = ThreeCastsWithQa();
  ShowOnScreen(window, report);
  window.SelectRow(1);
  QTableView* table = Table(window);
  // The highlight colour is taken from the Active group, which is the one a shown, focused window
  // paints with.
  const QColor highlight = table->palette().color(QPalette::Active, QPalette::Highlight);
  // Each cell of the row as painted: its own colour inside, the outline at its top and bottom.
  auto painted = [&](int column, auto where) {
    const QModelIndex index = table->model()->index(1, column);
    table->scrollTo(index);
    return table->viewport()->grab().toImage().pixelColor(where(table->visualRect(index)));
  };
  auto inside = [](const QRect& cell) { return QPoint(cell.left() + 4, cell.center().y()); };
  auto top = [](const QRect& cell) { return QPoint(cell.left() + 4, cell.top()); };
  auto bottom = [](const QRect& cell) { return QPoint(cell.left() + 4, cell.bottom()); };
  // The QA column compares against the QA colour, and every other check column compares against
  // its cell state, where cells[column - 1] skips the Cast column.
  for (int column = 1; column <= kCheckTableQaColumn; ++column) {
    const QColor own =
        column == kCheckTableQaColumn
            ? QColor(QRgb(report.rows[1].qa.CellRgb()))
            : QColor(
                  QRgb(CheckStateRgb(report.rows[1].cells[static_cast<size_t>(column - 1)].state)));
    QCOMPARE(painted(column, inside), own);
    QCOMPARE(painted(column, top), highlight);
    QCOMPARE(painted(column, bottom), highlight);
  }
  // The base name shows the selection as the desktop does.
  QCOMPARE(painted(kCheckTableCastColumn, inside), highlight);
}

void FrmCheckCruiseTest::theBarShowsTheCastsChecked() {
  tv::test::ScriptedDialogs dialogs;
  FrmCheckCruise window(dialogs);
  auto* bar = window.findChild<QProgressBar*>("barProgress");
  QVERIFY(bar);
  // ShowCheckProgress takes the casts done and the total. The total becomes the bar's maximum and
  // the text reads "12 of 300 casts checked".
  window.ShowCheckProgress(12, 300);
  QCOMPARE(bar->maximum(), 300);
  QCOMPARE(bar->value(), 12);
  QCOMPARE(bar->text(), QString("12 of 300 casts checked"));
}

}  // namespace tv::gui::test

// QTEST_MAIN creates the application that the windows and grabs need. The moc include builds the
// meta-object for the test class declared here.
QTEST_MAIN(tv::gui::test::FrmCheckCruiseTest)
#include "frm_check_cruise_test.moc"
