#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace tv {

// How many of a header's non-empty lines are kept whatever they hold.
inline constexpr std::size_t kHeaderLinesKept = 151;

// The lines of a cast's header file that the header reader is given: its first 151 non-empty
// lines, as read, and after them every line up to "*END*" that starts with "*". Seasave writes
// the operator's "**" lines (ship, cruise, station, cast, operator) and its own "*" lines (upload
// time, NMEA position, UTC) wherever the deck unit's status lines leave them, so in a long header
// they may stand after line 151; the "#" lines there (processing settings, the sensors'
// calibration XML) are left out as before, since their free text could feed a field.
// False when the file could not be opened or read to its end; the lines read so far are kept.
bool ReadHeaderLines(FileSystem& files, const std::string& path, std::vector<std::string>& lines);

}  // namespace tv
