#pragma once

#include <functional>

#include "app/program.h"

namespace tv {

// How a window runs the Program's handlers. Handlers do not nest: while one runs (the batch lets
// events through) the commands are disabled and other clicks and timer ticks are let pass; after
// it the window shows what it left. Quit, the notice's Exit and closing the window still reach
// the Program during the batch backup, which they stop; the handler that was running shows the
// end when it returns.
class HandlerRunner {
 public:
  // setCommandsEnabled greys or restores the commands; refresh shows the models, the timer and
  // the end of the program.
  HandlerRunner(Program& program, std::function<void(bool)> setCommandsEnabled,
                std::function<void()> refresh)
      : program_(program),
        setCommandsEnabled_(std::move(setCommandsEnabled)),
        refresh_(std::move(refresh)) {}

  bool Busy() const { return busy_; }

  void Run(const std::function<void()>& handler) {
    if (busy_ || program_.Ended()) return;
    busy_ = true;
    setCommandsEnabled_(false);
    handler();
    setCommandsEnabled_(true);
    busy_ = false;
    refresh_();
  }

  void RunEnding(const std::function<void()>& handler) {
    if (busy_) {
      handler();
    } else {
      Run(handler);
    }
  }

 private:
  Program& program_;
  std::function<void(bool)> setCommandsEnabled_;
  std::function<void()> refresh_;
  bool busy_ = false;
};

}  // namespace tv
