#pragma once

#include <ostream>

#include "app/window_models.h"

namespace tv {

// The two windows as text, with the same captions as the Qt windows.
void PrintBackupWindow(std::ostream& out, const BackupWindow& window);
void PrintPostIt(std::ostream& out, const PostItWindow& notice);
void PrintHelp(std::ostream& out);
// The Check Cruise report: a row per cast, a column per place, each cell its word, aligned;
// then the summary.
void PrintCheckReport(std::ostream& out, const CruiseCheckReport& report);

}  // namespace tv
