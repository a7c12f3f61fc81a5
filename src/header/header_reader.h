#pragma once

#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "state/run_state.h"

namespace tv {

// Reads header lines 1 to lastIndex (entry 0 is never examined) into the twelve fields of
// row 0 of the table, maps the vessel to ShipCode, and checks the station and cast entries:
// a bad one is reported and sets state.HeaderCheckFailed.
void ReadHeaderFile(RunState& state, Dialogs& dialogs, const std::vector<std::string>& lines,
                    int lastIndex, SampleTable& header);

}  // namespace tv
