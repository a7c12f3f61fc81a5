#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tv::test {

struct ProgramRun {
  int status = -1;     // the exit code; -1 when the program did not start or did not exit
  std::string output;  // standard output and standard error together
};

// Runs argv[0] (a host path, or a name looked up on PATH) with the other arguments as they are,
// standard input read from inputFile (empty: nothing to read), and the NAME=value entries of
// environment added to this process's own; waits for it to end.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& inputFile = "",
                      const std::vector<std::string>& environment = {});

// `sha256sum -c manifest` run in the manifest's directory (a host path), as a person checks a
// manifest; nothing when this machine has no sha256sum (the Windows build under Wine).
std::optional<ProgramRun> Sha256sumCheck(const std::string& directory, const std::string& manifest);

// Sets (or with an empty value, clears) an environment variable of this process.
void SetEnvironment(const std::string& name, const std::string& value);

}  // namespace tv::test
