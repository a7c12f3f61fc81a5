// Check Cruise: whether every cast of the data directory is backed up in every place, intact.
#include "app/cruise_check.h"
#include "app/program.h"

namespace tv {

void Program::CheckCruise() {
  ReadCommandValues();
  LoadPending();
  check_.Report = CheckCruiseBackups(host_, state_.settings);
  MarkPending(check_.Report);
  check_.Mended.clear();
  check_.Visible = true;
  Changed();
}

void Program::BackUpAgain() {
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
      End(check_.Report.Complete() ? kExitNormal : kExitCheckFoundGaps);
      return;
    }
    CheckCruise();
    const CruiseCheckReport& report = check_.Report;
    End(!report.Complete()  ? kExitCheckFoundGaps
        : report.QaErrors() ? kExitCheckFoundQaErrors
                            : kExitNormal);
  });
}

}  // namespace tv
