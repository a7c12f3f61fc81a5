#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/run_lock.h"

namespace tv {

RunLock::RunLock(const FileSystem& files, const std::string& path) {
  // Close-on-exec: an archiver started by this run must not inherit the lock and hold it after
  // the run has ended.
  const int descriptor = ::open(files.HostPath(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (descriptor < 0) return;
  if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
    file_ = descriptor;
    outcome_ = Outcome::Held;
    return;
  }
  if (errno == EWOULDBLOCK) outcome_ = Outcome::HeldByAnother;
  ::close(descriptor);
}

RunLock::~RunLock() {
  if (file_ >= 0) ::close(static_cast<int>(file_));  // closing lets go of the lock
}

}  // namespace tv
