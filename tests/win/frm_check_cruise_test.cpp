/*
 * Drives the Check Cruise report window two ways: through the main window's fifth command, and by
 * handing it reports directly with ShowReport. It then reads back what the list view, summary,
 * detail, heading, map and save dialog show. The helpers read list items, column titles and
 * painted cell colours through list-view messages. PaintedColour renders the list into a memory
 * bitmap, so colours are read from what the list itself paints. Dialog and box answers are queued
 * on rig.desk before the click that opens them, because the save dialog is modal and the click
 * returns only once it has been answered.
 */
#include "win/frm_check_cruise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/cruise_map.h"
#include "layout_checks.h"
#include "ship_drives.h"
#include "support/check_reports.h"
#include "win/cruise_map_control.h"
#include "win/target_list.h"
#include "win_rig.h"

// The Check Cruise command and its report as the operator sees them: the fifth button, the list
// with its words and colours, the summary and details, and the report saved through the real
// save dialog, answered on the screen.
namespace tv::win::test {

using tv::test::CheckRow;
using tv::test::ThreeCasts;
using tv::test::ThreeCastsWithQa;

namespace {

// The state's RGB from CheckStateRgb, turned into a COLORREF by FromRgb for comparison with
// pixels.
COLORREF StateColour(CheckState state) {
  return FromRgb(CheckStateRgb(state));
}

// Controls are looked up by id inside the report window, not the main window.
HWND ReportControl(WinRig& rig, int id) {
  return GetDlgItem(rig.window.CheckCruise().Handle(), id);
}

// LVM_GETITEMTEXTW fills the caller's 256-character buffer, so longer text comes back cut short.
// Column 0 is the cast; the state columns start at 1.
std::string ItemText(HWND list, int row, int column) {
  wchar_t text[256] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 256;
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return FromWide(text);
}

// Asks for columns from 0 upward until LVM_GETCOLUMNW fails past the last one, so the titles come
// back in column index order.
std::vector<std::string> ColumnTitles(HWND list) {
  std::vector<std::string> titles;
  for (int column = 0;; ++column) {
    wchar_t text[256] = {};
    LVCOLUMNW header{};
    header.mask = LVCF_TEXT;
    header.pszText = text;
    header.cchTextMax = 256;
    if (!SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column),
                      reinterpret_cast<LPARAM>(&header))) {
      return titles;
    }
    titles.push_back(FromWide(text));
  }
}

int ItemCount(HWND list) {
  return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

// The colour the list paints at the left edge of a cell, away from its centred word.
COLORREF PaintedColour(HWND list, int row, int column) {
  RECT client{};
  GetClientRect(list, &client);
  // A column outside the list's width is scrolled into view first.
  RECT place{};
  // On input, LVM_GETSUBITEMRECT takes the subitem index in top and the LVIR_ code in left; it
  // overwrites the rectangle with the cell's place in client coordinates.
  place.top = column;
  place.left = LVIR_BOUNDS;
  SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&place));
  // LVM_SCROLL takes a horizontal pixel amount in wParam. For example, with client.right 400 and a
  // cell ending at 520, it scrolls 120 to the right so that the cell's right edge meets the client
  // edge; a negative left scrolls back.
  if (place.right > client.right) SendMessageW(list, LVM_SCROLL, place.right - client.right, 0);
  if (place.left < 0) SendMessageW(list, LVM_SCROLL, place.left, 0);
  HDC screen = GetDC(list);
  HDC memory = CreateCompatibleDC(screen);
  // The bitmap covers only the client area, so a cell left outside it could not be read, which is
  // why the cell is scrolled into view first.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // WM_PRINTCLIENT makes the list paint its background and items into the memory DC, so the colour
  // does not depend on what is on screen or covering the list.
  SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
  RECT cell{};
  cell.top = column;
  cell.left = LVIR_BOUNDS;
  // The cell's rectangle is fetched again because the scroll above may have moved it.
  SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
  // Samples 3 pixels in from the cell's left edge at mid height; for a cell spanning y 10 to 28,
  // it reads y 19.
  COLORREF colour = GetPixel(memory, cell.left + 3, (cell.top + cell.bottom) / 2);
  // The old bitmap goes back into the DC before the bitmap is deleted, since a bitmap still
  // selected into a DC must not be deleted.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(list, screen);
  return colour;
}

