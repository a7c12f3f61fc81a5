// The completion notice: every cast of this run with what became of each target, and what is
// still pending from earlier runs.
#include <algorithm>

#include "app/notice_lines.h"
#include "app/program.h"

namespace tv {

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
