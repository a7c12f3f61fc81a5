#pragma once

#include <string>
#include <vector>

#include "platform/host.h"
#include "state/run_state.h"

namespace tv {

// Fills sample rows (row = marker number, columns 1 to 20) from the marker file's lines and
// composes state.PendingEventRow for marker 1.
void ReadMarkerTable(RunState& state, Host& host, const std::vector<std::string>& lines,
                     int lastIndex, SampleTable& table);

}  // namespace tv
