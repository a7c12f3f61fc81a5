// The main window's commands: write the settings, back up one cast, back up every cast.
#include "app/program.h"
#include "castfiles/cruise_copy.h"
#include "header/numbers.h"
#include "header/pad_text.h"
#include "header/text_ops.h"
#include "samplelog/sample_log_builder.h"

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

  CopyCastToCruiseDir(s, host_, s.LocalZipPath, cruise, cast);

  if (!found) {
    host_.dialogs.Report("Cast " + cast + ".dat or .hex not found. Check settings...");
    return;
  }

  Keep(LaunchTickedArchives(host_, s.LocalZipPath, s.FlashDrivePath, s.DataDir, base,
                            backup_.Check1[0] == 1, backup_.Check1[1] == 1));
  BuildSampleLog(state_, host_, base, backup_.Option1 == 0);

  postIt_.Loaded = true;
  postIt_.Text1 = {s.DataDir + base + ".zip ", s.FlashDrivePath + base + ".zip ",
                   state_.LogDir + base + ".Log", s.DataDir + base + ".prn"};
  postIt_.Visible = true;

  std::string next = NextNumber(backup_.Text1[3]);
  if (next.size() == 1) next = "0" + next;
  s.CastNumber = next;
  backup_.Text1[3] = next;
  Changed();

  host_.dialogs.Report("Data saved successfully...");
  Save();
}

void Program::BatchBackup() {
  ReadCommandValues();
  Settings& s = state_.settings;
  int done = 0;
  while (!ended_) {
    const std::string base = s.CruiseDesignation + s.CastNumber;
    const std::string basePath = s.DataDir + base;
    // The ".hex" first: it is what the deck unit writes, and proving a ".dat" absent means
    // reading the whole directory for a name of another case, cast after cast.
    if (host_.files.Exists(basePath + ".hex") || host_.files.Exists(basePath + ".dat")) {
      Progress("Batch Backup: archiving cast " + base + ", " + std::to_string(done) +
               (done == 1 ? " cast" : " casts") + " done");
      auto started = LaunchTickedArchives(host_, s.LocalZipPath, s.FlashDrivePath, s.DataDir, base,
                                          backup_.Check1[0] == 1, backup_.Check1[1] == 1);
      s.CastNumber = NextNumber(backup_.Text1[3]);
      backup_.Text1[3] = s.CastNumber;
      Changed();
      host_.dialogs.ProcessEvents();
      WaitForCastArchivers(std::move(started));
      ++done;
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
    Save();
    Progress("Batch Backup: " + std::to_string(done) + (done == 1 ? " cast" : " casts") +
             " archived, stopped at cast " + base);
    return;
  }
}

// Waits until the cast's archiver processes have ended, at most the batch wait limit, with
// the window handling its events meanwhile.
void Program::WaitForCastArchivers(std::vector<std::unique_ptr<ProcessHandle>> started) {
  const auto deadline = std::chrono::steady_clock::now() + batchWaitLimit_;
  bool waiting = true;
  for (auto& process : started) {
    while (waiting && !ended_ && !process->WaitFor(50)) {
      host_.dialogs.ProcessEvents();
      waiting = std::chrono::steady_clock::now() < deadline;
    }
  }
  // Those still running are kept, so that a front end can wait for them before it exits.
  Keep(std::move(started));
}

void Program::Progress(const std::string& line) {
  backup_.Status = line;
  Changed();
  if (progress_) progress_(line);
}

}  // namespace tv
