#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "samplelog/bottle_summary.h"
#include "samplelog/sample_log_state.h"

namespace tv {

// Writes the cast's sample-log file CruiseDataPath + "logs\" + castName + ".log" from its bottle
// summary (.btl): cast line, start row and one row per bottle. The log is named after the cast
// it is built from, never after another; an existing log of the cast is replaced without a
// question. Sets state's
// Latitude, Longitude, Operator and CastType from the header lines that carry them; the header's
// cast, when it has one, is the result's castNumber, which stands for the settings' cast number
// from then on. written when the cast has its log.
SampleLogResult BuildLogFromBottleFile(SampleLogState& state, const SampleLogSettings& settings,
                                       Host& host, const std::string& bottleFilePath,
                                       const std::string& castName);

// The log's lines from a summary already read (the file named by bottleFilePath in messages),
// after its header values have gone into the state as above; castNumber stands where the
// summary's header has no cast. Nothing (reported) when the file ends before its bottle table.
std::optional<std::vector<std::string>> BottleLogLines(SampleLogState& state,
                                                       const std::string& castNumber,
                                                       Dialogs& dialogs,
                                                       const BottleSummary& summary,
                                                       const std::string& bottleFilePath);

}  // namespace tv
