/*
 * Turns the results of Check Cruise into text: the word of each cell, a cast's detail, the
 * one-line summary and the CSV export. A row's Complete (every cell OK) and NotBackedUp (no cell
 * OK) drive the summary, which names at most kSummaryCasts entries and folds runs of casts in no
 * place of the backup into one entry. They also drive the cruise's Complete, which fails as well
 * when there was nothing to check. QA words and findings come from the row's CastQa, and deck
 * tests are left out of the QA summary.
 */
#include "app/cruise_check_report.h"

#include <algorithm>
#include <cstdio>

#include "text/text_ops.h"

namespace tv {

namespace {

// A CSV field: quoted when it holds a comma, a quote or a line end.
std::string CsvField(const std::string& text) {
  // Plain text goes out as it is; otherwise each quote is doubled and the whole is wrapped, so
  // a"b,c becomes "a""b,c".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// "1711004, 1711007 and 3 more"
std::string Named(const std::vector<std::string>& casts) {
  std::string text;
  const std::size_t most = CruiseCheckReport::kSummaryCasts;
  // With 25 casts, the first 20 are named, then " and 5 more".
  for (std::size_t i = 0; i < casts.size() && i < most; ++i) text += (i ? ", " : "") + casts[i];
  if (casts.size() > most) text += " and " + std::to_string(casts.size() - most) + " more";
  return text;
}

std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "QA: 1 cast with errors (1711004), 2 with warnings (...)"; empty when every cast checked is
// OK. Deck tests are no problem: their label in the table says what they are.
std::string QaSummary(const std::vector<CastCheckRow>& rows) {
  std::vector<std::string> errors, warnings;
  for (const auto& row : rows) {
    if (row.qa.deckTest) continue;
    if (row.qa.HasError()) {
      errors.push_back(row.baseName);
    } else if (row.qa.HasWarning()) {
      warnings.push_back(row.baseName);
    }
  }
  std::vector<std::string> parts;
  if (!errors.empty())
    parts.push_back(Counted(errors.size(), "cast", "casts") + " with errors (" + Named(errors) +
                    ")");
  // After an error part, the warning count drops its noun: "QA: 1 cast with errors (...), 2 with
  // warnings (...)".
  if (!warnings.empty())
    parts.push_back(std::string(errors.empty() ? Counted(warnings.size(), "cast", "casts")
                                               : std::to_string(warnings.size())) +
                    " with warnings (" + Named(warnings) + ")");
  std::string text;
  for (const auto& part : parts) text += (text.empty() ? "QA: " : ", ") + part;
  return text;
}

std::string Degrees(const std::optional<double>& value) {
  if (!value) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%.5f", *value);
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
      // NotChecked, and any value outside the enum, falls through to "-".
      break;
  }
  return "-";
}

bool CastCheckRow::Complete() const {
  for (const auto& cell : cells)
    if (cell.state != CheckState::Ok) return false;
  return true;
}

std::string CruiseCheckReport::Heading() const {
  std::string text = "Cruise " + cruise;
  if (at) {
    char when[40];
    std::snprintf(when, sizeof when, ", checked %04d-%02d-%02d %02d:%02d", at->year, at->month,
                  at->day, at->hour, at->minute);
    text += when;
  }
  return text;
}

bool CastCheckRow::NotBackedUp() const {
  for (const auto& cell : cells)
    if (cell.state == CheckState::Ok) return false;
  return true;
}

std::string CastDetail(const CastCheckRow& row) {
  std::string text =
      row.baseName +
      (row.Complete() ? ": backed up in every place, intact" : ": not backed up in every place") +
      "\n";
  // Appends the cells whose OK-ness equals ok; called with false first and true last, so the
  // failures lead the text.
  auto cells = [&](bool ok) {
    for (int column = 0; column < kCheckColumnCount; ++column) {
      const CheckCell& cell = row.cells[column];
      if ((cell.state == CheckState::Ok) != ok) continue;
      text += std::string(kCheckColumnTitles[column]) + ": " + CheckStateWord(cell.state);
      if (!cell.detail.empty()) text += " - " + cell.detail;
      text += "\n";
    }
  };
  cells(false);
  std::string qa = row.qa.Detail();
  // Each '\n'-ended line of the QA detail becomes a line of its own, prefixed "QA ".
  for (std::size_t at = 0, end; at < qa.size(); at = end + 1) {
    end = qa.find('\n', at);
    text += "QA " + qa.substr(at, end - at) + "\n";
  }
  // No findings: a single line with the QA word instead.
  if (qa.empty()) text += "QA: " + row.qa.Word() + "\n";
  cells(true);
  return text;
}

bool CruiseCheckReport::QaErrors() const {
  return std::any_of(rows.begin(), rows.end(),
                     [](const CastCheckRow& row) { return row.qa.HasError(); });
}

bool CruiseCheckReport::Complete() const {
  // Without this, a cruise with no rows would count as complete, as the loop below finds no
  // incomplete row.
  if (nothingToCheck) return false;
  for (const auto& row : rows)
    if (!row.Complete()) return false;
  return true;
}

std::string CruiseCheckReport::Summary() const {
  int complete = 0;
  int named = 0;
  std::size_t unnamed = 0;
  std::string gaps;
  // named counts summary entries, not casts; once more than kSummaryCasts entries have been seen,
  // the casts of each later entry go to unnamed.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CastCheckRow& row = rows[i];
    if (row.Complete()) {
      ++complete;
      continue;
    }
    // A run of casts in no place of the backup: one entry, not some 18 items each.
    std::size_t last = i;
    while (row.NotBackedUp() && last + 1 < rows.size() && rows[last + 1].NotBackedUp()) ++last;
    if (last > i) {
      if (++named <= kSummaryCasts) {
        gaps += "; " + row.baseName + " to " + rows[last].baseName + " (" +
                std::to_string(last - i + 1) + " casts): not backed up at all";
      } else {
        // A run past the limit adds all of its casts, not 1, to the unnamed count.
        unnamed += last - i + 1;
      }
      i = last;
      continue;
    }
    if (++named > kSummaryCasts) {
      ++unnamed;
      continue;
    }
    std::vector<std::string> said;  // a cruise share that is gone is said once, not per column
    for (int column = 0; column < kCheckColumnCount; ++column) {
      const CheckCell& cell = row.cells[column];
      if (cell.state == CheckState::Ok) continue;
      // With no gap text, the column title is lowercased and the word added, as in "flash drive
      // zip missing".
      const std::string gap =
          cell.gap.empty() ? Lower(kCheckColumnTitles[column]) + " " + CheckStateWord(cell.state)
                           : cell.gap;
      // Several columns may share a gap text, such as a cruise share that is gone; it is kept only
      // once.
      if (std::find(said.begin(), said.end(), gap) == said.end()) said.push_back(gap);
    }
    std::string what;
    for (const auto& gap : said) what += (what.empty() ? "" : ", ") + gap;
    gaps += "; " + row.baseName + ": " + what;
  }
  if (unnamed > 0) gaps += "; and " + std::to_string(unnamed) + " more casts with gaps";
  // For example, "48 of 50 casts complete", then the QA summary, the notes, and the gaps, each gap
  // already led by "; ".
  std::string text = std::to_string(complete) + " of " + std::to_string(rows.size()) +
                     (rows.size() == 1 ? " cast" : " casts") + " complete";
  if (const std::string qa = QaSummary(rows); !qa.empty()) text += "; " + qa;
  for (const auto& note : notes) text += "; " + note;
  return text + gaps;
}

std::string CruiseCheckReport::Csv() const {
  // Header: five fixed columns, then a word column and a detail column per check column, then QA
  // and its detail; lines end in CR LF.
  std::string csv = "Cast,Station,Time (UTC),Latitude,Longitude";
  for (const char* title : kCheckColumnTitles)
    csv += "," + CsvField(title) + "," + CsvField(std::string(title) + " detail");
  csv += ",QA,QA detail\r\n";
  for (const auto& row : rows) {
    const CastQa& qa = row.qa;
    csv += CsvField(row.baseName) + "," + CsvField(qa.station) + "," +
           (qa.time ? IsoUtc(*qa.time) : "") + "," + Degrees(qa.latitude) + "," +
           Degrees(qa.longitude);
    for (const auto& cell : row.cells)
      csv += "," + std::string(CheckStateWord(cell.state)) + "," + CsvField(cell.detail);
    std::string detail = qa.Detail();
    if (!detail.empty()) detail.pop_back();  // the last line's end
    csv += "," + CsvField(qa.Word()) + "," + CsvField(detail) + "\r\n";
  }
  return csv;
}

}  // namespace tv
