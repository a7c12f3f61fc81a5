#pragma once

// Check Cruise reports for the tests of the report windows, made by hand so that each state
// stands where the test looks for it.

#include <cstddef>
#include <string>

#include "app/cruise_check_report.h"

namespace tv::test {

// A cast whose every target is in the one state.
inline CastCheckRow CheckRow(const std::string& base, CheckState state = CheckState::Ok) {
  CastCheckRow row;
  row.baseName = base;
  for (auto& cell : row.cells) cell.state = state;
  return row;
}

// One complete cast, one whose flash drive zip is missing, one whose CTD copy differs and whose
// manifest could not be checked.
inline CruiseCheckReport ThreeCasts() {
  CruiseCheckReport report;
  report.rows = {CheckRow("1711001"), CheckRow("1711017"), CheckRow("1711031")};
  report.rows[0].cells[kCheckLocalZip].detail = "7 files, CRC-32 as the sources";
  report.rows[1].cells[kCheckFlashZip] = {CheckState::Missing, "K:\\1711SR\\1711017.zip", ""};
  report.rows[2].cells[kCheckCtdCopies] = {CheckState::Differs,
                                           "1711031.hex differs: \"size\", 1204 bytes", ""};
  report.rows[2].cells[kCheckManifest] = {CheckState::NotChecked, "", ""};
  return report;
}

// ThreeCasts along a track with their QA: an error and a warning, a deck test, none.
inline CruiseCheckReport ThreeCastsWithQa() {
  CruiseCheckReport report = ThreeCasts();
  const double positions[][2] = {{32.8, -117.2}, {32.9, -117.4}, {33.0, -117.3}};
  for (std::size_t i = 0; i < report.rows.size(); ++i) {
    CastQa& qa = report.rows[i].qa;
    qa.checked = true;
    qa.latitude = positions[i][0];
    qa.longitude = positions[i][1];
  }
  report.rows[0].qa.Add(QaLevel::Error, "1711001.hdr: no NMEA UTC (Time) line");
  report.rows[0].qa.Add(QaLevel::Warning, "1711001.nav: no readable position on its second line");
  report.rows[1].qa.deckTest = true;
  report.rows[1].qa.deckTestWhy = "station number 999";
  return report;
}

}  // namespace tv::test
