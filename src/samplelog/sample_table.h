#pragma once

#include <array>
#include <string>

#include "header/header_record.h"

namespace tv {

// Rows 0 (the header row) to 26, columns 0 to 24; rows 1 to 24 are samples, keyed by marker
// number, and reach the log; column 0 never does.
using SampleTable = std::array<SampleRow, 27>;

// The cells of a sample row that the marker table fills.
enum SampleColumn : int {
  kMarkerNumber = 1,
  kMarkTime = 2,
  kLatitude = 3,
  kLongitude = 4,
  kDepthOrPressure = 5,
  kPrimaryTemperature = 6,
  kPrimarySalinity = 7,
  kPrimaryDensity = 8,
  kSecondaryTemperature = 9,
  kSecondarySalinity = 10,
  kSecondaryDensity = 11,
  kOxygen = 12,
  kVoltage0 = 13,  // voltages 0 to 6 in columns 13 to 19
  kVoltage6 = 19,
  kFluorescence = 20,
};

}  // namespace tv
