#pragma once

#include <string>

#include "platform/file_system.h"

namespace tv {

// Moves a damaged file out of the way of a new one, never over another file: path + ".damaged",
// or ".damaged2", ".damaged3", ... when that is taken. The new name, or empty when it could not
// be moved (it is then where it was).
std::string MoveAside(FileSystem& files, const std::string& path);

}  // namespace tv
