// frmBackup's load handler: settings, directory checks, and the cast looked up with its header
// checked; in automatic mode the cast is then backed up (program_cast_backup.cpp) and the run
// finished (program_automatic_run.cpp).
#include "app/cast_number.h"
#include "app/program.h"
#include "castfiles/cast_lookup.h"
#include "castfiles/rename_reversed.h"
#include "castfiles/select_cast_file.h"
#include "header/header_lines.h"
#include "header/header_reader.h"

namespace tv {

void Program::StartUp() {
  if (!ReadSettingsAtStartUp()) return;
  // The main window says what earlier runs left pending, whatever stops start-up below.
  LoadPending();
  Changed();
  if (!DirectoriesThere()) return;

  // Every automatic run first tries again what earlier runs left pending; the cast it is about
  // to back up is made whole below.
  if (backup_.chkAuto) {
    Settings widened = state_.settings;
    widened.CastNumber = WidenedCastNumber(widened.CastNumber);
    RetryPending(BaseName(widened));
  }
  LookUpAndBackUpCast();
}

bool Program::ReadSettingsAtStartUp() {
  const SettingsLoad settings =
      LoadSettingsFile(settingsPath_, host_.files, state_.settings, backup_);
  if (settings == SettingsLoad::Loaded) return true;
  ShowBackup();
  if (settings == SettingsLoad::Unreadable)
    host_.dialogs.Report("Cant read " + settingsPath_ + ", fix and re-run!");
  if (settings == SettingsLoad::Damaged)
    host_.dialogs.Report("The settings file " + settingsPath_ +
                         " is empty or not plain text (save it as ANSI or UTF-8), fix and "
                         "re-run!");
  return false;
}

bool Program::DirectoriesThere() {
  const Settings& s = state_.settings;
  if (!host_.files.Exists(s.DataDir)) {
    ShowBackup();
    host_.dialogs.Report("Data directory " + s.DataDir +
                         " not found, fix and re-run! (note: a readme.txt file needs to be in "
                         "empty dirs)");
    return false;
  }
  // A zip directory that is not there (the flash drive pulled, the local disk's folder gone)
  // costs its own archive only: the cast is still backed up everywhere else, and that archive
  // stays pending until a later run makes it.
  return true;
}

void Program::LookUpAndBackUpCast() {
  Settings& s = state_.settings;
  while (!ended_) {
    s.CastNumber = WidenedCastNumber(s.CastNumber);
    state_.BaseName = BaseName(s);
    if (!HeaderMatches()) return;
    const CastLookup found = LookUpCastFiles(s, host_.files);
    if (!backup_.chkAuto) {
      ShowBackup();
      return;
    }
    if (!BackUpCastFound(found)) return;
  }
}

bool Program::BackUpCastFound(const CastLookup& found) {
  Settings& s = state_.settings;
  if (!found.hex.empty() || !found.dat.empty()) {
    NormalBackup(false);
    FinishAutomaticRun(true);
    return false;
  }
  if (!found.reversedHex.empty() || !found.reversedDat.empty()) {
    if (RenameReversedFiles(s, host_)) {
      NormalBackup(false);
      FinishAutomaticRun(true);
    } else if (!found.variantHex.empty()) {
      RenamePathBackup(true);
      FinishAutomaticRun(false);
    } else {
      ShowBackup();
      host_.dialogs.Report(s.DataDir + state_.BaseName + ".dat or .hex" +
                           " file not found!  Check settings.");
    }
    return false;
  }
  if (!found.archiveHex.empty())
    return !BackupFromSubdirectory("archive", true) && RetryAfterWaiting();
  if (!found.settingsHex.empty())
    return !BackupFromSubdirectory("settings", false) && RetryAfterWaiting();

  ShowBackup();
  if (auto cast = SelectCastFile(s, host_)) {
    s.CastNumber = *cast;
    return true;
  }
  host_.dialogs.Report(
      "Unable to find use the file you selected. Edit c:\\tidevault\\tidevault.cfg directly or "
      "renumber files in the " +
      s.DataDir + " dir.");
  return false;
}

// Reads the cast's header lines and lets the header reader check it. False when it does not
// match: with endOnMismatch (start-up) the program has then ended; a command only stops.
bool Program::HeaderMatches(bool endOnMismatch) {
  const Settings& s = state_.settings;
  const std::string headerFile = s.DataDir + state_.BaseName + ".hdr";
  if (!host_.files.Exists(headerFile)) return true;

  std::vector<std::string> lines;
  ReadHeaderLines(host_.files, headerFile, lines);
  SampleRow header{};
  if (ReadHeaderFile(host_.dialogs, lines, static_cast<int>(lines.size()) - 1, header)) return true;
  if (!endOnMismatch) return false;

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
  FinishAutomaticRun(true);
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

}  // namespace tv
