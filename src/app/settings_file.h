#pragma once

#include <string>

#include "app/window_models.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "state/run_state.h"

namespace tv {

// Where the settings live, as the reader and the writer spell it.
inline constexpr const char* kSettingsReadPath = "C:\\tidevault\\tidevault.cfg";
inline constexpr const char* kSettingsWritePath = "c:\\tidevault\\tidevault.cfg";

// Reads the eight-line settings file into the working values and the window's fields.
// False, with nothing changed, when there is no settings file.
bool LoadSettings(const std::string& path, FileSystem& files, Settings& settings,
                  BackupWindow& window);

// Writes the settings file from the window's fields and the working cast number (which is
// widened to three digits in place when it is shorter). The old file is replaced only by a
// completely written new one; a failure is reported and leaves the old file as it was.
// False after a failure.
bool SaveSettings(const std::string& path, FileSystem& files, Dialogs& dialogs, Settings& settings,
                  const BackupWindow& window);

}  // namespace tv
