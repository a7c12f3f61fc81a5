/*
 * Tests ReadMarkerTable, which fills rows of the sample table from a marker file's lines, one row
 * for each mark number, and can return a composed event row. MarkerRun passes its lines with the
 * index of the last one and keeps any returned row as PendingEventRow. The tests cover several
 * things: finding each sample column by one of two names and taking the value under it, clearing
 * rows 1 to 26 for every cast, and reporting marks beyond 24 in a single message that merges
 * ranges. They also cover rejecting unreadable mark numbers while capping how many messages the
 * operator sees.
 */
#include "samplelog/marker_table.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "samplelog_run.h"

namespace tv {
namespace {

using test::SampleLogRun;

// The non-blank lines of a fixture, as the sample log builder stores them.
std::vector<std::string> FixtureLines(const std::string& name) {
  // Only CR LF ends a line here. Empty pieces between two ends are dropped, and start jumps past
  // both end characters. When no end is left, end becomes the size, so start passes the size and
  // the loop stops.
  const std::string bytes = SampleLogRun::Fixture(name);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    if (end > start) lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

struct MarkerRun : SampleLogRun {
  void Read(const std::vector<std::string>& lines) {
    // For an empty vector the last index is -1. PendingEventRow changes only when a row comes
    // back.
    if (auto row = ReadMarkerTable(host, settings.CruiseDesignation, lines,
                                   static_cast<int>(lines.size()) - 1, state.sampleTable))
      state.PendingEventRow = *row;
  }
  const SampleRow& Row(int row) const { return state.sampleTable[row]; }
  std::vector<std::string> Cells(int row, int from, int to) const {
    // Both bounds are inclusive, so Cells(1, 1, 20) holds 20 cells.
    return {Row(row).begin() + from, Row(row).begin() + to + 1};
  }
};

TEST(ReadMarkerTable, ReadsSeasaveColumnNames) {
  MarkerRun run;
  run.Read(FixtureLines("samplelog/1711005.mrk"));
  // Column 1 holds the mark number as written, padded to two characters, and column 2 holds the
  // date and time of the mark line. The measured values follow in a fixed order.
  EXPECT_EQ(run.Cells(1, 1, 20), (std::vector<std::string>{" 1",      "Jul 15 2019 12:34:56",
                                                           "32.8353", "-117.2557",
                                                           "501.234", "8.1234",
                                                           "34.3012", "26.6543",
                                                           "8.1240",  "34.3020",
                                                           "26.6550", "3.456",
                                                           "0.1234",  "1.2345",
                                                           "2.3456",  "3.4567",
                                                           "4.5678",  "0.0123",
                                                           "0.9876",  "0.0567"}));
  EXPECT_EQ(run.Cells(3, 1, 5), (std::vector<std::string>{" 3", "Jul 15 2019 12:49:41", "32.8356",
                                                          "-117.2560", "10.052"}));
  EXPECT_EQ(run.Row(3)[20], "0.2567");
  // Row 4 stays empty because the fixture's marks stop before it.
  EXPECT_TRUE(run.Row(4)[1].empty());
  EXPECT_TRUE(run.dialogs.messages.empty());
}

TEST(ReadMarkerTable, ReadsTheOtherNameOfEachColumn) {
  MarkerRun run;
  run.Read(FixtureLines("samplelog/1711006.mrk"));
  // Same layout as the first fixture, reached through the second name of each column.
  EXPECT_EQ(run.Cells(2, 1, 20), (std::vector<std::string>{" 2",      "Jul 16 2019 03:15:30",
                                                           "32.9002", "-117.3003",
                                                           "120.25",  "9.8765",
                                                           "33.7777", "26.1111",
                                                           "9.8770",  "33.7780",
                                                           "26.1120", "4.321",
                                                           "0.6",     "1.6",
                                                           "2.6",     "3.6",
                                                           "4.6",     "0.06",
                                                           "0.96",    "0.444"}));
}

// Each case: the column-name line, the data line, the sample column, the value expected there.
struct ColumnCase {
  const char* names;
  const char* data;
  int column;
  const char* expected;
};

void PrintTo(const ColumnCase& c, std::ostream* os) {
  *os << "column " << c.column << " " << c.expected;
}

class MarkerColumnTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(MarkerColumnTest, TakesTheValueUnderTheName) {
  MarkerRun run;
  // Row 0, column 9 holds the station that the event row is built from. Each case's single mark is
  // number 4, so its values land in row 4.
  run.state.sampleTable[0][9] = "093.3 026.7";
  // The first line is passed over, the second holds the column names, and each mark line is
  // followed by its data line.
  run.Read({"marks", GetParam().names, "* mark number  4, scan 1, time is Jul 15 2019 12:00:00",
            GetParam().data});
  EXPECT_EQ(run.Row(4)[GetParam().column], GetParam().expected) << GetParam().names;
}

INSTANTIATE_TEST_SUITE_P(Names, MarkerColumnTest,
                         ::testing::Values(
                             // depth wins over pressure, whichever name carries the pressure
                             ColumnCase{"      prDM   depSM", " 505.861 501.234", 5, "501.234"},
                             ColumnCase{"      prDM", " 505.861 501.234", 5, "505.861"},
                             ColumnCase{"Press     prDM", " 505.861 501.234", 5, "505.861"},
                             // "t090C" without "TempP90M": from 3 before "t0", 8 wide
                             ColumnCase{"     t090C", "  12.3456789", 6, "12.34567"},
                             ColumnCase{"  TempP90M   t090C", "  9.8765    12.3456", 6, "9.8765"},
                             // the sigma column found by its name with e acute, stored as one byte
                             ColumnCase{"   sigma-\xE9"
                                        "00",
                                        "   26.6543", 8, "26.6543"},
                             ColumnCase{"   sigma-\xE9"
                                        "11",
                                        "   26.6550", 11, "26.6550"},
                             // longitude is found in any letter case
                             ColumnCase{"  longitude", "-117.2557", 4, "-117.2557"},
                             // a name at the very start leaves nothing before it to take
                             ColumnCase{"latitude", "32.8353", 3, ""},
                             ColumnCase{"v0", "  0.1234", 13, ""}));

TEST(ReadMarkerTable, ComposesTheEventRowFromMarkerOne) {
  MarkerRun run;
  run.state.sampleTable[0][9] = "093.3 026.7";
  run.Read(FixtureLines("samplelog/1711005.mrk"));
  // Day 196 of 2019 from marker 1's date, the time from the clock.
  EXPECT_EQ(run.state.PendingEventRow,
            "1711,196.125000,093.3,026.7,,,Jul 15 2019,12:34:56,32.8353,-117.2557,"
            "CTD,CTD AT DEPTH,,,,");

  // A station of one number still gives two fields.
  run.state.sampleTable[0][9] = "STN90";
  run.Read(FixtureLines("samplelog/1711005.mrk"));
  EXPECT_EQ(run.state.PendingEventRow,
            "1711,196.125000,STN90,,,,Jul 15 2019,12:34:56,32.8353,-117.2557,"
            "CTD,CTD AT DEPTH,,,,");
}

TEST(ReadMarkerTable, StartsEveryCastWithEmptySampleRows) {
  MarkerRun run;
  run.state.sampleTable[0][2] = "header of this cast";
  // Rows 1 to 26 are marked as left over from an earlier cast. Rows above 26 are not touched.
  for (int row = 1; row <= 26; ++row) run.state.sampleTable[row][5] = "earlier cast";
  run.Read(FixtureLines("samplelog/1711006.mrk"));
  EXPECT_EQ(run.Row(0)[2], "header of this cast");
  EXPECT_EQ(run.Row(2)[5], "120.25");
  // Only row 2, the one whose mark is in 1711006.mrk, carries a value afterwards.
  for (int row = 3; row <= 26; ++row) EXPECT_EQ(run.Row(row)[5], "") << row;

  // Also when there is no marker file at all.
  run.state.sampleTable[1][5] = "earlier cast";
  // Even with no lines, the rows are cleared.
  run.Read({});
  EXPECT_EQ(run.Row(1)[5], "");
}

// A marker file with the given mark numbers, each with its data line.
std::vector<std::string> MarkLines(const std::vector<int>& markers) {
  std::vector<std::string> lines = {"marks", "     t090C"};
  for (int marker : markers) {
    char mark[80];
    // Mark n is written with scan n*100, minute n%60 and a data value of "n.5", so each row shows
    // which mark filled it.
    std::snprintf(mark, sizeof mark, "* mark number %2d, scan %d, time is Jul 15 2019 12:%02d:00",
                  marker, marker * 100, marker % 60);
    lines.push_back(mark);
    lines.push_back("  " + std::to_string(marker) + ".5");
  }
  return lines;
}

std::vector<int> Range(int first, int last) {
  std::vector<int> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

// Marks beyond the log are named in one box, however many there are.
TEST(ReadMarkerTable, ReportsMarkersBeyondTheLogInOneMessage) {
  struct Case {
    std::vector<int> markers;
    std::string message;
  };
  // The numbers reported are sorted, repeats are merged, and consecutive ones are joined into
  // ranges. For example, 30, 25, 26, 40, 41, 42, 30, 99 become "25-26, 30, 40-42, 99", and a
  // single mark takes the singular "Marker".
  for (const Case& c :
       {Case{Range(1, 99), "More than 24 markers... Markers 25-99 left out of the sample log"},
        Case{Range(1, 25), "More than 24 markers... Marker 25 left out of the sample log"},
        Case{{1, 2, 30, 25, 26, 40, 41, 42, 30, 99},
             "More than 24 markers... Markers 25-26, 30, 40-42, 99 left out of the sample log"}}) {
    MarkerRun run;
    run.Read(MarkLines(c.markers));
    ASSERT_EQ(run.dialogs.messages.size(), 1u) << c.message;
    EXPECT_EQ(run.dialogs.messages[0].text, c.message);
    EXPECT_EQ(run.dialogs.messages[0].title, "");
    // One box with no title and only an OK button.
    EXPECT_EQ(run.dialogs.messages[0].buttons, Buttons::Ok);
  }
}

TEST(ReadMarkerTable, StoresMarkersUpToTheTablesEnd) {
  MarkerRun run;
  // Marks 25 and 26 are still stored in rows 25 and 26, even though marks above 24 are named in
  // the message, and rows past the table's end are not written.
  run.Read(MarkLines(Range(1, 36)));
  EXPECT_EQ(run.Row(24)[6], "24.5");
  EXPECT_EQ(run.Row(26)[6], "26.5");
}

TEST(ReadMarkerTable, ReportsAMarkerNumberThatIsNoNumber) {
  MarkerRun run;
  run.state.sampleTable[0][1] = " 0";
  // Three lines are rejected: a mark number that is no number, a mark line without a comma, and a
  // line that does not start with "*". The data line after each is ignored, which keeps 8.1234 out
  // of row 0.
  run.Read({"marks", "     t090C", "* mark number  x, scan 1, time is Jul 15 2019 12:00:00",
            "  8.1234", "* mark number without comma", "  8.5", "mark number 0, at zero", "  8.6",
            "* mark number  2, scan 2, time is Jul 15 2019 12:01:00", "  9.1"});
  EXPECT_EQ(run.dialogs.Texts(),
            (std::vector<std::string>{
                "Unreadable marker number, left out of the sample log: * mark number  x, scan 1, "
                "time is Jul 15 2019 12:00:00",
                "Unreadable marker number, left out of the sample log: * mark number without "
                "comma",
                "Unreadable marker number, left out of the sample log: mark number 0, at zero"}));
  // The header cell in row 0 survives and the rejected marks write nothing.
  EXPECT_EQ(run.Row(0)[1], " 0");
  EXPECT_EQ(run.Row(0)[6], "");
  EXPECT_EQ(run.Row(2)[6], "9.1");
}

TEST(ReadMarkerTable, KeepsEveryMarkWhenADataLineIsMissing) {
  MarkerRun run;
  run.Read({"marks", "     t090C", "* mark number  1, scan 1, time is Jul 15 2019 12:00:00",
            "* mark number  2, scan 2, time is Jul 15 2019 12:01:00", "  9.1",
            "* mark number  3, scan 3, time is Jul 15 2019 12:02:00"});
  // A mark followed directly by another mark keeps its date but has no data value. The next mark's
  // data line is not given to it.
  EXPECT_EQ(run.Row(1)[2], "Jul 15 2019 12:00:00");
  EXPECT_EQ(run.Row(1)[6], "");
  EXPECT_EQ(run.Row(2)[6], "9.1");
  EXPECT_EQ(run.Row(3)[1], " 3");
  EXPECT_EQ(run.Row(3)[6], "");
  EXPECT_TRUE(run.dialogs.messages.empty());
}

TEST(ReadMarkerTable, ReadsNothingWithoutMarkLines) {
  MarkerRun run;
  run.Read({"marks", "     t090C"});
  // Neither input holds a mark line, so no row is filled and no event row comes back.
  run.Read({"marks"});
  for (int row = 1; row <= 26; ++row) EXPECT_EQ(run.Row(row)[1], "") << row;
  EXPECT_EQ(run.state.PendingEventRow, "");
}

}  // namespace
}  // namespace tv

namespace tv {
namespace {

// A damaged marker file that repeats bad mark lines thousands of times puts a handful of
// messages to the operator, not one for each line.
TEST(ReadMarkerTable, ReportsARepeatedProblemOnlyAFewTimes) {
  MarkerRun run;
  // Each copy adds an unreadable mark, a mark numbered 30 and one data line, 15000 lines in all.
  std::vector<std::string> lines = {"marks", "     t090C"};
  for (int copy = 0; copy < 5000; ++copy) {
    lines.push_back("* mark number  x, scan 1, time is Jul 15 2019 12:00:00");
    lines.push_back("* mark number 30, scan 1, time is Jul 15 2019 12:00:00");
    lines.push_back("  8.5");
  }
  run.Read(lines);
  // The first 5 unreadable lines are shown one by one. The 5000 marks numbered 30 merge into one
  // name, and the remaining 5000 - 5 = 4995 unreadable lines are counted in a final message.
  std::vector<std::string> expected(
      5,
      "Unreadable marker number, left out of the sample log: * mark number  x, scan 1, time is "
      "Jul 15 2019 12:00:00");
  expected.push_back("More than 24 markers... Marker 30 left out of the sample log");
  expected.push_back("4995 more unreadable marker numbers left out of the sample log");
  EXPECT_EQ(run.dialogs.Texts(), expected);
}

}  // namespace
}  // namespace tv
