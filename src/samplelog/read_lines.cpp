/*
 * Cuts text into lines two ways, from a file opened through the host or from bytes already in
 * memory, and both honour LineReading's skipBlank and maxLines.
 */
#include "samplelog/read_lines.h"

#include <algorithm>

#include "text/text_ops.h"

namespace tv {

bool ReadLines(Host& host, const std::string& path, std::vector<std::string>& lines,
               LineReading how) {
  lines.clear();
  auto reader = host.files.OpenForInput(path);
  if (!reader) {
    host.dialogs.Report("Unable to read file " + path);
    return false;
  }
  std::string line;
  // maxLines counts kept lines only, so skipped blank lines do not use up the limit.
  while (lines.size() < how.maxLines && reader->ReadLine(line)) {
    if (how.skipBlank && Trim(line).empty()) continue;
    lines.push_back(line);
  }
  // The lines read before a failure stay in lines.
  const bool failed = reader->Failed();
  reader->Close();
  if (failed) host.dialogs.Report("Unable to read file " + path);
  return !failed;
}

std::vector<std::string> SplitLines(std::string_view bytes, LineReading how) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size() && lines.size() < how.maxLines) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n", at), bytes.size());
    std::string line(bytes.substr(at, end - at));
    at = end + 1;
    // CR LF ends one line, not two: "a\r\nb" gives "a" and "b", while "a\r\rb" also keeps an empty
    // line between them.
    if (end < bytes.size() && bytes[end] == '\r' && at < bytes.size() && bytes[at] == '\n') ++at;
    if (how.skipBlank && Trim(line).empty()) continue;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace tv
