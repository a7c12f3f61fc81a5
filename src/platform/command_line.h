#pragma once

#include <string>
#include <vector>

namespace tv {

// The one-string command line Windows passes to a new process, quoted so that the child's
// CommandLineToArgvW (and the C runtime's own parser) gives back exactly argv: blanks,
// quotes and backslashes included.
std::string WindowsCommandLine(const std::vector<std::string>& argv);

}  // namespace tv
