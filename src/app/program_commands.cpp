// The main window's commands: write the settings, back up one cast (Batch Backup, every cast,
// is in program_batch.cpp).
#include <algorithm>

#include "app/cast_number.h"
#include "app/notice_lines.h"
#include "app/program.h"
#include "castfiles/cruise_copy.h"
#include "samplelog/sample_log_builder.h"
#include "text/numbers.h"
#include "text/pad_text.h"
#include "text/text_ops.h"

namespace tv {

// The fields become the program-wide values that the copy, the archiver and the sample log
// read.
void Program::ReadCommandValues() {
  state_.settings = SettingsFromFields(backup_);
}

void Program::CreateOrUpdateCfg() {
  state_.settings.CastNumber = CastNumberForCfg(backup_.Text1[text1::kCastNumber]);
  if (Save()) host_.dialogs.Report("CFG file created/updated...");
}

void Program::ZipBackup() {
  ReadCommandValues();
  Settings& s = state_.settings;
  const std::string cruise = s.CruiseDesignation;
  const std::string cast = s.CastNumber;
  const std::string base = cruise + cast;
  const std::string basePath = s.DataDir + base;
  const bool found = host_.files.Exists(basePath + ".dat") || host_.files.Exists(basePath + ".hex");

  // A header that does not match its cast stops the command before anything is made: the cast
  // number on screen is then probably not the cast of these files.
  state_.BaseName = base;
  if (found && !HeaderMatches(false)) return;

  // What earlier runs left pending is tried first; this cast's own items are made anew below.
  if (found) RetryPending(base);
  run_ = std::make_unique<BackupRun>(host_);
  const CruiseCopy copy = CopyCastToCruiseDir(s, host_, cruise, cast);

  if (!found) {
    run_.reset();
    host_.dialogs.Report("Cast " + cast + ".dat or .hex not found. Check settings...");
    return;
  }

  StartTickedArchives(*run_, base);
  run_->DigestSources();
  run_->Add(copy.copies);
  run_->Add(copy.printFile);
  run_->Add(SampleLog(base, host_.dialogs));
  run_->Wait("Verifying the backup of " + base);

  const std::vector<std::string> archives = run_->ArchiveNames();
  std::array<std::string, 4> fields{
      "", "", run_->Find("Sample log")->path,
      copy.printFile.ok && !copy.printFile.warning ? copy.printFile.path : ""};
  std::size_t next = 0;
  if (backup_.Check1[check1::kLocalZip] && next < archives.size())
    fields[postit_text1::kBackup] = archives[next++];
  if (backup_.Check1[check1::kFlashZip] && next < archives.size())
    fields[postit_text1::kFlashDrive] = archives[next++];
  std::vector<TargetResult> results = run_->Results();
  run_.reset();

  // The cast moves on once what it lacks is on the pending list; a list that cannot be
  // written keeps it where it is.
  bool complete = std::all_of(results.begin(), results.end(),
                              [](const TargetResult& target) { return target.ok; });
  if (!RecordPending(base, s.DataDir, results)) {
    results.push_back(PendingNotWritten());
    castsDone_.push_back({base, std::move(results)});
    ShowNotice(fields);
    Changed();
    return;
  }
  const std::string nextCast = CastNumberAfterZipBackup(backup_.Text1[text1::kCastNumber]);
  s.CastNumber = nextCast;
  backup_.Text1[text1::kCastNumber] = nextCast;
  // Saved before anything says so: a next cast number that did not reach the settings file is
  // part of the notice, and no "saved" is shown.
  const bool saved = Save();
  results.push_back({"Settings", settingsPath_, saved,
                     saved ? "next cast " + WidenedCastNumber(Trim(nextCast)) : NotSaved()});
  castsDone_.push_back({base, std::move(results)});
  ShowNotice(fields);
  Changed();
  complete = complete && saved && postIt_.Complete;
  if (complete) host_.dialogs.Report("Data saved successfully...");
}

// One verified archive in each ticked directory, named without an extension (7za makes it a
// ".7z"), of DataDir + base + "*.*", which also takes variant files such as 1711001b.hex.
void Program::StartTickedArchives(BackupRun& run, const std::string& base,
                                  const std::string& alsoPattern) {
  const Settings& s = state_.settings;
  std::vector<std::string> patterns{s.DataDir + base + "*.*"};
  if (!alsoPattern.empty()) patterns.push_back(alsoPattern);
  if (backup_.Check1[check1::kLocalZip])
    run.StartArchive("Local zip", kTargetArchiver, s.LocalZipPath + base, patterns);
  if (backup_.Check1[check1::kFlashZip])
    run.StartArchive("Flash drive zip", kTargetArchiver, s.FlashDrivePath + base, patterns);
}

void Program::Progress(const std::string& line) {
  backup_.Status = line;
  Changed();
  if (progress_) progress_(line);
}

}  // namespace tv
