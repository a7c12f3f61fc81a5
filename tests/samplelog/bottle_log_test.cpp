#include "samplelog/bottle_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/fault_plan.h"
#include "samplelog_run.h"

namespace tv {
namespace {

using test::SampleLogRun;

const std::vector<std::string> kHeader = {
    "* Sea-Bird SBE 9 Data File:",
    "* NMEA Latitude = 32 50.12 N",
    "* NMEA Longitude = 117 15.34 W",
    "* NMEA UTC (Time) = Jul 15 2019  12:19:58",
    "** Cruise: 1711SR",
    "** Station: 093.3 026.7",
    "** Cast: 007",
    "** Operator: JRW",
    "** Cast Type: CTD",
    "* System UTC = Jul 15 2019 12:20:05",
};
const std::vector<std::string> kColumns = {"DepSM", "T090C", "Sal00",
                                           "Sigma-\xE9"
                                           "00",
                                           "Sbeox0ML/L"};

std::string Field(const std::string& text) {
  return std::string(11 - text.size(), ' ') + text;
}

// A bottle summary as the processing software writes it: "*" header lines, "#" comment lines,
// two column-header lines, then per bottle its mean line and a second line, all in 11-character
// fields after the position and the date. A bottle is its position and one value per column.
std::string BottleFile(const std::vector<std::string>& header,
                       const std::vector<std::vector<std::string>>& bottles,
                       const std::vector<std::string>& columns = kColumns) {
  std::vector<std::string> lines = header;
  lines.push_back("# interval = seconds: 0.0416667");
  lines.push_back("# start_time = Jul 15 2019 12:19:58 [NMEA time, header]");
  std::string names = Field("Bottle") + Field("Date");
  for (const auto& name : columns) names += Field(name);
  lines.push_back(names);
  lines.push_back(Field("Position") + Field("Time"));
  for (const auto& bottle : bottles) {
    std::string mean = Field(bottle[0]) + "Jul 15 2019";
    std::string second = Field("") + Field("12:34:56");
    for (std::size_t value = 1; value < bottle.size(); ++value) {
      mean += Field(bottle[value]);
      second += Field("0.0012");
    }
    lines.push_back(mean + " (avg)");
    lines.push_back(second + " (sdev)");
  }
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Bottles at the given positions, each with the same values.
std::vector<std::vector<std::string>> AtPositions(const std::vector<int>& positions) {
  std::vector<std::vector<std::string>> bottles;
  for (int position : positions)
    bottles.push_back(
        {std::to_string(position), "501.234", "8.1234", "34.3012", "26.6543", "3.4567"});
  return bottles;
}

struct BottleRun : SampleLogRun {
  BottleRun() { temp.Write(Cruise("logs/readme.txt"), ""); }

  // Builds the log from a bottle file placed in the data directory; the log's lines.
  std::vector<std::string> Build(const std::string& bytes,
                                 const std::string& name = "1711005.BTL") {
    temp.Write(Data(name), bytes);
    // A later build in the same test makes the cast's log anew, without the question about
    // the log the earlier one wrote.
    const std::string log = Cruise("logs/1711005.log");
    if (built_) std::filesystem::remove(temp / log);
    const std::string before = temp.Exists(log) ? temp.Read(log) : "";
    Keep(BuildLogFromBottleFile(state, settings, host, "D:\\1711SR\\" + name, "1711005"));
    built_ = temp.Exists(log) && temp.Read(log) != before;
    return Lines(log);
  }
  bool built_ = false;
  // The numbers that start the bottle rows (after the cast line and the start row).
  std::vector<std::string> RowNumbers(const std::vector<std::string>& log) {
    std::vector<std::string> numbers;
    for (std::size_t line = 2; line < log.size(); ++line)
      numbers.push_back(log[line].substr(0, log[line].find(',')));
    return numbers;
  }
};

TEST(BuildLogFromBottleFile, WritesCastLineStartRowAndBottleRows) {
  BottleRun run;
  const auto log =
      run.Build(BottleFile(kHeader, {{"1", "501.234", "8.1234", "34.3012", "26.6543", "3.4567"},
                                     {"2", "-1.25", "10.0005", "5.5", "0", "no value"}}));
  EXPECT_EQ(log, (std::vector<std::string>{
                     "1711SR,007,093.3,026.7,093.3,026.7, Jul 15 2019,12:19:58,32 50.12 N,"
                     "117 15.34 W,,,JRW, Jul 15 2019,12:19:58,,007,",
                     "0, Jul 15 2019 12:19:58,32 50.12 N,117 15.34 W, Jul 15 2019 12:19:58,,,"
                     "1711SR,093.3 026.7,007,JRW,CTD,,,,,,,,,,,*,",
                     " 1, Jul 15 2019 12:19:58,32 50.12 N,117 15.34 W,501.2 ,8.123 ,34.3012 ,"
                     "26.6543 ,,,,3.457 ,,,,,,,,,,,*,",
                     " 2, Jul 15 2019 12:19:58,32 50.12 N,117 15.34 W,-1.3 ,10.001 ,05.5000 ,"
                     "00.0000 ,,,,0.000 ,,,,,,,,,,,*,"}));
  // Values that later steps read.
  EXPECT_EQ(run.settings.CastNumber, "007");
  EXPECT_EQ(run.state.Latitude, "32 50.12 N");
  EXPECT_EQ(run.state.Longitude, "117 15.34 W");
  EXPECT_EQ(run.state.Operator, "JRW");
  EXPECT_EQ(run.state.CastType, "CTD");
  EXPECT_TRUE(run.dialogs.messages.empty());
  EXPECT_FALSE(run.temp.Exists(run.Cruise("logs/~1711005.log.tvpart")));
}

// Positions in file order, and the row numbers the log gets.
struct NumberingCase {
  std::vector<int> positions;
  std::vector<std::string> rows;
};

void PrintTo(const NumberingCase& c, std::ostream* os) {
  for (int position : c.positions) *os << position << " ";
}

class BottleNumberingTest : public ::testing::TestWithParam<NumberingCase> {};

TEST_P(BottleNumberingTest, NumbersBottlesByPositionOrOneAfterTheOther) {
  BottleRun run;
  EXPECT_EQ(
      run.RowNumbers(run.Build(BottleFile(kHeader, AtPositions(GetParam().positions)))).size(),
      GetParam().rows.size());
  EXPECT_EQ(run.RowNumbers(run.Lines(run.Cruise("logs/1711005.log"))), GetParam().rows);
  EXPECT_TRUE(run.dialogs.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Positions, BottleNumberingTest,
    ::testing::Values(
        // a first bottle other than 1 numbers one after the other
        NumberingCase{{3, 4, 5, 7}, {" 1", " 2", " 3", " 4"}},
        NumberingCase{{4, 3, 2, 1}, {" 1", " 2", " 3", " 4"}},
        NumberingCase{{1, 2, 3}, {" 1", " 2", " 3"}},
        // a gap right after position 1 numbers one after the other from 2
        NumberingCase{{1, 3, 4}, {" 1", " 2", " 3"}},
        // a later gap keeps the positions, the empty position gets an empty row
        NumberingCase{{1, 2, 4}, {" 1", " 2", " 3", " 4"}},
        // a bottle numbered above the last one in file order still reaches the log
        NumberingCase{{1, 2, 5, 3}, {" 1", " 2", " 3", " 4", " 5"}},
        // 36-bottle rosettes fit
        NumberingCase{
            {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
             19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36},
            {" 1",  " 2",  " 3",  " 4",  " 5",  " 6",  " 7",  " 8",  " 9",  " 10", " 11", " 12",
             " 13", " 14", " 15", " 16", " 17", " 18", " 19", " 20", " 21", " 22", " 23", " 24",
             " 25", " 26", " 27", " 28", " 29", " 30", " 31", " 32", " 33", " 34", " 35", " 36"}}));

TEST(BuildLogFromBottleFile, LeavesEmptyValuesForAPositionWithoutBottle) {
  BottleRun run;
  const auto log = run.Build(BottleFile(kHeader, AtPositions({1, 2, 4})));
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[4],
            " 3, Jul 15 2019 12:19:58,32 50.12 N,117 15.34 W" + std::string(19, ',') + "*,");
}

TEST(BuildLogFromBottleFile, ReportsPositionsThatCannotBeNumbered) {
  BottleRun run;
  const auto log = run.Build(BottleFile(kHeader, AtPositions({1, 2, 150})));
  EXPECT_EQ(run.RowNumbers(log), (std::vector<std::string>{" 1", " 2"}));
  EXPECT_EQ(run.dialogs.Texts(),
            (std::vector<std::string>{"Bottle positions 150 of D:\\1711SR\\1711005.BTL cannot be "
                                      "numbered and are left out of the sample log"}));
}

TEST(BuildLogFromBottleFile, GivesZeroForAColumnNotInTheTable) {
  BottleRun run;
  const auto log = run.Build(BottleFile(kHeader, {{"1", "8.1234", "34.3012"}}, {"T090C", "Sal00"}));
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2],
            " 1, Jul 15 2019 12:19:58,32 50.12 N,117 15.34 W,0.0 ,8.123 ,34.3012 ,00.0000 ,,,,"
            "0.000 ,,,,,,,,,,,*,");
}

// The density column: Sigma-e-acute-00 with the byte 0xE9, else the first name with "SIG".
struct DensityCase {
  std::vector<std::string> columns;
  const char* density;
};

class DensityColumnTest : public ::testing::TestWithParam<DensityCase> {};

TEST_P(DensityColumnTest, FindsTheDensityColumn) {
  BottleRun run;
  const auto log =
      run.Build(BottleFile(kHeader, {{"1", "8.1234", "26.6543", "26.6550"}}, GetParam().columns));
  ASSERT_EQ(log.size(), 3u);
  EXPECT_NE(log[2].find(std::string("W,0.0 ,8.123 ,00.0000 ,") + GetParam().density + " ,,,,"),
            std::string::npos)
      << log[2];
}

void PrintTo(const DensityCase& c, std::ostream* os) {
  *os << "density " << c.density;
}

INSTANTIATE_TEST_SUITE_P(
    Names, DensityColumnTest,
    ::testing::Values(
        // the secondary sensor's column stands first: only the exact name finds the primary
        DensityCase{{"T090C",
                     "Sigma-\xE9"
                     "11",
                     "Sigma-\xE9"
                     "00"},
                    "26.6550"},
        // e acute stored as UTF-8: "SIG" finds the first sigma column
        DensityCase{{"T090C",
                     "Sigma-\xC3\xA9"
                     "00",
                     "Sigma-\xC3\xA9"
                     "11"},
                    "26.6543"},
        DensityCase{{"T090C",
                     "Sigma-\xC3\xA9"
                     "11",
                     "Sigma-\xC3\xA9"
                     "00"},
                    "26.6543"}));

TEST(BuildLogFromBottleFile, KeepsEarlierValuesForKeysTheHeaderLacks) {
  BottleRun run;
  run.settings.CastNumber = "006";
  run.state.Latitude = "32 49.00 N";
  run.state.Operator = "ABC";
  const auto log =
      run.Build(BottleFile({"* Sea-Bird SBE 9 Data File:", "** Station: 90"}, AtPositions({1})));
  EXPECT_EQ(log[0], "OC1507b,006,90,90,90,90,,,32 49.00 N,,,,ABC,,,,006,");
  EXPECT_EQ(log[1], "0, ,32 49.00 N,, ,,,OC1507b,90,006,ABC,,,,,,,,,,,,*,");
  EXPECT_EQ(log[2].substr(0, 20), " 1, ,32 49.00 N,,501");
}

TEST(BuildLogFromBottleFile, CutsTheStationAtTheWidthOfItsSecondHalf) {
  BottleRun run;
  auto header = kHeader;
  header[5] = "** Station: 93.3 26.75";
  EXPECT_EQ(run.Build(BottleFile(header, {}))[0].substr(0, 28), "1711SR,007,93.3 ,26.75,93.3 ");
  header[5] = "** Station: 093.33 26.7";
  EXPECT_EQ(run.Build(BottleFile(header, {}))[0].substr(0, 26), "1711SR,007,093.,26.7,093.,");
}

TEST(BuildLogFromBottleFile, WritesOnlyCastLineAndStartRowWithoutBottles) {
  BottleRun run;
  EXPECT_EQ(run.Build(BottleFile(kHeader, {})).size(), 2u);
  // A file that ends after its column names, or after a mean line without its second line.
  std::string file = BottleFile(kHeader, AtPositions({1, 2}));
  const std::size_t names = file.find("     Bottle");
  EXPECT_EQ(run.Build(file.substr(0, file.find("\r\n", names) + 2)).size(), 2u);
  const std::size_t second = file.find(" (sdev)");
  EXPECT_EQ(run.RowNumbers(run.Build(file.substr(0, file.find("\r\n", second) + 2 + 80))),
            (std::vector<std::string>{" 1", " 2"}));
  EXPECT_TRUE(run.dialogs.messages.empty());
}

TEST(BuildLogFromBottleFile, ReportsAFileThatEndsBeforeItsTable) {
  BottleRun run;
  run.temp.Write(run.Cruise("logs/1711005.log"), "earlier log\r\n");
  std::string header;
  for (const auto& line : kHeader) header += line + "\r\n";
  run.Build(header);
  run.Build(header + "# interval = seconds: 0.0416667\r\n");
  run.Build("");
  const std::string message =
      "D:\\1711SR\\1711005.BTL ends before its bottle table, sample log not written";
  EXPECT_EQ(run.dialogs.Texts(), (std::vector<std::string>{message, message, message}));
  EXPECT_EQ(run.temp.Read(run.Cruise("logs/1711005.log")), "earlier log\r\n");
  EXPECT_EQ(run.settings.CastNumber, "007");
}

// The cast's log is replaced without a question, from scratch, and the result says
// what was done to it. Another cast's log is never touched.
TEST(BuildLogFromBottleFile, ReplacesTheLogOfTheCastWithoutAQuestion) {
  struct Case {
    const char* name;
    const char* earlier;  // the cast's log before the build, or nullptr
    std::string done;
  } cases[] = {
      {"no log yet", nullptr, "written"},
      {"an earlier log of the cast", "old line 1\r\nold line 2\r\nold line 3\r\n",
       "written over the earlier log of the cast"},
      {"an empty earlier log", "", "written over the earlier log of the cast"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BottleRun run;
    run.temp.Write(run.Cruise("logs/1711004.log"), "another cast's log\r\n");
    if (c.earlier) run.temp.Write(run.Cruise("logs/1711005.log"), c.earlier);

    const auto log = run.Build(BottleFile(kHeader, AtPositions({1})));

    EXPECT_TRUE(run.dialogs.messages.empty()) << run.dialogs.Texts().at(0);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].substr(0, 6), "1711SR");
    EXPECT_EQ(log[2].substr(0, 3), " 1,");
    EXPECT_TRUE(run.result.written);
    EXPECT_EQ(run.result.done, c.done);
    EXPECT_TRUE(run.result.lacking.empty());
    EXPECT_EQ(run.temp.Read(run.Cruise("logs/1711004.log")), "another cast's log\r\n");
    EXPECT_FALSE(run.temp.Exists(run.Cruise("logs/~1711005.log.tvpart")));
  }
}

