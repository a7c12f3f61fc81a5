#pragma once

#include <string>

namespace tv {

// What became of one target of a backup: an archive, the cruise copies, the print file, the
// sample log or the settings.
struct TargetResult {
  std::string label;  // "Local zip", "Cruise CTD\ copies", "Print file", ...
  std::string path;   // the file or directory, as the operator writes paths
  bool ok = false;
  std::string detail;  // "verified (7 files)", "written", or what failed and why
  // Not made, and nothing failed: an input the cast does not have (no ".bl" for the print file's
  // middle part) or the operator's No. Shown as a warning; ok stays true, since retrying would
  // never change it.
  bool warning = false;
};

}  // namespace tv
