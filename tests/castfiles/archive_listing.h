#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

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
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return listing;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<std::string> argv = {"7za", "l", "-slt", hostPath};
  std::vector<char*> args;
  for (auto& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  int error = posix_spawnp(&pid, "7za", &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  std::string output;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) output.append(buffer, n);
  ::close(pipeEnds[0]);
  if (error != 0) return listing;
  int status = 0;
  ::waitpid(pid, &status, 0);
  listing.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;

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
