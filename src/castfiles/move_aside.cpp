#include "castfiles/move_aside.h"

namespace tv {

std::string MoveAside(FileSystem& files, const std::string& path) {
  for (int attempt = 1; attempt <= 99; ++attempt) {
    const std::string aside = path + ".damaged" + (attempt == 1 ? "" : std::to_string(attempt));
    // A rename never replaces a file: a name that is taken fails and the next is tried.
    if (files.RenameFile(path, aside)) return aside;
  }
  return "";
}

}  // namespace tv