// The log is named after the cast it is built for, whatever cast the run started with: the
// log of another cast is never touched.
TEST(BuildLogFromBottleFile, NamesTheLogAfterItsCastNotTheRunsFirstCast) {
  BottleRun run;
  run.temp.Write(run.Cruise("logs/1711001.log"), "cast 1\r\n");
  run.temp.Write(run.Data("1711002.BTL"), BottleFile(kHeader, AtPositions({1})));
  EXPECT_TRUE(BuildLogFromBottleFile(run.state, run.settings, run.host, "D:\\1711SR\\1711002.BTL",
                                     "1711002")
                  .written);
  EXPECT_EQ(run.temp.Read(run.Cruise("logs/1711001.log")), "cast 1\r\n");
  EXPECT_EQ(run.Lines(run.Cruise("logs/1711002.log")).size(), 3u);
}

TEST(BuildLogFromBottleFile, ReportsAMissingLogDirectory) {
  BottleRun run;
  run.settings.CruiseDataPath = "Q:\\gone\\";
  run.Build(BottleFile(kHeader, AtPositions({1})));
  EXPECT_EQ(run.dialogs.Texts(),
            (std::vector<std::string>{
                "Cant Find log directory Q:\\gone\\logs\\, sample log not written"}));
  EXPECT_FALSE(run.temp.Exists("q/gone"));
}