// The summary as the window shows it: each cast with a gap on a line of its own.
std::string SummaryAsShown(const CruiseCheckReport& report) {
  // Summary joins its parts with "; " and the window shows each part on a line of its own. The
  // replacement has the same length as what it replaces, so the search can resume at the same
  // position; "a; b; c" becomes three lines.
  std::string lines = report.Summary();
  for (size_t at = lines.find("; "); at != std::string::npos; at = lines.find("; ", at)) {
    lines.replace(at, 2, "\r\n");
  }
  return lines;
}

// rig.temp / name joins with forward slashes; the file dialog and the error text use backslashes.
std::string WindowsPath(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// Presses Yes on whichever box asks it (the save dialog's question whether to replace a file).
void AgreeToReplace(HWND) {
  for (HWND box : ShownDialogs()) {
    HWND yes = GetDlgItem(box, IDYES);
    if (yes != nullptr && IsWindowVisible(yes)) {
      Click(yes);
      return;
    }
  }
}

TEST(FrmCheckCruise, ButtonShowsTheProgramsReportUntilClosed) {
  WinRig rig;
  LayOutDrives(rig.temp);
  WriteShipSettings(rig.temp, "002", "MANUAL");
  PutCast(rig.temp, "d/1711SR", "1711001", GeneratedDeckCast());
  rig.window.Load();
  FrmCheckCruise& report = rig.window.CheckCruise();
  HWND list = ReportControl(rig, ids::kCheckTable);
  // Compares with the Program's own report rather than fixed numbers, since the report's contents
  // come from checking the laid-out drives.
  auto expectShowsTheProgramsReport = [&] {
    const CruiseCheckReport& model = rig.program.CheckWindow().Report;
    EXPECT_EQ(ItemCount(list), static_cast<int>(model.rows.size()));
    EXPECT_EQ(rig.Text(ReportControl(rig, ids::kCheckSummary)), SummaryAsShown(model));
  };
  EXPECT_FALSE(report.IsVisible());

  rig.Press(ids::kCommand1 + 4);
  EXPECT_TRUE(rig.program.CheckWindow().Visible);
  EXPECT_TRUE(report.IsVisible());
  expectShowsTheProgramsReport();
  EXPECT_TRUE(IsWindowEnabled(rig.Control(ids::kCommand1 + 4)));
  EXPECT_EQ(rig.Text(report.Handle()), "Check Cruise");

  // Run again while the window is up, it shows the new report, not what it showed before.
  CruiseCheckReport before;
  // Three made-up casts, so a stale display differs from the Program's one-cast report.
  before.rows = {CheckRow("9999001"), CheckRow("9999002"), CheckRow("9999003")};
  report.ShowReport(before);
  rig.Press(ids::kCommand1 + 4);
  expectShowsTheProgramsReport();

  // Close, and the close box, hide it; the program goes on.
  for (bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Close");
    rig.Press(ids::kCommand1 + 4);
    ASSERT_TRUE(report.IsVisible());
    if (closeBox) {
      SendMessageW(report.Handle(), WM_CLOSE, 0, 0);
    } else {
      Click(ReportControl(rig, ids::kCheckClose));
    }
    EXPECT_FALSE(report.IsVisible());
    // Hiding the window also clears the Program's Visible flag, and the program keeps running.
    EXPECT_FALSE(rig.program.CheckWindow().Visible);
    EXPECT_TRUE(rig.MainShown());
    EXPECT_FALSE(rig.endedWith.has_value());
  }
  EXPECT_EQ(rig.desk.Problems(), "");
}

TEST(FrmCheckCruise, ListShowsACastARowWithTheWordAndColourOfEachTarget) {
  WinRig rig;
  FrmCheckCruise& report = rig.window.CheckCruise();
  report.ShowReport(ThreeCasts());
  report.SetVisible(true);
  HWND list = ReportControl(rig, ids::kCheckTable);

  // Cast comes first, then one column per CheckColumn, and QA last, at 1 + kCheckColumnCount.
  EXPECT_EQ(
      ColumnTitles(list),
      std::vector<std::string>({"Cast", "Local zip", "Flash drive zip", "Cruise zip", "CTD copies",
                                "MRK copies", "Print file", "Sample log", "Manifest", "QA"}));
  ASSERT_EQ(ItemCount(list), 3);
  EXPECT_EQ(ItemText(list, 0, 0), "1711001");
  EXPECT_EQ(ItemText(list, 2, 0), "1711031");

  struct Expected {
    int row;
    int column;  // CheckColumn
    const char* word;
    CheckState state;
  };
  // Column holds a CheckColumn value; one is added when reading, to skip the Cast column.
  const Expected cells[] = {
      {0, kCheckLocalZip, "OK", CheckState::Ok},
      {1, kCheckFlashZip, "missing", CheckState::Missing},
      {2, kCheckCtdCopies, "differs", CheckState::Differs},
      {2, kCheckManifest, "-", CheckState::NotChecked},
  };
  for (const Expected& cell : cells) {
    SCOPED_TRACE(cell.word);
    EXPECT_EQ(ItemText(list, cell.row, cell.column + 1), cell.word);
    EXPECT_EQ(PaintedColour(list, cell.row, cell.column + 1), StateColour(cell.state));
  }
  // Four states, four colours, none of them the list's own background.
  std::vector<COLORREF> colours{GetSysColor(COLOR_WINDOW)};
  for (CheckState state :
       {CheckState::Ok, CheckState::Missing, CheckState::Differs, CheckState::NotChecked}) {
    colours.push_back(StateColour(state));
  }
  std::sort(colours.begin(), colours.end());
  EXPECT_EQ(std::unique(colours.begin(), colours.end()), colours.end());
}

TEST(FrmCheckCruise, SummaryAboveAndTheSelectedCastsDetailsBelow) {
  WinRig rig;
  FrmCheckCruise& report = rig.window.CheckCruise();
  CruiseCheckReport three = ThreeCasts();
  report.ShowReport(three);
  report.SetVisible(true);
  HWND list = ReportControl(rig, ids::kCheckTable);
  HWND summary = ReportControl(rig, ids::kCheckSummary);
  HWND detail = ReportControl(rig, ids::kCheckDetail);

  // The first line counts complete casts, then each cast with a gap gets a line naming its failing
  // targets with their words.
  EXPECT_EQ(rig.Text(summary),
            "1 of 3 casts complete\r\n1711017: flash drive zip missing\r\n"
            "1711031: ctd copies differs, manifest -");
  EXPECT_EQ(rig.Text(detail), std::string(kNoCastSelected));

  // Selects row 2 through the list's own message, as a click would, rather than through SelectRow.
  LVITEMW select{};
  select.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  select.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&select));
  // What failed first, a line each.
  EXPECT_EQ(rig.Text(detail),
            "1711031: not backed up in every place\r\n"
            "CTD copies: differs - 1711031.hex differs: \"size\", 1204 bytes\r\n"
            "Manifest: -\r\n"
            "QA: -\r\n"
            "Local zip: OK\r\nFlash drive zip: OK\r\nCruise zip: OK\r\nMRK copies: OK\r\n"
            "Print file: OK\r\nSample log: OK");

  // Placed one under the other, inside the window.
  RECT summaryPlace = ClientPlace(summary);
  RECT listPlace = ClientPlace(list);
  RECT detailPlace = ClientPlace(detail);
  EXPECT_LE(summaryPlace.bottom, listPlace.top);
  EXPECT_LE(listPlace.bottom, detailPlace.top);
  // The +1 makes this mean that the detail's bottom is at or above the Save button's top.
  EXPECT_LT(detailPlace.bottom, ClientPlace(ReportControl(rig, ids::kCheckSave)).top + 1);

  // An empty report resets everything: zero casts counted, an empty list, and the detail back to
  // its no-selection text.
  report.ShowReport(CruiseCheckReport{});
  EXPECT_EQ(rig.Text(summary), "0 of 0 casts complete");
  EXPECT_EQ(ItemCount(list), 0);
  EXPECT_EQ(rig.Text(detail), std::string(kNoCastSelected));
}

