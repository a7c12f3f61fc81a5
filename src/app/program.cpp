#include "app/program.h"

namespace tv {

Program::Program(Host& host, std::string settingsPath)
    : host_(host), settingsPath_(std::move(settingsPath)) {}

Program::~Program() = default;

void Program::Load() {
  backup_.Visible = true;
  Changed();
}

void Program::Command1_Click(int index) {
  if (index == 1) End(0);
}

void Program::Timer1_Timer() {
  if (++ticks_ > 5) End(0);
}

void Program::PostItExit() {
  End(0);
}

void Program::SetProgressListener(std::function<void(const std::string&)> listener) {
  progress_ = std::move(listener);
}

void Program::SetChangeListener(std::function<void()> listener) {
  changed_ = std::move(listener);
}

bool Program::WaitForArchivers(std::chrono::milliseconds) {
  return true;
}

void Program::End(int status) {
  if (ended_) return;
  ended_ = true;
  exitStatus_ = status;
}

void Program::Changed() {
  if (changed_) changed_();
}

void Program::Guarded(const std::function<void()>& handler) {
  handler();
}

}  // namespace tv
