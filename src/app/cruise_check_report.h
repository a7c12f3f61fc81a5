#pragma once

#include <array>
#include <string>
#include <vector>

namespace tv {

// What Check Cruise found for one target of one cast.
enum class CheckState {
  Ok,          // there and intact
  Missing,     // not there
  Differs,     // there, but damaged or not the same as the source
  NotChecked,  // nothing to compare it with (for example no cruise share configured)
};

struct CheckCell {
  CheckState state = CheckState::NotChecked;
  std::string detail;  // "7 files, CRC-32 as the sources", "1711001.hex differs", ...
  // What the summary says of a cell that is not OK ("CTD copy of .hex differs"); empty: the
  // column's title and the word.
  std::string gap;
};

// The columns of the report, in this order, with the words the table shows above them.
enum CheckColumn {
  kCheckLocalZip,
  kCheckFlashZip,
  kCheckCruiseZip,
  kCheckCtdCopies,
  kCheckMrkCopies,
  kCheckPrintFile,
  kCheckSampleLog,
  kCheckManifest,
  kCheckColumnCount
};
inline constexpr std::array<const char*, kCheckColumnCount> kCheckColumnTitles{
    "Local zip",  "Flash drive zip", "Cruise zip", "CTD copies",
    "MRK copies", "Print file",      "Sample log", "Manifest"};

// The word a cell shows, so that the table reads in black and white too: "OK", "missing",
// "differs", "-".
const char* CheckStateWord(CheckState state);

// One cast of the data directory (every base name with a .hex or .dat file).
struct CastCheckRow {
  std::string baseName;  // 1711001
  std::array<CheckCell, kCheckColumnCount> cells;
  // Every cell OK (NotChecked counts as not complete).
  bool Complete() const;
};

// The whole cruise, cast by cast in name order.
struct CruiseCheckReport {
  std::vector<CastCheckRow> rows;
  // Manifests written for casts whose cruise copies were identical to the sources.
  std::vector<std::string> manifestsWritten;
  // What holds for the whole cruise ("Q:\CODES\2017\1711\ is not there"); a missing data
  // directory, or one without a cast, leaves the cruise incomplete.
  std::vector<std::string> notes;
  bool nothingToCheck = false;

  bool Complete() const;
  // "48 of 50 casts complete; 1711017: flash drive zip missing; 1711031: CTD copy of .hex
  // differs", the notes after the count, at most kSummaryCasts casts named.
  std::string Summary() const;
  static constexpr int kSummaryCasts = 20;
  // The report as comma-separated text: a header line, then a line per cast with the word and
  // the detail of each cell.
  std::string Csv() const;
};

}  // namespace tv
