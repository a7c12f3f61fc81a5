#include "samplelog/read_lines.h"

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
  while (lines.size() < how.maxLines && reader->ReadLine(line)) {
    if (how.skipBlank && Trim(line).empty()) continue;
    lines.push_back(line);
  }
  const bool failed = reader->Failed();
  reader->Close();
  if (failed) host.dialogs.Report("Unable to read file " + path);
  return !failed;
}

}  // namespace tv
