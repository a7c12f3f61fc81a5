#include "samplelog/event_row.h"

#include "header/header_reader.h"
#include "samplelog/read_lines.h"
#include "text/numbers.h"
#include "text/pad_text.h"
#include "text/text_ops.h"

namespace tv {

namespace {

const char kTemplateRow[] = "  1507OC,,,,,,,,,,CTD,CTD AT DEPTH,,,,";

// Degrees and decimal minutes ("32 50.1200 N") as decimal degrees. The hemisphere letter, when
// there is one, decides the sign; without one, southern is never assumed and western always is.
double Coordinate(const std::string& field, int degreeDigits, bool west) {
  const std::string text = Trim(field);
  const double degrees = LeadingNumber(Left(text, degreeDigits));
  const double minutes = LeadingNumber(Mid(text, degreeDigits + 2, 6));
  const double value = degrees + minutes / 60;
  const char hemisphere = text.empty() ? ' ' : Upper(Right(text, 1))[0];
  if (hemisphere == 'S' || (west && hemisphere != 'E')) return -value;
  return value;
}

// "Jul 15 2019 12:34:56" as "15Jul2019,12:34:56".
std::string DayMonthYearTime(const std::string& utc) {
  return Mid(utc, 5, 2) + Left(utc, 3) + Mid(utc, 8, 4) + "," + Right(utc, 8);
}

// The event file's first line; false when there is none to take.
bool EventFileRow(Host& host, const std::string& path, std::string& row) {
  std::vector<std::string> lines;
  if (!ReadLines(host, path, lines, {.maxLines = 1})) return false;
  if (lines.empty()) {
    host.dialogs.Report("Event file " + path + " is empty");
    return false;
  }
  row = lines[0];
  return true;
}

// The navigation file's second line, the position line; false when there is none.
bool NavigationLine(Host& host, const std::string& path, std::string& line) {
  std::vector<std::string> lines;
  if (!ReadLines(host, path, lines, {.maxLines = 2})) return false;
  if (lines.size() < 2 || Trim(lines[1]).empty()) {
    host.dialogs.Report("Navigation file " + path + " has no position line");
    return false;
  }
  line = lines[1];
  return true;
}

}  // namespace

void ComposeCtdAtDepthEvent(SampleLogState& state, const SampleLogSettings& settings, Host& host,
                            std::string& row, const std::vector<std::string>& headerLines) {
  const std::string eventsDir = settings.CruiseDataPath + "events\\";
  const std::string eventFile = eventsDir + settings.CruiseDesignation + "CTDATDEPTH.csv";
  std::string cast = settings.CastNumber;
  PadText(cast, 3, "L", "0");
  const std::string castPath = settings.DataDir + settings.CruiseDesignation + cast;
  const std::string navigationFile = castPath + ".nav";

  if (host.files.Exists(eventFile) && EventFileRow(host, eventFile, row)) return;

  // A header without a navigation file gives no position: the template stands in.
  std::string position;
  if (!host.files.Exists(navigationFile) || !NavigationLine(host, navigationFile, position)) {
    row = kTemplateRow;
    return;
  }
  SplitTable split;
  SplitInitials(position, split, 1, host.dialogs);
  const SplitRow none{};
  const SplitRow& fields = split.size() > 1 ? split[1] : none;
  state.Latitude = FormatNumber(Coordinate(fields[1], 2, false), "##.####");
  state.Longitude = FormatNumber(Coordinate(fields[2], 3, true), "####.####");

  // Scans no line: it only resets the header row's first field.
  SampleRow& header = state.sampleTable[0];
  if (!ReadHeaderFile(host.dialogs, headerLines, 0, header)) return;

  const std::string station = ReplaceAll(Trim(header[kStation]), " ", ",");
  const DateTime now = host.clock.Now();
  row = settings.CruiseDesignation + ",," + station + "," + station + "," + FormatDate(now) + "," +
        LongTime(now) + "," + state.Latitude + "," + state.Longitude + ",CTD,CTD AT DEPTH," +
        Trim(header[kOperator]) + "," + DayMonthYearTime(header[kUtc]) + ",," + Trim(header[kCast]);
}

}  // namespace tv
