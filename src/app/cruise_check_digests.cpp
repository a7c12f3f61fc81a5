/*
 * Runs queued digest reads on a fixed set of worker threads, at least one. Queue wraps each read
 * in a packaged task and returns a shared future. The workers take tasks from the front of one
 * deque under a mutex. The destructor stops the workers.
 */
#include "app/cruise_check_digests.h"

namespace tv {

DigestPool::DigestPool(unsigned threads) {
  for (unsigned i = 0; i < std::max(1u, threads); ++i) threads_.emplace_back([this] { Work(); });
}

DigestPool::~DigestPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    // Dropping a task that has not run breaks its promise, so a get on that read's future throws
    // std::future_error.
    tasks_.clear();
  }
  wake_.notify_all();
  for (auto& thread : threads_) thread.join();
}

DigestPool::Result DigestPool::Queue(Read read) {
  std::packaged_task<std::optional<FileDigest>()> task(std::move(read));
  Result result = task.get_future().share();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
  return result;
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
