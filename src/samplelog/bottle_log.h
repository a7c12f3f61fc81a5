#pragma once

#include <string>

#include "platform/host.h"
#include "samplelog/sample_log_state.h"

namespace tv {

// Writes the cast's sample-log file CruiseDataPath + "logs\" + castName + ".log" from its bottle
// summary (.btl): cast line, start row and one row per bottle. The log is named after the cast
// it is built from, never after another; an existing log of the cast is replaced only when the
// operator agrees (on No it stays as it was, and counts as the cast's log). Sets state's
// Latitude, Longitude, Operator and CastType from the header lines that carry them; the header's
// cast, when it has one, is the result's castNumber, which stands for the settings' cast number
// from then on. written when the cast has its log.
SampleLogResult BuildLogFromBottleFile(SampleLogState& state, const SampleLogSettings& settings,
                                       Host& host, const std::string& bottleFilePath,
                                       const std::string& castName);

}  // namespace tv
