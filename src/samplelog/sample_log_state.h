#pragma once

#include <optional>
#include <string>

#include "samplelog/sample_table.h"

namespace tv {

// The settings values that the sample log reads; directory values end in "\".
struct SampleLogSettings {
  std::string CruiseDesignation;
  std::string DataDir;
  std::string CruiseDataPath;
  std::string CastNumber;
};

// What the sample log keeps from one build to the next within a run.
struct SampleLogState {
  SampleTable sampleTable{};
  std::string PendingEventRow;  // the "CTD AT DEPTH" row composed from marker 1
  // Kept from one bottle summary to the next, as the survey's sample log expects; the event row
  // sets latitude and longitude from the navigation file too.
  std::string Latitude;
  std::string Longitude;
  std::string Operator;
  std::string CastType;
};

// Where a build took the sample rows from: the cast's marker file, its bottle summary (read only
// when there is no marker file), or neither; and whether the cast's header was there.
enum class SampleRows { None, Marker, Bottle };
struct SampleSources {
  SampleRows rows = SampleRows::None;
  bool header = false;
  bool operator==(const SampleSources&) const = default;
};

// What one build found and did.
struct SampleLogResult {
  bool written = false;  // the log was written (or added to); problems have been reported
  // What was done to the log file, in the notice's words: "written", "written over the
  // earlier log, ..." or "appended to, ..."; empty when nothing was written.
  std::string done;
  // The designed message for an input the cast lacks ("Unable to find file " + cast name
  // + ".HDR"): no log, and nothing failed. Empty otherwise.
  std::string lacking;
  SampleSources sources;
  std::string LogDir;  // CruiseDataPath + "LOGS\"
  // The bottle summary's cast, which from then on stands for the settings' cast number.
  std::optional<std::string> castNumber;
};

}  // namespace tv