TEST(FrmCheckCruise, ThousandsOfCastsScrollToTheLast) {
  WinRig rig;
  FrmCheckCruise& report = rig.window.CheckCruise();
  CruiseCheckReport many;
  // Casts 17110001 to 17115000; every seventh one (cast % 7 == 0) is missing its local zip.
  for (int cast = 1; cast <= 5000; ++cast) {
    many.rows.push_back(
        CheckRow(std::to_string(17110000 + cast), cast % 7 ? CheckState::Ok : CheckState::Missing));
  }
  report.ShowReport(many);
  report.SetVisible(true);
  HWND list = ReportControl(rig, ids::kCheckTable);

  ASSERT_EQ(ItemCount(list), 5000);
  RECT frame{};
  GetWindowRect(report.Handle(), &frame);
  // The window stays under 2000 pixels tall however many rows there are, so the list must scroll.
  EXPECT_LT(frame.bottom - frame.top, 2000);
  SendMessageW(list, LVM_ENSUREVISIBLE, 4999, FALSE);
  // A top index above 0 shows the list really scrolled to reach the last row.
  EXPECT_GT(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 0);
  EXPECT_EQ(ItemText(list, 4999, 0), "17115000");
  EXPECT_EQ(ItemText(list, 4997, 1 + kCheckLocalZip), "missing");  // cast 4998 is a multiple of 7
}

