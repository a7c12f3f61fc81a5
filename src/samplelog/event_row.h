#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/host.h"
#include "samplelog/sample_log_state.h"

namespace tv {

// The "CTD AT DEPTH" row that heads a new sample log: the cruise event file's first line, else
// one composed from the navigation and header files, else the template row. row holds the
// pending event row on entry. headerLines are those the sample log builder read. A row composed
// from the navigation file sets state's latitude and longitude.
void ComposeCtdAtDepthEvent(SampleLogState& state, const SampleLogSettings& settings, Host& host,
                            std::string& row, const std::vector<std::string>& headerLines);

// Rows of fields cut from comma-separated texts, at most 33 fields a row.
using SplitRow = std::array<std::string, 33>;
using SplitTable = std::vector<SplitRow>;

// Cuts a comma-separated text into cells (rowIndex, 0), (rowIndex, 1), ... of a fresh row; the
// table grows to hold rowIndex. Texts of two characters or fewer leave the table untouched.
void SplitInitials(const std::string& text, SplitTable& table, int rowIndex, Dialogs& dialogs);

}  // namespace tv
