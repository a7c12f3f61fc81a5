#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/file_system.h"
#include "platform/process_backend.h"

extern char** environ;

namespace tv {

namespace {

class PosixProcess : public ProcessHandle {
 public:
  // output: an open, already unlinked file that holds the child's output, or -1.
  PosixProcess(pid_t pid, int output) : pid_(pid), output_(output) {}

  ~PosixProcess() override {
    // Reap it if it is done; one still running goes on by itself.
    if (!ended_) Poll();
    if (output_ >= 0) ::close(output_);
  }

  bool WaitFor(int milliseconds) override {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // Short naps first: 7za's test and listing of a small archive end within milliseconds.
    auto nap = std::chrono::microseconds(200);
    while (!Poll()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(nap);
      nap = std::min<std::chrono::microseconds>(nap * 2, std::chrono::milliseconds(5));
    }
    return true;
  }

  int ExitCode() const override { return ended_ ? exitCode_ : -1; }

  void Kill() override {
    if (Poll()) return;
    ::kill(pid_, SIGKILL);
    while (!Poll()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  std::string Output() const override {
    std::string text;
    if (output_ < 0 || !ended_) return text;
    char buffer[1 << 14];
    off_t at = 0;
    ssize_t got;
    while ((got = ::pread(output_, buffer, sizeof buffer, at)) > 0) {
      text.append(buffer, static_cast<size_t>(got));
      at += got;
    }
    return text;
  }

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
  int output_;
  bool ended_ = false;
  int exitCode_ = -1;
};

bool IsExecutableFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// An anonymous file for a child's output: a pipe would block a child that writes more than
// the pipe holds while the program is busy elsewhere.
int AnonymousFile() {
  const char* base = std::getenv("TMPDIR");
  std::string name = std::string(base && *base ? base : "/tmp") + "/tidevault-out-XXXXXX";
  int fd = ::mkstemp(name.data());
  if (fd < 0) return -1;
  ::unlink(name.c_str());
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  return fd;
}

}  // namespace

std::unique_ptr<ProcessHandle> StartHostProcess(FileSystem& files,
                                                const std::vector<std::string>& argv,
                                                bool captureOutput) {
  std::string program = files.HostPath(argv[0]);
  if (!IsExecutableFile(program)) program = ProgramName(argv[0]);

  std::vector<char*> args;
  std::vector<std::string> copies(argv);
  copies[0] = program;
  for (auto& arg : copies) args.push_back(arg.data());
  args.push_back(nullptr);

  int output = -1;
  if (captureOutput && (output = AnonymousFile()) < 0) return nullptr;

  // The archiver must never wait for input.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (output >= 0) {
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = 0;
  int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    if (output >= 0) ::close(output);
    return nullptr;
  }
  return std::make_unique<PosixProcess>(pid, output);
}

}  // namespace tv
