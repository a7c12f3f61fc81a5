#include "samplelog/marker_table.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "samplelog/read_lines.h"
#include "text/day_time_stamp.h"
#include "text/text_ops.h"

namespace tv {

namespace {

constexpr int kLastLoggedRow = 24;
constexpr int kLastTableRow = 26;
constexpr int kUnreadableReported = 5;

// One name a column may carry in the column-name line, and how far before that name the
// column's values start in the data lines.
struct ColumnName {
  std::string name;
  int offset;
  bool upperCase = false;  // searched in the upper-cased line
};

struct MarkerColumn {
  int column;
  int width;
  std::vector<ColumnName> names;  // tried in order, the first found decides
};

// "ma-" and e acute, the single byte 0xE9 that Sea-Bird software writes.
const std::string kSigmaAcute = "ma-\xE9";

std::vector<MarkerColumn> BuildMarkerColumns() {
  std::vector<MarkerColumn> columns = {
      {kLatitude, 7, {{"latitude", 1}}},
      {kLongitude, 9, {{"LONGITUDE", 2, true}}},
      {kDepthOrPressure, 8, {{"depSM", 5}, {"Press", 0}, {"prDM", 6}}},
      {kPrimaryTemperature, 8, {{"TempP90M", 0}, {"t0", 3}}},
      {kPrimarySalinity, 7, {{"SalnP", 0}, {"sal00", 3}}},
      {kPrimaryDensity, 7, {{"ma-th00", 0}, {kSigmaAcute + "00", 3}}},
      {kSecondaryTemperature, 8, {{"TempS90M", 0}, {"t1", 3}}},
      {kSecondarySalinity, 7, {{"SalnS", 0}, {"sal11", 3}}},
      {kSecondaryDensity, 7, {{"ma-th11", 0}, {kSigmaAcute + "11", 3}}},
      {kOxygen, 6, {{"x0ML/L", 3}}},
  };
  for (int volt = 0; volt <= kVoltage6 - kVoltage0; ++volt) {
    const std::string digit = std::to_string(volt);
    columns.push_back({kVoltage0 + volt, 6, {{"Volt#" + digit, 0}, {"v" + digit, 7}}});
  }
  columns.push_back({kFluorescence, 7, {{"SPFluor", 0}, {"flSP", 5}}});
  return columns;
}

const std::vector<MarkerColumn>& MarkerColumns() {
  static const std::vector<MarkerColumn> columns = BuildMarkerColumns();
  return columns;
}

// 1-based start of a column's values in the data lines; below 1 when it has none.
int ColumnStart(const MarkerColumn& column, const std::string& names,
                const std::string& upperNames) {
  for (const auto& candidate : column.names) {
    const int position = Find(candidate.upperCase ? upperNames : names, candidate.name);
    if (position > 0) return position - candidate.offset;
  }
  return 0;
}

bool IsMarkLine(const std::string& line) {
  return Contains(line, "mark number");
}

// The two characters just before the first comma, as the deck unit writes " 7," or "12,".
std::string MarkerNumberText(const std::string& line) {
  const int comma = Find(line, ",");
  if (comma == 0) return "";
  return comma >= 3 ? Mid(line, comma - 2, 2) : Left(line, comma - 1);
}

// The row a marker number names; 0 when it is not a whole number of one or more.
int MarkerRow(const std::string& numberText) {
  const std::string digits = Trim(numberText);
  if (digits.empty() || digits.size() > 4) return 0;
  for (unsigned char c : digits)
    if (!std::isdigit(c)) return 0;
  return std::stoi(digits);
}

// "Marker 25" or "Markers 25-30, 32, 40-99": runs of numbers as ranges.
std::string MarkList(const std::set<int>& marks) {
  std::string list;
  for (auto at = marks.begin(); at != marks.end();) {
    const int first = *at;
    int last = first;
    while (++at != marks.end() && *at == last + 1) ++last;
    if (!list.empty()) list += ", ";
    list += std::to_string(first);
    if (last > first) list += "-" + std::to_string(last);
  }
  return (marks.size() == 1 ? "Marker " : "Markers ") + list;
}

struct ColumnPlace {
  int column;
  int start;
  int width;
};

// Where each column's values stand in the data lines; columns without a name are left out.
std::vector<ColumnPlace> ColumnPlaces(const std::string& names) {
  std::vector<ColumnPlace> places;
  const std::string upperNames = Upper(names);
  for (const auto& column : MarkerColumns()) {
    const int start = ColumnStart(column, names, upperNames);
    if (start >= 1) places.push_back({column.column, start, column.width});
  }
  return places;
}

void FillFromDataLine(SampleRow& row, const std::vector<ColumnPlace>& places,
                      const std::string& data) {
  for (const auto& place : places) row[place.column] = Trim(Mid(data, place.start, place.width));
}

// The "CTD AT DEPTH" event row for the cast, from marker 1 and the header's station.
std::string EventRowFromMarkerOne(const Clock& clock, const std::string& cruiseDesignation,
                                  const SampleTable& table) {
  const SampleRow& marker = table[1];
  const std::string& markTime = marker[kMarkTime];
  std::string stamp;
  std::string timeText;
  DayTimeStamp(markTime, stamp, timeText, clock);

  std::string station = ReplaceAll(table[0][kStation], " ", ",");
  if (!Contains(station, ",")) station += ",";
  const int colon = Find(markTime, ":");
  const std::string date = Trim(Left(markTime, std::max(colon - 3, 0)));
  const std::string time = Right(markTime, 8);

  return cruiseDesignation + "," + stamp + "," + station + ",,," + date + "," + time + "," +
         marker[kLatitude] + "," + marker[kLongitude] + ",CTD,CTD AT DEPTH,,,,";
}

}  // namespace

std::optional<std::string> ReadMarkerTable(Host& host, const std::string& cruiseDesignation,
                                           const std::vector<std::string>& lines, int lastIndex,
                                           SampleTable& table) {
  for (int row = 1; row <= kLastTableRow; ++row) table[row] = SampleRow{};
  lastIndex = std::min(lastIndex, static_cast<int>(lines.size()) - 1);
  if (lastIndex < 2) return std::nullopt;
  const std::vector<ColumnPlace> places = ColumnPlaces(lines[1]);

  // A damaged file can repeat a bad mark line thousands of times: each kind of problem is
  // reported for its first few lines and then counted, not put to the operator line by line.
  int unreadable = 0;
  std::set<int> beyondLog;
  std::optional<std::string> eventRow;
  int index = 2;
  while (index <= lastIndex) {
    const std::string& line = lines[index];
    if (!IsMarkLine(line)) {
      ++index;
      continue;
    }
    // A mark line normally has its data line after it; one that lacks it keeps the next mark.
    const bool hasData = index + 1 <= lastIndex && !IsMarkLine(lines[index + 1]);
    const std::string numberText = MarkerNumberText(line);
    const int row = MarkerRow(numberText);
    if (row == 0) {
      if (++unreadable <= kUnreadableReported)
        host.dialogs.Report("Unreadable marker number, left out of the sample log: " + Trim(line));
    } else {
      if (row > kLastLoggedRow) beyondLog.insert(row);
      if (row <= kLastTableRow) {
        SampleRow& cells = table[row];
        cells[kMarkerNumber] = numberText;
        cells[kMarkTime] = Mid(line, Find(line, "is") + 3);
        if (hasData) FillFromDataLine(cells, places, lines[index + 1]);
        if (row == 1) eventRow = EventRowFromMarkerOne(host.clock, cruiseDesignation, table);
      }
    }
    index += hasData ? 2 : 1;
  }
  // One box for all of them: a file of 99 marks once asked the operator for 75 OKs.
  if (!beyondLog.empty())
    host.dialogs.Report("More than 24 markers... " + MarkList(beyondLog) +
                        " left out of the sample log");
  if (unreadable > kUnreadableReported)
    host.dialogs.Report(std::to_string(unreadable - kUnreadableReported) +
                        " more unreadable marker numbers left out of the sample log");
  return eventRow;
}

std::optional<std::string> ReadMarkerTable(Host& host, const std::string& cruiseDesignation,
                                           std::string_view bytes, SampleTable& table) {
  const std::vector<std::string> lines = SplitLines(bytes, {.skipBlank = true});
  return ReadMarkerTable(host, cruiseDesignation, lines, static_cast<int>(lines.size()) - 1, table);
}

}  // namespace tv
