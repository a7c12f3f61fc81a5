#pragma once

#include <string>
#include <vector>

#include "platform/host.h"

namespace tv {

// Whether the directory a log goes into is there, that is, holds a file (a readme.txt in a new
// cruise's LOGS\); reports it by name when it is not. Nothing is created: a missing directory
// usually means a network drive that is gone.
bool LogDirectoryPresent(Host& host, const std::string& directory);

// Writes a log whole (FileSystem::WriteWhole), so a failure (a full disk, a drive that goes
// away) never leaves half a log. Failures are reported
// naming the log; false when the log was not written.
bool WriteNewLog(Host& host, const std::string& logPath, const std::vector<std::string>& lines);

// Adds lines at the end of an existing log. Failures are reported naming the log.
bool AppendToLog(Host& host, const std::string& logPath, const std::vector<std::string>& lines);

}  // namespace tv
