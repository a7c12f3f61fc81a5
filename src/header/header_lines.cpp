/*
 * Collects a header file's non-empty lines: the first kHeaderLinesKept whole, and after them only
 * lines starting with "*" until one starting with "*END*".
 */
#include "header/header_lines.h"

#include "text/text_ops.h"

namespace tv {

bool ReadHeaderLines(FileSystem& files, const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  auto reader = files.OpenForInput(path);
  if (!reader) return false;
  std::string line;
  while (reader->ReadLine(line)) {
    // Blank lines are skipped before the count, so the left-trimmed text below is never empty.
    if (Trim(line).empty()) continue;
    if (lines.size() < kHeaderLinesKept) {
      lines.push_back(line);
    } else if (const std::string text = TrimLeft(line); text.front() == '*') {
      if (text.rfind("*END*", 0) == 0) break;
      lines.push_back(line);
    }
  }
  return !reader->Failed();
}

}  // namespace tv
