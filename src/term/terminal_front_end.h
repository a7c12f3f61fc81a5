#pragma once

#include <ostream>
#include <string>

#include "app/settings_file.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/process.h"
#include "term/line_input.h"

namespace tv {

// tidevault-term: the whole program in a terminal. Runs start-up, then the main window's
// commands read from in, or the completion notice, until the program ends; waits for the
// archivers it started, and returns the exit status.
int RunTerminal(FileSystem& files, ProcessLauncher& launcher, const Clock& clock, LineInput& in,
                std::ostream& out, const std::string& settingsPath = kSettingsReadPath);

// tidevault-term --check-cruise [--mend] [--csv FILE] [--map FILE.svg]: Check Cruise without
// questions (every question answers No), the table and the summary printed, the CSV written to
// csvPath and the map to mapPath when given, each whole. Returns kExitNormal when every cast is
// complete without a QA error, kExitCheckFoundGaps when a cast is not complete,
// kExitCheckFoundQaErrors when only QA errors remain (or the status of a run that could not
// check, kExitInternalError when a file could not be written). With mend, every cast with a gap
// is backed up again first, as the window's "Back Up Again" does, and what it retried is printed
// above the table; it then returns kExitNormal when every cast is complete, else
// kExitCheckFoundGaps.
int RunCheckCruise(FileSystem& files, ProcessLauncher& launcher, const Clock& clock,
                   std::ostream& out, const std::string& csvPath = "",
                   const std::string& mapPath = "", bool mend = false,
                   const std::string& settingsPath = kSettingsReadPath);

// The size of the map that --map writes, in pixels.
inline constexpr double kMapFileWidth = 900;
inline constexpr double kMapFileHeight = 640;

}  // namespace tv
