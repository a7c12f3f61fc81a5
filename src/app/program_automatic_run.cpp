// The end of the automatic run: the cast finished (its wait, manifest and pending targets, the
// cast number moved on) and the later casts caught up, then the notice.
#include <algorithm>

#include "app/cast_number.h"
#include "app/program.h"
#include "castfiles/cast_manifest.h"
#include "text/numbers.h"
#include "text/text_ops.h"

namespace tv {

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

}  // namespace tv
