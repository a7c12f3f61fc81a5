#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tv {

class FileSystem;

// A started process, which the program waits for and whose result it checks.
class ProcessHandle {
 public:
  virtual ~ProcessHandle() = default;
  // Waits up to the given time; true when the process has ended.
  virtual bool WaitFor(int milliseconds) = 0;
  // The exit code once ended, or -1 (also when it was killed by a signal).
  virtual int ExitCode() const = 0;
  // Ends the process at once and reaps it (the operator abandoned the wait).
  virtual void Kill() = 0;
  // What the process wrote to its standard output and error, once it has ended; empty when
  // it was launched without capturing them.
  virtual std::string Output() const = 0;
};

// Starts programs from an argument vector, never through a shell, and returns at once.
class ProcessLauncher {
 public:
  explicit ProcessLauncher(FileSystem& files);
  virtual ~ProcessLauncher() = default;

  // argv[0] is the program as the operator writes it (C:\tidevault\7za.exe); when its mapped
  // file is not there, the program of the same name from PATH runs (7za). The other
  // arguments are passed as they are. Null when the program could not be started. With
  // captureOutput its standard output and error are kept for Output(); otherwise the output
  // is dropped and its errors go to the program's own standard error.
  virtual std::unique_ptr<ProcessHandle> Launch(const std::vector<std::string>& argv,
                                                bool captureOutput = false);

 private:
  FileSystem& files_;
};

}  // namespace tv
