// Check Cruise: whether every cast of the data directory is backed up in every place, intact.
#include <functional>
#include <utility>

#include "app/cruise_check.h"
#include "app/program.h"

namespace tv {

namespace {

// Passes everything on to the operator and tells the counts of the wait to a listener too.
class CountingDialogs : public Dialogs {
 public:
  CountingDialogs(Dialogs& inner, std::function<void(int, int)> counted)
      : inner_(inner), counted_(std::move(counted)) {}

  Answer Message(const MessageRequest& request) override { return inner_.Message(request); }
  std::optional<std::string> OpenFile(const FileOpenRequest& request) override {
    return inner_.OpenFile(request);
  }
  void ProcessEvents() override { inner_.ProcessEvents(); }
  bool ShowProgress(const WaitProgress& progress) override {
    // A wait that reports no total leaves the window's counts as they were; the inner dialogs
    // still show it.
    if (progress.total > 0) counted_(progress.done, progress.total);
    return inner_.ShowProgress(progress);
  }
  void EndProgress() override { inner_.EndProgress(); }

 private:
  Dialogs& inner_;
  std::function<void(int, int)> counted_;
};

}  // namespace

// Both counts are zeroed and announced before the check, so the window shows 0 of 0 at once rather
// than the last check's counts.
CruiseCheckReport Program::CheckForTheWindow() {
  check_.CastsChecked = 0;
  check_.Casts = 0;
  Changed();
  CountingDialogs counting(host_.dialogs, [this](int done, int total) {
    check_.CastsChecked = done;
    check_.Casts = total;
    Changed();
  });
  // This host is the caller's host with `counting` in place of its dialogs; `counting` lives on
  // this stack frame, so the host is only good for this one call.
  Host host{host_.files, host_.launcher, host_.clock, counting};
  return CheckCruiseBackups(host, state_.settings);
}

void Program::CheckCruise() {
  ReadCommandValues();
  LoadPending();
  check_.Report = CheckForTheWindow();
  // Items still on the pending list turn their cells into gaps even where the files now look fine.
  MarkPending(check_.Report);
  check_.Mended.clear();
  check_.Visible = true;
  Changed();
}

void Program::BackUpAgain() {
  // A run that has ended, or one already busy, ignores the button.
  if (ended_ || busy_) return;
  Guarded([this] {
    ReadCommandValues();
    MendCruise();
  });
}

void Program::CheckCruiseAlone(bool mend) {
  Guarded([this, mend] {
    if (!TakeRunLock()) return;
    if (LoadSettingsFile(settingsPath_, host_.files, state_.settings, backup_) !=
        SettingsLoad::Loaded) {
      host_.dialogs.Report("Cant read " + settingsPath_ + ", fix and re-run!");
      End(kExitInternalError);
      return;
    }
    if (mend) {
      MendCruise();
      // The exit code comes from the report that MendCruise made by checking the cruise again
      // after the retries.
      End(check_.Report.Complete() ? kExitNormal : kExitCheckFoundGaps);
      return;
    }
    CheckCruise();
    const CruiseCheckReport& report = check_.Report;
    // Gaps outrank QA errors: an incomplete report with QA errors ends with kExitCheckFoundGaps.
    End(!report.Complete()  ? kExitCheckFoundGaps
        : report.QaErrors() ? kExitCheckFoundQaErrors
                            : kExitNormal);
  });
}

}  // namespace tv
