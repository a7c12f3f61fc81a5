#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "samplelog/bottle_summary.h"
#include "state/run_state.h"

namespace tv {

// Writes the cast's sample-log file CruiseDataPath + "logs\" + castName + ".log" from its bottle
// summary (.btl): cast line, start row and one row per bottle. The log is named after the cast
// it is built from, never after another; an existing log of the cast is replaced only when the
// operator agrees (on No it stays as it was, and counts as the cast's log). Sets
// state.settings.CastNumber, Latitude, Longitude, Operator and CastType from the header lines
// that carry them. True when the cast has its log.
bool BuildLogFromBottleFile(RunState& state, Host& host, const std::string& bottleFilePath,
                            const std::string& castName);

// The log's lines from a summary already read (the file named by bottleFilePath in messages),
// after its header values have gone into the state as above. Nothing (reported) when the file
// ends before its bottle table.
std::optional<std::vector<std::string>> BottleLogLines(RunState& state, Dialogs& dialogs,
                                                       const BottleSummary& summary,
                                                       const std::string& bottleFilePath);

}  // namespace tv
