/*
 * Splits a file read from the temp directory into lines.
 */
#include "samplelog_run.h"

namespace tv::test {

std::vector<std::string> SampleLogRun::Lines(const std::string& relative) const {
  const std::string bytes = temp.Read(relative);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final line without CR LF is kept, and a trailing CR LF adds no empty line: "a\r\nb\r\n"
  // gives {"a","b"}.
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace tv::test
