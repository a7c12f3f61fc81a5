#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace tv {

struct LineReading {
  bool skipBlank = false;  // leave out lines that are empty once trimmed
  std::size_t maxLines = std::numeric_limits<std::size_t>::max();
};

// The lines of a text file, untrimmed, in file order. A file that cannot be opened or read is
// reported by name; false then, with the lines read so far.
bool ReadLines(Host& host, const std::string& path, std::vector<std::string>& lines,
               LineReading how = {});

// The lines of a file's bytes, cut as ReadLines cuts them: at CR LF, LF or CR, bytes kept as
// bytes, no empty line after a final line end.
std::vector<std::string> SplitLines(std::string_view bytes, LineReading how = {});

}  // namespace tv
