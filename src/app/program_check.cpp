// Check Cruise: whether every cast of the data directory is backed up in every place, intact.
#include "app/cruise_check.h"
#include "app/program.h"

namespace tv {

void Program::CheckCruise() {
  ReadCommandValues();
  check_.Report = CheckCruiseBackups(host_, state_.settings);
  check_.Visible = true;
  Changed();
}

void Program::CheckCruiseAlone() {
  Guarded([this] {
    if (!TakeRunLock()) return;
    if (LoadSettingsFile(settingsPath_, host_.files, state_.settings, backup_) !=
        SettingsLoad::Loaded) {
      host_.dialogs.Report("Cant read " + settingsPath_ + ", fix and re-run!");
      End(kExitInternalError);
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
