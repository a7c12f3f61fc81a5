#pragma once

#include <string>

#include "platform/host.h"
#include "state/run_state.h"

namespace tv {

// Writes the cast's sample-log file CruiseDataPath + "logs\" + BaseName + ".log" from its bottle
// summary (.btl): cast line, start row and one row per bottle. The log is always rewritten.
// Sets state.settings.CastNumber, Latitude, Longitude, Operator and CastType from the header
// lines that carry them.
void BuildLogFromBottleFile(RunState& state, Host& host, const std::string& bottleFilePath);

}  // namespace tv