TEST(BuildLogFromBottleFile, KeepsTheOldLogWhenWritingFails) {
  // Fail each write operation of the new log in turn: the old log stays whole.
  for (int failing = 1;; ++failing) {
    BottleRun run;
    run.temp.Write(run.Cruise("logs/1711005.log"), "old log\r\n");
    run.temp.Write(run.Data("1711005.BTL"), BottleFile(kHeader, AtPositions({1, 2})));
    FaultPlan faults;
    FileSystem files{run.temp.Drives(), &faults};
    Host host{files, run.launcher, run.clock, run.dialogs};
    faults.FailOperation(failing);
    BuildLogFromBottleFile(run.state, run.settings, host, "D:\\1711SR\\1711005.BTL", "1711005");
    if (faults.Failed().empty()) break;  // every operation has failed once
    const std::string log = run.temp.Read(run.Cruise("logs/1711005.log"));
    EXPECT_TRUE(log == "old log\r\n" || log.size() > 300) << faults.Failed();
    // One report when the new log was not written, and no question.
    const auto reports = std::count_if(run.dialogs.messages.begin(), run.dialogs.messages.end(),
                                       [](const auto& m) { return m.buttons == Buttons::Ok; });
    EXPECT_EQ(reports, log == "old log\r\n" ? 1 : 0) << faults.Failed();
    EXPECT_EQ(static_cast<std::size_t>(reports), run.dialogs.messages.size()) << faults.Failed();
    EXPECT_FALSE(run.temp.Exists(run.Cruise("logs/~1711005.log.tvpart"))) << faults.Failed();
  }
}

