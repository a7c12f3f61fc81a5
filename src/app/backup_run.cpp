/*
 * Launches one cast's verified archives and keeps each one's upper-cased host file in a set shared
 * with other runs, so that no two archives write one file at once. StartWaitingArchives runs
 * around every poll, in launch order: it starts an archive whose file is free, marks it as held,
 * and gives the file up once the archive has ended. Archives whose pattern lists are equal share
 * one CastSources. Wait polls every 2 ms and shows progress every 200 ms until nothing runs or the
 * operator abandons. Results lists the archives, then the other targets.
 */
#include "app/backup_run.h"

#include <chrono>
#include <thread>

#include "text/text_ops.h"

namespace tv {

namespace {

// How often the wait shows its progress and lets the window handle events.
constexpr auto kProgressEvery = std::chrono::milliseconds(200);

}  // namespace

// A set of its own, so that this run's archives wait only on one another.
BackupRun::BackupRun(Host& host) : BackupRun(host, std::make_shared<ArchivesInUse>()) {}

BackupRun::BackupRun(Host& host, std::shared_ptr<ArchivesInUse> inUse)
    : host_(host), inUse_(std::move(inUse)) {}

BackupRun::~BackupRun() {
  // The archives still running are ended (and their temporary files removed) before their
  // files are given up.
  archives_.clear();
  // The set may be shared, so the files this run still holds are given up for other runs to start
  // their archives.
  ReleaseAll();
}

void BackupRun::StartArchive(const std::string& label, const std::string& program,
                             const std::string& archive, const std::vector<std::string>& patterns) {
  std::string key;
  // Patterns joined with a newline after each, so {"a*","b*"} gives "a*\nb*\n"; the same patterns
  // in another order get their own sources.
  for (const auto& pattern : patterns) key += pattern + '\n';
  auto& sources = sources_[key];
  // The match is made when the first archive of these patterns starts, and later archives reuse
  // it.
  if (!sources) sources = std::make_shared<CastSources>(CastSources::Match(host_.files, patterns));
  archives_.push_back(std::make_unique<VerifiedArchive>(
      host_, ArchiveRequestFor(label, program, archive, sources)));
  // Names are matched without regard to case throughout: paths that differ only in case are
  // one file.
  hostFiles_.push_back(Upper(host_.files.HostPath(archives_.back()->Request().archive)));
  // Not held until StartWaitingArchives starts the archive; it may first wait for another archive
  // of the same file.
  holding_.push_back(false);
  StartWaitingArchives();
}

void BackupRun::StartWaitingArchives() {
  // In launch order: an archive that has just ended gives its file to the next one waiting.
  for (std::size_t i = 0; i < archives_.size(); ++i) {
    VerifiedArchive& archive = *archives_[i];
    if (archive.CurrentStage() == VerifiedArchive::Stage::NotStarted) {
      // Its file is in use: it stays NotStarted and is tried again on the next call.
      if (inUse_->count(hostFiles_[i]) != 0) continue;
      archive.Start();
    }
    if (!archive.Ended() && !holding_[i]) {
      inUse_->insert(hostFiles_[i]);
      holding_[i] = true;
    } else if (archive.Ended() && holding_[i]) {
      inUse_->erase(hostFiles_[i]);
      holding_[i] = false;
    }
  }
}

void BackupRun::KnowDigest(const std::string& path, const FileDigest& digest) {
  knownDigests_[host_.files.HostPath(path)] = digest;
}

void BackupRun::ReleaseAll() {
  for (std::size_t i = 0; i < holding_.size(); ++i) {
    if (holding_[i]) inUse_->erase(hostFiles_[i]);
    holding_[i] = false;
  }
}

bool BackupRun::Poll() {
  StartWaitingArchives();
  bool ended = true;
  // Poll comes first, so every archive is polled even after one is found still running.
  for (auto& archive : archives_) ended = archive->Poll() && ended;
  // An archive that ended during this poll frees its file for the next one at once.
  StartWaitingArchives();
  return ended;
}

void BackupRun::Abandon() {
  // One that never started (its file was in use) fails all the same.
  for (auto& archive : archives_) archive->Abandon();
  StartWaitingArchives();
}

void BackupRun::DigestSources() {
  for (auto& [pattern, sources] : sources_) sources->Digest(host_.files, knownDigests_);
}

void BackupRun::Add(TargetResult result) {
  others_.push_back(std::move(result));
}

bool BackupRun::Wait(const std::string& title, const std::function<void()>& meanwhile) {
  if (archives_.empty()) return true;
  const auto start = std::chrono::steady_clock::now();
  // Set one interval back, so the first pass shows progress without waiting.
  auto shown = start - kProgressEvery;
  WaitProgress progress;
  progress.title = title;
  for (const auto& archive : archives_)
    progress.targets.push_back({archive->Request().label, archive->Request().archive, true, ""});

  bool abandoned = false;
  auto show = [&](int justEnded) {
    progress.justEnded = justEnded;
    progress.elapsedSeconds = static_cast<int>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start)
            .count());
    shown = std::chrono::steady_clock::now();
    if (!host_.dialogs.ShowProgress(progress)) abandoned = true;
  };
  while (!abandoned) {
    bool running = false;
    StartWaitingArchives();
    for (std::size_t i = 0; i < archives_.size(); ++i) {
      VerifiedArchive& archive = *archives_[i];
      // Targets start as running, so an archive that had ended before the wait is shown as just
      // ended on the first pass.
      const bool wasRunning = progress.targets[i].running;
      archive.Poll();
      progress.targets[i].running = !archive.Ended();
      progress.targets[i].state = archive.StateText();
      const VerifiedArchive::Bytes bytes = archive.Progress();
      progress.targets[i].size = bytes.size;
      progress.targets[i].written = bytes.written;
      progress.targets[i].readBack = bytes.readBack;
      running = running || !archive.Ended();
      if (wasRunning && archive.Ended()) show(static_cast<int>(i));
    }
    StartWaitingArchives();
    if (meanwhile) meanwhile();
    // Leaves once no archive runs; meanwhile has already been called for this pass.
    if (!running) break;
    if (std::chrono::steady_clock::now() - shown >= kProgressEvery) show(-1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Only the archives still running, or never started, fail.
  if (abandoned) Abandon();
  host_.dialogs.EndProgress();
  return !abandoned;
}

std::vector<std::string> BackupRun::ArchiveNames() const {
  std::vector<std::string> names;
  for (const auto& archive : archives_) names.push_back(archive->Request().archive);
  return names;
}

TargetResult BackupRun::ArchiveResult(const VerifiedArchive& archive) const {
  TargetResult result{archive.Request().label, archive.Request().archive, archive.Verified(),
                      archive.Ended() ? archive.StateText() : "not waited for"};
  if (!archive.MovedAside().empty())
    result.detail += "; the damaged earlier archive was moved to " + archive.MovedAside();
  return result;
}

std::vector<TargetResult> BackupRun::Results() const {
  std::vector<TargetResult> results;
  for (const auto& archive : archives_) results.push_back(ArchiveResult(*archive));
  results.insert(results.end(), others_.begin(), others_.end());
  return results;
}

const TargetResult* BackupRun::Find(const std::string& label) const {
  // Only the targets that are not archives are searched.
  for (const auto& result : others_)
    if (result.label == label) return &result;
  return nullptr;
}

bool BackupRun::Complete() const {
  // True only when every archive and every added target is ok, and also when there are none.
  for (const auto& result : Results())
    if (!result.ok) return false;
  return true;
}

}  // namespace tv
