/*
 * Formats what the completion notice prints: one line per target, all targets of all casts in one
 * list, and a waited time in seconds or in minutes and seconds.
 */
#include "app/window_models.h"

#include <cstdio>

namespace tv {

std::string TargetLine(const TargetResult& target) {
  std::string line = target.label + ": " + target.path + " - ";
  // A failed target shows only FAILED and its detail; the warning flag counts only when it
  // succeeded.
  if (!target.ok) return line + "FAILED: " + target.detail;
  return line + (target.warning ? "warning: " : "") + target.detail;
}

std::vector<TargetResult> AllTargets(const PostItWindow& notice) {
  std::vector<TargetResult> all;
  for (const CastTargets& cast : notice.Casts)
    all.insert(all.end(), cast.targets.begin(), cast.targets.end());
  return all;
}

std::string ElapsedText(int seconds) {
  char text[32];
  if (seconds < 60) {
    std::snprintf(text, sizeof text, "%d s", seconds);
  } else {
    // 125 seconds gives "2 min 05 s".
    std::snprintf(text, sizeof text, "%d min %02d s", seconds / 60, seconds % 60);
  }
  return text;
}

}  // namespace tv
