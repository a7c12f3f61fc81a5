#include "app/program.h"

#include <exception>

#include "platform/run_lock.h"

namespace tv {

namespace {

// Timer1 ends the program on its sixth tick: the seconds until then, for the notice's countdown.
int SecondsLeft(int ticks, int interval) {
  constexpr int kEndingTick = 6;
  return interval > 0 && ticks < kEndingTick ? (kEndingTick - ticks) * interval / 1000 : 0;
}

}  // namespace

Program::Program(Host& host, std::string settingsPath)
    : host_(host), settingsPath_(std::move(settingsPath)) {}

Program::~Program() = default;

void Program::Load() {
  Guarded([this] {
    if (TakeRunLock()) StartUp();
  });
}

// One run at a time per settings file: a second start (Ctrl+Alt+B pressed twice, a window left
// open) would add the cast's rows to the sample log again and trip over the archives the first
// run is writing. A lock that cannot be made at all (no settings directory yet on a first start)
// stops nothing. False when another run holds it: the program has then ended.
bool Program::TakeRunLock() {
  if (runLock_) return runLock_->State() != RunLock::Outcome::HeldByAnother;
  const std::string lockPath = settingsPath_ + ".lock";
  runLock_ = std::make_unique<RunLock>(host_.files, lockPath);
  if (runLock_->State() != RunLock::Outcome::HeldByAnother) return true;
  host_.dialogs.Report("A backup is already running (another Tidevault holds " + lockPath +
                       "). Nothing was done.");
  End(kExitAlreadyRunning);
  return false;
}

void Program::Command1_Click(int index) {
  if (ended_) return;
  if (index == command1::kQuit) {
    End(EndStatus());
    return;
  }
  // A click that arrives while the batch lets the window handle its events waits its turn.
  if (busy_) return;
  Guarded([this, index] {
    switch (index) {
      case command1::kCreateOrUpdateCfg:
        CreateOrUpdateCfg();
        break;
      case command1::kZipBackup:
        ZipBackup();
        break;
      case command1::kBatchBackup:
        BatchBackup();
        break;
      case command1::kCheckCruise:
        CheckCruise();
        break;
      default:
        break;
    }
  });
}

void Program::Timer1_Timer() {
  // A tick that comes while a handler waits for the operator is let pass: ending then would cut
  // the backup short between its steps.
  if (ended_ || busy_) return;
  // A notice of a backup that did not complete stays until the operator has read it.
  if (postIt_.Visible && !postIt_.Complete) return;
  if (++ticks_ > 5) {
    postIt_ = PostItWindow{};
    End(EndStatus());
  }
  postIt_.SecondsLeft = SecondsLeft(ticks_, backup_.TimerInterval);
}

void Program::PostItExit() {
  if (ended_) return;
  postIt_.Visible = false;
  End(EndStatus());
}

int Program::EndStatus() const {
  return incomplete_ ? kExitBackupIncomplete : kExitNormal;
}

void Program::SetProgressListener(std::function<void(const std::string&)> listener) {
  progress_ = std::move(listener);
}

void Program::SetChangeListener(std::function<void()> listener) {
  changed_ = std::move(listener);
}

void Program::ShowBackup() {
  backup_.Visible = true;
  Changed();
}

bool Program::Save() {
  host_.files.ClearLastFailure();
  return SaveSettings(settingsPath_, host_.files, host_.dialogs, state_.settings, backup_);
}

std::string Program::NotSaved() const {
  return "the next cast number could not be saved" + WithHostReason(host_.files.LastFailure());
}

void Program::End(int status) {
  if (ended_) return;
  ended_ = true;
  exitStatus_ = status;
  Changed();
}

void Program::Changed() {
  postIt_.SecondsLeft = SecondsLeft(ticks_, backup_.TimerInterval);
  if (changed_) changed_();
}

void Program::Guarded(const std::function<void()>& handler) {
  busy_ = true;
  try {
    handler();
  } catch (const std::exception& error) {
    run_.reset();  // its archivers are stopped and their temporary files go
    host_.dialogs.Report(error.what(), "Tidevault", true);
    End(kExitInternalError);
  } catch (...) {
    run_.reset();
    host_.dialogs.Report("Unexpected error", "Tidevault", true);
    End(kExitInternalError);
  }
  busy_ = false;
}

}  // namespace tv
