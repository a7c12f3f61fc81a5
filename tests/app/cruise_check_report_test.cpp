/*
 * Checks the texts a CruiseCheckReport makes from rows built by hand, with no files behind them:
 * the summary line, the detail of one cast and the CSV. Each test starts from Row, which gives
 * every cell one state, then changes single cells and adds QA findings to make its case.
 */
#include "app/cruise_check_report.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// Only the states are set: details stay empty and qa stays unchecked unless a test marks it
// checked before adding findings.
CastCheckRow Row(const std::string& base, CheckState state) {
  CastCheckRow row;
  row.baseName = base;
  for (auto& cell : row.cells) cell.state = state;
  return row;
}

// A leg as a new user meets it: casts in a row never backed up take one line, a lone one keeps
// its list, the QA problems are counted and named.
TEST(CheckReportSummary, CastsNotBackedUpInARowTakeOneEntry) {
  CruiseCheckReport report;
  // Rows 1 to 3 are Missing one after another, so they fold into "1711002 to 1711004 (3 casts)";
  // row 5 is Missing too but follows an Ok row, so it stands alone and lists all eight columns.
  report.rows = {Row("1711001", CheckState::Ok),      Row("1711002", CheckState::Missing),
                 Row("1711003", CheckState::Missing), Row("1711004", CheckState::Missing),
                 Row("1711005", CheckState::Ok),      Row("1711006", CheckState::Missing)};
  // Row 4 is Ok but for this one cell, so its entry names only the flash drive zip.
  report.rows[4].cells[kCheckFlashZip].state = CheckState::Missing;
  report.rows[0].qa.checked = true;
  report.rows[0].qa.Add(QaLevel::Error, "1711001.hdr: no NMEA Latitude line");
  report.rows[5].qa.checked = true;
  report.rows[5].qa.Add(QaLevel::Warning, "1711006.nav: no readable position on its second line");
  EXPECT_EQ(report.Summary(),
            "1 of 6 casts complete; QA: 1 cast with errors (1711001), 1 with warnings "
            "(1711006); 1711002 to 1711004 (3 casts): not backed up at all; 1711005: flash drive "
            "zip missing; 1711006: local zip missing, flash drive zip missing, cruise zip missing, "
            "ctd copies missing, mrk copies missing, print file missing, sample log missing, "
            "manifest missing");
  EXPECT_TRUE(report.QaErrors());
  // Row 0 is the one cast counted in "1 of 6", yet its QA error makes it a problem: complete and
  // free of problems are not the same.
  EXPECT_TRUE(report.rows[0].HasProblem());
  EXPECT_FALSE(report.rows[0].Complete() && !report.rows[0].HasProblem());
}

TEST(CheckReportSummary, ManyGapsNameTheFirstAndCountTheRestInCasts) {
  CruiseCheckReport report;
  for (int i = 1; i <= 60; ++i) {
    report.rows.push_back(Row(std::to_string(1711000 + i), CheckState::Ok));
    // Every even cast lacks its print file: 30 complete and 30 with gaps, of which the summary
    // names the first and counts 10 as more.
    if (i % 2 == 0) report.rows.back().cells[kCheckPrintFile].state = CheckState::Missing;
  }
  const std::string summary = report.Summary();
  EXPECT_EQ(summary.rfind("30 of 60 casts complete; 1711002: print file missing", 0), 0u);
  EXPECT_NE(summary.find("; and 10 more casts with gaps"), std::string::npos) << summary;
}

TEST(CastDetail, WhatFailedComesFirst) {
  CastCheckRow row = Row("1711017", CheckState::Ok);
  row.cells[kCheckLocalZip].detail = "C:\\TEMP\\1711017.zip: 7 files as the sources";
  row.cells[kCheckSampleLog] = {CheckState::Missing, "no Q:\\CODES\\LOGS\\1711017.Log", ""};
  row.qa.checked = true;
  // The warning is added before the error, yet the detail lists the error first, after the failed
  // sample log and before the Ok local zip.
  row.qa.Add(QaLevel::Warning, "1711017.hex: Temperature SN = \"5483\" is not in 1711017.xmlcon");
  row.qa.Add(QaLevel::Error, "1711017.hdr: no NMEA Latitude line");
  const std::string detail = CastDetail(row);
  // Cutting at "Local zip" keeps the heading, the failed cell and the QA lines, which all come
  // before the Ok cells.
  EXPECT_EQ(detail.substr(0, detail.find("Local zip")),
            "1711017: not backed up in every place\n"
            "Sample log: missing - no Q:\\CODES\\LOGS\\1711017.Log\n"
            "QA error: 1711017.hdr: no NMEA Latitude line\n"
            "QA warning: 1711017.hex: Temperature SN = \"5483\" is not in 1711017.xmlcon\n");
  EXPECT_NE(detail.find("Local zip: OK - C:\\TEMP\\1711017.zip: 7 files as the sources\n"),
            std::string::npos);
}

TEST(CheckReportCsv, CarriesStationTimeAndSignedPositionThenTheQa) {
  CruiseCheckReport report;
  report.rows = {Row("1711005", CheckState::Ok)};
  CastQa& qa = report.rows[0].qa;
  qa.checked = true;
  qa.station = "093.3 026.7";
  // -(4 + 30.56 / 60) is -4.509333..., written with five decimals as -4.50933; the longitude,
  // -172.262, becomes -172.26200.
  qa.latitude = -(4 + 30.56 / 60);
  qa.longitude = -(172 + 15.72 / 60);
  qa.time = DateTime{2017, 10, 20, 17, 29, 12};
  qa.Add(QaLevel::Warning, "the time goes backwards, from 1711004");
  const std::string csv = report.Csv();
  const std::string header = csv.substr(0, csv.find("\r\n"));
  EXPECT_EQ(header.rfind("Cast,Station,Time (UTC),Latitude,Longitude,Local zip,", 0), 0u);
  EXPECT_EQ(header.substr(header.size() - 12), "QA,QA detail");
  const std::string line = csv.substr(header.size() + 2);
  EXPECT_EQ(line.rfind("1711005,093.3 026.7,2017-10-20T17:29:12Z,-4.50933,-172.26200,OK,", 0), 0u)
      << line;
  // 58 characters: "warning," (8), the quoted detail (48, quoted because it holds a comma) and the
  // CRLF (2).
  EXPECT_EQ(line.substr(line.size() - 58),
            "warning,\"warning: the time goes backwards, from 1711004\"\r\n");
}

}  // namespace
}  // namespace tv
