#include "header/header_reader.h"

#include <gtest/gtest.h>

#include "header/header_lines.h"
#include "platform/file_system.h"
#include "support/scripted_dialogs.h"

namespace tv {
namespace {

using test::ScriptedDialogs;

struct HeaderRun {
  RunState state;
  ScriptedDialogs dialogs;
  SampleTable header{};

  // Entry 0 is the header's first line, which the reader skips; lines follow from entry 1.
  void Read(const std::vector<std::string>& lines) {
    ReadHeaderFile(state, dialogs, lines, static_cast<int>(lines.size()) - 1, header);
  }
  const std::string& Field(int number) const { return header[0][number]; }
};

// The header lines as the start-up run and the sample log collect them.
std::vector<std::string> NonEmptyLines(const std::string& hostPath) {
  FileSystem files{DriveMap{}};
  std::vector<std::string> lines;
  EXPECT_TRUE(ReadHeaderLines(files, hostPath, lines)) << hostPath;
  return lines;
}

TEST(ReadHeaderFile, FillsTheTwelveFieldsFromAHeader) {
  HeaderRun run;
  run.Read({
      "* NMEA Latitude = first line is never read",
      "* System UpLoad Time = Nov 02 2017 08:15:40",
      "* NMEA Latitude = 32 50.12 N",
      "* NMEA Longitude = 117 15.34 W",
      "* NMEA UTC (Time) = Nov 02 2017 08:14:59",
      "** Ship: Sally Ride",
      "** Cruise:   1711SR  ",
      "** Station:  093.3 026.7 ",
      "** Cast: 005 ",
      "** Operator: JW",
      "** Cast Type: CTD-Rosette",
  });

  EXPECT_EQ(run.Field(1), " 0");
  EXPECT_EQ(run.Field(2), "Nov 02 2017 08:15:40");
  EXPECT_EQ(run.Field(3), "32 50.12 N");
  EXPECT_EQ(run.Field(4), "117 15.34 W");
  EXPECT_EQ(run.Field(5), "Nov 02 2017 08:14:59");
  EXPECT_EQ(run.Field(6), "SALLY RIDE");
  EXPECT_EQ(run.Field(7), "SR");
  EXPECT_EQ(run.Field(8), "1711SR");
  EXPECT_EQ(run.Field(9), "093.3 026.7");
  EXPECT_EQ(run.Field(10), "005 ");  // the cast is taken untrimmed
  EXPECT_EQ(run.Field(11), "JW");
  EXPECT_EQ(run.Field(12), "CTD-Rosette");
  EXPECT_EQ(run.state.ShipCode, "SR");
  EXPECT_FALSE(run.state.HeaderCheckFailed);
  EXPECT_TRUE(run.dialogs.messages.empty());
}

TEST(ReadHeaderFile, TakesValuesByTheSeparatorRules) {
  struct Case {
    std::string line;
    int field;
    std::string value;
  };
  const Case cases[] = {
      // "=" and the blank after it are dropped; the rest is kept untrimmed.
      {"* NMEA Latitude = 32 50.12 N  ", 3, "32 50.12 N  "},
      {"* NMEA Latitude =32 50.12 N", 3, "2 50.12 N"},
      {"* NMEA Latitude =", 3, ""},
      // Without a separator only the line's first character goes.
      {"* NMEA Longitude 117 W", 4, " NMEA Longitude 117 W"},
      {"** Cruise 28: Year 2013: week 49", 8, "Year 2013: week 49"},
      {"** CRUISE 1711", 8, "* CRUISE 1711"},
      {"** Station:093.3 026.7", 9, "093.3 026.7"},
      {"** Cast:  007", 10, " 007"},
      {"** Cast Type: CTD", 12, "CTD"},
      // Keys are found in any case, anywhere in the line.
      {"cruise id: 1711", 8, "1711"},
      {"* System UTC = Oct 20 2017 17:29:57", 5, "Oct 20 2017 17:29:57"},
  };
  for (const auto& c : cases) {
    HeaderRun run;
    run.header[0][c.field] = "before";
    run.Read({"", c.line});
    EXPECT_EQ(run.Field(c.field), c.value) << c.line;
  }
}

TEST(ReadHeaderFile, MapsTheVesselToItsShipCode) {
  struct Case {
    std::string line;
    std::string vessel;
    std::string code;
  };
  const Case cases[] = {
      {"** Ship: Sally Ride", "SALLY RIDE", "SR"},
      {"** ship: ride", "SALLY RIDE", "SR"},
      {"** SHIP: R/V New Horizon", "BOLD HORIZON", "BH"},
      {"** Ship: Atlantis", "OCEANUS", "OC"},
      {"** Ship: roger revelle", "ROGER REVELLE", "RR"},
      {"** Ship: David Starr Jordan", "DAVID STARR JORDAN", "JD"},
      {"** Ship: Sproul", "SPROUL", "SP"},
      {"** Ship: Shimada", "SHIMADA", "SH"},
      {"** Ship: Oceanus", "OCEANUS", "OC"},
      {"** Ship: Reuben Lasker", "LASKER", "RL"},
      // The table's order decides between two names.
      {"** Ship: Lasker (Jordan's sister)", "DAVID STARR JORDAN", "JD"},
      {"** Ship: Swedish Coast Guard, KBV 005", "OCEANUS", "OC"},
      {"** Ship: R\xE9vell\xE9", "OCEANUS", "OC"},
  };
  for (const auto& c : cases) {
    HeaderRun run;
    run.Read({"", c.line});
    EXPECT_EQ(run.Field(6), c.vessel) << c.line;
    EXPECT_EQ(run.Field(7), c.code) << c.line;
    EXPECT_EQ(run.state.ShipCode, c.code) << c.line;
  }
}

TEST(ReadHeaderFile, LeavesFieldsWhoseKeyIsAbsent) {
  HeaderRun run;
  for (int field = 2; field <= 12; ++field) run.header[0][field] = "old " + std::to_string(field);
  run.state.ShipCode = "RR";
  run.Read({"", "* Temperature SN = 031560", "** Operator: ", "** Operator:"});

  EXPECT_EQ(run.Field(1), " 0");
  for (int field = 2; field <= 12; ++field) {
    EXPECT_EQ(run.Field(field), "old " + std::to_string(field));
  }
  EXPECT_EQ(run.state.ShipCode, "RR");
}

TEST(ReadHeaderFile, LaterLinesOverwriteEarlierOnes) {
  HeaderRun run;
  run.Read({"", "* NMEA UTC (Time) = Oct 20 2017 17:29:12", "** Operator: Abby",
            "** Operator: ", "* System UTC = Oct 20 2017 17:29:57"});
  EXPECT_EQ(run.Field(5), "Oct 20 2017 17:29:57");
  EXPECT_EQ(run.Field(11), "Abby");
}

TEST(ReadHeaderFile, ExaminesOnlyEntriesOneToTheLastIndex) {
  const std::vector<std::string> lines = {"** Ship: Revelle", "** Ship: Sproul",
                                          "** Ship: Shimada"};
  struct Case {
    int lastIndex;
    std::string code;
  };
  for (const Case& c : {Case{-1, ""}, Case{0, ""}, Case{1, "SP"}, Case{2, "SH"}, Case{40, "SH"}}) {
    HeaderRun run;
    ReadHeaderFile(run.state, run.dialogs, lines, c.lastIndex, run.header);
    EXPECT_EQ(run.Field(1), " 0");
    EXPECT_EQ(run.Field(7), c.code) << c.lastIndex;
    EXPECT_EQ(run.state.ShipCode, c.code) << c.lastIndex;
  }
}

TEST(ReadHeaderFile, AcceptsAWellFormedStationAndCast) {
  HeaderRun run;
  run.Read({"", "** Station: 93.3 26.7", "** Cast: 005"});
  EXPECT_EQ(run.Field(9), "93.3 26.7");
  EXPECT_EQ(run.Field(10), "005");
  EXPECT_FALSE(run.state.HeaderCheckFailed);
  EXPECT_TRUE(run.dialogs.messages.empty());
}

TEST(ReadHeaderFile, RejectsAShortStationAndStopsReading) {
  HeaderRun run;
  run.header[0][10] = "old cast";
  run.Read({"", "** Ship: Revelle", "** Station:   93  ", "** Cast: 005", "** Operator: JW"});

  ASSERT_EQ(run.dialogs.messages.size(), 1u);
  const MessageRequest& message = run.dialogs.messages[0];
  EXPECT_EQ(message.text, "HDR Station = 93, please correct and rerun Tidevault...");
  EXPECT_EQ(message.buttons, Buttons::Ok);
  EXPECT_FALSE(message.critical);
  EXPECT_EQ(message.title, "");
  EXPECT_TRUE(run.state.HeaderCheckFailed);
  EXPECT_EQ(run.Field(7), "RR");  // read before the station
  EXPECT_EQ(run.Field(9), "93");
  EXPECT_EQ(run.Field(10), "old cast");
  EXPECT_EQ(run.Field(11), "");
}

TEST(ReadHeaderFile, RejectsACastWithAPointAndStopsReading) {
  HeaderRun run;
  run.Read({"", "** Cast:  5.1 ", "** Operator: JW"});

  ASSERT_EQ(run.dialogs.messages.size(), 1u);
  EXPECT_EQ(run.dialogs.messages[0].text, "Hdr Cast = 5.1, please correct and rerun Tidevault...");
  EXPECT_EQ(run.dialogs.messages[0].buttons, Buttons::Ok);
  EXPECT_TRUE(run.state.HeaderCheckFailed);
  EXPECT_EQ(run.Field(10), " 5.1 ");
  EXPECT_EQ(run.Field(11), "");
}

TEST(ReadHeaderFile, NeverClearsTheCheckFlag) {
  HeaderRun run;
  run.state.HeaderCheckFailed = true;
  run.Read({"", "** Station: 93.3 26.7", "** Cast: 005"});
  EXPECT_TRUE(run.state.HeaderCheckFailed);
}

TEST(ReadHeaderFile, SurvivesOddLines) {
  HeaderRun run;
  const std::string longValue(5000, 'x');
  run.Read({
      "",
      "",
      ":",
      "=",
      "** Ship:",
      "* NMEA Latitude = " + longValue,
      std::string("** Operator: J\xF6rg \0\xFF", 20),
      "** station: \xE9\xE9\xE9\xE9\xE9\xE9",
  });
  EXPECT_EQ(run.Field(3), longValue);
  EXPECT_EQ(run.Field(6), "OCEANUS");
  EXPECT_EQ(run.Field(11), std::string("J\xF6rg \0\xFF", 7));
  EXPECT_EQ(run.Field(9), "\xE9\xE9\xE9\xE9\xE9\xE9");
  EXPECT_FALSE(run.state.HeaderCheckFailed);
}

// Real Sea-Bird headers, collected as the start-up run collects them.
TEST(ReadHeaderFile, ReadsASeasaveHeaderWithAnEmptyStation) {
  HeaderRun run;
  run.Read(NonEmptyLines(TIDEVAULT_FIXTURES "/seabird/FK171005_CTD005_20171018.hdr"));

  EXPECT_EQ(run.Field(2), "Oct 20 2017 17:29:57");
  EXPECT_EQ(run.Field(3), "04 30.56 S");
  EXPECT_EQ(run.Field(4), "172 15.72 W");
  EXPECT_EQ(run.Field(5), "Oct 20 2017 17:29:12");  // "System UTC" comes after the station
  EXPECT_EQ(run.Field(6), "OCEANUS");               // FALKOR is not in the table
  EXPECT_EQ(run.state.ShipCode, "OC");
  // The file name line holds "Cruise": its value starts after the drive's colon.
  EXPECT_EQ(run.Field(8), "2017 Cruise Data\\FK171005\\CTD\\FK171005_CTD005_20171018.hdr");
  EXPECT_TRUE(run.state.HeaderCheckFailed);
  EXPECT_EQ(run.dialogs.Texts(),
            std::vector<std::string>{"HDR Station = , please correct and rerun Tidevault..."});
  EXPECT_EQ(run.Field(11), "");  // the operator line follows the station
}

TEST(ReadHeaderFile, ReadsAProcessedHeaderWithAShortStation) {
  HeaderRun run;
  run.Read(NonEmptyLines(TIDEVAULT_FIXTURES "/seabird/C3_v49_13.hdr"));

  EXPECT_EQ(run.Field(2), "Dec 03 2013 12:34:41");
  EXPECT_EQ(run.Field(3), "62 39.17 N");
  EXPECT_EQ(run.Field(4), "018 57.25 E");
  EXPECT_EQ(run.Field(5), "Dec 03 2013  11:23:52");
  EXPECT_EQ(run.Field(7), "OC");
  EXPECT_EQ(run.Field(8), "Year 2013: week 49");
  EXPECT_EQ(run.Field(9), "C3");
  EXPECT_TRUE(run.state.HeaderCheckFailed);
  EXPECT_EQ(run.dialogs.Texts(),
            std::vector<std::string>{"HDR Station = C3, please correct and rerun Tidevault..."});
}

TEST(ReadHeaderFile, ReadsAnUploadHeaderWithoutNavigation) {
  HeaderRun run;
  for (int field = 3; field <= 12; ++field) run.header[0][field] = "kept";
  run.Read(NonEmptyLines(TIDEVAULT_FIXTURES "/seabird/RA1_v27_17.hdr"));

  EXPECT_EQ(run.Field(1), " 0");
  EXPECT_EQ(run.Field(2), "Jul 05 2017 17:21:13");
  for (int field = 3; field <= 12; ++field) EXPECT_EQ(run.Field(field), "kept") << field;
  EXPECT_FALSE(run.state.HeaderCheckFailed);
  EXPECT_TRUE(run.dialogs.messages.empty());
}

}  // namespace
}  // namespace tv
