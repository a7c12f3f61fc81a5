/*
 * Reduces operator program paths to bare names and starts processes through the host backend. A
 * launch goes ahead only after the file system's Allow check passes for the arguments joined by
 * spaces.
 */
#include "platform/process.h"

#include <cctype>

#include "platform/file_system.h"
#include "platform/process_backend.h"

namespace tv {

std::string ProgramName(const std::string& program) {
  size_t slash = program.find_last_of("\\/");
  std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
  // Names of four characters or fewer are kept whole, so ".exe" stays, while "7ZA.EXE" becomes
  // "7ZA".
  if (name.size() > 4) {
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (tail == ".exe") name.resize(name.size() - 4);
  }
  return name;
}

ProcessLauncher::ProcessLauncher(FileSystem& files) : files_(files) {}

std::unique_ptr<ProcessHandle> ProcessLauncher::Launch(const std::vector<std::string>& argv,
                                                       bool captureOutput) {
  // The backend reads argv[0] without checking, so an empty vector starts nothing.
  if (argv.empty()) return nullptr;
  std::string what;
  for (const auto& arg : argv) what += (what.empty() ? "" : " ") + arg;
  if (!files_.Allow("launch", what)) return nullptr;
  return StartHostProcess(files_, argv, captureOutput);
}

}  // namespace tv
