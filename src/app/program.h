#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/backup_run.h"
#include "app/run_state.h"
#include "app/settings_file.h"
#include "app/window_models.h"
#include "castfiles/archiver.h"
#include "castfiles/cast_lookup.h"
#include "castfiles/cast_manifest.h"
#include "platform/host.h"

namespace tv {

class RunLock;
struct BatchFlight;

// Exit statuses of the program.
inline constexpr int kExitNormal = 0;
inline constexpr int kExitInternalError = 1;
inline constexpr int kExitHeaderMismatch = 2;
inline constexpr int kExitCancelled = 3;  // Cancel in the wait box
// A target of a backup is not made (the notice "CTD Backup Incomplete"): it stays on the
// pending list, and every later start tries it again.
inline constexpr int kExitBackupIncomplete = 4;
// Another run of the program holds the settings file's lock; nothing was touched.
inline constexpr int kExitAlreadyRunning = 5;
// Check Cruise run alone (tidevault-term --check-cruise) found a cast not completely backed up.
inline constexpr int kExitCheckFoundGaps = 6;
// Check Cruise run alone found every cast backed up, but a cast the data archive would reject.
inline constexpr int kExitCheckFoundQaErrors = 7;

// The whole program behind its windows: start-up with the automatic run, the main window's
// commands, the timer and the completion notice. A front end shows Backup() and PostIt(),
// passes the operator's edits into them, calls the handlers, and ends when Ended() is true.
class Program {
 public:
  explicit Program(Host& host, std::string settingsPath = kSettingsReadPath);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // frmBackup's load handler: the run lock, settings, checks, the cast look-up and, in
  // automatic mode, the whole backup of the cast. When another run holds the settings file's
  // lock it says so and ends (kExitAlreadyRunning) without touching anything.
  void Load();
  // Check Cruise alone, for scripts (tidevault-term --check-cruise): the run lock and the
  // settings, without the automatic run, then the check. Ends with kExitNormal when every cast
  // is complete without a QA error, kExitCheckFoundGaps when a cast is not complete,
  // kExitCheckFoundQaErrors when every cast is complete but one has a QA error,
  // kExitInternalError when the settings could not be read, kExitAlreadyRunning as Load().
  // With mend, "Back Up Again" first: kExitNormal when every cast is complete afterwards, else
  // kExitCheckFoundGaps.
  void CheckCruiseAlone(bool mend = false);
  // The Check Cruise window's "Back Up Again": every cast with a gap goes on the pending list
  // and is retried at once from the data directory's files; then the cruise is checked again.
  void BackUpAgain();
  // The main window's buttons, by their command1 names: "Create or Update cfg", "Quit",
  // "Zip Backup", "Batch Backup", "Check Cruise".
  void Command1_Click(int index);
  // Timer1's tick; the sixth ends the program.
  void Timer1_Timer();
  // The notice's "Exit" button.
  void PostItExit();

  bool Ended() const { return ended_; }
  // kExitNormal, or the problem the program ended on.
  int ExitStatus() const { return exitStatus_; }

  BackupWindow& Backup() { return backup_; }
  PostItWindow& PostIt() { return postIt_; }
  CheckCruiseWindow& CheckWindow() { return check_; }
  RunState& State() { return state_; }

  // Called with a line of progress for each cast of the batch backup (also kept in
  // Backup().Status).
  void SetProgressListener(std::function<void(const std::string&)> listener);
  // Called whenever a window is shown or hidden or its fields change while a handler runs, so
  // that a front end can bring its widgets up to date before the next message box.
  void SetChangeListener(std::function<void()> listener);

 private:
  bool TakeRunLock();
  // Start-up (program_startup.cpp)
  void StartUp();
  // The settings file read into the settings and the window; false when it could not be.
  bool ReadSettingsAtStartUp();
  // The data directory, the flash drive and the local zip directory there; each one missing
  // is reported.
  bool DirectoriesThere();
  // The cast of the settings looked up and, in automatic mode, backed up.
  void LookUpAndBackUpCast();
  // Backs up the cast as its files were found; true when the look-up is to be made again (a
  // wait or the operator's choice of another cast).
  bool BackUpCastFound(const CastLookup& found);
  // Reads the cast's header and lets the header reader check it; false when it does not match
  // its cast. At start-up that ends the program; a command only stops.
  bool HeaderMatches(bool endOnMismatch = true);
  bool BackupFromSubdirectory(const std::string& subdirectory, bool guardAgainstDataDir);
  bool RetryAfterWaiting();
  void NormalBackup(bool guardAgainstDataDir);
  void RenamePathBackup(bool withReversedFiles);
  // The end of the automatic run: the cast finished, the later casts caught up, the notice.
  void FinishAutomaticRun(bool showArchiveNames);
  // The cast's sample log, the wait, the manifest, its pending targets recorded and the cast
  // number moved on. True when it moved on.
  bool FinishCast(bool showArchiveNames);
  // Backs up each later cast of the data directory that is not backed up yet, in turn.
  void CatchUp();
  TargetResult CopyToCtdDirectory(const std::string& ctdDir);
  TargetResult CopyToCtdDirectory(const std::string& dataDir, const std::string& ctdDir,
                                  const std::string& base, Dialogs& dialogs);
  TargetResult SampleLog(const std::string& castName, Dialogs& dialogs);
  // Shows the notice of every cast of this run and of what is still pending.
  void ShowNotice(const std::array<std::string, 4>& fields);

