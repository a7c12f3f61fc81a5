#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace tv {

// What a Sea-Bird bottle summary (.btl) holds for the sample log: the cast values of its "*"
// header lines and its bottle table. Blank lines are passed over everywhere (processing software
// leaves them inside the header).
struct BottleSummary {
  // Header values; those without a line in the header are absent.
  std::optional<std::string> latitude;
  std::optional<std::string> longitude;
  std::optional<std::string> cast;
  std::optional<std::string> operatorName;
  std::optional<std::string> castType;
  std::string cruise = "OC1507b";
  std::string utcDate;
  std::string utcTime;
  std::string station;
  std::string linePart;
  std::string stationPart;

  bool hasTable = false;                // false when the file ends in its header or comment lines
  std::string columnNames;              // the first column-header line
  std::vector<std::string> tableLines;  // the lines after the second column-header line
  int fieldCount = 0;                   // 11-character fields cut from each table line
};

// Reads the file; false (reported by name) when it cannot be read.
bool ReadBottleSummary(Host& host, const std::string& path, BottleSummary& summary);

// The summary a bottle file's bytes hold.
BottleSummary ReadBottleSummary(std::string_view bytes);

// Field c (from 1) of a table line: characters 11(c-1)+1 to 11c, trimmed.
std::string BottleField(const std::string& line, int field);

// The 11-character field that holds the first character of name in the column-header line,
// 0 when the name is not there.
int BottleColumn(const std::string& columnNames, const std::string& name);

}  // namespace tv
