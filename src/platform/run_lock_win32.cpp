#include "platform/run_lock.h"
#include "platform/windows_api.h"

namespace tv {

RunLock::RunLock(const FileSystem& files, const std::string& path) {
  // Without security attributes the handle is not inherited, so an archiver started by this
  // run never holds the lock after it.
  HANDLE file = CreateFileA(files.HostPath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  OVERLAPPED start{};
  if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start)) {
    file_ = reinterpret_cast<std::intptr_t>(file);
    outcome_ = Outcome::Held;
    return;
  }
  if (GetLastError() == ERROR_LOCK_VIOLATION) outcome_ = Outcome::HeldByAnother;
  CloseHandle(file);
}

RunLock::~RunLock() {
  if (file_ != -1) CloseHandle(reinterpret_cast<HANDLE>(file_));  // closing lets go of the lock
}

}  // namespace tv