  // The pending list (program_pending.cpp)
  std::string PendingPath() const;
  // Reads the list once per run; a damaged one is reported, kept aside and made anew.
  void LoadPending();
  void RebuildPending();
  // Tries every pending target again, but those of `exceptCast`, which this run backs up whole.
  void RetryPending(const std::string& exceptCast = "");
  std::vector<TargetResult> RetryCast(const std::string& base,
                                      const std::vector<PendingTarget>& items);
  // Whether a target's drive is there, asked once per run.
  bool DriveThere(const std::string& directory, bool cruise);
  // The cast's results into the pending list, written whole. False when it could not be
  // written: the cast must not move on.
  bool RecordPending(const std::string& base, const std::string& sourceDir,
                     const std::vector<TargetResult>& results);
  // A line for the notice on a pending list that could not be written.
  TargetResult PendingNotWritten() const;
  void MendCruise();
  // Pending targets are gaps in Check Cruise's table.
  void MarkPending(CruiseCheckReport& report) const;

  // Commands (program_commands.cpp)
  void ReadCommandValues();
  void CreateOrUpdateCfg();
  void ZipBackup();
  // Batch Backup (program_batch.cpp)
  void BatchBackup();
  void StartBatchCast(BatchFlight& batch, const std::string& base);
  void AnnounceBatchCast(const BatchFlight& batch, const std::string& base);
  void FinishOldestBatchCast(BatchFlight& batch);
  void FinishBatchCasts(BatchFlight& batch);
  void EndBatch(const BatchFlight& batch, const std::string& stoppedAt);
  // alsoPattern: files of the cast under another name, archived with it.
  void StartTickedArchives(BackupRun& run, const std::string& base,
                           const std::string& alsoPattern = "");
  void Progress(const std::string& line);

  // Check Cruise (program_check.cpp)
  void CheckCruise();
  // The cruise checked for the report window: the casts it has done go into check_ as it
  // works, for the window's bar.
  CruiseCheckReport CheckForTheWindow();

  void ShowBackup();
  bool Save();
  // The notice's words for settings that Save() could not write, with the host's reason.
  std::string NotSaved() const;
  void End(int status);
  // How the program ends when the operator leaves it: normally, or with
  // kExitBackupIncomplete after a backup that did not complete.
  int EndStatus() const;
  void Changed();
  void Guarded(const std::function<void()>& handler);

  Host& host_;
  std::string settingsPath_;
  RunState state_;
  BackupWindow backup_;
  PostItWindow postIt_;
  CheckCruiseWindow check_;
  ArchiveNames names_;
  // The backup under way (automatic run, Zip Backup): its targets and their results.
  std::unique_ptr<BackupRun> run_;
  // The cast's files the automatic run copied into the cruise CTD\ directory, with the SHA-256
  // of each copy's bytes, for its checksum manifest.
  std::vector<CopiedFile> ctdCopied_;
  // The last cast's sample log and print file, for the notice's fields.
  std::string lastLogPath_;
  std::string lastPrintFile_;
  // The last backup of this run did not complete: the program ends with kExitBackupIncomplete.
  bool incomplete_ = false;
  // Every target of every cast that did not verify, as the pending list holds it.
  std::vector<PendingTarget> pending_;
  bool pendingLoaded_ = false;
  // The list on the disk is pending_ as it stands (read or written by this run).
  bool pendingWritten_ = false;
  // Drives found there or away in this run, by directory (upper case).
  std::map<std::string, bool> driveThere_;
  // The casts this run backed up or tried again, for the notice.
  std::vector<CastTargets> castsDone_;
  int ticks_ = 0;
  bool busy_ = false;
  bool ended_ = false;
  int exitStatus_ = 0;
  std::function<void(const std::string&)> progress_;
  std::function<void()> changed_;
  std::unique_ptr<RunLock> runLock_;  // held from Load() until the Program goes
};

}  // namespace tv
