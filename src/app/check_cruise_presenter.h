#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/cruise_check_report.h"
#include "app/notice_lines.h"

namespace tv {

class Dialogs;

// The background of a cell of a target's column, 0xRRGGBB. The cell's word says the same, so the
// table reads in black and white too.
unsigned CheckStateRgb(CheckState state);

// The columns of the Check Cruise table: the base name, one a target (its CheckColumn plus one),
// then the QA.
inline constexpr int kCheckTableCastColumn = 0;
inline constexpr int kCheckTableQaColumn = 1 + kCheckColumnCount;
inline constexpr int kCheckTableColumns = kCheckTableQaColumn + 1;
// "Cast", "Local zip", ..., "QA"; nullptr past the last column.
const char* CheckTableTitle(int column);
// The widest word a column's cells show, so that a window sizes its columns once, whatever the
// rows hold.
const char* CheckTableWidestWord(int column);

// What one cell of the table shows.
struct CheckCellLook {
  std::string text;    // "1711001", "OK", "missing", "error", "deck test"
  std::string detail;  // its tool tip; empty: none
  // The cell's own background (dark words on it); none: the table's (the base name).
  std::optional<unsigned> rgb;
  bool bold = false;  // something is wrong here
};

// What the report window shows of a report: what "Back Up Again" retried above it (no lines:
// nothing shown there), the heading, the summary a line each, the items of the table and the
// report the map draws (the presenter's copy, kept while it shows).
struct CheckReportShown {
  std::vector<NoticeLine> mended;
  std::string heading;
  std::vector<std::string> summary;
  std::size_t items = 0;  // the table holds this many; the view asks CellOf for what it paints
  const CruiseCheckReport* report = nullptr;
};

// The selected item of the table (-1: none), the report's row on the map (-1: none), and the
// details that go with them.
struct CheckSelectionShown {
  int item = -1;
  int row = -1;
  std::string detail;
};

// What the Check Cruise window does with its own toolkit: it shows what it is told and reports
// the operator's actions to the presenter. Items are the table's rows as shown (every cast, or
// the casts with a problem); rows are the report's. Showing is never the operator's action: a
// view does not report back a selection it was told to show.
class CheckCruiseView {
 public:
  virtual ~CheckCruiseView() = default;

  virtual void ShowReport(const CheckReportShown& shown) = 0;
  virtual void ShowSelection(const CheckSelectionShown& shown) = 0;
  // The bar of the check: done of total, with its words.
  virtual void ShowProgress(int done, int total, const std::string& text) = 0;

  // The save dialog, offering suggestedName; nothing when the operator cancels. The name is a
  // path of this machine, in the program's encoding.
  virtual std::optional<std::string> AskReportFileName(const std::string& suggestedName) = 0;
};

// The Check Cruise window's rules, shared by the desktop front ends: what each cell, the
// heading, the summary and the details show, which casts the table lists, the selection shared
// by the table and the map, the bar of the check and the CSV save.
class CheckCruisePresenter {
 public:
  // dialogs reports a report that could not be saved.
  CheckCruisePresenter(Dialogs& dialogs, CheckCruiseView& view);

  // A copy: the Program may fill its report again while this one is on the screen.
  void ShowReport(const CruiseCheckReport& report, std::vector<NoticeLine> mended = {});
  // The report with what "Back Up Again" retried, its save dialog offering suggestedFileName.
  void Present(const CruiseCheckReport& report, std::vector<NoticeLine> mended,
               const std::string& suggestedFileName);
  // The casts the check has done of all it has, while it works and once it has ended.
  void ShowProgress(int done, int total);
  void SetSuggestedFileName(const std::string& name) { suggestedFileName_ = name; }

  // The operator's actions.
  void ItemSelected(int item);
  void MapClicked(int row);
  void ProblemsOnlyToggled(bool only);
  // Asks for a file name and writes the report there as CSV; nothing when the operator
  // cancels, a message when it cannot be written.
  void SaveClicked();

  // The report's row selected in the table and on the map, or -1; selecting a row the table
  // does not list selects none.
  int SelectedRow() const { return selectedRow_; }
  void SelectRow(int row);

  const CruiseCheckReport& Report() const { return report_; }
  std::size_t ItemCount() const { return shown_.size(); }
  // The report's row of a shown item, or -1.
  int RowOf(int item) const;
  CheckCellLook CellOf(int item, int column) const;

 private:
  void ListItems();

  Dialogs& dialogs_;
  CheckCruiseView& view_;
  CruiseCheckReport report_;
  std::vector<NoticeLine> mended_;
  std::vector<std::size_t> shown_;  // the report's row of each item
  bool problemsOnly_ = false;
  int selectedRow_ = -1;
  std::string suggestedFileName_;
};

// The summary a line each: the count, the QA, the notes, then each cast with a gap.
std::vector<std::string> SummaryLines(const CruiseCheckReport& report);

// The details when no cast is selected.
inline constexpr const char* kNoCastSelected =
    "Select a cast in the table or on the map to see what was found.";

}  // namespace tv
