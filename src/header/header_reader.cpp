#include "header/header_reader.h"

#include <algorithm>

#include "header/ship_table.h"
#include "text/text_ops.h"

namespace tv {

namespace {

// Everything from the second character after the first separator: "key = value" gives
// "value". Without a separator only the first character of the line is dropped.
std::string ValueAfterSeparatorAndBlank(const std::string& line, const std::string& separator) {
  return Mid(line, Find(line, separator) + 2);
}

// Everything after the first ":", trimmed; the whole line, trimmed, when there is no ":".
std::string TrimmedValueAfterColon(const std::string& line) {
  return Trim(Mid(line, Find(line, ":") + 1));
}

void ReportBadEntry(RunState& state, Dialogs& dialogs, const std::string& text) {
  dialogs.Report(text);
  state.HeaderCheckFailed = true;
}

}  // namespace

void ReadHeaderFile(RunState& state, Dialogs& dialogs, const std::vector<std::string>& lines,
                    int lastIndex, SampleTable& header) {
  SampleRow& fields = header[0];
  fields[1] = " 0";
  // Entry 0 holds the header's first line, which never feeds a field.
  int last = std::min(lastIndex, static_cast<int>(lines.size()) - 1);
  for (int i = 1; i <= last; ++i) {
    const std::string& line = lines[i];
    const std::string upper = Upper(line);

    if (Contains(upper, "UPLOAD TIME")) fields[2] = ValueAfterSeparatorAndBlank(line, "=");
    if (Contains(upper, "NMEA LATITUDE")) fields[3] = ValueAfterSeparatorAndBlank(line, "=");
    if (Contains(upper, "NMEA LONGITUDE")) fields[4] = ValueAfterSeparatorAndBlank(line, "=");
    if (Contains(upper, "UTC")) fields[5] = ValueAfterSeparatorAndBlank(line, "=");
    if (Contains(upper, "SHIP:")) {
      Ship ship = ShipFromLine(upper);
      fields[6] = ship.vesselName;
      fields[7] = ship.code;
      state.ShipCode = ship.code;
    }
    if (Contains(upper, "CRUISE")) fields[8] = Trim(ValueAfterSeparatorAndBlank(line, ":"));
    if (Contains(upper, "STATION:")) {
      fields[9] = TrimmedValueAfterColon(line);
      // A station is a line and a station number ("93.3 26.7"); anything shorter is a typo.
      if (Trim(fields[9]).size() < 5) {
        ReportBadEntry(
            state, dialogs,
            "HDR Station = " + Trim(fields[9]) + ", please correct and rerun Tidevault...");
        return;
      }
    }
    if (Contains(upper, "CAST:")) {
      fields[10] = ValueAfterSeparatorAndBlank(line, ":");
      if (Contains(fields[10], ".")) {
        ReportBadEntry(
            state, dialogs,
            "Hdr Cast = " + Trim(fields[10]) + ", please correct and rerun Tidevault...");
        return;
      }
    }
    if (Contains(upper, "OPERATOR")) {
      std::string name = ValueAfterSeparatorAndBlank(line, ":");
      if (!name.empty()) fields[11] = name;
    }
    if (Contains(upper, "CAST TYPE")) fields[12] = ValueAfterSeparatorAndBlank(line, ":");
  }
}

}  // namespace tv
