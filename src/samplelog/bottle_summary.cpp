/*
 * Turns the lines of a bottle summary into a BottleSummary, either from a host file or from bytes
 * already held, dropping blank lines in both cases. Leading lines starting with "*" are header
 * lines, each checked for every key it may carry; lines starting with "#" are passed over. The
 * next line holds the column names, one more header line follows, and the rest is the table.
 * BottleField and BottleColumn share one layout: 11-character fields counted from 1, so field 3
 * starts at character 23.
 */
#include "samplelog/bottle_summary.h"

#include <cmath>

#include "samplelog/read_lines.h"
#include "text/text_ops.h"

namespace tv {

namespace {

// Field count of a table line: fields are 11 wide after the 22 characters of position and date.
int FieldsIn(const std::string& line) {
  // A 56-character line gives floor(33 / 11) + 2 = 5 fields.
  return static_cast<int>(std::floor((static_cast<double>(line.size()) - 23) / 11)) + 2;
}

void ReadHeaderLine(const std::string& line, BottleSummary& summary) {
  const std::string upper = Upper(line);
  const int equals = Find(line, "=");
  const int colon = Find(line, ":");
  const int afterColon = static_cast<int>(line.size()) - colon;
  // The text after the colon, trimmed: "** Cruise: AB12" is 15 characters long with its colon at
  // 10, so its last 5 characters give AB12.
  const std::string value = Trim(Right(line, afterColon));

  if (Contains(upper, "NMEA LATITUDE")) summary.latitude = Trim(Right(line, 11));
  if (Contains(upper, "NMEA LONGITUDE")) summary.longitude = Trim(Right(line, 11));
  if (Contains(upper, "NMEA UTC")) {
    summary.utcTime = Trim(Right(line, 8));
    summary.utcDate = Mid(line, equals + 1, 12);
  }
  if (Contains(upper, "CRUISE")) summary.cruise = value;
  if (Contains(upper, "STATION")) {
    summary.station = value;
    const int space = Find(value, " ");
    // Value "80 60" has its space at 3, so width is 2: the line part is 80 and the station part is
    // 60.
    const int width = static_cast<int>(value.size()) - space;
    summary.linePart = Left(value, width);
    summary.stationPart = Right(value, width);
  }
  // With its colon, "CAST:" does not match a "Cast Type:" line.
  if (Contains(upper, "CAST:")) summary.cast = value;
  if (Contains(upper, "OPERATOR")) summary.operatorName = value;
  if (Contains(upper, "CAST TYPE")) summary.castType = value;
}

void SummaryFromLines(const std::vector<std::string>& lines, BottleSummary& summary) {
  std::size_t next = 0;
  for (; next < lines.size() && StartsWith(lines[next], "*"); ++next)
    ReadHeaderLine(lines[next], summary);
  // The comment lines; a summary without them goes straight on to its column names.
  while (next < lines.size() && StartsWith(lines[next], "#")) ++next;
  // No column names: hasTable stays false and nothing below is set.
  if (next == lines.size()) return;

  summary.hasTable = true;
  summary.columnNames = lines[next++];
  if (next < lines.size()) ++next;  // the second column-header line
  summary.tableLines.assign(lines.begin() + next, lines.end());
  // The first bottle's second line sets the width; a table cut shorter makes do with what it has.
  const auto& tableLines = summary.tableLines;
  if (tableLines.size() >= 2)
    summary.fieldCount = FieldsIn(tableLines[1]);
  else if (!tableLines.empty())
    summary.fieldCount = FieldsIn(tableLines[0]);
}

}  // namespace

std::string BottleField(const std::string& line, int field) {
  return Trim(Mid(line, 11 * (field - 1) + 1, 11));
}

int BottleColumn(const std::string& columnNames, const std::string& name) {
  const int position = Find(Upper(columnNames), name);
  if (position == 0) return 0;
  // A name at character 34 gives floor(11 / 11) + 3 = 4, the field that BottleField(line, 4) cuts
  // from character 34; 0 means the name is absent.
  return static_cast<int>(std::floor((position - 23) / 11.0)) + 3;
}

bool ReadBottleSummary(Host& host, const std::string& path, BottleSummary& summary) {
  std::vector<std::string> lines;
  if (!ReadLines(host, path, lines, {.skipBlank = true})) return false;
  SummaryFromLines(lines, summary);
  return true;
}

BottleSummary ReadBottleSummary(std::string_view bytes) {
  BottleSummary summary;
  SummaryFromLines(SplitLines(bytes, {.skipBlank = true}), summary);
  return summary;
}

}  // namespace tv
