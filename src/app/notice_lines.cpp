#include "app/notice_lines.h"

#include <set>

#include "app/captions.h"

namespace tv {

namespace {

std::string Casts(const std::vector<std::string>& names) {
  if (names.empty()) return "";
  std::string text = names.size() == 1 ? "cast " : "casts ";
  for (std::size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + names[i];
  return text;
}

std::string Targets(int count) {
  return std::to_string(count) + (count == 1 ? " target" : " targets");
}

// The casts named by the notice: those of the run, then those with a target still pending.
std::vector<std::string> CastsOf(const PostItWindow& notice, bool onlyUnsafe) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  auto add = [&](const std::string& name) {
    if (seen.insert(name).second) names.push_back(name);
  };
  for (const CastTargets& cast : notice.Casts) {
    bool unsafe = false;
    for (const TargetResult& target : cast.targets) unsafe = unsafe || !target.ok;
    if (!onlyUnsafe || unsafe) add(cast.baseName);
  }
  for (const PendingTarget& pending : notice.StillPending) add(pending.baseName);
  return names;
}

const char* Mark(LineMark mark) {
  switch (mark) {
    case LineMark::Ok:
      return "[ ok ] ";
    case LineMark::Warning:
      return "[note] ";
    case LineMark::Failed:
      return "[FAIL] ";
    case LineMark::Pending:
      return "[PEND] ";
    case LineMark::Heading:
      break;
  }
  return "";
}

}  // namespace

int PendingCount(const PostItWindow& notice) {
  int count = static_cast<int>(notice.StillPending.size());
  for (const CastTargets& cast : notice.Casts)
    for (const TargetResult& target : cast.targets) count += target.ok ? 0 : 1;
  return count;
}

std::string NoticeHeading(const PostItWindow& notice) {
  const int pending = PendingCount(notice);
  if (pending == 0 && notice.Complete) {
    std::vector<std::string> names = CastsOf(notice, false);
    return "SAFE: " + (names.empty() ? std::string("backed up") : Casts(names) + " backed up");
  }
  std::string heading = "NOT BACKED UP: ";
  const std::vector<std::string> names = CastsOf(notice, true);
  if (!names.empty()) heading += Casts(names) + " - ";
  return heading + (pending ? Targets(pending) + " pending" : "see below");
}

std::vector<NoticeLine> NoticeLines(const PostItWindow& notice) {
  std::vector<NoticeLine> lines;
  for (const CastTargets& cast : notice.Casts) {
    lines.push_back(
        {"Cast " + cast.baseName + (cast.retried ? ", tried again:" : ":"), LineMark::Heading});
    for (const TargetResult& target : cast.targets) {
      const LineMark mark = !target.ok       ? LineMark::Failed
                            : target.warning ? LineMark::Warning
                                             : LineMark::Ok;
      lines.push_back({std::string(Mark(mark)) + TargetLine(target), mark});
    }
  }
  if (!notice.StillPending.empty()) {
    lines.push_back({std::string(captions::kPostItStillPending) + ":", LineMark::Heading});
    for (const PendingTarget& item : notice.StillPending) {
      lines.push_back({std::string(Mark(LineMark::Pending)) + item.baseName + " " + item.label +
                           ": " + item.path + " - " + item.reason +
                           (item.lastTry.empty() ? "" : " (last tried " + item.lastTry + ")"),
                       LineMark::Pending});
    }
  }
  if (PendingCount(notice) > 0) {
    lines.push_back(
        {"The targets marked [FAIL] and [PEND] are tried again at the next start "
         "(Ctrl+Alt+B), or now by Check Cruise's \"Back Up Again\".",
         LineMark::Heading});
  }
  return lines;
}

std::string CountdownText(const PostItWindow& notice) {
  if (notice.SecondsLeft <= 0 || !notice.Complete || PendingCount(notice) > 0) return "";
  return "Closes in " + std::to_string(notice.SecondsLeft) + " s";
}

std::string RunStatusText(const PostItWindow& notice) {
  const int pending = PendingCount(notice);
  const std::vector<std::string> names = CastsOf(notice, false);
  std::string text = "Last run: ";
  if (pending == 0 && notice.Complete)
    return text + (names.empty() ? "backed up" : Casts(names) + " backed up");
  return text + NoticeHeading(notice) + ", tried again at the next start";
}

std::string PendingStatusText(const std::vector<PendingTarget>& pending) {
  if (pending.empty()) return "";
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const PendingTarget& item : pending)
    if (seen.insert(item.baseName).second) names.push_back(item.baseName);
  return "NOT BACKED UP: " + Casts(names) + " - " + Targets(static_cast<int>(pending.size())) +
         " pending, tried again at the next backup";
}

}  // namespace tv
