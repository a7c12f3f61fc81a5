#include "term/line_input.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace tv {

namespace {

void DropCarriageReturn(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

LineInput::Result StreamInput::ReadLine(std::string& line, int /*timeoutMs*/) {
  if (!std::getline(in_, line)) return Result::End;
  DropCarriageReturn(line);
  return Result::Line;
}

struct BackgroundInput::Shared {
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<std::string> lines;
  bool ended = false;
};

BackgroundInput::BackgroundInput(std::istream& in) : shared_(std::make_shared<Shared>()) {
  // The reader holds its own share of the queue: a read blocked on the terminal cannot be
  // called off, so it may outlive this object until the program exits.
  std::thread([shared = shared_, &in] {
    std::string line;
    while (std::getline(in, line)) {
      DropCarriageReturn(line);
      std::lock_guard lock(shared->mutex);
      shared->lines.push_back(line);
      shared->arrived.notify_one();
    }
    std::lock_guard lock(shared->mutex);
    shared->ended = true;
    shared->arrived.notify_one();
  }).detach();
}

LineInput::Result BackgroundInput::ReadLine(std::string& line, int timeoutMs) {
  std::unique_lock lock(shared_->mutex);
  auto ready = [this] { return !shared_->lines.empty() || shared_->ended; };
  if (timeoutMs < 0) {
    shared_->arrived.wait(lock, ready);
  } else if (!shared_->arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) {
    return Result::Timeout;
  }
  if (shared_->lines.empty()) return Result::End;
  line = std::move(shared_->lines.front());
  shared_->lines.pop_front();
  return Result::Line;
}

}  // namespace tv
