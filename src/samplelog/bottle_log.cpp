#include "samplelog/bottle_log.h"

#include <cmath>
#include <map>
#include <vector>

#include "samplelog/bottle_summary.h"
#include "samplelog/log_file.h"
#include "text/numbers.h"
#include "text/text_ops.h"

namespace tv {

namespace {

// Rosettes carry up to 36 bottles; anything far beyond that is not a bottle position.
constexpr int kHighestBottle = 99;

struct BottleColumns {
  int depth;
  int temperature;
  int salinity;
  int density;
  int oxygen;
};

// "SIGMA-", e acute as the single byte 0xE9 that Sea-Bird software writes, "00".
const std::string kSigmaAcute00 = std::string("SIGMA-\xE9") + "00";

BottleColumns FindColumns(const std::string& names) {
  int density = BottleColumn(names, kSigmaAcute00);
  if (density == 0) density = BottleColumn(names, "SIG");
  return {BottleColumn(names, "DEPSM"), BottleColumn(names, "T0"), BottleColumn(names, "SAL0"),
          density, BottleColumn(names, "OX0ML/L")};
}

// The five logged values of one bottle, each formatted and followed by a blank.
struct BottleValues {
  std::string depth, temperature, salinity, density, oxygen;
};

std::string Value(const std::string& line, int column, int fieldCount, const char* pattern) {
  const std::string field = column >= 1 && column <= fieldCount ? BottleField(line, column) : "";
  return FormatNumber(LeadingNumber(field), pattern) + " ";
}

BottleValues ValuesOf(const std::string& line, const BottleColumns& at, int fieldCount) {
  return {
      Value(line, at.depth, fieldCount, "0.0"), Value(line, at.temperature, fieldCount, "0.000"),
      Value(line, at.salinity, fieldCount, "00.0000"),
      Value(line, at.density, fieldCount, "00.0000"), Value(line, at.oxygen, fieldCount, "0.000")};
}

struct NumberedBottles {
  std::map<int, BottleValues> byNumber;  // a later bottle with the same number replaces one
  std::vector<std::string> leftOut;      // positions that could not be given a log row
};

// Bottles are the lines whose first field is a position above 0 (the mean lines). They are
// numbered by position, or one after the other when the table does not start at position 1 or
// skips a position right after it.
NumberedBottles NumberBottles(const BottleSummary& summary) {
  NumberedBottles bottles;
  const auto& lines = summary.tableLines;
  bool sequential = !lines.empty() && LeadingNumber(BottleField(lines[0], 1)) != 1;
  int next = 1;
  int previous = 0;
  const BottleColumns columns = FindColumns(summary.columnNames);
  for (const auto& line : lines) {
    const double position = LeadingNumber(BottleField(line, 1));
    if (!(position > 0)) continue;
    if (previous == 1 && position - previous > 1) {
      sequential = true;
      next = previous = 2;
    }
    int number;
    if (sequential) {
      number = next++;
    } else {
      const double rounded = std::nearbyint(position);
      number = rounded > kHighestBottle ? kHighestBottle + 1 : static_cast<int>(rounded);
      if (number == 1)
        previous = next = 1;
      else
        previous = number;
    }
    if (number < 1 || number > kHighestBottle) {
      bottles.leftOut.push_back(BottleField(line, 1));
      continue;
    }
    bottles.byNumber[number] = ValuesOf(line, columns, summary.fieldCount);
  }
  return bottles;
}

void ApplyHeaderValues(SampleLogState& state, const BottleSummary& summary) {
  if (summary.latitude) state.Latitude = *summary.latitude;
  if (summary.longitude) state.Longitude = *summary.longitude;
  if (summary.operatorName) state.Operator = *summary.operatorName;
  if (summary.castType) state.CastType = *summary.castType;
}

std::vector<std::string> LogLines(const SampleLogState& state, const std::string& cast,
                                  const BottleSummary& s, const NumberedBottles& bottles) {
  const std::string when = s.utcDate + " " + s.utcTime;
  const std::string where = state.Latitude + "," + state.Longitude;
  std::vector<std::string> lines;
  lines.push_back(s.cruise + "," + cast + "," + s.linePart + "," + s.stationPart + "," +
                  s.linePart + "," + s.stationPart + "," + s.utcDate + "," + s.utcTime + "," +
                  where + ",,," + state.Operator + "," + s.utcDate + "," + s.utcTime + ",," + cast +
                  ",");
  lines.push_back("0," + when + "," + where + "," + when + ",,," + s.cruise + "," + s.station +
                  "," + cast + "," + state.Operator + "," + state.CastType + ",,,,,,,,,,,*,");
  // Rows up to the highest number, not only to the last bottle's: positions 1, 2, 5, 3 keep 5.
  const int highest = bottles.byNumber.empty() ? 0 : bottles.byNumber.rbegin()->first;
  const BottleValues none;
  for (int number = 1; number <= highest; ++number) {
    auto found = bottles.byNumber.find(number);
    const BottleValues& v = found == bottles.byNumber.end() ? none : found->second;
    lines.push_back(" " + std::to_string(number) + "," + when + "," + where + "," + v.depth + "," +
                    v.temperature + "," + v.salinity + "," + v.density + ",,,," + v.oxygen +
                    ",,,,,,,,,,,*,");
  }
  return lines;
}

}  // namespace

std::optional<std::vector<std::string>> BottleLogLines(SampleLogState& state,
                                                       const std::string& castNumber,
                                                       Dialogs& dialogs,
                                                       const BottleSummary& summary,
                                                       const std::string& bottleFilePath) {
  ApplyHeaderValues(state, summary);
  if (!summary.hasTable) {
    dialogs.Report(bottleFilePath + " ends before its bottle table, sample log not written");
    return std::nullopt;
  }
  const NumberedBottles bottles = NumberBottles(summary);
  if (!bottles.leftOut.empty()) {
    std::string positions;
    for (const auto& position : bottles.leftOut)
      positions += (positions.empty() ? "" : ", ") + position;
    dialogs.Report("Bottle positions " + positions + " of " + bottleFilePath +
                   " cannot be numbered and are left out of the sample log");
  }
  return LogLines(state, summary.cast ? *summary.cast : castNumber, summary, bottles);
}

SampleLogResult BuildLogFromBottleFile(SampleLogState& state, const SampleLogSettings& settings,
                                       Host& host, const std::string& bottleFilePath,
                                       const std::string& castName) {
  SampleLogResult result;
  BottleSummary summary;
  if (!ReadBottleSummary(host, bottleFilePath, summary)) return result;
  result.castNumber = summary.cast;
  const auto lines =
      BottleLogLines(state, settings.CastNumber, host.dialogs, summary, bottleFilePath);
  if (!lines) return result;

  const std::string logDirectory = settings.CruiseDataPath + "logs\\";
  if (!LogDirectoryPresent(host, logDirectory)) return result;
  const std::string logPath = logDirectory + castName + ".log";
  // The cast's log is replaced without a question (it is named after this cast, so
  // another cast's log is never touched).
  const bool existed = host.files.Exists(logPath);
  result.written = WriteNewLog(host, logPath, *lines);
  if (result.written)
    result.done = existed ? "written over the earlier log of the cast" : "written";
  return result;
}

}  // namespace tv
