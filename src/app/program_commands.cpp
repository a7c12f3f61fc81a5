// The main window's commands: write the settings, back up one cast, back up every cast.
#include "app/program.h"
#include "castfiles/cruise_copy.h"
#include "samplelog/sample_log_builder.h"
#include "text/numbers.h"
#include "text/pad_text.h"
#include "text/text_ops.h"

namespace tv {

namespace {

// A directory as typed; one without its closing backslash would run into the file name.
std::string DirectoryField(const std::string& text) {
  std::string directory = Trim(text);
  if (!directory.empty() && directory.back() != '\\') directory += '\\';
  return directory;
}

// The number in text plus one, without blanks: "009" gives "10".
std::string NextNumber(const std::string& text) {
  return Trim(NumberToText(LeadingNumber(text) + 1));
}

}  // namespace

// The fields become the program-wide values that the copy, the archiver and the sample log
// read.
void Program::ReadCommandValues() {
  Settings& s = state_.settings;
  s.CruiseDesignation = Trim(backup_.Text1[1]);
  s.DataDir = DirectoryField(backup_.Text1[2]);
  s.CastNumber = Trim(backup_.Text1[3]);
  PadText(s.CastNumber, 3, "L", "0");
  s.LocalZipPath = DirectoryField(backup_.Text1[6]);
  s.FlashDrivePath = DirectoryField(backup_.Text1[4]);
  s.CruiseDataPath = DirectoryField(backup_.Text1[5]);
}

void Program::CreateOrUpdateCfg() {
  std::string cast = backup_.Text1[3];
  if (cast.size() <= 2) cast = "0" + cast;
  state_.settings.CastNumber = cast;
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

  run_ = std::make_unique<BackupRun>(host_);
  const CruiseCopy copy = CopyCastToCruiseDir(s, host_, s.LocalZipPath, cruise, cast);

  if (!found) {
    run_.reset();
    host_.dialogs.Report("Cast " + cast + ".dat or .hex not found. Check settings...");
    return;
  }

  StartTickedArchives(*run_, base);
  run_->DigestSources();
  run_->Add(copy.copies);
  run_->Add(copy.printFile);
  run_->Add(SampleLog(base));
  run_->Wait("Verifying the backup of " + base);

  const std::vector<std::string> archives = run_->ArchiveNames();
  std::array<std::string, 4> fields{"", "", run_->Find("Sample log")->path,
                                    copy.printFile.ok ? copy.printFile.path : ""};
  std::size_t next = 0;
  if (backup_.Check1[0] == 1 && next < archives.size()) fields[0] = archives[next++];
  if (backup_.Check1[1] == 1 && next < archives.size()) fields[1] = archives[next++];
  if (!run_->Complete()) {
    ShowNotice(fields, false);
    Changed();
    return;
  }

  std::string nextCast = NextNumber(backup_.Text1[3]);
  if (nextCast.size() == 1) nextCast = "0" + nextCast;
  s.CastNumber = nextCast;
  backup_.Text1[3] = nextCast;
  // Saved before anything says so: a next cast number that did not reach the settings file is
  // part of the notice, and no "saved" is shown.
  const bool saved = Save();
  run_->Add({"Settings", settingsPath_, saved,
             saved ? "next cast " + Trim(nextCast) : "the next cast number could not be saved"});
  ShowNotice(fields, saved);
  Changed();
  if (saved) host_.dialogs.Report("Data saved successfully...");
}

// One verified archive in each ticked directory, named without an extension (7za makes it a
// ".7z"), of DataDir + base + "*.*", which also takes variant files such as 1711001b.hex.
void Program::StartTickedArchives(BackupRun& run, const std::string& base,
                                  const std::string& alsoPattern) {
  const Settings& s = state_.settings;
  std::vector<std::string> patterns{s.DataDir + base + "*.*"};
  if (!alsoPattern.empty()) patterns.push_back(alsoPattern);
  if (backup_.Check1[0] == 1)
    run.StartArchive("Local zip", kTargetArchiver, s.LocalZipPath + base, patterns);
  if (backup_.Check1[1] == 1)
    run.StartArchive("Flash drive zip", kTargetArchiver, s.FlashDrivePath + base, patterns);
}

void Program::BatchBackup() {
  ReadCommandValues();
  Settings& s = state_.settings;
  int done = 0;
  std::vector<std::string> failed;
  while (!ended_) {
    const std::string base = s.CruiseDesignation + s.CastNumber;
    const std::string basePath = s.DataDir + base;
    // The ".hex" first: it is what the deck unit writes, and proving a ".dat" absent means
    // reading the whole directory for a name of another case, cast after cast.
    if (host_.files.Exists(basePath + ".hex") || host_.files.Exists(basePath + ".dat")) {
      Progress("Batch Backup: archiving cast " + base + ", " + std::to_string(done) +
               (done == 1 ? " cast" : " casts") + " done");
      BackupRun run(host_);
      StartTickedArchives(run, base);
      run.DigestSources();
      s.CastNumber = NextNumber(backup_.Text1[3]);
      backup_.Text1[3] = s.CastNumber;
      Changed();
      host_.dialogs.ProcessEvents();
      run.Wait("Batch Backup: verifying cast " + base);
      ++done;
      std::string result = "verified";
      for (const auto& target : run.Results()) {
        if (target.ok) continue;
        result = "FAILED: " + TargetLine(target);
        failed.push_back(base);
        break;
      }
      Progress("Batch Backup: cast " + base + " " + result);
      PadText(s.CastNumber, 3, "L", "0");
      continue;
    }
    if (host_.dialogs.AskYesNo("Cast " + s.CastNumber + ".dat or .hex not found. Y to try next #",
                               "Cast missing or skipped")) {
      s.CastNumber = NextNumber(s.CastNumber);
      backup_.Text1[3] = s.CastNumber;
      PadText(s.CastNumber, 3, "L", "0");
      Changed();
      continue;
    }
    const bool saved = Save();
    const int archived = done - static_cast<int>(failed.size());
    std::string summary = "Batch Backup: " + std::to_string(archived) +
                          (archived == 1 ? " cast" : " casts") + " archived, stopped at cast " +
                          base;
    if (!failed.empty()) {
      incomplete_ = true;
      summary += "; archive FAILED for ";
      for (std::size_t i = 0; i < failed.size(); ++i) summary += (i ? ", " : "") + failed[i];
    }
    if (!saved) {
      incomplete_ = true;
      summary += "; the settings FAILED to save";
    }
    Progress(summary);
    return;
  }
}

void Program::Progress(const std::string& line) {
  backup_.Status = line;
  Changed();
  if (progress_) progress_(line);
}

}  // namespace tv
