#pragma once

#include <string>
#include <vector>

#include "header/header_record.h"
#include "platform/dialogs.h"

namespace tv {

// Reads header lines 1 to lastIndex (entry 0 is never examined) into the twelve HeaderField
// cells of the header row and checks the station and cast entries. A field whose key no line
// holds keeps what the row held. False when a bad entry was reported (the header check failed):
// the lines after it are not read.
[[nodiscard]] bool ReadHeaderFile(Dialogs& dialogs, const std::vector<std::string>& lines,
                                  int lastIndex, SampleRow& header);

}  // namespace tv
