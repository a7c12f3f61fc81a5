#include "app/cruise_check_digests.h"

#include "platform/file_digest.h"

namespace tv {

DigestPool::DigestPool(unsigned threads) {
  for (unsigned i = 0; i < std::max(1u, threads); ++i) threads_.emplace_back([this] { Work(); });
}

DigestPool::~DigestPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    tasks_.clear();
  }
  wake_.notify_all();
  for (auto& thread : threads_) thread.join();
}

DigestPool::Result DigestPool::Queue(const std::string& hostPath) {
  std::packaged_task<std::optional<FileDigest>()> task(
      [hostPath] { return DigestOfHostFile(hostPath, true); });
  Result result = task.get_future().share();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
  return result;
}

DigestPool::Result DigestPool::Unreadable() {
  std::promise<std::optional<FileDigest>> promise;
  promise.set_value(std::nullopt);
  return promise.get_future().share();
}

void DigestPool::Work() {
  for (;;) {
    std::packaged_task<std::optional<FileDigest>()> task;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (stopping_) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
}

}  // namespace tv
