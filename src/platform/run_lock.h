#pragma once

#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace tv {

// One run of the program at a time per settings file: an operating-system lock (flock, or
// LockFileEx on Windows) on a lock file beside it. The system lets go of the lock when the
// holder ends, however it ends, so a crashed run leaves nothing stale behind; the lock file
// itself stays and is never deleted (deleting it would let a third run lock a new file while
// the second still holds the old one).
class RunLock {
 public:
  enum class Outcome {
    Held,           // this run holds the lock until the RunLock is destroyed
    HeldByAnother,  // another run holds it: this one must not go on
    Unavailable,    // no lock could be made (its directory is missing, say): nothing to respect
  };

  // Tries once, without waiting. path is the lock file as the operator writes paths.
  RunLock(const FileSystem& files, const std::string& path);
  ~RunLock();
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;

  Outcome State() const { return outcome_; }

 private:
  Outcome outcome_ = Outcome::Unavailable;
  // The open lock file while held: a descriptor on POSIX, a HANDLE on Windows; -1 (which is
  // also INVALID_HANDLE_VALUE) when none.
  std::intptr_t file_ = -1;
};

}  // namespace tv