// The real Sea-Bird bottle summaries: four lines per bottle (avg, sdev, min, max) or two; only
// the mean lines carry a position and become bottles.
struct SeabirdCase {
  const char* file;
  const char* castLine;
  const char* startRow;
  const char* firstBottle;
  const char* lastBottle;
  std::size_t bottles;
};

void PrintTo(const SeabirdCase& c, std::ostream* os) {
  *os << c.file;
}

class SeabirdBottleFileTest : public ::testing::TestWithParam<SeabirdCase> {};

TEST_P(SeabirdBottleFileTest, BuildsTheLogFieldByField) {
  BottleRun run;
  run.state.Latitude = "earlier latitude";
  run.state.Longitude = "earlier longitude";
  const SeabirdCase& c = GetParam();
  const auto log = run.Build(SampleLogRun::Fixture(std::string("seabird/") + c.file), c.file);
  ASSERT_EQ(log.size(), c.bottles + 2) << c.file;
  EXPECT_EQ(log[0], c.castLine);
  EXPECT_EQ(log[1], c.startRow);
  EXPECT_EQ(log[2], c.firstBottle);
  EXPECT_EQ(log.back(), c.lastBottle);
  EXPECT_TRUE(run.dialogs.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    RealFiles, SeabirdBottleFileTest,
    ::testing::Values(
        // Sigma-e-acute-00 with the single byte 0xE9; no oxygen in ml/l; no cast line.
        SeabirdCase{
            "bottletest.btl",
            "PS13-12,005,,,,, Jun 27 2013,21:10:40,36 46.86 N,121 59.12 W,,,, Jun 27 2013,"
            "21:10:40,,005,",
            "0, Jun 27 2013 21:10:40,36 46.86 N,121 59.12 W, Jun 27 2013 21:10:40,,,PS13-12,,005,"
            ",,,,,,,,,,,,*,",
            " 1, Jun 27 2013 21:10:40,36 46.86 N,121 59.12 W,31.6 ,9.159 ,33.9171 ,26.2453 ,,,,"
            "0.000 ,,,,,,,,,,,*,",
            " 12, Jun 27 2013 21:10:40,36 46.86 N,121 59.12 W,2.0 ,12.519 ,33.8461 ,25.5935 ,,,,"
            "0.000 ,,,,,,,,,,,*,",
            12},
        // No depth column and no cruise line; the first "T0" is T068C.
        SeabirdCase{
            "km1312_s51_c01_ctd059.btl",
            "OC1507b,005,50,50,50,50, Jul 27 2013,16:28:19,33 31.02 N,118 40.03 W,,,MS, Jul 27 "
            "2013,16:28:19,,005,",
            "0, Jul 27 2013 16:28:19,33 31.02 N,118 40.03 W, Jul 27 2013 16:28:19,,,OC1507b,50,"
            "005,MS,,,,,,,,,,,,*,",
            " 1, Jul 27 2013 16:28:19,33 31.02 N,118 40.03 W,0.0 ,14.176 ,33.5408 ,25.0240 ,,,,"
            "0.000 ,,,,,,,,,,,*,",
            " 24, Jul 27 2013 16:28:19,33 31.02 N,118 40.03 W,0.0 ,14.219 ,33.5472 ,25.0201 ,,,,"
            "0.000 ,,,,,,,,,,,*,",
            24},
        // Two lines per bottle and a Bottle S/N column; every line holding "CRUISE" counts,
        // so the cruise description wins over the cruise.
        SeabirdCase{
            "alt_bottletest.BTL",
            "ATLANTIC ZONE MONITORING PROGRAM (AZMP),005,007,007,007,007, Sep 17 2021,03:38:31,"
            "44 16.00 N,063 18.99 W,,,, Sep 17 2021,03:38:31,,005,",
            "0, Sep 17 2021 03:38:31,44 16.00 N,063 18.99 W, Sep 17 2021 03:38:31,,,ATLANTIC ZONE "
            "MONITORING PROGRAM (AZMP),007,005,,,,,,,,,,,,,*,",
            " 1, Sep 17 2021 03:38:31,44 16.00 N,063 18.99 W,0.0 ,9.622 ,34.4673 ,26.6026 ,,,,"
            "3.676 ,,,,,,,,,,,*,",
            " 10, Sep 17 2021 03:38:31,44 16.00 N,063 18.99 W,0.0 ,18.502 ,30.8985 ,22.0135 ,,,,"
            "5.604 ,,,,,,,,,,,*,",
            10},
        // Blank lines inside the header, no NMEA lines, UTF-8 e acute (density by "SIG"),
        // positions 4, 3, 2, 1 numbered one after the other.
        SeabirdCase{
            "blank_line_header.btl",
            "CAR2022102,005,007,007,007,007,,,earlier latitude,earlier "
            "longitude,,,,,,,005,",
            "0, ,earlier latitude,earlier longitude, ,,,CAR2022102,007,005,,,,,,,,,,,,,*,",
            " 1, ,earlier latitude,earlier longitude,0.0 ,6.791 ,33.2232 ,26.0473 ,,,,6.054 ,,,"
            ",,,,,,,,*,",
            " 4, ,earlier latitude,earlier longitude,0.0 ,6.804 ,33.2220 ,26.0453 ,,,,6.728 ,,,"
            ",,,,,,,,*,",
            4}));

}  // namespace
}  // namespace tv
