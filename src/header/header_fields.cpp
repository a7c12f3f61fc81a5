/*
 * Reads the star lines at the head of a cast's file into the fields the quality check uses.
 * HeaderLinesOf cuts raw bytes into lines and stops at "*END*" or at the line limit.
 * ReadHeaderFields scans those lines and keeps the first value of each key. After the scan it
 * converts the position texts with ReadCoordinate and tries the time texts in kTimeKeys order.
 * Problems come back as text rather than as failures, so any input gives a result.
 */
#include "header/header_fields.h"

#include <cctype>

#include "text/day_time_stamp.h"

namespace tv {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// ASCII only: case-blind matching does not depend on the locale, and bytes above 127 pass
// unchanged.
char Upper(char c) {
  return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (IsBlank(text.front()) || text.front() == '\0')) text.remove_prefix(1);
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\0')) text.remove_suffix(1);
  return text;
}

// Counts the digits that run from at; 0 when at is past the end or not on a digit.
std::size_t Digits(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end - at;
}

// The value of a "* Key = value" (or "** Key: value") line when the line holds that key: after
// the stars and blanks the key, without regard to case, then blanks and the separator.
std::optional<std::string_view> ValueOf(std::string_view line, std::string_view key,
                                        char separator) {
  // "** Station: 12" with key "Station" and ':' gives "12". The key must start after at least one
  // star or blank.
  std::size_t at = 0;
  while (at < line.size() && (line[at] == '*' || IsBlank(line[at]))) ++at;
  // The length check comes before the comparison, so the loop never reads past the line.
  if (at == 0 || line.size() - at < key.size()) return std::nullopt;
  for (std::size_t i = 0; i < key.size(); ++i)
    if (Upper(line[at + i]) != Upper(key[i])) return std::nullopt;
  at += key.size();
  while (at < line.size() && IsBlank(line[at])) ++at;
  // Only blanks may come between the key and the separator, so "System UTC" does not match a line
  // "System UTCX = ...".
  if (at >= line.size() || line[at] != separator) return std::nullopt;
  return Trimmed(line.substr(at + 1));
}

void Take(HeaderValue& value, std::optional<std::string_view> found) {
  // The first line holding a key wins; an empty value still counts as present.
  if (!found || value.present) return;
  value.present = true;
  value.text = std::string(*found);
}

std::string Fixed2(double value) {
  // Rounds to two places for messages: 61.5 gives 6150 hundredths, and so "61.50". The minutes
  // passed here are never negative.
  const long hundredths = static_cast<long>(value * 100 + 0.5);
  const long fraction = hundredths % 100;
  return std::to_string(hundredths / 100) + "." + (fraction < 10 ? "0" : "") +
         std::to_string(fraction);
}

// Why a time text is no cast's time; empty when it is one.
std::string TimeProblem(const std::string& text, std::optional<DateTime>& time) {
  if (text.empty()) return "empty";
  time = ParseDateText(text);
  if (!time) return "not a date and time";
  // time is reset before returning, so a year out of range leaves the caller with no time.
  if (time->year < kFirstCastYear || time->year > kLastCastYear) {
    const int year = time->year;
    time.reset();
    return "year " + std::to_string(year);
  }
  return "";
}

}  // namespace

// "172 15.7200 W" gives 172 degrees and 15.72 minutes, so 172 + 15.72/60 = 172.262, negated for W
// to -172.262.
CoordinateRead ReadCoordinate(std::string_view text, bool latitude) {
  const char* hemispheres = latitude ? "N or S" : "E or W";
  const std::string shape = std::string("is not degrees, decimal minutes and ") + hemispheres;
  text = Trimmed(text);
  if (text.empty()) return {std::nullopt, "is empty"};
  std::size_t at = 0;
  const std::size_t degreeDigits = Digits(text, at);
  if (degreeDigits == 0 || degreeDigits > 3) return {std::nullopt, shape};
  int degrees = 0;
  for (std::size_t i = 0; i < degreeDigits; ++i) degrees = degrees * 10 + (text[at + i] - '0');
  at += degreeDigits;
  // At least one blank must separate the degrees from the minutes.
  if (at >= text.size() || !IsBlank(text[at])) return {std::nullopt, shape};
  while (at < text.size() && IsBlank(text[at])) ++at;
  const std::size_t whole = Digits(text, at);
  if (whole == 0 || whole > 2) return {std::nullopt, shape};
  double minutes = 0;
  for (std::size_t i = 0; i < whole; ++i) minutes = minutes * 10 + (text[at + i] - '0');
  at += whole;
  // Minutes take one or two whole digits and up to eight decimals. "15." with no decimals is
  // accepted.
  if (at < text.size() && text[at] == '.') {
    ++at;
    const std::size_t fraction = Digits(text, at);
    if (fraction > 8) return {std::nullopt, shape};
    double scale = 0.1;
    for (std::size_t i = 0; i < fraction; ++i, scale /= 10) minutes += (text[at + i] - '0') * scale;
    at += fraction;
  }
  while (at < text.size() && IsBlank(text[at])) ++at;
  // Exactly one character must be left, the hemisphere letter, taken in either case.
  if (at + 1 != text.size()) return {std::nullopt, shape};
  const char hemisphere = Upper(text[at]);
  const bool negative = hemisphere == (latitude ? 'S' : 'W');
  if (!negative && hemisphere != (latitude ? 'N' : 'E')) return {std::nullopt, shape};
  if (minutes >= 60) return {std::nullopt, "has minutes " + Fixed2(minutes) + ", 60 or over"};
  const int most = latitude ? 90 : 180;
  const double value = degrees + minutes / 60;
  // The check is on the whole value: "90 00.00 N" passes, while "90 00.01 N" and "999 00 E" fail.
  if (value > most)
    return {std::nullopt, std::string("is out of range (") + (latitude ? "latitude" : "longitude") +
                              " at most " + std::to_string(most) + " degrees)"};
  return {negative ? -value : value, ""};
}

