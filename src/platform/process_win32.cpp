#include <memory>

#include "platform/command_line.h"
#include "platform/file_system.h"
#include "platform/process_backend.h"
#include "platform/windows_api.h"

namespace tv {

namespace {

class Win32Process : public ProcessHandle {
 public:
  explicit Win32Process(HANDLE process) : process_(process) {}

  // Closing the handle does not stop the process: the archiver finishes on its own.
  ~Win32Process() override { CloseHandle(process_); }

  bool WaitFor(int milliseconds) override {
    if (ended_) return true;
    DWORD limit = milliseconds < 0 ? 0 : static_cast<DWORD>(milliseconds);
    if (WaitForSingleObject(process_, limit) != WAIT_OBJECT_0) return false;
    DWORD code = 0;
    exitCode_ = GetExitCodeProcess(process_, &code) ? static_cast<int>(code) : -1;
    ended_ = true;
    return true;
  }

  int ExitCode() const override { return ended_ ? exitCode_ : -1; }

 private:
  HANDLE process_;
  bool ended_ = false;
  int exitCode_ = -1;
};

bool IsFile(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The program's full path: the operator's path when the file is there, otherwise the program
// of the same name found along PATH. Empty when there is none.
std::string ProgramPath(FileSystem& files, const std::string& program) {
  std::string host = files.HostPath(program);
  if (IsFile(host)) return host;
  std::string name = ProgramName(program) + ".exe";
  char found[MAX_PATH];
  DWORD length = SearchPathA(nullptr, name.c_str(), nullptr, MAX_PATH, found, nullptr);
  if (length == 0 || length >= MAX_PATH) return {};
  return std::string(found, length);
}

HANDLE Inheritable(HANDLE handle) {
  HANDLE copy = nullptr;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE,
                       DUPLICATE_SAME_ACCESS)) {
    return nullptr;
  }
  return copy;
}

}  // namespace

std::unique_ptr<ProcessHandle> StartHostProcess(FileSystem& files,
                                                const std::vector<std::string>& argv) {
  std::string program = ProgramPath(files, argv[0]);
  if (program.empty()) return nullptr;
  std::vector<std::string> args(argv);
  args[0] = program;
  std::wstring application = Widen(program);
  std::wstring commandLine = Widen(WindowsCommandLine(args));

  // The archiver must never wait for input, and its chatter does not belong in the program's
  // own output; its errors still reach standard error.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           &inherit, OPEN_EXISTING, 0, nullptr);
  HANDLE error = Inheritable(GetStdHandle(STD_ERROR_HANDLE));

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nul;
  startup.hStdOutput = nul;
  startup.hStdError = error;
  PROCESS_INFORMATION started{};
  BOOL ok = CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                           CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started);
  if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
  if (error) CloseHandle(error);
  if (!ok) return nullptr;
  CloseHandle(started.hThread);
  return std::make_unique<Win32Process>(started.hProcess);
}

}  // namespace tv
