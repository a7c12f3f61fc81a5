#include <algorithm>

#include "platform/command_line.h"
#include "platform/windows_api.h"
#include "support/run_program.h"

namespace tv::test {

namespace {

std::string EnvironmentValue(const std::string& name, bool& present) {
  char value[32767];
  DWORD length = GetEnvironmentVariableA(name.c_str(), value, sizeof value);
  present = length > 0 && length < sizeof value;
  return present ? std::string(value, length) : std::string();
}

// Sets the entries for the life of one run and puts the old values back afterwards; the child
// inherits this process's environment.
class EnvironmentScope {
 public:
  explicit EnvironmentScope(const std::vector<std::string>& entries) {
    for (const auto& entry : entries) {
      size_t equals = entry.find('=');
      if (equals == std::string::npos) continue;
      Saved saved{entry.substr(0, equals), "", false};
      saved.value = EnvironmentValue(saved.name, saved.present);
      saved_.push_back(saved);
      SetEnvironmentVariableA(saved.name.c_str(), entry.substr(equals + 1).c_str());
    }
  }
  ~EnvironmentScope() {
    for (const auto& saved : saved_) {
      SetEnvironmentVariableA(saved.name.c_str(), saved.present ? saved.value.c_str() : nullptr);
    }
  }

 private:
  struct Saved {
    std::string name, value;
    bool present;
  };
  std::vector<Saved> saved_;
};

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& inputFile,
                      const std::vector<std::string>& environment) {
  ProgramRun run;
  if (argv.empty()) return run;
  std::vector<std::string> args(argv);
  std::replace(args[0].begin(), args[0].end(), '/', '\\');
  std::wstring commandLine = Widen(WindowsCommandLine(args));

  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return run;
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  HANDLE input = CreateFileA(inputFile.empty() ? "NUL" : inputFile.c_str(), GENERIC_READ,
                             FILE_SHARE_READ, &inherit, OPEN_EXISTING, 0, nullptr);

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION started{};
  BOOL ok;
  {
    EnvironmentScope scope(environment);
    // No application name: the first word of the command line is looked up on PATH, with
    // ".exe" added when it has no extension.
    ok = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &started);
  }
  CloseHandle(writeEnd);
  if (input != INVALID_HANDLE_VALUE) CloseHandle(input);
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(readEnd, buffer, sizeof buffer, &n, nullptr) && n > 0)
    run.output.append(buffer, n);
  CloseHandle(readEnd);
  // Programs write CR LF in text mode here; the tests compare lines ended by LF.
  std::string lines;
  for (size_t i = 0; i < run.output.size(); ++i) {
    if (!(run.output[i] == '\r' && i + 1 < run.output.size() && run.output[i + 1] == '\n')) {
      lines += run.output[i];
    }
  }
  run.output = lines;
  if (!ok) return run;
  WaitForSingleObject(started.hProcess, INFINITE);
  DWORD code = 0;
  if (GetExitCodeProcess(started.hProcess, &code)) run.status = static_cast<int>(code);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return run;
}

void SetEnvironment(const std::string& name, const std::string& value) {
  SetEnvironmentVariableA(name.c_str(), value.empty() ? nullptr : value.c_str());
}

}  // namespace tv::test

namespace tv::test {

// Windows has no sha256sum of its own; the manifests are checked by it on Linux.
std::optional<ProgramRun> Sha256sumCheck(const std::string& /*directory*/,
                                         const std::string& /*manifest*/) {
  return std::nullopt;
}

}  // namespace tv::test
