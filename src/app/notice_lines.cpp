/*
 * Turns a notice into the text every front end shows: a verdict heading, marked lines for each
 * cast and each still-pending target, a countdown, and the main window's status lines. A notice
 * counts as safe only when the run reported Complete and PendingCount finds no failed and no
 * still-pending target. That one test picks the title, the wording of the heading, whether a
 * countdown shows and how the run status reads. RunStatusLine tells an unsafe status by searching
 * for the same kNotBackedUp words that the headings put there, so both must keep using that
 * constant.
 */
#include "app/notice_lines.h"

#include <set>

#include "app/captions.h"

namespace tv {

namespace {

// The words that say something is not backed up: the verdict, the status line and the test of
// the status line all use these.
constexpr const char* kNotBackedUp = "NOT BACKED UP";

// Empty input gives "", so callers can fall back to a bare phrase; {"1711001", "1711002"} gives
// "casts 1711001, 1711002".
std::string Casts(const std::vector<std::string>& names) {
  if (names.empty()) return "";
  std::string text = names.size() == 1 ? "cast " : "casts ";
  for (std::size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + names[i];
  return text;
}

// Only exactly one takes the singular: 1 gives "1 note", while 0 and 3 give "0 notes" and "3
// notes".
std::string Counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The casts named by the notice: those of the run, then those with a target still pending.
std::vector<std::string> CastsOf(const PostItWindow& notice, bool onlyUnsafe) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  auto add = [&](const std::string& name) {
    if (seen.insert(name).second) names.push_back(name);
  };
  // With onlyUnsafe, a run cast is named only when one of its targets failed; casts of pending
  // targets are named either way, and seen keeps a name from appearing twice, first occurrence
  // kept.
  for (const CastTargets& cast : notice.Casts) {
    bool unsafe = false;
    for (const TargetResult& target : cast.targets) unsafe = unsafe || !target.ok;
    if (!onlyUnsafe || unsafe) add(cast.baseName);
  }
  for (const PendingTarget& pending : notice.StillPending) add(pending.baseName);
  return names;
}

// Only targets that succeeded but carry a warning are counted; a failed target is shown as
// [FAILED] and is not counted here even with warning set.
int WarningCount(const std::vector<CastTargets>& casts) {
  int count = 0;
  for (const CastTargets& cast : casts)
    for (const TargetResult& target : cast.targets) count += target.ok && target.warning ? 1 : 0;
  return count;
}

// Complete alone is not enough: a complete run that still leaves an earlier target pending is not
// safe.
bool Safe(const PostItWindow& notice) {
  return notice.Complete && PendingCount(notice) == 0;
}

NoticeLine Marked(LineMark mark, const std::string& text) {
  return {MarkText(mark) + text, mark};
}

// Each cast under its own heading, one line a target.
void AddCastLines(const std::vector<CastTargets>& casts, std::vector<NoticeLine>& lines) {
  for (const CastTargets& cast : casts) {
    lines.push_back(
        {"Cast " + cast.baseName + (cast.retried ? ", tried again:" : ":"), LineMark::Heading});
    for (const TargetResult& target : cast.targets) {
      // Failure outranks a warning, so a target that failed and also warned is marked [FAILED].
      const LineMark mark = !target.ok       ? LineMark::Failed
                            : target.warning ? LineMark::Warning
                                             : LineMark::Ok;
      lines.push_back(Marked(mark, TargetLine(target)));
    }
  }
}

}  // namespace

const char* MarkText(LineMark mark) {
  switch (mark) {
    case LineMark::Ok:
      return "[OK]      ";
    case LineMark::Warning:
      return "[NOTE]    ";
    case LineMark::Failed:
      return "[FAILED]  ";
    case LineMark::Pending:
      return "[PENDING] ";
    case LineMark::Heading:
    case LineMark::Plain:
      break;
  }
  return "";
}

bool Alarming(LineMark mark) {
  return mark == LineMark::Failed || mark == LineMark::Pending;
}

int PendingCount(const PostItWindow& notice) {
  int count = static_cast<int>(notice.StillPending.size());
  for (const CastTargets& cast : notice.Casts)
    for (const TargetResult& target : cast.targets) count += target.ok ? 0 : 1;
  return count;
}

std::string NoticeHeading(const PostItWindow& notice) {
  const int pending = PendingCount(notice);
  // A safe heading names every cast and counts the notes: one cast with two warned targets gives
  // "SAFE: cast 1711002 backed up - 2 notes below".
  if (Safe(notice)) {
    const std::vector<std::string> names = CastsOf(notice, false);
    std::string heading =
        "SAFE: " + (names.empty() ? std::string("backed up") : Casts(names) + " backed up");
    const int notes = WarningCount(notice.Casts);
    if (notes > 0) heading += " - " + Counted(notes, "note", "notes") + " below";
    return heading;
  }
  std::string heading = std::string(kNotBackedUp) + ": ";
  const std::vector<std::string> names = CastsOf(notice, true);
  if (!names.empty()) heading += Casts(names) + " - ";
  // Unsafe with nothing pending happens when the run was not Complete yet no target failed; with
  // no failed cast to name, this gives "NOT BACKED UP: see below".
  return heading + (pending ? Counted(pending, "target", "targets") + " pending" : "see below");
}

std::vector<NoticeLine> NoticeLines(const PostItWindow& notice) {
  std::vector<NoticeLine> lines;
  AddCastLines(notice.Casts, lines);
  if (!notice.StillPending.empty()) {
    lines.push_back({std::string(captions::kPostItStillPending) + ":", LineMark::Heading});
    for (const PendingTarget& item : notice.StillPending) {
      lines.push_back(
          Marked(LineMark::Pending,
                 item.baseName + " " + item.label + ": " + item.path + " - " + item.reason +
                     (item.lastTry.empty() ? "" : " (last tried " + item.lastTry + ")")));
    }
  }
  // The advice on retrying appears only when something is failed or pending, never under an
  // incomplete run with nothing pending.
  if (PendingCount(notice) > 0) {
    lines.push_back(
        {"What is marked [FAILED] or [PENDING] is tried again at the next start (Ctrl+Alt+B), "
         "or now by Check Cruise's \"" +
             std::string(captions::kBackUpAgain) + "\".",
         LineMark::Plain});
  }
  return lines;
}

std::string CountdownText(const PostItWindow& notice) {
  // An unsafe notice never shows a countdown, even with seconds left, so it never reads as closing
  // by itself.
  if (notice.SecondsLeft <= 0 || !Safe(notice)) return "";
  return "Closes by itself in " + std::to_string(notice.SecondsLeft) + " s";
}

NoticeText NoticeTextOf(const PostItWindow& notice) {
  NoticeText text;
  text.complete = Safe(notice);
  text.title = text.complete ? captions::kPostItTitle : captions::kPostItIncompleteTitle;
  text.verdict = NoticeHeading(notice);
  text.lines = NoticeLines(notice);
  text.countdown = CountdownText(notice);
  return text;
}

std::string RunStatusText(const PostItWindow& notice) {
  const std::string text = "Last run: ";
  if (Safe(notice)) {
    const std::vector<std::string> names = CastsOf(notice, false);
    return text + (names.empty() ? "backed up" : Casts(names) + " backed up");
  }
  // Reuses the notice heading, so the status line holds kNotBackedUp, which RunStatusLine relies
  // on.
  return text + NoticeHeading(notice) + ", tried again at the next start";
}

std::string PendingStatusText(const std::vector<PendingTarget>& pending) {
  if (pending.empty()) return "";
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const PendingTarget& item : pending)
    if (seen.insert(item.baseName).second) names.push_back(item.baseName);
  return std::string(kNotBackedUp) + ": " + Casts(names) + " - " +
         Counted(static_cast<int>(pending.size()), "target", "targets") +
         " pending, tried again at the next backup";
}

NoticeLine RunStatusLine(const std::string& runStatus) {
  if (runStatus.empty()) return {"", LineMark::Plain};
  // Any status holding the kNotBackedUp words is marked [PENDING], and so alarms; every other
  // non-empty status is marked [OK].
  const bool unsafe = runStatus.find(kNotBackedUp) != std::string::npos;
  return Marked(unsafe ? LineMark::Pending : LineMark::Ok, runStatus);
}

std::vector<NoticeLine> MendedLines(const std::vector<CastTargets>& mended) {
  std::vector<NoticeLine> lines;
  if (mended.empty()) return lines;
  lines.push_back({std::string(captions::kBackUpAgain) + ":", LineMark::Heading});
  AddCastLines(mended, lines);
  // The closing sentence is added only when at least one retried target failed again.
  bool failed = false;
  for (const CastTargets& cast : mended)
    for (const TargetResult& target : cast.targets) failed = failed || !target.ok;
  if (failed) {
    lines.push_back({"What is marked [FAILED] stays pending and is tried again at the next start.",
                     LineMark::Plain});
  }
  return lines;
}

}  // namespace tv
