#pragma once

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_system.h"

namespace tv {

// Files read for their size, CRC-32 and SHA-256 on a few threads of their own, while the caller
// goes on with other work (the archivers it waits for). The reads come from
// FileSystem::DigestLater, which resolves the operator's path on the caller's thread, as the
// file system is not shared.
class DigestPool {
 public:
  using Result = std::shared_future<std::optional<FileDigest>>;
  using Read = std::function<std::optional<FileDigest>()>;

  explicit DigestPool(unsigned threads);
  // Reads under way end first; reads not yet begun are dropped.
  ~DigestPool();
  DigestPool(const DigestPool&) = delete;
  DigestPool& operator=(const DigestPool&) = delete;

  // Queues a read, run in the order queued.
  Result Queue(Read read);

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<std::optional<FileDigest>()>> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace tv
