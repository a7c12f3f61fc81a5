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

}  // namespace

bool ReadHeaderFile(Dialogs& dialogs, const std::vector<std::string>& lines, int lastIndex,
                    SampleRow& fields) {
  fields[kHeaderZero] = " 0";
  // Entry 0 holds the header's first line, which never feeds a field.
  int last = std::min(lastIndex, static_cast<int>(lines.size()) - 1);
  for (int i = 1; i <= last; ++i) {
    const std::string& line = lines[i];
    const std::string upper = Upper(line);

    if (Contains(upper, "UPLOAD TIME"))
      fields[kUploadTime] = ValueAfterSeparatorAndBlank(line, "=");
    if (Contains(upper, "NMEA LATITUDE"))
      fields[kNmeaLatitude] = ValueAfterSeparatorAndBlank(line, "=");
    if (Contains(upper, "NMEA LONGITUDE"))
      fields[kNmeaLongitude] = ValueAfterSeparatorAndBlank(line, "=");
    if (Contains(upper, "UTC")) fields[kUtc] = ValueAfterSeparatorAndBlank(line, "=");
    if (Contains(upper, "SHIP:")) {
      Ship ship = ShipFromLine(upper);
      fields[kVesselName] = ship.vesselName;
      fields[kShipCode] = ship.code;
    }
    if (Contains(upper, "CRUISE")) fields[kCruise] = Trim(ValueAfterSeparatorAndBlank(line, ":"));
    if (Contains(upper, "STATION:")) {
      fields[kStation] = TrimmedValueAfterColon(line);
      // A station is a line and a station number ("93.3 26.7"); anything shorter is a typo.
      if (Trim(fields[kStation]).size() < 5) {
        dialogs.Report("HDR Station = " + Trim(fields[kStation]) +
                       ", please correct and rerun Tidevault...");
        return false;
      }
    }
    if (Contains(upper, "CAST:")) {
      fields[kCast] = ValueAfterSeparatorAndBlank(line, ":");
      if (Contains(fields[kCast], ".")) {
        dialogs.Report("Hdr Cast = " + Trim(fields[kCast]) +
                       ", please correct and rerun Tidevault...");
        return false;
      }
    }
    if (Contains(upper, "OPERATOR")) {
      std::string name = ValueAfterSeparatorAndBlank(line, ":");
      if (!name.empty()) fields[kOperator] = name;
    }
    if (Contains(upper, "CAST TYPE")) fields[kCastType] = ValueAfterSeparatorAndBlank(line, ":");
  }
  return true;
}

}  // namespace tv
