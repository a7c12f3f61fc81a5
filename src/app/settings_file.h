#pragma once

#include <array>
#include <string>

#include "app/run_state.h"
#include "app/window_models.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"

namespace tv {

// Where the settings live, as the reader and the writer spell it.
inline constexpr const char* kSettingsReadPath = "C:\\tidevault\\tidevault.cfg";
inline constexpr const char* kSettingsWritePath = "c:\\tidevault\\tidevault.cfg";

// The settings that are fields of the main window: the settings file's line n is the field
// Text1(n) and one working value. Directories end in "\" as working values.
struct SettingsField {
  int text1;
  std::string Settings::*value;
  bool directory;
};
inline constexpr std::array<SettingsField, 6> kSettingsFields{{
    {text1::kCruise, &Settings::CruiseDesignation, false},
    {text1::kDataPath, &Settings::DataDir, true},
    {text1::kCastNumber, &Settings::CastNumber, false},
    {text1::kFlashDrivePath, &Settings::FlashDrivePath, true},
    {text1::kCruiseDataPath, &Settings::CruiseDataPath, true},
    {text1::kLocalZipPath, &Settings::LocalZipPath, true},
}};

// The working values on the window's fields, without the blanks a directory line may keep.
void ShowSettings(const Settings& settings, BackupWindow& window);

// The fields as the working values that the copy, the archiver and the sample log read: trimmed,
// each directory with its closing backslash, the cast number widened to three digits.
Settings SettingsFromFields(const BackupWindow& window);

enum class SettingsLoad {
  Loaded,
  Missing,
  Unreadable,  // there, but it could not be opened or a read failed part way
  Damaged,     // read, but empty (nothing but blanks) or saved as UTF-16
};

// Reads the eight-line settings file into the working values and the window's fields. A short
// file leaves the missing lines empty; a file that is missing, cannot be read to its end, is
// empty or is UTF-16 text changes nothing: half-read settings would quietly turn an automatic
// run into a manual one or send the backup elsewhere. A UTF-8 byte-order mark (Notepad writes
// one) is not part of the first line.
SettingsLoad LoadSettingsFile(const std::string& path, FileSystem& files, Settings& settings,
                              BackupWindow& window);

// LoadSettingsFile; true when the settings were loaded.
bool LoadSettings(const std::string& path, FileSystem& files, Settings& settings,
                  BackupWindow& window);

// Writes the settings file from the window's fields and the working cast number (which is
// widened to three digits in place when it is shorter). The old file is replaced only by a
// completely written new one; a failure is reported and leaves the old file as it was.
// False after a failure.
bool SaveSettings(const std::string& path, FileSystem& files, Dialogs& dialogs, Settings& settings,
                  const BackupWindow& window);

}  // namespace tv
