#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tv {

// Counts the file-system and process operations the program makes and can make exactly one of
// them fail, so that a test can walk every failure point of a run. Without a plan nothing fails.
class FaultPlan {
 public:
  // Fail the operation with this 1-based number; 0 fails none.
  void FailOperation(int number) { failAt_ = number; }
  // Stop the run dead just before the operation with this 1-based number, as a power loss
  // would: stop() is called there and does not return. 0 stops nowhere.
  void StopAt(int number, std::function<void()> stop) {
    stopAt_ = number;
    stop_ = std::move(stop);
  }

  // The same, just before the first operation whose "kind what" (as Operations() logs it)
  // holds `text`: a point of the run named rather than counted.
  void StopAtFirst(std::string text, std::function<void()> stop) {
    stopText_ = std::move(text);
    stop_ = std::move(stop);
  }

  // Called by the platform before each operation; false means: act as if it failed.
  bool Allow(const char* kind, const std::string& what) {
    ++count_;
    std::string operation = std::string(kind) + " " + what;
    if (count_ == stopAt_ && stop_) stop_();
    if (!stopText_.empty() && stop_ && operation.find(stopText_) != std::string::npos) stop_();
    log_.push_back(std::move(operation));
    if (count_ == failAt_) {
      failed_ = log_.back();
      return false;
    }
    return true;
  }

  int Count() const { return count_; }
  const std::string& Failed() const { return failed_; }
  const std::vector<std::string>& Operations() const { return log_; }

 private:
  int count_ = 0;
  int failAt_ = 0;
  int stopAt_ = 0;
  std::string stopText_;
  std::function<void()> stop_;
  std::string failed_;
  std::vector<std::string> log_;
};

}  // namespace tv
