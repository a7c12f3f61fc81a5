#include <atomic>
#include <memory>
#include <string>

#include "platform/command_line.h"
#include "platform/file_system.h"
#include "platform/process_backend.h"
#include "platform/windows_api.h"

namespace tv {

namespace {

// The exit code a killed process is given: read back as -1, as a POSIX process killed by a
// signal reports.
constexpr UINT kKilledExitCode = 0xFFFFFFFFu;

class Win32Process : public ProcessHandle {
 public:
  // output: the file that holds the child's output, or null.
  Win32Process(HANDLE process, HANDLE output) : process_(process), output_(output) {}

  // Closing the handle does not stop the process: one still running goes on by itself.
  ~Win32Process() override {
    CloseHandle(process_);
    if (output_ != nullptr) CloseHandle(output_);
  }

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

  void Kill() override {
    if (WaitFor(0)) return;
    // Refused only when the process has just ended by itself; the wait then reads its code. A
    // process killed while it is still starting can miss the first request (seen under Wine):
    // it is asked again rather than waited for without end.
    for (int attempt = 0; attempt < 30; ++attempt) {
      TerminateProcess(process_, kKilledExitCode);
      if (WaitForSingleObject(process_, 1000) == WAIT_OBJECT_0) break;
    }
    WaitFor(0);
  }

  std::string Output() const override {
    std::string text;
    if (output_ == nullptr || !ended_) return text;
    char buffer[1 << 14];
    ULONGLONG at = 0;
    while (true) {
      // Read by offset: the file position is shared with the child and stands at the end.
      OVERLAPPED from{};
      from.Offset = static_cast<DWORD>(at & 0xFFFFFFFFu);
      from.OffsetHigh = static_cast<DWORD>(at >> 32);
      DWORD got = 0;
      if (!ReadFile(output_, buffer, sizeof buffer, &got, &from) || got == 0) break;
      text.append(buffer, got);
      at += got;
    }
    return text;
  }

 private:
  HANDLE process_;
  HANDLE output_;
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

// An inheritable copy of a handle, for one launch only: a handle inheritable for longer would
// also reach the other archivers started meanwhile and keep their files open.
HANDLE Inheritable(HANDLE handle) {
  HANDLE copy = nullptr;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE,
                       DUPLICATE_SAME_ACCESS)) {
    return nullptr;
  }
  return copy;
}

// A file for a child's output that goes away with its last handle: a pipe would block a child
// that writes more than the pipe holds while the program is busy elsewhere. Null on failure.
//
// The name is this process's own (its id and a count), made with CREATE_NEW. GetTempFileName is
// not used: it takes its names from the clock, so programs started together take the same ones,
// and where such a name is still being deleted (under Wine the file of a child that has just
// ended stays a moment) it gives the name up without making the file. The archiver would then
// not start, and Check Cruise would report an archive "not checked" where nothing is wrong.
HANDLE AnonymousFile() {
  static std::atomic<unsigned> made{0};
  wchar_t directory[MAX_PATH + 1];
  DWORD length = GetTempPathW(MAX_PATH + 1, directory);
  if (length == 0 || length > MAX_PATH) return nullptr;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring name = std::wstring(directory) + L"tvo" +
                              std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(made++) + L".tmp";
    HANDLE file =
        CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    // A name left by an earlier process of the same id, or one still being deleted: the next.
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS &&
        error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)
      return nullptr;
  }
  return nullptr;
}

// One attempt to start the program; null when it did not start.
std::unique_ptr<ProcessHandle> TryToStart(const std::wstring& application, std::wstring commandLine,
                                          bool captureOutput) {
  HANDLE output = nullptr;
  if (captureOutput && (output = AnonymousFile()) == nullptr) return nullptr;

  // The archiver must never wait for input. Its output and errors go to the output file when
  // they are kept; otherwise its chatter is dropped and its errors reach standard error.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           &inherit, OPEN_EXISTING, 0, nullptr);
  HANDLE childOutput = output != nullptr ? Inheritable(output) : nullptr;
  HANDLE error = output != nullptr ? nullptr : Inheritable(GetStdHandle(STD_ERROR_HANDLE));

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nul;
  startup.hStdOutput = childOutput != nullptr ? childOutput : nul;
  startup.hStdError = childOutput != nullptr ? childOutput : error;
  PROCESS_INFORMATION started{};
  BOOL ok = (output == nullptr || childOutput != nullptr) &&
            CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                           CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started);
  if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
  if (childOutput) CloseHandle(childOutput);
  if (error) CloseHandle(error);
  if (!ok) {
    if (output != nullptr) CloseHandle(output);
    return nullptr;
  }
  CloseHandle(started.hThread);
  return std::make_unique<Win32Process>(started.hProcess, output);
}

}  // namespace

std::unique_ptr<ProcessHandle> StartHostProcess(FileSystem& files,
                                                const std::vector<std::string>& argv,
                                                bool captureOutput) {
  std::string program = ProgramPath(files, argv[0]);
  if (program.empty()) return nullptr;
  std::vector<std::string> args(argv);
  args[0] = program;
  const std::wstring application = Widen(program);
  const std::wstring commandLine = Widen(WindowsCommandLine(args));
  // The program is there, yet a start can fail for a moment while other children start and end
  // (seen under Wine, one start in a hundred with eight archivers at once): a few more tries
  // before the archiver counts as one that cannot start.
  constexpr int kAttempts = 4;
  for (int attempt = 1;; ++attempt) {
    auto process = TryToStart(application, commandLine, captureOutput);
    if (process || attempt == kAttempts) return process;
    Sleep(static_cast<DWORD>(50 * attempt));
  }
}

}  // namespace tv
