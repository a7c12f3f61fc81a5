/*
 * Turns a CruiseCheckReport into what the Check Cruise window shows, and carries the operator's
 * actions back onto it. The presenter keeps its own copy of the report, the list shown_ that maps
 * each table item to a report row (every row, or only the rows with a problem), and the selected
 * row. ShowReport and ProblemsOnlyToggled rebuild that list through ListItems and then call
 * SelectRow, so the selected item is worked out against the new list. The view pulls each cell's
 * text, tool tip, colour and weight through CellOf, and SaveClicked writes the report's CSV under
 * a name the view asks for.
 */
#include "app/check_cruise_presenter.h"

#include <algorithm>
#include <utility>

#include "app/captions.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"

namespace tv {

namespace {

// Missing and Differs cells are drawn bold; Ok and NotChecked cells are not.
bool Marked(CheckState state) {
  return state == CheckState::Missing || state == CheckState::Differs;
}

// Drops trailing newlines and spaces, so "error: x\n" shows as "error: x" with no empty last line
// in a tool tip or the details box; an all-blank text becomes empty.
std::string WithoutLastLineEnd(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// The tool tip is set only when there are findings or the cast is a deck test, so a plain OK cell
// has none; the cell is bold only for an error that counts.
CheckCellLook QaLook(const CastQa& qa) {
  CheckCellLook look;
  look.text = qa.Word();
  if (!qa.findings.empty() || qa.deckTest) look.detail = WithoutLastLineEnd(qa.Detail());
  look.rgb = qa.CellRgb();
  look.bold = qa.HasError();
  return look;
}

}  // namespace

// NotChecked leaves the switch and takes the grey returned after it, as does any value the switch
// does not name.
unsigned CheckStateRgb(CheckState state) {
  switch (state) {
    case CheckState::Ok:
      return 0xC6EFC6;
    case CheckState::Missing:
      return 0xFFC880;
    case CheckState::Differs:
      return 0xF29090;
    case CheckState::NotChecked:
      break;
  }
  return 0xDCDCDC;
}

// Column 0 is the cast and kCheckTableQaColumn the last; a column between them is a target shifted
// by one, e.g. column 1 takes kCheckColumnTitles[0].
const char* CheckTableTitle(int column) {
  if (column == kCheckTableCastColumn) return "Cast";
  if (column == kCheckTableQaColumn) return "QA";
  if (column > 0 && column < kCheckTableQaColumn)
    return kCheckColumnTitles[static_cast<std::size_t>(column - 1)];
  return nullptr;
}

// Every target column is sized by the word of the Missing state; the cast column by ten digits.
const char* CheckTableWidestWord(int column) {
  if (column == kCheckTableCastColumn) return "0000000000";
  if (column == kCheckTableQaColumn) return "deck test";
  return CheckStateWord(CheckState::Missing);
}

std::vector<std::string> SummaryLines(const CruiseCheckReport& report) {
  // Each cast with a gap on a line of its own, easier to read down; a cruise with hundreds of
  // gaps does not keep a text box busy wrapping one long line.
  const std::string summary = report.Summary();
  std::vector<std::string> lines;
  // Splits at each "; ": "a; b; c" gives "a", "b" and "c"; a summary without a separator gives one
  // line, and an empty summary gives one empty line.
  for (std::size_t at = 0;;) {
    const std::size_t end = summary.find("; ", at);
    // When no separator is left, npos as the length takes the rest of the text.
    lines.push_back(summary.substr(at, end == std::string::npos ? end : end - at));
    if (end == std::string::npos) break;
    at = end + 2;
  }
  return lines;
}

CheckCruisePresenter::CheckCruisePresenter(Dialogs& dialogs, CheckCruiseView& view)
    : dialogs_(dialogs), view_(view) {}

void CheckCruisePresenter::ShowReport(const CruiseCheckReport& report,
                                      std::vector<NoticeLine> mended) {
  // The view gets a pointer to this copy, so it stays valid until the next report replaces it.
  report_ = report;
  mended_ = std::move(mended);
  ListItems();
  // A selection of the old report would point at another cast, or past the end, of the new.
  SelectRow(-1);
}

void CheckCruisePresenter::Present(const CruiseCheckReport& report, std::vector<NoticeLine> mended,
                                   const std::string& suggestedFileName) {
  suggestedFileName_ = suggestedFileName;
  ShowReport(report, std::move(mended));
}

void CheckCruisePresenter::ShowProgress(int done, int total) {
  view_.ShowProgress(done, total,
                     std::to_string(done) + " of " + std::to_string(total) + " casts checked");
}

void CheckCruisePresenter::ListItems() {
  shown_.clear();
  for (std::size_t row = 0; row < report_.rows.size(); ++row)
    if (!problemsOnly_ || report_.rows[row].HasProblem()) shown_.push_back(row);
  // Only the item count is passed; the view asks CellOf for each cell as it paints.
  view_.ShowReport({mended_, report_.Heading(), SummaryLines(report_), shown_.size(), &report_});
}

void CheckCruisePresenter::ItemSelected(int item) {
  SelectRow(RowOf(item));
}

void CheckCruisePresenter::MapClicked(int row) {
  SelectRow(row);
}

void CheckCruisePresenter::ProblemsOnlyToggled(bool only) {
  problemsOnly_ = only;
  // The row is kept across the rebuild; if the new list no longer shows it, SelectRow selects
  // none.
  const int row = selectedRow_;
  ListItems();
  SelectRow(row);
}

void CheckCruisePresenter::SelectRow(int row) {
  // A row that is -1 or filtered out yields item -1 and clears the selection, so selectedRow_ is
  // -1 whenever no item shows it.
  const auto at = std::find(shown_.begin(), shown_.end(), static_cast<std::size_t>(row));
  const int item = row < 0 || at == shown_.end() ? -1 : static_cast<int>(at - shown_.begin());
  selectedRow_ = item < 0 ? -1 : row;
  // The selected cast, what failed first, a line each.
  view_.ShowSelection(
      {item, selectedRow_,
       selectedRow_ < 0
           ? std::string(kNoCastSelected)
           : WithoutLastLineEnd(CastDetail(report_.rows[static_cast<std::size_t>(selectedRow_)]))});
}

int CheckCruisePresenter::RowOf(int item) const {
  // An item outside the list, including -1, maps to no row.
  if (item < 0 || static_cast<std::size_t>(item) >= shown_.size()) return -1;
  return static_cast<int>(shown_[static_cast<std::size_t>(item)]);
}

CheckCellLook CheckCruisePresenter::CellOf(int item, int column) const {
  const int row = RowOf(item);
  if (row < 0) return {};
  const CastCheckRow& cast = report_.rows[static_cast<std::size_t>(row)];
  // The cast column shows the base name as text and tool tip, with no rgb, so it takes the table's
  // background.
  if (column == kCheckTableCastColumn) return {cast.baseName, cast.baseName, std::nullopt, false};
  if (column == kCheckTableQaColumn) return QaLook(cast.qa);
  // A column past the targets gets an empty look.
  if (column < 1 || column > kCheckColumnCount) return {};
  const CheckCell& cell = cast.cells[static_cast<std::size_t>(column - 1)];
  return {CheckStateWord(cell.state), cell.detail, CheckStateRgb(cell.state), Marked(cell.state)};
}

void CheckCruisePresenter::SaveClicked() {
  const std::optional<std::string> fileName = view_.AskReportFileName(suggestedFileName_);
  if (!fileName) return;
  // Written as the program writes every file: an earlier report under the name is replaced
  // only by a complete one. The name is the machine's own: no drive stands in for another.
  FileSystem files{DriveMap{}};
  const WriteResult written = files.WriteWhole(*fileName, report_.Csv());
  if (!written) {
    // An empty reason from WriteWhole still gives the message a reason to show.
    const std::string reason = written.reason.empty() ? "it could not be written" : written.reason;
    dialogs_.Report("The report could not be saved to " + *fileName + ": " + reason,
                    captions::kCheckCruiseTitle, true);
  }
}

}  // namespace tv
