#pragma once

#include <array>
#include <string>

namespace tv {

// The eight-line settings file's working values; directory values end in "\" once loaded.
struct Settings {
  std::string CruiseDesignation;
  std::string DataDir;
  std::string CastNumber;
  std::string FlashDrivePath;
  std::string CruiseDataPath;
  std::string LocalZipPath;
};

// Rows 0 (header row) to 26, columns 0 to 24; column 0 is never written to a log.
using SampleRow = std::array<std::string, 25>;
using SampleTable = std::array<SampleRow, 27>;

// The values that pass between the steps of a run. One object per run, passed by reference.
struct RunState {
  Settings settings;
  std::string BaseName;

  // Header reader
  bool HeaderCheckFailed = false;
  std::string ShipCode;

  // Sample log
  SampleTable sampleTable{};
  std::string SourceKind;       // "", "MRK", "BTL", "HDR", "MRKHDR", "BTLHDR"
  std::string PendingEventRow;  // the "CTD AT DEPTH" row composed from marker 1
  std::string LogDir;           // CruiseDataPath + "LOGS\"
  std::string EventsDir;        // CruiseDataPath + "events\"
  std::string DayTimeStampText;

  // Kept from one bottle summary to the next, as the survey's sample log expects.
  std::string Latitude;
  std::string Longitude;
  std::string Operator;
  std::string CastType;
};

}  // namespace tv
