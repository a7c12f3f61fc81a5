// The backup of one cast, the steps the automatic run and the commands share: the cruise copy
// with its print file, the archives, the cruise CTD\ copies and the sample log.
#include "app/program.h"
#include "app/report_recorder.h"
#include "castfiles/cast_lookup.h"
#include "castfiles/cruise_copy.h"
#include "samplelog/sample_log_builder.h"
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

}  // namespace tv
