#pragma once

#include <string>

#include "platform/host.h"
#include "state/run_state.h"

namespace tv {

// Writes the cast's sample-log file from its bottle summary (.btl): cast line, start row and
// one row per bottle. Sets state.settings.CastNumber, Latitude and Longitude from the header.
void BuildLogFromBottleFile(RunState& state, Host& host, const std::string& bottleFilePath);

}  // namespace tv