// "a\r\n\r\nb" gives "a", "" and "b"; a final line break adds no empty line. The "*END*" line is
// kept and ends the reading.
std::vector<std::string> HeaderLinesOf(std::string_view bytes, std::size_t maxLines) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size() && lines.size() < maxLines) {
    std::size_t end = at;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    lines.emplace_back(bytes.substr(at, end - at));
    // CR followed by LF counts as one line break.
    if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() &&
        bytes[end + 1] == '\n')
      ++end;
    at = end + 1;
    if (Trimmed(lines.back()).substr(0, 5) == "*END*") break;
  }
  return lines;
}

HeaderFields ReadHeaderFields(const std::vector<std::string>& lines) {
  HeaderFields fields;
  // The first value of each time key is kept apart, because which one is used is decided after
  // every line is read.
  HeaderValue times[std::size(kTimeKeys)];
  for (const std::string& line : lines) {
    const std::string_view text = Trimmed(line);
    // Empty lines and lines not starting with '*' are skipped.
    if (text.empty() || text.front() != '*') continue;
    // The "*END*" line itself is not stored in starLines.
    if (text.substr(0, 5) == "*END*") {
      fields.ended = true;
      break;
    }
    fields.starLines.emplace_back(text);
    Take(fields.latitude, ValueOf(text, "NMEA Latitude", '='));
    Take(fields.longitude, ValueOf(text, "NMEA Longitude", '='));
    for (std::size_t i = 0; i < std::size(kTimeKeys); ++i)
      Take(times[i], ValueOf(text, kTimeKeys[i], '='));
    Take(fields.temperatureSn, ValueOf(text, "Temperature SN", '='));
    Take(fields.conductivitySn, ValueOf(text, "Conductivity SN", '='));
    Take(fields.station, ValueOf(text, "Station", ':'));
    Take(fields.cast, ValueOf(text, "Cast", ':'));
    // Only one to four digits are taken, so stoi neither throws nor overflows. An unusable value
    // leaves later lines their chance.
    if (!fields.bytesPerScan)
      if (auto bytes = ValueOf(text, "Number of Bytes Per Scan", '=');
          bytes && !bytes->empty() && bytes->size() <= 4 && Digits(*bytes, 0) == bytes->size())
        fields.bytesPerScan = std::stoi(std::string(*bytes));
  }
  // Read only when the key is present; otherwise the read keeps no degrees and no problem.
  if (fields.latitude.present) fields.latitudeRead = ReadCoordinate(fields.latitude.text, true);
  if (fields.longitude.present) fields.longitudeRead = ReadCoordinate(fields.longitude.text, false);
  // Stops at the first time that parses in range. With NMEA UTC in year 3017 and a good System
  // UTC, there is one problem and timeKey is "System UTC"; System UpLoad Time is not examined.
  for (std::size_t i = 0; i < std::size(kTimeKeys) && !fields.time; ++i) {
    if (!times[i].present) continue;
    const std::string problem = TimeProblem(times[i].text, fields.time);
    if (problem.empty()) {
      fields.timeKey = kTimeKeys[i];
    } else {
      fields.timeProblems.push_back(std::string(kTimeKeys[i]) + " = " + times[i].text + ": " +
                                    problem);
    }
  }
  return fields;
}

}  // namespace tv
