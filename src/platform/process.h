#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tv {

class FileSystem;

// A started process. The program does not have to wait for it; the batch backup does.
class ProcessHandle {
 public:
  virtual ~ProcessHandle() = default;
  // Waits up to the given time; true when the process has ended.
  virtual bool WaitFor(int milliseconds) = 0;
  // The exit code once ended, or -1.
  virtual int ExitCode() const = 0;
};

// Starts programs from an argument vector, never through a shell, and returns at once.
class ProcessLauncher {
 public:
  explicit ProcessLauncher(FileSystem& files);
  virtual ~ProcessLauncher() = default;

  // argv[0] is the program as the operator writes it (C:\tidevault\7za.exe); when its mapped
  // file is not there, the program of the same name from PATH runs (7za). The other
  // arguments are passed as they are. Null when the program could not be started.
  virtual std::unique_ptr<ProcessHandle> Launch(const std::vector<std::string>& argv);

 private:
  FileSystem& files_;
};

}  // namespace tv