// One save: what it tests, the name typed into the dialog, what already lies under the final name
// (or null), and the file that must end up holding the CSV.
struct SaveCase {
  const char* what;
  const char* typed;
  const char* earlier;  // a file already under the name, or null
  const char* written;
};

TEST(FrmCheckCruise, SaveReportWritesTheCsv) {
  const SaveCase cases[] = {
      {"a name with its extension", "cruise.csv", nullptr, "cruise.csv"},
      {"a name without one gets .csv", "cruise", nullptr, "cruise.csv"},
      {"an earlier report is replaced once agreed", "cruise.csv", "old report\r\n", "cruise.csv"},
  };
  for (const SaveCase& save : cases) {
    SCOPED_TRACE(save.what);
    WinRig rig;
    // Writing the earlier content under the final name makes the dialog ask whether to replace it.
    if (save.earlier != nullptr) rig.temp.Write(save.written, save.earlier);
    CruiseCheckReport three = ThreeCasts();
    FrmCheckCruise& report = rig.window.CheckCruise();
    report.ShowReport(three);
    report.SetVisible(true);

    const std::string typed = WindowsPath(rig.temp / save.typed);
    // ChooseFileLater presses Open only after the act returns, so the replace question can come as
    // a box of its own and be answered by the second queued step, which carries the same title.
    rig.desk.Expect("Save report...", [&](HWND dialog) { ChooseFileLater(dialog, typed); });
    if (save.earlier != nullptr) rig.desk.Expect("Save report...", AgreeToReplace);
    Click(ReportControl(rig, ids::kCheckSave));

    EXPECT_EQ(rig.desk.Problems(), "");
    // AllAnswered shows that the replace answer was used when it was queued, and that no queued
    // step was left over.
    EXPECT_TRUE(rig.desk.AllAnswered());
    EXPECT_EQ(rig.temp.Read(save.written), three.Csv());
    // Nothing is left beside it.
    EXPECT_FALSE(rig.temp.Exists(std::string("~") + save.written + ".tvpart"));
  }
}

