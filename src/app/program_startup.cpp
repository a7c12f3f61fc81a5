// frmBackup's load handler: settings, directory checks, the cast look-up with the header
// check, and in automatic mode the whole backup of the cast.
#include <filesystem>

#include "app/program.h"
#include "castfiles/cast_lookup.h"
#include "castfiles/cruise_copy.h"
#include "castfiles/rename_reversed.h"
#include "castfiles/select_cast_file.h"
#include "header/header_lines.h"
#include "header/header_reader.h"
#include "header/numbers.h"
#include "header/pad_text.h"
#include "header/text_ops.h"
#include "samplelog/sample_log_builder.h"

namespace tv {

namespace {

// The cast's files copied into the cruise CTD directory, in this order.
constexpr const char* kCtdCopies[] = {".hex", ".nav", ".bl", ".xmlcon", ".hdr", ".prn", ".mrk"};

// The first cast of a cruise finds no CTD\ below the cruise path yet. 7za makes its own, but
// it runs beside the program, so the copies cannot count on it.
void MakeCtdDirectory(const FileSystem& files, const std::string& ctdDir) {
  std::error_code ignored;
  std::filesystem::create_directory(files.HostPath(ctdDir), ignored);
}

}  // namespace

void Program::StartUp() {
  Settings& s = state_.settings;
  const SettingsLoad settings = LoadSettingsFile(settingsPath_, host_.files, s, backup_);
  if (settings != SettingsLoad::Loaded) {
    ShowBackup();
    if (settings == SettingsLoad::Unreadable)
      host_.dialogs.Report("Cant read " + settingsPath_ + ", fix and re-run!");
    if (settings == SettingsLoad::Damaged)
      host_.dialogs.Report("The settings file " + settingsPath_ +
                           " is empty or not plain text (save it as ANSI or UTF-8), fix and "
                           "re-run!");
    return;
  }
  Changed();

  if (!host_.files.Exists(s.DataDir)) {
    ShowBackup();
    host_.dialogs.Report("Data directory " + s.DataDir +
                         " not found, fix and re-run! (note: a readme.txt file needs to be in "
                         "empty dirs)");
    return;
  }
  for (const std::string* zipDir : {&s.FlashDrivePath, &s.LocalZipPath}) {
    if (!host_.files.Exists(*zipDir)) {
      ShowBackup();
      host_.dialogs.Report("Zip backup directory " + *zipDir +
                           " not available, fix and re-run! Be sure a readme.txt file is there "
                           "if empty.");
      return;
    }
  }

  while (!ended_) {
    if (s.CastNumber.size() <= 2) PadText(s.CastNumber, 3, "L", "0");
    state_.BaseName = BaseName(s);
    if (!HeaderMatches()) return;
    const CastLookup found = LookUpCastFiles(s, host_.files);

    if (backup_.chkAuto != 1) {
      ShowBackup();
      return;
    }

    if (!found.hex.empty() || !found.dat.empty()) {
      NormalBackup(false);
      Finish(true);
      return;
    }

    if (!found.reversedHex.empty() || !found.reversedDat.empty()) {
      bool renamed = RenameReversedFiles(s, host_);
      if (renamed || !found.variantHex.empty()) {
        Keep(LaunchRenamePathArchives(host_, s, state_.BaseName, backup_.Check1[0] == 1,
                                      backup_.Check1[1] == 1));
        Finish(false);
        return;
      }
      ShowBackup();
      host_.dialogs.Report(s.DataDir + state_.BaseName + ".dat or .hex" +
                           " file not found!  Check settings.");
      return;
    }

    if (!found.archiveHex.empty()) {
      if (BackupFromSubdirectory("archive", true)) return;
      if (!RetryAfterWaiting()) return;
      continue;
    }
    if (!found.settingsHex.empty()) {
      if (BackupFromSubdirectory("settings", false)) return;
      if (!RetryAfterWaiting()) return;
      continue;
    }

    ShowBackup();
    if (auto cast = SelectCastFile(s, host_)) {
      s.CastNumber = *cast;
      continue;
    }
    host_.dialogs.Report(
        "Unable to find use the file you selected. Edit c:\\tidevault\\tidevault.cfg directly or "
        "renumber files in the " +
        s.DataDir + " dir.");
    return;
  }
}

// Reads the cast's header lines and lets the header reader check it.
// False when it does not match: the program has then ended.
bool Program::HeaderMatches() {
  const Settings& s = state_.settings;
  state_.HeaderCheckFailed = false;
  const std::string headerFile = s.DataDir + state_.BaseName + ".hdr";
  if (!host_.files.Exists(headerFile)) return true;

  std::vector<std::string> lines;
  ReadHeaderLines(host_.files, headerFile, lines);
  auto header = std::make_unique<SampleTable>();
  ReadHeaderFile(state_, host_.dialogs, lines, static_cast<int>(lines.size()) - 1, *header);
  if (!state_.HeaderCheckFailed) return true;

  host_.dialogs.Report(
      "The .hdr Cast# does not match the file Cast number. Edit the hdr and rerun...",
      "Hdr Typo, edit & rerun!", true);
  End(kExitHeaderMismatch);
  return false;
}

// The cast's ".hex" file lies in DataDir + subdirectory: asks whether to back up from there.
// True when the backup ran; false when the operator said No.
bool Program::BackupFromSubdirectory(const std::string& subdirectory, bool guardAgainstDataDir) {
  Settings& s = state_.settings;
  const std::string there = s.DataDir + subdirectory + "\\";
  if (!host_.dialogs.AskYesNo("CTD Cast Files are in " + there + "! Backup From There Y/N?",
                              "Data Files are in the " + subdirectory + " subdir", true)) {
    return false;
  }
  s.DataDir = there;
  NormalBackup(guardAgainstDataDir);
  Finish(true);
  return true;
}

// The wait box. True on Retry; on Cancel the program has ended.
bool Program::RetryAfterWaiting() {
  Answer answer =
      host_.dialogs.Message({"Waiting while you move the files to " + state_.settings.DataDir +
                                 "... Click OK to retry backup or cancel to quit",
                             Buttons::RetryCancel, true, "Move CTD Cast Files to proper data dir"});
  if (answer == Answer::Retry) return true;
  End(kExitCancelled);
  return false;
}

// Cruise copy with print file, the three archives, and the cast's files in the cruise CTD
// directory. Every failure is reported and the rest is still tried.
void Program::NormalBackup(bool guardAgainstDataDir) {
  const Settings& s = state_.settings;
  const std::string& base = state_.BaseName;

  CopyCastToCruiseDir(s, host_, s.LocalZipPath, s.CruiseDesignation, s.CastNumber);

  names_ = BuildArchiveNames(s, base);
  const bool copyToCtd = guardAgainstDataDir ? Upper(names_.CtdDir) != Upper(s.DataDir)
                                             : names_.CtdDir != s.LocalZipPath;
  // 7za makes any directory it lacks, so an unmounted network drive's empty mount point would
  // quietly take the cruise archive: nothing goes there unless the cruise path is there.
  bool cruiseReachable = true;
  if (!names_.CruiseZipName.empty() || copyToCtd) {
    cruiseReachable = host_.files.IsDirectory(s.CruiseDataPath);
    if (cruiseReachable) {
      MakeCtdDirectory(host_.files, names_.CtdDir);
    } else {
      host_.dialogs.Report("Cant Find " + s.CruiseDataPath + ", cast not zipped or copied to " +
                           names_.CtdDir);
    }
  }

  const std::string pattern = CastPattern(s, base);
  std::vector<std::unique_ptr<ProcessHandle>> started;
  for (const std::string& archive : {names_.LocalZipName, names_.FlashZipName,
                                     cruiseReachable ? names_.CruiseZipName : std::string()}) {
    if (archive.empty()) continue;
    ArchiverCommand command =
        MakeArchiverCommand(host_.files, kNormalBackupArchiver, archive, pattern);
    if (auto process = LaunchArchiver(host_, command)) {
      started.push_back(std::move(process));
    } else {
      ReportLaunchFailure(host_.dialogs, command);
    }
  }
  Keep(std::move(started));

  if (!copyToCtd || !cruiseReachable) return;
  for (const char* extension : kCtdCopies) {
    const std::string source = s.DataDir + base + extension;
    if (!host_.files.Exists(source)) continue;  // not every cast has every file
    const std::string target = names_.CtdDir + base + extension;
    if (!host_.files.CopyFile(source, target)) {
      host_.dialogs.Report("Cant copy " + source + " to " + target);
    }
  }
}

// Sample log, the notice's fields, the next cast number written to the settings, the notice.
void Program::Finish(bool showArchiveNames) {
  Settings& s = state_.settings;
  state_.BaseName = BaseName(s);
  BuildSampleLog(state_, host_, state_.BaseName, backup_.Option1 == 0);

  postIt_.Loaded = true;
  postIt_.Text1 = {showArchiveNames ? names_.LocalZipName : "",
                   showArchiveNames ? names_.FlashZipName : "",
                   state_.LogDir + state_.BaseName + ".Log", s.DataDir + state_.BaseName + ".prn"};

  // 001 gives " 2" and then "02"; from 10 on the leading blank stays (" 10") until the next
  // start-up trims and widens it.
  const double next = LeadingNumber(s.CastNumber) + 1;
  s.CastNumber = NumberToText(next);
  if (next < 10) s.CastNumber = "0" + Trim(s.CastNumber);
  Save();

  backup_.Visible = false;
  postIt_.Visible = true;
  Changed();
}

}  // namespace tv
