#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "state/run_state.h"

namespace tv {

// Fills sample rows (row = marker number, columns 1 to 20) from the marker file's lines and
// composes state.PendingEventRow for marker 1. Rows 1 to 26 start empty, so nothing of an earlier
// cast stays behind; row 0, the header row, is left alone. Line 1 names the columns; from line
// 2 on each "mark number" line is followed by its data line.
void ReadMarkerTable(RunState& state, Host& host, const std::vector<std::string>& lines,
                     int lastIndex, SampleTable& table);

// The same from the marker file's bytes (its blank lines passed over, as the file is read).
void ReadMarkerTable(RunState& state, Host& host, std::string_view bytes, SampleTable& table);

}  // namespace tv
