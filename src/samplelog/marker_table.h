#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "samplelog/sample_table.h"

namespace tv {

// Fills sample rows (row = marker number, SampleColumn cells 1 to 20) from the marker file's
// lines. Rows 1 to 26 start empty, so nothing of an earlier cast stays behind; row 0, the header
// row, is only read (its station). Line 1 names the columns; from line 2 on each "mark number"
// line is followed by its data line. Returns the "CTD AT DEPTH" event row composed from marker 1,
// nothing when the file has no marker 1.
std::optional<std::string> ReadMarkerTable(Host& host, const std::string& cruiseDesignation,
                                           const std::vector<std::string>& lines, int lastIndex,
                                           SampleTable& table);

// The same from the marker file's bytes (its blank lines passed over, as the file is read).
std::optional<std::string> ReadMarkerTable(Host& host, const std::string& cruiseDesignation,
                                           std::string_view bytes, SampleTable& table);

}  // namespace tv
