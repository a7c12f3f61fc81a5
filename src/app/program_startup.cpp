// frmBackup's load handler: settings, directory checks, the cast look-up with the header
// check, and in automatic mode the whole backup of the cast.
#include <algorithm>

#include "app/cast_number.h"
#include "app/notice_lines.h"
#include "app/program.h"
#include "app/report_recorder.h"
#include "castfiles/cast_lookup.h"
#include "castfiles/cast_manifest.h"
#include "castfiles/cruise_copy.h"
#include "castfiles/rename_reversed.h"
#include "castfiles/select_cast_file.h"
#include "header/header_lines.h"
#include "header/header_reader.h"
#include "samplelog/sample_log_builder.h"
#include "text/numbers.h"
#include "text/pad_text.h"
#include "text/text_ops.h"

namespace tv {

namespace {

// The first cast of a cruise finds no CTD\ below the cruise path yet. 7za makes its own, but
// it runs beside the program, so the copies cannot count on it. Empty when the directory is
// there; otherwise why it could not be made, for the copies' details.
std::string MakeCtdDirectory(FileSystem& files, const std::string& ctdDir) {
  std::string reason;
  if (files.MakeDirectory(ctdDir, &reason)) return "";
  return "cannot make " + ctdDir + ": " + reason;
}

}  // namespace

void Program::StartUp() {
  if (!ReadSettingsAtStartUp()) return;
  // The main window says what earlier runs left pending, whatever stops start-up below.
  LoadPending();
  Changed();
  if (!DirectoriesThere()) return;

  // Every automatic run first tries again what earlier runs left pending; the cast it is about
  // to back up is made whole below.
  if (backup_.chkAuto == 1) {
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
  for (const std::string* zipDir : {&s.FlashDrivePath, &s.LocalZipPath}) {
    if (!host_.files.Exists(*zipDir)) {
      ShowBackup();
      host_.dialogs.Report("Zip backup directory " + *zipDir +
                           " not available, fix and re-run! Be sure a readme.txt file is there "
                           "if empty.");
      return false;
    }
  }
  return true;
}

void Program::LookUpAndBackUpCast() {
  Settings& s = state_.settings;
  while (!ended_) {
    s.CastNumber = WidenedCastNumber(s.CastNumber);
    state_.BaseName = BaseName(s);
    if (!HeaderMatches()) return;
    const CastLookup found = LookUpCastFiles(s, host_.files);
    if (backup_.chkAuto != 1) {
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

// Cruise copy with print file, the three archives, and the cast's files in the cruise CTD
// directory. Every failure is reported and named in the notice, and the rest is still tried.
void Program::NormalBackup(bool guardAgainstDataDir) {
  const Settings& s = state_.settings;
  const std::string& base = state_.BaseName;
  run_ = std::make_unique<BackupRun>(host_);
  ctdCopied_.clear();

  const CruiseCopy copy = CopyCastToCruiseDir(s, host_, s.CruiseDesignation, s.CastNumber);

  names_ = BuildArchiveNames(s, base);
  const bool copyToCtd = guardAgainstDataDir ? Upper(names_.CtdDir) != Upper(s.DataDir)
                                             : names_.CtdDir != s.LocalZipPath;
  // 7za makes any directory it lacks, so an unmounted network drive's empty mount point would
  // quietly take the cruise archive: nothing goes there unless the cruise path is there.
  bool cruiseReachable = true;
  std::string ctdDirProblem;
  const std::string cruiseMissing =
      "Cant Find " + s.CruiseDataPath + ", cast not zipped or copied to " + names_.CtdDir;
  if (!names_.CruiseZipName.empty() || copyToCtd) {
    cruiseReachable = CruisePathPresent(host_.files, s.CruiseDataPath);
    if (cruiseReachable) {
      ctdDirProblem = MakeCtdDirectory(host_.files, names_.CtdDir);
    } else {
      host_.dialogs.Report(cruiseMissing);
    }
  }

  // Files that kept a reversed name (their proper name was taken) still belong to the cast.
  std::vector<std::string> patterns{CastPattern(s, base)};
  const std::string reversedPattern =
      s.DataDir + ReversedDesignation(s.CruiseDesignation) + s.CastNumber + ".*";
  const std::vector<std::string> misnamed = host_.files.MatchFiles(reversedPattern);
  if (!misnamed.empty()) patterns.push_back(reversedPattern);

  run_->StartArchive("Local zip", kNormalBackupArchiver, names_.LocalZipName, patterns);
  if (!names_.FlashZipName.empty())
    run_->StartArchive("Flash drive zip", kNormalBackupArchiver, names_.FlashZipName, patterns);
  if (!names_.CruiseZipName.empty()) {
    if (cruiseReachable) {
      run_->StartArchive("Cruise zip", kNormalBackupArchiver, names_.CruiseZipName, patterns);
    } else {
      run_->Add({"Cruise zip", names_.CruiseZipName, false, cruiseMissing});
    }
  }
  for (const auto& [source, digest] : copy.sourceDigests) run_->KnowDigest(source, digest);

  run_->Add(copy.copies);
  run_->Add(copy.printFile);
  if (!misnamed.empty()) {
    std::string names;
    for (const auto& name : misnamed) names += (names.empty() ? "" : ", ") + name;
    // In the archives under the names they have, but not in the cruise copies: not backed up
    // whole. Only the operator can rename them, so this is not a target a retry makes.
    run_->Add({"Cast files", reversedPattern, false,
               "still misnamed (" + names +
                   "): in the archives under that name, but not in the "
                   "cruise copies; rename them to " +
                   base});
  }
  if (copyToCtd && !cruiseReachable) {
    run_->Add({"Cruise CTD\\ copies", names_.CtdDir, false, cruiseMissing});
  } else if (copyToCtd) {
    TargetResult copies = CopyToCtdDirectory(names_.CtdDir);
    if (!copies.ok && !ctdDirProblem.empty()) copies.detail += " (" + ctdDirProblem + ")";
    run_->Add(copies);
  }
  // After the copies, which took the digests of what they copied: only the rest is read here.
  run_->DigestSources();
}

// The archives of the reversed-designation path: one in each ticked directory, named without
// an extension, of the cast's files under both the proper and the reversed name, so that no
// file of the cast is left out while its names are still wrong.
void Program::RenamePathBackup(bool withReversedFiles) {
  const Settings& s = state_.settings;
  run_ = std::make_unique<BackupRun>(host_);
  const std::string reversed = ReversedDesignation(s.CruiseDesignation) + s.CastNumber;
  StartTickedArchives(*run_, state_.BaseName,
                      withReversedFiles ? s.DataDir + reversed + "*.*" : std::string());
  run_->DigestSources();
  if (withReversedFiles) {
    run_->Add({"Cast files", s.DataDir + reversed + ".*", true,
               "still misnamed " + reversed + ": rename them to " + state_.BaseName +
                   " (they are in the archives under the names they have)",
               true});
  }
}

// The cast's files, those there are, copied into the cruise CTD directory.
TargetResult Program::CopyToCtdDirectory(const std::string& ctdDir) {
  return CopyToCtdDirectory(state_.settings.DataDir, ctdDir, state_.BaseName, host_.dialogs);
}

TargetResult Program::CopyToCtdDirectory(const std::string& dataDir, const std::string& ctdDir,
                                         const std::string& base, Dialogs& dialogs) {
  int copied = 0;
  std::string failed, lacking;
  for (const char* extension : kCtdCopyExtensions) {
    const std::string source = dataDir + base + extension;
    if (!host_.files.Exists(source)) {  // not every cast has every file: named, not a failure
      lacking += (lacking.empty() ? "" : ", ") + std::string(extension);
      continue;
    }
    const std::string target = ctdDir + base + extension;
    FileDigest digest;
    if (host_.files.CopyFile(source, target, &digest, true)) {
      ++copied;
      if (run_) run_->KnowDigest(source, digest);
      ctdCopied_.push_back({base + extension, digest.sha256});
      continue;
    }
    const std::string why = WithHostReason(host_.files.LastFailure());
    dialogs.Report("Cant copy " + source + " to " + target);
    failed += (failed.empty() ? "Cant copy " : ", ") + source + why;
  }
  if (!failed.empty()) return {"Cruise CTD\\ copies", ctdDir, false, failed};
  return {"Cruise CTD\\ copies", ctdDir, true, CopiedText(copied, lacking), !lacking.empty()};
}

// The cast's sample log; its problems are reported as they happen and named in the notice.
TargetResult Program::SampleLog(const std::string& castName, Dialogs& dialogs) {
  ReportRecorder recorder(dialogs);
  Host host{host_.files, host_.launcher, host_.clock, recorder};
  host_.files.ClearLastFailure();
  const SampleLogResult log = BuildSampleLog(state_.sampleLog, SampleLogSettingsOf(state_.settings),
                                             host, castName, backup_.Option1 == option1::kDeep);
  if (log.castNumber) state_.settings.CastNumber = *log.castNumber;
  const bool written = log.written;
  // An input the cast lacks (no header file): named as a warning, not a failure.
  if (!log.lacking.empty())
    return {"Sample log", log.LogDir + castName + ".Log", true, log.lacking, true};
  // Named as it stands in the directory (a bottle-summary log is "1711002.log"), so that the
  // notice names the very file.
  std::string logPath = log.LogDir + castName + ".Log";
  const std::string onDisk = host_.files.FindFile(logPath);
  if (!onDisk.empty()) logPath = log.LogDir + onDisk;
  // A source that is there but could not be read leaves a log without its rows or position.
  const std::string unread = recorder.ReportStartingWith({"Unable to read file"});
  if (written && unread.empty()) return {"Sample log", logPath, true, log.done};
  if (written)
    return {"Sample log", logPath, false, log.done + " without what it lacks: " + unread};
  const auto& reports = recorder.Reports();
  // The message box keeps its words; the notice's line adds the host's reason for a failed write.
  return {"Sample log", logPath, false,
          (reports.empty() ? "not written" : reports.back()) +
              WithHostReason(host_.files.LastFailure())};
}

void Program::FinishAutomaticRun(bool showArchiveNames) {
  if (FinishCast(showArchiveNames)) CatchUp();
  if (ended_) return;
  ShowNotice({showArchiveNames ? names_.LocalZipName : "",
              showArchiveNames ? names_.FlashZipName : "", lastLogPath_, lastPrintFile_});
  backup_.Visible = false;
  Changed();
}

// Sample log, then the wait for the archives and the manifest. Whatever failed goes on the
// pending list, and only once it is there does the cast number move on: a later run tries it
// again, while the next cast gets its own backup.
bool Program::FinishCast(bool showArchiveNames) {
  Settings& s = state_.settings;
  state_.BaseName = BaseName(s);
  const std::string base = state_.BaseName;
  const std::string dataDir = s.DataDir;
  if (!run_) run_ = std::make_unique<BackupRun>(host_);
  run_->Add(SampleLog(base, host_.dialogs));
  run_->Wait("Verifying the backup of " + base);

  // The checksum manifest vouches for the cruise CTD\ copies, so only once they are all there.
  const TargetResult* ctdCopies = run_->Find("Cruise CTD\\ copies");
  if (ctdCopies && ctdCopies->ok && !ctdCopied_.empty())
    run_->Add(WriteCastManifest(host_.files, dataDir, names_.CtdDir, base, ctdCopied_));
  ctdCopied_.clear();
  const TargetResult* printFile = run_->Find("Print file");
  lastPrintFile_ = printFile && printFile->ok && !printFile->warning ? printFile->path : "";
  lastLogPath_ = run_->Find("Sample log")->path;
  if (!showArchiveNames) names_ = ArchiveNames{};
  std::vector<TargetResult> results = run_->Results();
  run_.reset();

  bool movedOn = false;
  const std::string castBefore = s.CastNumber;
  if (!RecordPending(base, dataDir, results)) {
    results.push_back(PendingNotWritten());
  } else {
    s.CastNumber = CastNumberAfterAutomaticRun(s.CastNumber);
    if (Save()) {
      results.push_back(
          {"Settings", settingsPath_, true, "next cast " + WidenedCastNumber(Trim(s.CastNumber))});
      movedOn = true;
    } else {
      s.CastNumber = castBefore;
      results.push_back({"Settings", settingsPath_, false, NotSaved()});
    }
  }
  castsDone_.push_back({base, std::move(results)});
  return movedOn;
}

// A forgotten Ctrl+Alt+B leaves no cast behind: each later cast the deck unit has written
// (the next numbers in turn, while a .hex or .dat of that number is there) is backed up as the
// first was, with its header checked. One already backed up whole is passed over.
void Program::CatchUp() {
  Settings& s = state_.settings;
  while (!ended_) {
    s.CastNumber = WidenedCastNumber(Trim(s.CastNumber));
    state_.BaseName = BaseName(s);
    const std::string base = state_.BaseName;
    const std::string basePath = s.DataDir + base;
    if (!host_.files.Exists(basePath + ".hex") && !host_.files.Exists(basePath + ".dat")) return;
    const bool pending =
        std::any_of(pending_.begin(), pending_.end(),
                    [&](const PendingTarget& item) { return item.baseName == base; });
    if (!pending && host_.files.Exists(BuildArchiveNames(s, base).LocalZipName)) {
      const std::string castBefore = s.CastNumber;
      s.CastNumber = CastNumberAfterAutomaticRun(s.CastNumber);
      if (!Save()) {
        s.CastNumber = castBefore;
        return;
      }
      continue;
    }
    if (!HeaderMatches()) return;
    NormalBackup(false);
    if (!FinishCast(true)) return;
  }
}

void Program::ShowNotice(const std::array<std::string, 4>& fields) {
  postIt_.Loaded = true;
  postIt_.Text1 = fields;
  postIt_.Casts = castsDone_;
  postIt_.StillPending.clear();
  for (const PendingTarget& item : pending_) {
    const bool thisRun = std::any_of(
        castsDone_.begin(), castsDone_.end(),
        [&](const CastTargets& cast) { return !cast.retried && cast.baseName == item.baseName; });
    if (!thisRun) postIt_.StillPending.push_back(item);
  }
  postIt_.Complete = PendingCount(postIt_) == 0;
  postIt_.SecondsLeft = postIt_.Complete ? 30 : 0;
  incomplete_ = !postIt_.Complete;
  postIt_.Visible = true;
  backup_.RunStatus = RunStatusText(postIt_);
  castsDone_.clear();
  run_.reset();
}

}  // namespace tv
