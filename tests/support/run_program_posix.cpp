/*
 * Runs a child with posix_spawnp: its environment is the given entries plus this process's own,
 * its stdin is a file or /dev/null, and its stdout and stderr share one pipe. The parent drains
 * the pipe before it waits for the child. SetEnvironment changes this process's environment with
 * setenv or unsetenv, and Sha256sumCheck builds on RunProgram.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/run_program.h"

extern char** environ;

namespace tv::test {

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& inputFile,
                      const std::vector<std::string>& environment) {
  ProgramRun run;
  if (argv.empty()) return run;
  std::vector<std::string> env(environment);
  for (char** entry = environ; *entry; ++entry) {
    std::string text(*entry);
    // The name keeps its '=' so that an inherited "PATH=/bin" is dropped for an added "PATH=/x",
    // but not for "PATHX=1".
    std::string name = text.substr(0, text.find('=') + 1);
    bool replaced = false;
    for (const auto& added : environment) replaced = replaced || added.rfind(name, 0) == 0;
    if (!replaced) env.push_back(text);
  }
  std::vector<char*> envp;
  for (auto& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  // The copies give the non-const char pointers that posix_spawnp's argv needs.
  std::vector<std::string> copies(argv);
  std::vector<char*> args;
  for (auto& arg : copies) args.push_back(arg.data());
  args.push_back(nullptr);

  int ends[2];
  if (::pipe(ends) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(
      &actions, STDIN_FILENO, inputFile.empty() ? "/dev/null" : inputFile.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
  // The child must not hold the read end.
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  pid_t pid = 0;
  int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  char buffer[4096];
  // The pipe is read to its end before waitpid, so a child that fills the pipe buffer cannot block
  // the wait.
  for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, n);
  ::close(ends[0]);
  // A spawn that failed leaves status at -1, with whatever output was read.
  if (error != 0) return run;
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

void SetEnvironment(const std::string& name, const std::string& value) {
  if (value.empty()) {
    ::unsetenv(name.c_str());
  } else {
    ::setenv(name.c_str(), value.c_str(), 1);
  }
}

}  // namespace tv::test

namespace tv::test {

std::optional<ProgramRun> Sha256sumCheck(const std::string& directory,
                                         const std::string& manifest) {
  // Sha256sum is only run when "sha256sum --version" exits with 0.
  if (RunProgram({"sha256sum", "--version"}).status != 0) return std::nullopt;
  // The directory and the manifest are passed as $0 and $1, not spliced into the script, so spaces
  // or quotes in them stay intact.
  return RunProgram({"sh", "-c", "cd \"$0\" && sha256sum -c \"$1\"", directory, manifest});
}

}  // namespace tv::test
