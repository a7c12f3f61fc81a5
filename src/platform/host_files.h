#pragma once

#include <string>

namespace tv {

// What the backend of this host says about a host path (file_system_posix.cpp or
// file_system_win32.cpp).
bool IsHostNormalFile(const std::string& hostPath);
bool IsHostDirectory(const std::string& hostPath);

}  // namespace tv
