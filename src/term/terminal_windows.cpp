/*
 * Renders the program's window models as plain text on an output stream: the main window with
 * numbered fields, boxes and command captions, the run status line, the completion notice, the
 * command help and the Check Cruise table. The captions come from the same caption tables the
 * windows use. Each printer flushes at the end, so its text shows before the next read.
 */
#include "term/terminal_windows.h"

#include <algorithm>
#include <iomanip>
#include <utility>
#include <vector>

#include "app/captions.h"
#include "app/notice_lines.h"

namespace tv {

namespace {

// Box and Dot draw a check box and a radio button as text.
const char* Box(bool ticked) {
  return ticked ? "[x]" : "[ ]";
}
const char* Dot(bool selected) {
  return selected ? "(*)" : "( )";
}

// Headings and sentences at the margin, the marked lines of targets indented under them.
void PrintLines(std::ostream& out, const std::vector<NoticeLine>& lines) {
  for (const NoticeLine& line : lines) {
    const bool atMargin = line.mark == LineMark::Heading || line.mark == LineMark::Plain;
    out << (atMargin ? "" : "  ") << line.text << "\n";
  }
}

}  // namespace

void PrintBackupWindow(std::ostream& out, const BackupWindow& window) {
  using namespace captions;
  out << "== " << kBackupTitle << " ==\n" << kHeading << "\n" << kText2 << "\n\n";
  for (int i = text1::kFirst; i <= text1::kLast; ++i) {
    // Each field is shown with the number that "set N" uses, and its label is padded to 22 columns
    // so the values line up.
    out << "  " << i << " " << std::left << std::setw(22) << kText1Labels[i] << window.Text1[i];
    // The check boxes stand beside the zip directories they switch.
    if (i == text1::kLocalZipPath)
      out << "   check 0 " << Box(window.Check1[check1::kLocalZip]) << " " << kCheck1Caption;
    if (i == text1::kFlashDrivePath)
      out << "   check 1 " << Box(window.Check1[check1::kFlashZip]) << " " << kCheck1Caption;
    out << "\n";
  }
  // Box 2 has no field beside it, so it stands on a line of its own under the fields.
  out << "    check 2 " << Box(window.Check1[check1::kUnused]) << " " << kCheck1Caption << "\n"
      << "    order " << Dot(window.Option1 == option1::kDeep)
      << " deep: " << kOption1Captions[option1::kDeep] << "   "
      << Dot(window.Option1 == option1::kShallow)
      << " shallow: " << kOption1Captions[option1::kShallow] << "\n"
      << "    auto " << Box(window.chkAuto) << " " << kAutoCaption << "\n";
  if (!window.Status.empty()) out << "    " << window.Status << "\n";
  PrintRunStatus(out, window);
  out << "Commands: cfg [" << Command1Caption(command1::kCreateOrUpdateCfg) << "]  quit ["
      << Command1Caption(command1::kQuit) << "]  zip [" << Command1Caption(command1::kZipBackup)
      << "]  batch [" << Command1Caption(command1::kBatchBackup) << "]  check ["
      << Command1Caption(command1::kCheckCruise) << "]  help\n";
  out.flush();
}

void PrintRunStatus(std::ostream& out, const BackupWindow& window) {
  // Nothing is printed when the text from RunStatusLine is empty.
  const NoticeLine line = RunStatusLine(window.RunStatus);
  if (!line.text.empty()) out << "    " << line.text << "\n";
  out.flush();
}

void PrintPostIt(std::ostream& out, const PostItWindow& notice) {
  using namespace captions;
  const NoticeText shown = NoticeTextOf(notice);
  out << "== " << shown.title << " ==\n" << shown.verdict << "\n";
  // Only a complete notice shows its fixed notes and its labelled fields; the target lines and the
  // countdown follow in either case, each only when it has text.
  if (shown.complete) {
    for (const char* note : kPostItNotes) out << note << "\n";
    for (int i = 0; i < postit_text1::kCount; ++i) {
      out << "  " << std::left << std::setw(13) << kPostItLabels[i] << notice.Text1[i] << "\n";
    }
  } else {
    // The fixed texts of the notice would not be true: what failed is said instead.
    for (const char* note : kPostItIncompleteNotes) out << note << "\n";
  }
  if (!shown.lines.empty()) out << kPostItTargetsHeading << "\n";
  PrintLines(out, shown.lines);
  if (!shown.countdown.empty()) out << shown.countdown << "\n";
  out.flush();
}

void PrintHelp(std::ostream& out) {
  using namespace captions;
  out << "  set N TEXT          put TEXT into field N (1 to 6)\n"
      << "  check N on|off      tick or clear check box N (0 to 2)\n"
      << "  order deep|shallow  " << kOption1Captions[option1::kDeep] << " / "
      << kOption1Captions[option1::kShallow] << "\n"
      << "  auto on|off         " << kAutoCaption << "\n";
  // The commands by the word that runs each, with the window's caption and tool tip.
  const std::pair<const char*, int> commands[] = {{"cfg  ", command1::kCreateOrUpdateCfg},
                                                  {"zip  ", command1::kZipBackup},
                                                  {"batch", command1::kBatchBackup},
                                                  {"check", command1::kCheckCruise}};
  for (const auto& [word, command] : commands) {
    out << "  " << word << "               " << Command1Caption(command) << ": "
        << Command1ToolTip(command) << "\n";
  }
  out << "  mend                " << kBackUpAgain << ": " << kBackUpAgainToolTip << "\n"
      << "  quit                " << Command1Caption(command1::kQuit) << "\n"
      << "  exit                " << kPostItExit << " (the completion notice)\n"
      << "  show                print the window again\n";
  out.flush();
}

void PrintCheckReport(std::ostream& out, const CruiseCheckReport& report) {
  // The cast column is as wide as "Cast" or the longest base name, each place column is as wide as
  // its title but at least 7 for "missing", and the QA column is 9 wide for "deck test".
  std::vector<std::size_t> widths{4};  // "Cast", then a column per place
  for (const auto& row : report.rows) widths[0] = std::max(widths[0], row.baseName.size());
  for (const char* title : kCheckColumnTitles)
    widths.push_back(std::max<std::size_t>(std::string(title).size(), 7));  // "missing"
  widths.push_back(9);                                                      // "deck test"
  // Cells are joined by two spaces, and every cell but the last is padded to its column's width,
  // so no row ends in blanks; with base names of 7 characters, "Cast" gets 3 spaces of padding
  // before the two-space gap.
  auto line = [&out, &widths](const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      text += (i ? "  " : "") + cells[i];
      if (i + 1 < cells.size()) text += std::string(widths[i] - cells[i].size(), ' ');
    }
    out << text << "\n";
  };
  out << "== " << captions::kCheckCruiseTitle << " ==\n";
  std::vector<std::string> titles{"Cast"};
  // The header row has the same cells as each data row: the cast, one per place, then QA.
  titles.insert(titles.end(), kCheckColumnTitles.begin(), kCheckColumnTitles.end());
  titles.push_back("QA");
  line(titles);
  for (const auto& row : report.rows) {
    std::vector<std::string> cells{row.baseName};
    for (const auto& cell : row.cells) cells.push_back(CheckStateWord(cell.state));
    cells.push_back(row.qa.Word());
    line(cells);
  }
  // The QA findings, a cast's each on a line of its own under its name.
  for (const auto& row : report.rows) {
    // Casts with no finding and no deck test get no QA block.
    if (row.qa.findings.empty() && !row.qa.deckTest) continue;
    out << "QA " << row.baseName << ":\n";
    std::string detail = row.qa.Detail();
    for (std::size_t at = 0, end; at < detail.size(); at = end + 1) {
      end = detail.find('\n', at);
      out << "  " << detail.substr(at, end - at) << "\n";
    }
  }
  // The paths of the manifests that the check wrote, then the summary line, close the report.
  for (const auto& path : report.manifestsWritten) out << "Manifest written: " << path << "\n";
  out << report.Summary() << "\n";
  out.flush();
}

void PrintCheckWindow(std::ostream& out, const CheckCruiseWindow& window) {
  PrintLines(out, MendedLines(window.Mended));
  PrintCheckReport(out, window.Report);
}

}  // namespace tv
