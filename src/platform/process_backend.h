#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/process.h"

namespace tv {

class FileSystem;

// Starts argv on this host (the backend's own part of ProcessLauncher::Launch); argv is not
// empty. Null when the program could not be started. Standard input is empty; standard output
// and error are kept for Output() with captureOutput, else output is dropped and errors go to
// the program's own standard error.
std::unique_ptr<ProcessHandle> StartHostProcess(FileSystem& files,
                                                const std::vector<std::string>& argv,
                                                bool captureOutput);

// The last component of an operator's program path, without ".exe": C:\tidevault\7za.exe -> 7za.
std::string ProgramName(const std::string& program);

}  // namespace tv
