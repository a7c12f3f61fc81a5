#pragma once

#include <string>

#include "platform/host.h"
#include "state/run_state.h"

namespace tv {

// Copies the cast's files into CruiseDataPath + "MRK\" and writes the plain print file
// DataDir + cast + ".prn" from the ".hdr", ".bl" and ".nav" files. Problems are reported to the
// operator. True when everything that should have been done was done.
bool CopyCastToCruiseDir(const Settings& settings, Host& host, const std::string& zipDirectory,
                         const std::string& cruiseDesignation, const std::string& castNumber);

}  // namespace tv
