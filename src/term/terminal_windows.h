#pragma once

#include <ostream>

#include "app/window_models.h"

namespace tv {

// The two windows as text, with the same captions as the Qt windows.
void PrintBackupWindow(std::ostream& out, const BackupWindow& window);
// The main window's line about the last run, when it has one.
void PrintRunStatus(std::ostream& out, const BackupWindow& window);
// The notice: its title, the verdict, its texts, each cast's targets and those still pending,
// and the countdown of a complete notice once.
void PrintPostIt(std::ostream& out, const PostItWindow& notice);
void PrintHelp(std::ostream& out);
// The Check Cruise report: a row per cast, a column per place, each cell its word, aligned;
// then the summary.
void PrintCheckReport(std::ostream& out, const CruiseCheckReport& report);
// The Check Cruise window: what "Back Up Again" retried, when it ran, then the report.
void PrintCheckWindow(std::ostream& out, const CheckCruiseWindow& window);

}  // namespace tv
