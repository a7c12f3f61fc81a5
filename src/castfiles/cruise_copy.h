#pragma once

#include <string>

#include "platform/host.h"
#include "state/run_state.h"

namespace tv {

// Copies the cast's ".mrk", ".bl", ".hdr", ".nav", ".xmlcon" and ".hex" files (those that
// exist) into CruiseDataPath + "MRK\" and writes the plain print file DataDir + cast + ".prn"
// from the ".hdr", ".bl" and ".nav" files. An existing print file is replaced only when the
// operator agrees. Every problem is reported to the operator:
// - CruiseDataPath is not a directory (network drive not connected): reported, nothing is
//   copied there, the print file is still written;
// - a copy fails (no "MRK\" directory, disk full): reported with the file and its
//   destination, and nothing more is done;
// - the print file cannot be written, or the ".hdr" or ".bl" file cannot be read.
// A cast without a ".nav" file gets a print file without navigation lines, silently.
// True when every copy was made and the print file written. The zip directory is taken
// because callers pass it; it is not used.
bool CopyCastToCruiseDir(const Settings& settings, Host& host, const std::string& zipDirectory,
                         const std::string& cruiseDesignation, const std::string& castNumber);

}  // namespace tv
