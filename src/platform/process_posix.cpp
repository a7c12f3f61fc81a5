#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/file_system.h"
#include "platform/process_backend.h"

extern char** environ;

namespace tv {

namespace {

class PosixProcess : public ProcessHandle {
 public:
  explicit PosixProcess(pid_t pid) : pid_(pid) {}

  ~PosixProcess() override {
    // Reap it if it is done; a process still running goes on by itself (the archiver is
    // never stopped because the program is no longer interested in it).
    if (!ended_) Poll();
  }

  bool WaitFor(int milliseconds) override {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!Poll()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  int ExitCode() const override { return ended_ ? exitCode_ : -1; }

 private:
  bool Poll() {
    if (ended_) return true;
    int status = 0;
    pid_t result = ::waitpid(pid_, &status, WNOHANG);
    if (result == 0) return false;
    ended_ = true;
    if (result == pid_ && WIFEXITED(status)) exitCode_ = WEXITSTATUS(status);
    return true;
  }

  pid_t pid_;
  bool ended_ = false;
  int exitCode_ = -1;
};

bool IsExecutableFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::unique_ptr<ProcessHandle> StartHostProcess(FileSystem& files,
                                                const std::vector<std::string>& argv) {
  std::string program = files.HostPath(argv[0]);
  if (!IsExecutableFile(program)) program = ProgramName(argv[0]);

  std::vector<char*> args;
  std::vector<std::string> copies(argv);
  copies[0] = program;
  for (auto& arg : copies) args.push_back(arg.data());
  args.push_back(nullptr);

  // The archiver must never wait for input, and its chatter does not belong in the program's
  // own output; its errors still reach standard error.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return nullptr;
  return std::make_unique<PosixProcess>(pid);
}

}  // namespace tv
