#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace tv::test {

// What `7za l -slt` says about an archive: its type and the names it holds, sorted.
struct ArchiveListing {
  int exitCode = -1;
  std::string type;
  std::vector<std::string> names;
};

// Runs the real 7za on the archive (an argument vector, so blanks in the path are safe).
inline ArchiveListing ListArchive(const std::string& hostPath) {
  ArchiveListing listing;
  ProgramRun run = RunProgram({"7za", "l", "-slt", hostPath});
  listing.exitCode = run.status;
  const std::string& output = run.output;

  // The archive's own properties come first; the entries follow a line of dashes.
  std::istringstream lines(output);
  std::string line;
  bool inEntries = false;
  while (std::getline(lines, line)) {
    if (line == "----------") inEntries = true;
    if (!inEntries && line.rfind("Type = ", 0) == 0) listing.type = line.substr(7);
    if (inEntries && line.rfind("Path = ", 0) == 0) listing.names.push_back(line.substr(7));
  }
  std::sort(listing.names.begin(), listing.names.end());
  return listing;
}

}  // namespace tv::test
