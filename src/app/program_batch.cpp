// Batch Backup: every cast of the data directory from the settings' cast on, several in flight.
#include <algorithm>
#include <thread>

#include "app/batch_flight.h"
#include "app/cast_number.h"
#include "app/notice_lines.h"
#include "app/program.h"

namespace tv {

// Several casts are archived at once, as many as the machine has cores (at least two), so that
// one cast's archives are written while another's are tested. Everything the operator reads
// still comes cast by cast: a cast is announced once the casts before it have their results,
// its wait shows its own archives, and no question is asked while a cast is in flight.
void Program::BatchBackup() {
  ReadCommandValues();
  Settings& s = state_.settings;
  // What earlier runs left pending is tried first.
  RetryPending();
  castsDone_.clear();
  BatchFlight batch;
  batch.most = std::max(2u, std::thread::hardware_concurrency());

  while (!ended_) {
    const std::string base = s.CruiseDesignation + s.CastNumber;
    const std::string basePath = s.DataDir + base;
    // The ".hex" first: it is what the deck unit writes, and proving a ".dat" absent means
    // reading the whole directory for a name of another case, cast after cast.
    if (host_.files.Exists(basePath + ".hex") || host_.files.Exists(basePath + ".dat")) {
      StartBatchCast(batch, base);
      continue;
    }
    FinishBatchCasts(batch);
    if (host_.dialogs.AskYesNo("Cast " + s.CastNumber + ".dat or .hex not found. Y to try next #",
                               "Cast missing or skipped")) {
      s.CastNumber = CastNumberAfterBatchStep(s.CastNumber);
      backup_.Text1[text1::kCastNumber] = s.CastNumber;
      s.CastNumber = WidenedCastNumber(s.CastNumber);
      Changed();
      continue;
    }
    EndBatch(batch, base);
    return;
  }
  // The program is ending: the casts in flight are still seen through and reported.
  FinishBatchCasts(batch);
}

void Program::StartBatchCast(BatchFlight& batch, const std::string& base) {
  Settings& s = state_.settings;
  if (batch.inFlight.empty()) AnnounceBatchCast(batch, base);
  auto run = std::make_unique<BackupRun>(host_, batch.inUse);
  StartTickedArchives(*run, base);
  run->DigestSources();
  batch.inFlight.push_back({base, std::move(run)});
  s.CastNumber = CastNumberAfterBatchStep(backup_.Text1[text1::kCastNumber]);
  backup_.Text1[text1::kCastNumber] = s.CastNumber;
  Changed();
  host_.dialogs.ProcessEvents();
  s.CastNumber = WidenedCastNumber(s.CastNumber);
  if (batch.inFlight.size() >= batch.most) FinishOldestBatchCast(batch);
}

void Program::AnnounceBatchCast(const BatchFlight& batch, const std::string& base) {
  Progress("Batch Backup: archiving cast " + base + ", " + std::to_string(batch.done) +
           (batch.done == 1 ? " cast" : " casts") + " done");
}

// Waits for the oldest cast in flight while the later ones move on, and says what became of
// it. An abandoned wait fails every cast in flight; each is then reported in its turn.
void Program::FinishOldestBatchCast(BatchFlight& batch) {
  BatchFlight::Cast oldest = std::move(batch.inFlight.front());
  batch.inFlight.pop_front();
  const bool waited = oldest.run->Wait("Batch Backup: verifying cast " + oldest.base, [&] {
    for (auto& later : batch.inFlight) later.run->Poll();
  });
  if (!waited)
    for (auto& later : batch.inFlight) later.run->Abandon();
  ++batch.done;
  std::string result = "verified";
  const std::vector<TargetResult> results = oldest.run->Results();
  for (const auto& target : results) {
    if (target.ok) continue;
    result = "FAILED: " + TargetLine(target);
    batch.failed.push_back(oldest.base);
    break;
  }
  // What failed is tried again by every later run.
  if (!RecordPending(oldest.base, state_.settings.DataDir, results)) {
    batch.listUnwritten = true;
    result += "; " + TargetLine(PendingNotWritten());
  }
  Progress("Batch Backup: cast " + oldest.base + " " + result);
  if (!batch.inFlight.empty()) AnnounceBatchCast(batch, batch.inFlight.front().base);
}

void Program::FinishBatchCasts(BatchFlight& batch) {
  while (!batch.inFlight.empty()) FinishOldestBatchCast(batch);
}

// The settings saved and the batch's one-line summary, which stays in the main window.
void Program::EndBatch(const BatchFlight& batch, const std::string& stoppedAt) {
  const bool saved = Save();
  const int archived = batch.done - static_cast<int>(batch.failed.size());
  std::string summary = "Batch Backup: " + std::to_string(archived) +
                        (archived == 1 ? " cast" : " casts") + " archived, stopped at cast " +
                        stoppedAt;
  if (!batch.failed.empty()) {
    incomplete_ = true;
    summary += "; archive FAILED for ";
    for (std::size_t i = 0; i < batch.failed.size(); ++i)
      summary += (i ? ", " : "") + batch.failed[i];
  }
  if (!saved) {
    incomplete_ = true;
    summary += "; the settings FAILED to save";
  }
  if (batch.listUnwritten) {
    incomplete_ = true;
    summary += "; the pending list FAILED to be written";
  }
  if (!pending_.empty()) {
    incomplete_ = true;
    summary += "; " + std::to_string(pending_.size()) +
               (pending_.size() == 1 ? " target" : " targets") +
               " pending, tried again at the next backup";
  }
  backup_.RunStatus = pending_.empty() ? "Last run: " + summary : PendingStatusText(pending_);
  Progress(summary);
}

}  // namespace tv
