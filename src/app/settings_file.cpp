#include "app/settings_file.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/cast_number.h"
#include "text/numbers.h"
#include "text/text_ops.h"

namespace tv {

namespace {

constexpr const char* kWriteProblem = "There is a proble writing to c:\\tidevault\\tidevault.cfg";

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Notepad's "Unicode" (UTF-16) puts a NUL after every letter: no line of it means what it says.
bool IsUtf16(const std::string& firstLine) {
  return StartsWith(firstLine, "\xFF\xFE") || StartsWith(firstLine, "\xFE\xFF");
}

std::string WithBackslash(std::string directory) {
  if (directory.empty() || directory.back() != '\\') directory += '\\';
  return directory;
}

// A directory as typed; one without its closing backslash would run into the file name.
std::string DirectoryField(const std::string& text) {
  std::string directory = Trim(text);
  if (!directory.empty() && directory.back() != '\\') directory += '\\';
  return directory;
}

}  // namespace

void ShowSettings(const Settings& settings, BackupWindow& window) {
  for (const SettingsField& field : kSettingsFields)
    window.Text1[static_cast<size_t>(field.text1)] = Trim(settings.*field.value);
}

Settings SettingsFromFields(const BackupWindow& window) {
  Settings settings;
  for (const SettingsField& field : kSettingsFields) {
    const std::string& text = window.Text1[static_cast<size_t>(field.text1)];
    settings.*field.value = field.directory ? DirectoryField(text) : Trim(text);
  }
  settings.CastNumber = WidenedCastNumber(settings.CastNumber);
  return settings;
}

SettingsLoad LoadSettingsFile(const std::string& path, FileSystem& files, Settings& settings,
                              BackupWindow& window) {
  if (!files.Exists(path)) return SettingsLoad::Missing;

  // Slots 1 to 8 hold the file's lines; a short file leaves the rest empty, and anything after
  // line 8 is not read.
  std::array<std::string, 11> line{};
  auto reader = files.OpenForInput(path);
  if (!reader) return SettingsLoad::Unreadable;
  for (int slot = 1; slot <= 8; ++slot) {
    if (!reader->ReadLine(line[slot])) break;
  }
  if (reader->Failed()) return SettingsLoad::Unreadable;
  reader.reset();

  if (StartsWith(line[1], std::string(kUtf8Mark))) line[1].erase(0, kUtf8Mark.size());
  if (IsUtf16(line[1])) return SettingsLoad::Damaged;
  // An empty file names no directory at all: loading it would only lead to a misleading
  // "Data directory \ not found".
  if (std::all_of(line.begin(), line.end(),
                  [](const std::string& text) { return Trim(text).empty(); }))
    return SettingsLoad::Damaged;

  settings.CruiseDesignation = Trim(line[1]);
  // A designation written with its ship code (1711SR) is the cruise 1711.
  if (settings.CruiseDesignation.size() == 6) settings.CruiseDesignation.resize(4);
  settings.DataDir = WithBackslash(Trim(line[2]));
  settings.CastNumber = Trim(line[3]);
  // The zip and cruise directories keep the line as written, blanks included.
  settings.FlashDrivePath = WithBackslash(line[4]);
  settings.CruiseDataPath = WithBackslash(line[5]);
  settings.LocalZipPath = WithBackslash(line[6]);
  ShowSettings(settings, window);

  bool deep = LeadingNumber(line[7]) == 1 || Contains(Upper(line[7]), "DEEP");
  window.Option1 = deep ? option1::kDeep : option1::kShallow;

  if (Contains(Upper(line[8]), "AUTO")) {
    window.chkAuto = true;
    window.TimerInterval = 5000;
  } else {
    window.chkAuto = false;
  }
  return SettingsLoad::Loaded;
}

bool LoadSettings(const std::string& path, FileSystem& files, Settings& settings,
                  BackupWindow& window) {
  return LoadSettingsFile(path, files, settings, window) == SettingsLoad::Loaded;
}

bool SaveSettings(const std::string& path, FileSystem& files, Dialogs& dialogs, Settings& settings,
                  const BackupWindow& window) {
  settings.CastNumber = WidenedCastNumber(settings.CastNumber);

  // The fields as typed, but for the cast number: the working one, widened.
  std::vector<std::string> lines;
  for (const SettingsField& field : kSettingsFields) {
    lines.push_back(field.value == &Settings::CastNumber
                        ? settings.CastNumber
                        : window.Text1[static_cast<size_t>(field.text1)]);
  }
  lines.push_back(window.Option1 == option1::kShallow ? "SHALLOW" : "DEEP");
  lines.push_back(window.chkAuto ? "AUTO" : "MANUAL");

  // Written whole, so a full disk or a vanished directory never leaves the operator without
  // settings (a file an older version left beside it half-written stays unread).
  const bool ok = files.WriteWhole(path, LinesText(lines)).ok;
  if (!ok) dialogs.Report(kWriteProblem);
  return ok;
}

}  // namespace tv
