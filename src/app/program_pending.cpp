// The pending list: targets that did not verify are kept, tried again first by every later
// run, and dropped only once made; Check Cruise's "Back Up Again" puts every gap on it.
#include <algorithm>
#include <functional>

#include "app/cruise_check.h"
#include "app/notice_lines.h"
#include "app/pending_list.h"
#include "app/program.h"
#include "app/report_recorder.h"
#include "castfiles/archiver.h"
#include "castfiles/cast_lookup.h"
#include "castfiles/cast_manifest.h"
#include "castfiles/cruise_copy.h"
#include "castfiles/move_aside.h"
#include "text/text_ops.h"

namespace tv {

namespace {

std::string DirectoryOf(const std::string& path) {
  const std::size_t cut = path.find_last_of('\\');
  return cut == std::string::npos ? "" : path.substr(0, cut + 1);
}

// The cruise path above a target of the cruise directory (Q:\CODES\2017\1711\ for
// Q:\CODES\2017\1711\CTD\ or ...\LOGS\1711001.Log): a network drive that is away shows there.
std::string CruiseRootOf(const std::string& directory) {
  if (directory.size() < 2) return directory;
  return DirectoryOf(directory.substr(0, directory.size() - 1));
}

// The target each column of Check Cruise stands for, and its path for a cast.
struct ColumnTarget {
  const char* label;
  std::string path;
};

ColumnTarget TargetOfColumn(int column, const Settings& s, const std::string& base) {
  const ArchiveNames names = BuildArchiveNames(s, base);
  switch (column) {
    case kCheckLocalZip:
      return {"Local zip", s.LocalZipPath + base + ".zip"};
    case kCheckFlashZip:
      return {"Flash drive zip", s.FlashDrivePath + base + ".zip"};
    case kCheckCruiseZip:
      return {"Cruise zip", names.CtdDir + base + ".zip"};
    case kCheckCtdCopies:
      return {"Cruise CTD\\ copies", names.CtdDir};
    case kCheckMrkCopies:
      return {"Cruise MRK\\ copies", s.CruiseDataPath + "MRK\\"};
    case kCheckPrintFile:
      return {"Print file", s.DataDir + base + ".prn"};
    case kCheckSampleLog:
      return {"Sample log", s.CruiseDataPath + "LOGS\\" + base + ".Log"};
    case kCheckManifest:
      return {"Manifest", ManifestPath(names.CtdDir, base)};
    default:
      return {"", ""};
  }
}

int ColumnOfTarget(const std::string& label) {
  const Settings none;
  for (int column = 0; column < kCheckColumnCount; ++column)
    if (label == TargetOfColumn(column, none, "").label) return column;
  return -1;
}

bool IsGap(const CheckCell& cell) {
  return cell.state == CheckState::Missing || cell.state == CheckState::Differs;
}

// Puts each gap of the report on the list (once: a target already there keeps its item), for
// the casts `wanted` accepts.
void AddGaps(std::vector<PendingTarget>& items, const CruiseCheckReport& report, const Settings& s,
             const std::string& now, const std::function<bool(const std::string&)>& wanted) {
  for (const CastCheckRow& row : report.rows) {
    if (!wanted(row.baseName)) continue;
    for (int column = 0; column < kCheckColumnCount; ++column) {
      const CheckCell& cell = row.cells[column];
      if (!IsGap(cell)) continue;
      const ColumnTarget target = TargetOfColumn(column, s, row.baseName);
      const bool listed = std::any_of(items.begin(), items.end(), [&](const PendingTarget& item) {
        return item.baseName == row.baseName && item.label == target.label;
      });
      if (listed) continue;
      items.push_back({row.baseName, target.label, target.path, s.DataDir, now,
                       "Check Cruise: " + std::string(CheckStateWord(cell.state)) +
                           (cell.detail.empty() ? "" : " (" + cell.detail + ")")});
    }
  }
}

// Copies in a target directory that are not the same as their sources are kept aside before
// the copies are made again: a file found damaged is never overwritten.
void MoveAsideDifferingCopies(FileSystem& files, const std::string& dataDir,
                              const std::string& targetDir, const std::string& base) {
  for (const std::string& source : files.MatchFiles(dataDir + base + ".*")) {
    const std::string name = source.substr(source.find_last_of("\\/") + 1);
    const std::string copy = targetDir + name;
    if (!files.Exists(copy)) continue;
    const auto there = files.Digest(copy, true);
    const auto wanted = files.Digest(dataDir + name, true);
    if (there && wanted && there->sha256 != wanted->sha256) MoveAside(files, copy);
  }
}

}  // namespace

std::string Program::PendingPath() const {
  return PendingListPath(settingsPath_);
}

void Program::LoadPending() {
  if (pendingLoaded_) return;
  pendingLoaded_ = true;
  const PendingListRead read = ReadPendingList(host_.files, PendingPath());
  if (read.state != PendingListRead::State::Damaged) {
    pending_ = read.items;
    pendingWritten_ = true;
    backup_.RunStatus = PendingStatusText(pending_);
    return;
  }
  const std::string aside = MoveAside(host_.files, PendingPath());
  host_.dialogs.Report("The pending list " + PendingPath() + " makes no sense (" + read.problem +
                       (aside.empty() ? "" : "); it is kept as " + aside) +
                       ". What is still pending is found anew by checking the cruise.");
  RebuildPending();
}

// Every cast before the current one with a gap in Check Cruise's table: what the damaged list
// may have held, and more.
void Program::RebuildPending() {
  const Settings& s = state_.settings;
  const std::string current = BaseName(s);
  pending_.clear();
  AddGaps(pending_, CheckCruiseBackups(host_, s), s, PendingTime(host_.clock.Now()),
          [&](const std::string& base) { return base.size() != current.size() || base < current; });
  pendingWritten_ = WritePendingList(host_.files, PendingPath(), pending_);
  if (!pendingWritten_)
    host_.dialogs.Report("Cant write " + PendingPath() + WithHostReason(host_.files.LastFailure()));
  backup_.RunStatus = PendingStatusText(pending_);
}

bool Program::DriveThere(const std::string& directory, bool cruise) {
  const std::string key = Upper(directory) + (cruise ? "|cruise" : "");
  auto known = driveThere_.find(key);
  if (known != driveThere_.end()) return known->second;
  const bool there =
      cruise ? CruisePathPresent(host_.files, directory) : host_.files.Exists(directory);
  driveThere_[key] = there;
  return there;
}

void Program::RetryPending(const std::string& exceptCast) {
  LoadPending();
  std::vector<std::string> casts;
  for (const PendingTarget& item : pending_) {
    if (item.baseName == exceptCast) continue;
    if (std::find(casts.begin(), casts.end(), item.baseName) == casts.end())
      casts.push_back(item.baseName);
  }
  if (casts.empty()) return;
  for (const std::string& base : casts) {
    if (ended_) return;
    std::vector<PendingTarget> items;
    for (const PendingTarget& item : pending_)
      if (item.baseName == base) items.push_back(item);
    const std::vector<TargetResult> results = RetryCast(base, items);
    UpdatePending(pending_, base, items.front().sourceDir, results, PendingTime(host_.clock.Now()));
    CastTargets made{base, {}, true};
    for (const TargetResult& result : results)
      if (result.ok) made.targets.push_back(result);
    if (!made.targets.empty()) castsDone_.push_back(std::move(made));
  }
  pendingWritten_ = WritePendingList(host_.files, PendingPath(), pending_);
  if (!pendingWritten_) {
    // The list on disk still names every item tried: nothing is lost, some are tried again.
    castsDone_.push_back({"", {PendingNotWritten()}, true});
  }
  backup_.RunStatus = PendingStatusText(pending_);
}

// One cast's pending targets, made again from its files as a first backup makes them, with
// nothing asked: the archives verified (an earlier one added to, a damaged one moved aside),
// copies that differ from their sources moved aside before they are made again, and the
// program's own files (print file, sample log, manifest) written whole over what was there.
std::vector<TargetResult> Program::RetryCast(const std::string& base,
                                             const std::vector<PendingTarget>& items) {
  ReportRecorder quiet(host_.dialogs, ReportRecorder::Mode::Quiet);
  Host host{host_.files, host_.launcher, host_.clock, quiet};
  BackupRun run(host);
  std::vector<TargetResult> others;
  auto away = [&](const PendingTarget& item, const std::string& directory) {
    return TargetResult{item.label, item.path, false,
                        "Cant Find " + directory + ", still not there"};
  };
  const bool ctdListed = std::any_of(items.begin(), items.end(), [](const PendingTarget& item) {
    return item.label == "Cruise CTD\\ copies";
  });
  for (const PendingTarget& item : items) {
    const std::string& dataDir = item.sourceDir;
    const std::string directory = DirectoryOf(item.path);
    const bool archive =
        item.label == "Local zip" || item.label == "Flash drive zip" || item.label == "Cruise zip";
    if (archive) {
      const bool cruise = item.label == "Cruise zip";
      const std::string root = cruise ? CruiseRootOf(directory) : directory;
      if (!DriveThere(root, cruise)) {
        others.push_back(away(item, root));
        continue;
      }
      if (cruise) host_.files.MakeDirectory(directory);
      // Zip Backup's and Batch Backup's archives (.7z) hold BaseName*.*, the automatic run's
      // BaseName.*.
      const bool sevenZip = EndsWithNoCase(item.path, ".7z");
      run.StartArchive(item.label, sevenZip ? kTargetArchiver : kNormalBackupArchiver, item.path,
                       {dataDir + base + (sevenZip ? "*.*" : ".*")});
      continue;
    }
    const std::string root = CruiseRootOf(directory);
    if (item.label == "Print file") {
      others.push_back(WriteCastPrintFile(host, dataDir, base));
    } else if (!DriveThere(root, true)) {
      others.push_back(away(item, root));
    } else if (item.label == "Cruise MRK\\ copies") {
      MoveAsideDifferingCopies(host_.files, dataDir, item.path, base);
      others.push_back(CopyCastIntoMrk(host, dataDir, item.path, base));
    } else if (item.label == "Cruise CTD\\ copies" || item.label == "Manifest") {
      // The manifest vouches for the copies: both are made again, once.
      if (item.label == "Manifest" && ctdListed) continue;
      const std::string ctdDir = item.label == "Manifest" ? directory : item.path;
      host_.files.MakeDirectory(ctdDir);
      MoveAsideDifferingCopies(host_.files, dataDir, ctdDir, base);
      ctdCopied_.clear();
      const TargetResult copies = CopyToCtdDirectory(dataDir, ctdDir, base, quiet);
      TargetResult manifest{"Manifest", ManifestPath(ctdDir, base), false,
                            "not written: " + copies.detail};
      if (copies.ok && !ctdCopied_.empty()) {
        manifest = WriteCastManifest(host_.files, dataDir, ctdDir, base, ctdCopied_);
      }
      ctdCopied_.clear();
      if (item.label != "Manifest") others.push_back(copies);
      if (item.label == "Manifest" || copies.ok) others.push_back(manifest);
    } else if (item.label == "Sample log") {
      // The sample log of an earlier cast: the run's own state and cast number stay as they are.
      const RunState kept = state_;
      state_.settings.DataDir = dataDir;
      others.push_back(SampleLog(base, quiet));
      state_ = kept;
    }
  }
  run.DigestSources();
  for (TargetResult& other : others) run.Add(std::move(other));
  run.Wait("Trying again: the pending targets of cast " + base);
  return run.Results();
}

bool Program::RecordPending(const std::string& base, const std::string& sourceDir,
                            const std::vector<TargetResult>& results) {
  LoadPending();
  std::vector<PendingTarget> updated = pending_;
  UpdatePending(updated, base, sourceDir, results, PendingTime(host_.clock.Now()));
  // A list that stays as it is stands on the disk already: a batch of many casts with nothing
  // failed writes it no more than once.
  if (updated == pending_ && pendingWritten_) return true;
  host_.files.ClearLastFailure();
  if (!WritePendingList(host_.files, PendingPath(), updated)) return false;
  pending_ = std::move(updated);
  pendingWritten_ = true;
  return true;
}

TargetResult Program::PendingNotWritten() const {
  return {"Pending list", PendingPath(), false,
          "could not be written" + WithHostReason(host_.files.LastFailure()) +
              ": the cast number stays, so that nothing it lacks is forgotten"};
}

void Program::MarkPending(CruiseCheckReport& report) const {
  for (const PendingTarget& item : pending_) {
    const int column = ColumnOfTarget(item.label);
    if (column < 0) continue;
    for (CastCheckRow& row : report.rows) {
      if (row.baseName != item.baseName) continue;
      CheckCell& cell = row.cells[column];
      const std::string pending = "pending since " + item.lastTry + ": " + item.reason;
      if (cell.state == CheckState::Ok || cell.state == CheckState::NotChecked) {
        cell.state = CheckState::Differs;
        cell.gap = Lower(kCheckColumnTitles[column]) + " pending";
        cell.detail = pending;
      } else {
        cell.detail += (cell.detail.empty() ? "" : "; ") + pending;
      }
    }
  }
}

// "Back Up Again": every gap of the cruise goes on the pending list, is tried again at once
// from the data directory's files, and the cruise is checked again.
void Program::MendCruise() {
  const Settings& s = state_.settings;
  LoadPending();
  AddGaps(pending_, CheckCruiseBackups(host_, s), s, PendingTime(host_.clock.Now()),
          [](const std::string&) { return true; });
  driveThere_.clear();
  castsDone_.clear();
  pendingWritten_ = WritePendingList(host_.files, PendingPath(), pending_);
  if (pendingWritten_)
    RetryPending();
  else
    castsDone_.push_back({"", {PendingNotWritten()}, true});
  check_.Mended = castsDone_;
  castsDone_.clear();
  check_.Report = CheckForTheWindow();
  MarkPending(check_.Report);
  check_.Visible = true;
  Changed();
}

}  // namespace tv
