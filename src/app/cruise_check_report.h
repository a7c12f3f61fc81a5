#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/cast_qa.h"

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
  // The quality check of the cast's files, its "QA" column; not a place of the backup.
  CastQa qa;
  // Every cell OK (NotChecked counts as not complete).
  bool Complete() const;
  // No cell OK: the cast is in no place of the backup.
  bool NotBackedUp() const;
  // A gap in the backup or a QA finding that counts (deck tests aside).
  bool HasProblem() const {
    return !Complete() || qa.HasError() || (!qa.deckTest && qa.HasWarning());
  }
};

// What the detail pane shows of a cast, a line each, what failed first: the places that are not
// OK, the QA findings, then the places that are.
std::string CastDetail(const CastCheckRow& row);

// The whole cruise, cast by cast in name order.
struct CruiseCheckReport {
  std::string cruise;          // the cruise designation of the settings
  std::optional<DateTime> at;  // when the check began, by the ship's clock
  std::vector<CastCheckRow> rows;
  // Manifests written for casts whose cruise copies were identical to the sources.
  std::vector<std::string> manifestsWritten;
  // What holds for the whole cruise ("Q:\CODES\2017\1711\ is not there"); a missing data
  // directory, or one without a cast, leaves the cruise incomplete.
  std::vector<std::string> notes;
  bool nothingToCheck = false;

  bool Complete() const;
  // "Cruise 1711, checked 2017-11-14 10:40"
  std::string Heading() const;
  // A cast (not a deck test) with a QA error: the data archive would reject it.
  bool QaErrors() const;
  // "48 of 50 casts complete; QA: 1 cast with errors (1711004), 2 with warnings (1711009,
  // 1711012); 1711017: flash drive zip missing; 1711031: CTD copy of .hex differs", the notes
  // after the count, at most kSummaryCasts casts named in each list. Two or more casts in a row
  // that are in no place of the backup take one entry: "1711040 to 1711059 (20 casts): not
  // backed up at all".
  std::string Summary() const;
  static constexpr int kSummaryCasts = 20;
  // The report as comma-separated text: a header line, then a line per cast: cast, station,
  // time (ISO 8601, UTC), latitude and longitude (signed decimal degrees), the word and the
  // detail of each cell, the QA word and its findings.
  std::string Csv() const;
};

}  // namespace tv
