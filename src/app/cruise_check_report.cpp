#include "app/cruise_check_report.h"

#include <algorithm>

namespace tv {

namespace {

// A CSV field: quoted when it holds a comma, a quote or a line end.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string Lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

}  // namespace

const char* CheckStateWord(CheckState state) {
  switch (state) {
    case CheckState::Ok:
      return "OK";
    case CheckState::Missing:
      return "missing";
    case CheckState::Differs:
      return "differs";
    case CheckState::NotChecked:
      break;
  }
  return "-";
}

bool CastCheckRow::Complete() const {
  for (const auto& cell : cells)
    if (cell.state != CheckState::Ok) return false;
  return true;
}

bool CruiseCheckReport::Complete() const {
  if (nothingToCheck) return false;
  for (const auto& row : rows)
    if (!row.Complete()) return false;
  return true;
}

std::string CruiseCheckReport::Summary() const {
  int complete = 0;
  int named = 0;
  std::string gaps;
  for (const auto& row : rows) {
    if (row.Complete()) {
      ++complete;
      continue;
    }
    if (++named > kSummaryCasts) continue;
    std::vector<std::string> said;  // a cruise share that is gone is said once, not per column
    for (int column = 0; column < kCheckColumnCount; ++column) {
      const CheckCell& cell = row.cells[column];
      if (cell.state == CheckState::Ok) continue;
      const std::string gap =
          cell.gap.empty() ? Lowered(kCheckColumnTitles[column]) + " " + CheckStateWord(cell.state)
                           : cell.gap;
      if (std::find(said.begin(), said.end(), gap) == said.end()) said.push_back(gap);
    }
    std::string what;
    for (const auto& gap : said) what += (what.empty() ? "" : ", ") + gap;
    gaps += "; " + row.baseName + ": " + what;
  }
  if (named > kSummaryCasts)
    gaps += "; and " + std::to_string(named - kSummaryCasts) + " more casts with gaps";
  std::string text = std::to_string(complete) + " of " + std::to_string(rows.size()) +
                     (rows.size() == 1 ? " cast" : " casts") + " complete";
  for (const auto& note : notes) text += "; " + note;
  return text + gaps;
}

std::string CruiseCheckReport::Csv() const {
  std::string csv = "Cast";
  for (const char* title : kCheckColumnTitles)
    csv += "," + CsvField(title) + "," + CsvField(std::string(title) + " detail");
  csv += "\r\n";
  for (const auto& row : rows) {
    csv += CsvField(row.baseName);
    for (const auto& cell : row.cells)
      csv += "," + std::string(CheckStateWord(cell.state)) + "," + CsvField(cell.detail);
    csv += "\r\n";
  }
  return csv;
}

}  // namespace tv
