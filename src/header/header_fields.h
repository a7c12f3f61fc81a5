#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace tv {

// A position value as the deck software writes it: degrees, decimal minutes and a hemisphere
// letter ("04 30.56 S", "172 15.7200 W"). Either the signed decimal degrees or why not.
struct CoordinateRead {
  std::optional<double> degrees;  // south and west negative
  std::string problem;            // "is out of range (latitude 0 to 90 degrees)", ...
};
// A latitude (hemisphere N or S, at most 90 degrees) or a longitude (E or W, at most 180).
CoordinateRead ReadCoordinate(std::string_view text, bool latitude);

// One key of a header, as written and as read.
struct HeaderValue {
  bool present = false;  // a line holds the key
  std::string text;      // the value as written, trimmed
};

// What the quality check needs from a cast's header (.hdr, or the header at the head of its
// raw file): the "*" lines up to "*END*" and the fields read from them.
struct HeaderFields {
  std::vector<std::string> starLines;  // every "*" line, trailing blanks cut; empty lines left out
  bool ended = false;                  // an "*END*" line closes the header

  HeaderValue latitude, longitude;  // "* NMEA Latitude =", "* NMEA Longitude ="
  CoordinateRead latitudeRead, longitudeRead;

  // The time, from the first of "* NMEA UTC (Time)", "* System UTC", "* System UpLoad Time"
  // that can be read; timeKey names the line it came from.
  std::optional<DateTime> time;
  std::string timeKey;
  // The time lines there were, in that order, with why those not used could not be read.
  std::vector<std::string> timeProblems;  // "NMEA UTC (Time) = Oct 20 3017 17:29:12: year 3017"

  HeaderValue temperatureSn, conductivitySn;  // "* Temperature SN =", "* Conductivity SN ="
  HeaderValue station, cast;                  // "** Station:", "** Cast:"
  std::optional<int> bytesPerScan;            // "* Number of Bytes Per Scan ="
};

// The keys of the time lines, in the order they are read.
inline constexpr const char* kTimeKeys[] = {"NMEA UTC (Time)", "System UTC", "System UpLoad Time"};

// The first year and the last that a cast's time may carry: outside them the clock is wrong.
inline constexpr int kFirstCastYear = 1980;
inline constexpr int kLastCastYear = 2100;

// Reads the fields from a header's lines (as read, without line ends) up to "*END*". Any bytes
// at all give a result: a field that no line holds is not present.
HeaderFields ReadHeaderFields(const std::vector<std::string>& lines);

// A header's bytes cut into lines at CR LF, LF or CR, up to and with "*END*", at most maxLines.
std::vector<std::string> HeaderLinesOf(std::string_view bytes, std::size_t maxLines = 5000);

}  // namespace tv