// The earlier report is open in another program that does not share it (a spreadsheet, say):
// the operator is told, and the earlier report stays as it was. A cancelled dialog writes
// nothing and says nothing.
TEST(FrmCheckCruise, AReportThatCannotBeSavedIsReported) {
  WinRig rig;
  rig.window.Load();
  rig.temp.Write("cruise.csv", "old report\r\n");
  const std::string path = WindowsPath(rig.temp / "cruise.csv");
  // A share mode of 0 denies other opens while the handle is held, so the save cannot replace the
  // file.
  HANDLE held = CreateFileW(ToWide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  FrmCheckCruise& report = rig.window.CheckCruise();
  report.ShowReport(ThreeCasts());
  report.SetVisible(true);

  // Three answers in order: the file name, Yes to replacing it, then OK on the error box titled
  // "Check Cruise".
  rig.desk.Expect("Save report...", [&](HWND dialog) { ChooseFileLater(dialog, path); });
  rig.desk.Expect("Save report...", AgreeToReplace);
  rig.desk.Press("Check Cruise", IDOK);
  Click(ReportControl(rig, ids::kCheckSave));
  // The handle is closed only after the click returns, so the whole save happens while the file is
  // held.
  CloseHandle(held);

  EXPECT_EQ(rig.desk.Problems(), "");
  // The dialog, the replace question and the error box are seen, in that order.
  ASSERT_EQ(rig.desk.Seen().size(), 3u);
  const BoxSeen& told = rig.desk.Seen()[2];
  // rfind(..., 0) == 0 is a starts-with test; the reason after the colon is left unchecked.
  EXPECT_EQ(told.text.rfind("The report could not be saved to " + path + ": ", 0), 0u) << told.text;
  EXPECT_TRUE(told.critical);
  EXPECT_EQ(rig.temp.Read("cruise.csv"), "old report\r\n");
  EXPECT_FALSE(rig.temp.Exists("~cruise.csv.tvpart"));

  // Dismiss cancels the dialog: Seen grows by that dialog alone, with no message box, and the file
  // is unchanged.
  rig.desk.Expect("Save report...", [](HWND dialog) { Dismiss(dialog); });
  Click(ReportControl(rig, ids::kCheckSave));
  EXPECT_EQ(rig.desk.Problems(), "");
  EXPECT_EQ(rig.desk.Seen().size(), 4u);
  EXPECT_EQ(rig.temp.Read("cruise.csv"), "old report\r\n");
}

TEST(FrmCheckCruise, QaColumnAndASelectedRowKeepTheirColours) {
  WinRig rig;
  FrmCheckCruise& report = rig.window.CheckCruise();
  const CruiseCheckReport three = ThreeCastsWithQa();
  report.ShowReport(three);
  report.SetVisible(true);
  HWND list = ReportControl(rig, ids::kCheckTable);
  // The QA column follows the Cast column and every CheckColumn column.
  const int qa = 1 + kCheckColumnCount;
  const char* words[] = {"error", "deck test", "OK"};
  // Row 1 is selected so that its colours are checked while it is highlighted.
  report.SelectRow(1);
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(words[row]);
    EXPECT_EQ(ItemText(list, row, qa), words[row]);
    // CellRgb packs red, green and blue as 0xRRGGBB, while RGB builds a COLORREF; for example,
    // 0xFF8000 becomes RGB(255, 128, 0).
    const unsigned rgb = three.rows[static_cast<size_t>(row)].qa.CellRgb();
    EXPECT_EQ(PaintedColour(list, row, qa), RGB((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff));
  }
  // The selected cast's missing flash drive zip still shows its colour.
  EXPECT_EQ(PaintedColour(list, 1, 1 + kCheckFlashZip), StateColour(CheckState::Missing));
}

TEST(FrmCheckCruise, AClickOnTheMapSelectsTheCastAndProblemsOnlyKeepsIt) {
  WinRig rig;
  FrmCheckCruise& report = rig.window.CheckCruise();
  CruiseCheckReport three = ThreeCastsWithQa();
  // With no findings, 1711001 is complete, so the problems-only switch drops it.
  three.rows[0].qa.findings.clear();  // 1711001: complete and OK
  report.ShowReport(three);
  report.SetVisible(true);
  HWND list = ReportControl(rig, ids::kCheckTable);
  HWND map = ReportControl(rig, ids::kCheckMap);
  ASSERT_NE(map, nullptr);

  RECT client{};
  GetClientRect(map, &client);
  // The test lays the map out itself at the control's client size to find where the third cast's
  // point falls.
  const CruiseMapLayout layout = LayOutCruiseMap(three, client.right, client.bottom);
  ASSERT_EQ(layout.points.size(), 3u);
  const MapPoint& point = layout.points[2];
  // A left button press at the point, with its coordinates cut to whole pixels.
  SendMessageW(map, WM_LBUTTONDOWN, MK_LBUTTON,
               MAKELPARAM(static_cast<int>(point.at.x), static_cast<int>(point.at.y)));
  EXPECT_EQ(report.SelectedRow(), 2);
  EXPECT_EQ(report.Map().SelectedRow(), 2);
  EXPECT_EQ(rig.Text(ReportControl(rig, ids::kCheckDetail)).rfind("1711031: not backed up", 0), 0u);

  // Two casts remain, yet SelectedRow stays 2, so it counts rows of the report and not of the
  // filtered list.
  Click(ReportControl(rig, ids::kCheckProblemsOnly));
  EXPECT_EQ(ItemCount(list), 2);
  EXPECT_EQ(ItemText(list, 0, 0), "1711017");
  EXPECT_EQ(report.SelectedRow(), 2);
  // A second click shows all three casts again, and the selection is kept.
  Click(ReportControl(rig, ids::kCheckProblemsOnly));
  EXPECT_EQ(ItemCount(list), 3);
  EXPECT_EQ(report.SelectedRow(), 2);
}

TEST(FrmCheckCruise, HeadingNamesTheCruiseAndCheckAgainChecksAgain) {
  WinRig rig;
  LayOutDrives(rig.temp);
  WriteShipSettings(rig.temp, "002", "MANUAL");
  PutCast(rig.temp, "d/1711SR", "1711001", GeneratedDeckCast());
  rig.window.Load();
  FrmCheckCruise& report = rig.window.CheckCruise();
  rig.Press(ids::kCommand1 + 4);
  ASSERT_TRUE(report.IsVisible());
  EXPECT_EQ(rig.Text(ReportControl(rig, ids::kCheckHeading)),
            rig.program.CheckWindow().Report.Heading());
  EXPECT_EQ(rig.Text(ReportControl(rig, ids::kCheckHeading)).rfind("Cruise 1711, checked ", 0), 0u);
  CruiseCheckReport before;
  before.rows = {CheckRow("9999001")};
  // A stale one-row report, so that Check Again is seen to replace it with the Program's result.
  report.ShowReport(before);
  Click(ReportControl(rig, ids::kCheckAgain));
  EXPECT_EQ(ItemCount(ReportControl(rig, ids::kCheckTable)),
            static_cast<int>(rig.program.CheckWindow().Report.rows.size()));
  // 1711001 is the only cast laid out on the drives, so it comes first.
  EXPECT_EQ(ItemText(ReportControl(rig, ids::kCheckTable), 0, 0), "1711001");
  EXPECT_EQ(rig.desk.Problems(), "");
}

}  // namespace
}  // namespace tv::win::test
