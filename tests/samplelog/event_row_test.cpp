/*
 * Tests how ComposeCtdAtDepthEvent fills in the pending CTD AT DEPTH event row, and how
 * SplitInitials cuts a comma-separated text into one row of a SplitTable. EventRun builds on
 * SampleLogRun by reading a cast header into sample row 0 and writing a navigation file. Compose
 * then passes a pending row through ComposeCtdAtDepthEvent and returns whatever that call leaves
 * in it. The tests expect the row from the cruise's event file when that file has content, and
 * otherwise from the navigation file plus the header. Failing both, they expect kTemplateRow.
 * Problems with a file show up as texts in the scripted dialogs.
 */
#include "samplelog/event_row.h"

#include <gtest/gtest.h>

#include "header/header_reader.h"
#include "samplelog_run.h"

namespace tv {
namespace {

using test::CrLf;
using test::SampleLogRun;

// The row expected whenever no position can be found, both with and without a header.
const char kTemplateRow[] = "  1507OC,,,,,,,,,,CTD,CTD AT DEPTH,,,,";

struct EventRun : SampleLogRun {
  // Kept so that Compose can pass the same header lines that WithHeader read into row 0.
  std::vector<std::string> headerLines;

  // The cast's header as the sample log builder leaves it: read into row 0.
  void WithHeader() {
    temp.Write(Data("1711005.hdr"), Fixture("samplelog/1711005.hdr"));
    // The operator, cast and System UTC lines are the ones whose values reappear near the end of
    // the composed row as JRW, 15Jul2019 and 12:20:05, and 005.
    headerLines = {"* Sea-Bird SBE 9 Data File:",
                   "* NMEA UTC (Time) = Jul 15 2019  12:19:58",
                   "** Station: 093.3 026.7",
                   "** Cast: 005",
                   "** Operator: JRW",
                   "* System UTC = Jul 15 2019 12:20:05"};
    // The third argument is the index of the last line, not the count: 6 lines give index 5.
    EXPECT_TRUE(ReadHeaderFile(dialogs, headerLines, static_cast<int>(headerLines.size()) - 1,
                               state.sampleTable[0]));
  }
  void WithNavigation(const std::string& position) {
    temp.Write(Data("1711005.nav"), CrLf({"Date Time, Latitude, Longitude", position}));
  }
  // The default text shows that the call replaces the pending row instead of appending to it.
  std::string Compose(const std::string& pending = "pending row") {
    std::string row = pending;
    ComposeCtdAtDepthEvent(state, settings, host, row, headerLines);
    return row;
  }
};

TEST(ComposeCtdAtDepthEvent, TakesTheEventFileFirstLineAsItStands) {
  EventRun run;
  run.WithHeader();
  // An empty navigation file is reported when it is read (see ReportsFilesCutShort), so a quiet
  // dialog list shows the event file was taken without the navigation file being opened.
  run.temp.Write(run.Data("1711005.nav"), "");  // would be reported if it were opened
  run.temp.Write(run.Cruise("events/1711CTDATDEPTH.csv"),
                 CrLf({"Cruise,Event,Station,Line", "1711,196.1,93.3,26.7"}));
  EXPECT_EQ(run.Compose(), "Cruise,Event,Station,Line");
  EXPECT_TRUE(run.dialogs.messages.empty());
}

TEST(ComposeCtdAtDepthEvent, ComposesTheRowFromNavigationAndHeader) {
  EventRun run;
  run.WithHeader();
  run.temp.Write(run.Data("1711005.nav"), SampleLogRun::Fixture("samplelog/1711005.nav"));
  // The station from the header appears twice, followed by the navigation date and time, the
  // decimal position, the event type, and then the header's operator, system date and time, and
  // cast.
  EXPECT_EQ(run.Compose(),
            "1711,,093.3,026.7,093.3,026.7,15-Jul-2019,12:50:00,32.8353,-117.2557,"
            "CTD,CTD AT DEPTH,JRW,15Jul2019,12:20:05,,005");
  EXPECT_EQ(run.state.Latitude, "32.8353");
  EXPECT_EQ(run.state.Longitude, "-117.2557");
  // Composing from navigation also writes " 0" into row 0, column 1.
  EXPECT_EQ(run.state.sampleTable[0][1], " 0");
  EXPECT_TRUE(run.dialogs.messages.empty());
}

struct PositionCase {
  const char* line;
  const char* latitude;
  const char* longitude;
};

void PrintTo(const PositionCase& c, std::ostream* os) {
  *os << c.line;
}

class NavigationPositionTest : public ::testing::TestWithParam<PositionCase> {};

// Degrees and minutes become decimal degrees rounded to four places. For example, 32 50.1200 gives
// 32 + 50.12/60 = 32.83533, which prints as 32.8353. S and W make the value negative, in either
// letter case.
TEST_P(NavigationPositionTest, SignsFollowTheHemisphere) {
  EventRun run;
  run.WithHeader();
  run.WithNavigation(GetParam().line);
  run.Compose();
  EXPECT_EQ(run.state.Latitude, GetParam().latitude) << GetParam().line;
  EXPECT_EQ(run.state.Longitude, GetParam().longitude) << GetParam().line;
}

// 04 30.5600 S gives -(4 + 30.56/60) = -4.5093, and 063 18.9900 E gives 63 + 18.99/60 = 63.3165.
// The leading zero of the degrees does not survive.
INSTANTIATE_TEST_SUITE_P(
    Hemispheres, NavigationPositionTest,
    ::testing::Values(PositionCase{"12:34:56, 32 50.1200 N, 117 15.3400 W", "32.8353", "-117.2557"},
                      PositionCase{"12:34:56,32 50.1200 n,117 15.3400 w", "32.8353", "-117.2557"},
                      PositionCase{"12:34:56, 04 30.5600 S, 063 18.9900 E", "-4.5093", "63.3165"},
                      PositionCase{"12:34:56, 04 30.5600 S, 117 15.3400 W", "-4.5093", "-117.2557"},
                      // Without letters the survey's own waters are assumed: north and west.
                      PositionCase{"12:34:56, 32 50.1200, 117 15.3400", "32.8353", "-117.2557"}));

TEST(ComposeCtdAtDepthEvent, FallsBackToTheTemplateRow) {
  EventRun run;
  // With no header and no files at all, the template comes back and nothing is reported.
  EXPECT_EQ(run.Compose(), kTemplateRow);
  // A header without a navigation file gives no position either.
  run.WithHeader();
  EXPECT_EQ(run.Compose(), kTemplateRow);
  EXPECT_TRUE(run.dialogs.messages.empty());
}

TEST(ComposeCtdAtDepthEvent, ReportsFilesCutShort) {
  EventRun run;
  run.WithHeader();
  // A file holding only its column-name line counts as having no position, the same as an empty
  // file, so the same message is expected once for each call.
  run.temp.Write(run.Data("1711005.nav"), CrLf({"Date Time, Latitude, Longitude"}));
  EXPECT_EQ(run.Compose(), kTemplateRow);
  run.temp.Write(run.Data("1711005.nav"), "");
  EXPECT_EQ(run.Compose(), kTemplateRow);
  EXPECT_EQ(
      run.dialogs.Texts(),
      (std::vector<std::string>{"Navigation file D:\\1711SR\\1711005.nav has no position line",
                                "Navigation file D:\\1711SR\\1711005.nav has no position line"}));

  // An empty event file gives way to the navigation file.
  run.dialogs.messages.clear();
  run.temp.Write(run.Cruise("events/1711CTDATDEPTH.csv"), "");
  run.temp.Write(run.Data("1711005.nav"), SampleLogRun::Fixture("samplelog/1711005.nav"));
  // Only the first 20 characters are checked, which is enough to tell the navigation-composed row
  // from the template.
  EXPECT_EQ(run.Compose().substr(0, 20), "1711,,093.3,026.7,09");
  EXPECT_EQ(
      run.dialogs.Texts(),
      (std::vector<std::string>{"Event file K:\\1711SR\\events\\1711CTDATDEPTH.csv is empty"}));
}

TEST(SplitInitials, CutsFieldsAtCommas) {
  test::ScriptedDialogs dialogs;
  SplitTable table;
  // The text is split into row 1, so the table grows to two rows.
  SplitInitials(" a , b ,c , d ", table, 1, dialogs);
  ASSERT_EQ(table.size(), 2u);
  // Fields ended by a comma are trimmed; the last one is kept as it comes.
  EXPECT_EQ(table[1][0], "a");
  EXPECT_EQ(table[1][1], "b");
  EXPECT_EQ(table[1][2], "c");
  EXPECT_EQ(table[1][3], " d");
  // Cells after the last field are empty strings, not missing.
  EXPECT_EQ(table[1][4], "");

  // A shorter text leaves nothing of the longer one behind.
  SplitInitials("x,y", table, 1, dialogs);
  EXPECT_EQ(table[1][0], "x");
  EXPECT_EQ(table[1][1], "y");
  EXPECT_EQ(table[1][2], "");

  // Two characters or fewer leave the table untouched.
  SplitInitials(" ab ", table, 1, dialogs);
  // Row 5 lies beyond the table, but the short text leaves the size at 2 all the same.
  SplitInitials("z", table, 5, dialogs);
  EXPECT_EQ(table[1][0], "x");
  EXPECT_EQ(table.size(), 2u);
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST(SplitInitials, RefusesMoreThanThirtyTwoCommas) {
  test::ScriptedDialogs dialogs;
  SplitTable table;
  std::string text;
  // Forty fields, each followed by a comma, make 40 commas, which is over the limit.
  for (int field = 0; field < 40; ++field) text += std::to_string(field) + ",";
  SplitInitials(text, table, 0, dialogs);
  EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Cannot have commas in the initials box"}));
  // Even after refusing, fields 0 through 32 are expected to be stored.
  EXPECT_EQ(table[0][0], "0");
  EXPECT_EQ(table[0][31], "31");
  EXPECT_EQ(table[0][32], "32");

  // 33 fields, 32 commas, fit.
  dialogs.messages.clear();
  text.clear();
  // The comma goes before every field except the first, so 33 fields carry exactly 32 commas.
  for (int field = 0; field < 33; ++field) text += (field ? "," : "") + std::to_string(field);
  SplitInitials(text, table, 0, dialogs);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(table[0][32], "32");
}

}  // namespace
}  // namespace tv
