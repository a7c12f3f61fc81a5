#pragma once

#include <array>
#include <string>

namespace tv {

// One row of the sample table: cells 0 to 24, cell 0 never written to a log. Row 0, the header
// row, is the HeaderRecord that the header reader fills.
using SampleRow = std::array<std::string, 25>;

// The HeaderRecord's twelve fields, by their cell in the header row.
enum HeaderField : int {
  kHeaderZero = 1,     // always " 0"
  kUploadTime = 2,     // "UPLOAD TIME"
  kNmeaLatitude = 3,   // "NMEA LATITUDE"
  kNmeaLongitude = 4,  // "NMEA LONGITUDE"
  kUtc = 5,            // "UTC"
  kVesselName = 6,     // "SHIP:", the full name from the ship table
  kShipCode = 7,       // "SHIP:", the two-letter code
  kCruise = 8,         // "CRUISE"
  kStation = 9,        // "STATION:", checked
  kCast = 10,          // "CAST:", checked
  kOperator = 11,      // "OPERATOR"
  kCastType = 12,      // "CAST TYPE"
};

}  // namespace tv
