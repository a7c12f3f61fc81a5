/*
 * Tests ReadHeaderFile, which scans header lines from entry 1 up to a given last index and fills a
 * SampleRow from the keys it recognises. It maps the vessel name to a ship code, and it checks the
 * station and cast. When either is malformed, it shows one OK message and stops reading. HeaderRun
 * bundles the scripted dialogs, the row and the result, so each case starts clean. Real fixtures
 * go through ReadHeaderLines first, as the start-up run collects them.
 */
#include "header/header_reader.h"

#include <gtest/gtest.h>

#include "header/header_lines.h"
#include "platform/file_system.h"
#include "support/scripted_dialogs.h"

namespace tv {
namespace {

using test::ScriptedDialogs;

struct HeaderRun {
  ScriptedDialogs dialogs;
  SampleRow header{};
  bool passed = true;  // the header check

  // Entry 0 is the header's first line, which the reader skips; lines follow from entry 1.
  void Read(const std::vector<std::string>& lines) {
    passed = ReadHeaderFile(dialogs, lines, static_cast<int>(lines.size()) - 1, header);
  }
  const std::string& Field(int number) const { return header[number]; }
};

// The header lines as the start-up run and the sample log collect them.
std::vector<std::string> NonEmptyLines(const std::string& hostPath) {
  // An empty drive map is enough because the fixture is opened by its host path.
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

  // The zero field is set to " 0" on every run, even when no line matches.
  EXPECT_EQ(run.Field(kHeaderZero), " 0");
  EXPECT_EQ(run.Field(kUploadTime), "Nov 02 2017 08:15:40");
  EXPECT_EQ(run.Field(kNmeaLatitude), "32 50.12 N");
  EXPECT_EQ(run.Field(kNmeaLongitude), "117 15.34 W");
  EXPECT_EQ(run.Field(kUtc), "Nov 02 2017 08:14:59");
  // The vessel name is stored upper-case from the table, not as written in the header.
  EXPECT_EQ(run.Field(kVesselName), "SALLY RIDE");
  EXPECT_EQ(run.Field(kShipCode), "SR");
  EXPECT_EQ(run.Field(kCruise), "1711SR");
  // Cruise and station are trimmed at both ends, unlike the cast.
  EXPECT_EQ(run.Field(kStation), "093.3 026.7");
  EXPECT_EQ(run.Field(kCast), "005 ");  // the cast is taken untrimmed
  EXPECT_EQ(run.Field(kOperator), "JW");
  EXPECT_EQ(run.Field(kCastType), "CTD-Rosette");
  EXPECT_TRUE(run.passed);
  EXPECT_TRUE(run.dialogs.messages.empty());
}

TEST(ReadHeaderFile, TakesValuesByTheSeparatorRules) {
  struct Case {
    std::string line;
    HeaderField field;
    std::string value;
  };
  // After "=" or ":", the next character is dropped without being checked, so "=32" loses its 3,
  // while the station skips no digit. With no separator, only the first character is dropped. Keys
  // match in any case and anywhere in the line, and both UTC keys fill the same field.
  const Case cases[] = {
      // "=" and the blank after it are dropped; the rest is kept untrimmed.
      {"* NMEA Latitude = 32 50.12 N  ", kNmeaLatitude, "32 50.12 N  "},
      {"* NMEA Latitude =32 50.12 N", kNmeaLatitude, "2 50.12 N"},
      {"* NMEA Latitude =", kNmeaLatitude, ""},
      // Without a separator only the line's first character goes.
      {"* NMEA Longitude 117 W", kNmeaLongitude, " NMEA Longitude 117 W"},
      {"** Cruise 28: Year 2013: week 49", kCruise, "Year 2013: week 49"},
      {"** CRUISE 1711", kCruise, "* CRUISE 1711"},
      {"** Station:093.3 026.7", kStation, "093.3 026.7"},
      {"** Cast:  007", kCast, " 007"},
      {"** Cast Type: CTD", kCastType, "CTD"},
      // Keys are found in any case, anywhere in the line.
      {"cruise id: 1711", kCruise, "1711"},
      {"* System UTC = Oct 20 2017 17:29:57", kUtc, "Oct 20 2017 17:29:57"},
  };
  for (const auto& c : cases) {
    HeaderRun run;
    // Seeds the field so that a case which fails to write it shows the old value.
    run.header[c.field] = "before";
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
  // Table names match as substrings in any case, and a name that is not in the table falls back to
  // the default vessel and code. When a line holds two table names, the entry earlier in the table
  // wins.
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
    EXPECT_EQ(run.Field(kVesselName), c.vessel) << c.line;
    EXPECT_EQ(run.Field(kShipCode), c.code) << c.line;
  }
}

TEST(ReadHeaderFile, LeavesFieldsWhoseKeyIsAbsent) {
  HeaderRun run;
  // Gives every field a distinct value so that any overwrite is caught. A key with no field and
  // empty operator values must change nothing, though the zero field is still reset.
  for (int field = kUploadTime; field <= kCastType; ++field)
    run.header[field] = "old " + std::to_string(field);
  run.Read({"", "* Temperature SN = 031560", "** Operator: ", "** Operator:"});

  EXPECT_EQ(run.Field(kHeaderZero), " 0");
  for (int field = kUploadTime; field <= kCastType; ++field) {
    EXPECT_EQ(run.Field(field), "old " + std::to_string(field));
  }
}

TEST(ReadHeaderFile, LaterLinesOverwriteEarlierOnes) {
  HeaderRun run;
  // The later UTC line wins, but an empty operator value does not replace the earlier name.
  run.Read({"", "* NMEA UTC (Time) = Oct 20 2017 17:29:12", "** Operator: Abby",
            "** Operator: ", "* System UTC = Oct 20 2017 17:29:57"});
  EXPECT_EQ(run.Field(kUtc), "Oct 20 2017 17:29:57");
  EXPECT_EQ(run.Field(kOperator), "Abby");
}

TEST(ReadHeaderFile, ExaminesOnlyEntriesOneToTheLastIndex) {
  const std::vector<std::string> lines = {"** Ship: Revelle", "** Ship: Sproul",
                                          "** Ship: Shimada"};
  struct Case {
    int lastIndex;
    std::string code;
  };
  // A last index of -1 or 0 reads nothing and 1 reads only the middle line. An index past the end
  // stops at the last entry instead of failing, and entry 0 is never read.
  for (const Case& c : {Case{-1, ""}, Case{0, ""}, Case{1, "SP"}, Case{2, "SH"}, Case{40, "SH"}}) {
    HeaderRun run;
    EXPECT_TRUE(ReadHeaderFile(run.dialogs, lines, c.lastIndex, run.header));
    EXPECT_EQ(run.Field(kHeaderZero), " 0");
    EXPECT_EQ(run.Field(kShipCode), c.code) << c.lastIndex;
  }
}

TEST(ReadHeaderFile, AcceptsAWellFormedStationAndCast) {
  HeaderRun run;
  run.Read({"", "** Station: 93.3 26.7", "** Cast: 005"});
  EXPECT_EQ(run.Field(kStation), "93.3 26.7");
  EXPECT_EQ(run.Field(kCast), "005");
  EXPECT_TRUE(run.passed);
  EXPECT_TRUE(run.dialogs.messages.empty());
}

// The check runs as the station line is read. Fields before it are set, the station keeps its bad
// value, and the cast and operator lines after it are never read.
TEST(ReadHeaderFile, RejectsAShortStationAndStopsReading) {
  HeaderRun run;
  run.header[kCast] = "old cast";
  run.Read({"", "** Ship: Revelle", "** Station:   93  ", "** Cast: 005", "** Operator: JW"});

  // Exactly one plain OK message with no title, and it shows the station trimmed.
  ASSERT_EQ(run.dialogs.messages.size(), 1u);
  const MessageRequest& message = run.dialogs.messages[0];
  EXPECT_EQ(message.text, "HDR Station = 93, please correct and rerun Tidevault...");
  EXPECT_EQ(message.buttons, Buttons::Ok);
  EXPECT_FALSE(message.critical);
  EXPECT_EQ(message.title, "");
  EXPECT_FALSE(run.passed);
  EXPECT_EQ(run.Field(kShipCode), "RR");  // read before the station
  EXPECT_EQ(run.Field(kStation), "93");
  EXPECT_EQ(run.Field(kCast), "old cast");
  EXPECT_EQ(run.Field(kOperator), "");
}

TEST(ReadHeaderFile, RejectsACastWithAPointAndStopsReading) {
  HeaderRun run;
  run.Read({"", "** Cast:  5.1 ", "** Operator: JW"});

  ASSERT_EQ(run.dialogs.messages.size(), 1u);
  // The message shows the cast trimmed, while the stored field keeps its blanks.
  EXPECT_EQ(run.dialogs.messages[0].text, "Hdr Cast = 5.1, please correct and rerun Tidevault...");
  EXPECT_EQ(run.dialogs.messages[0].buttons, Buttons::Ok);
  EXPECT_FALSE(run.passed);
  EXPECT_EQ(run.Field(kCast), " 5.1 ");
  EXPECT_EQ(run.Field(kOperator), "");
}

TEST(ReadHeaderFile, SurvivesOddLines) {
  HeaderRun run;
  // A 5000-character value checks that no length limit cuts the field.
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
  EXPECT_EQ(run.Field(kNmeaLatitude), longValue);
  // An empty ship value still falls back to the default vessel.
  EXPECT_EQ(run.Field(kVesselName), "OCEANUS");
  // Compared with an explicit length, so the embedded NUL and the byte after it are checked too.
  EXPECT_EQ(run.Field(kOperator), std::string("J\xF6rg \0\xFF", 7));
  EXPECT_EQ(run.Field(kStation), "\xE9\xE9\xE9\xE9\xE9\xE9");
  EXPECT_TRUE(run.passed);
}

// Real Sea-Bird headers, collected as the start-up run collects them.
TEST(ReadHeaderFile, ReadsASeasaveHeaderWithAnEmptyStation) {
  HeaderRun run;
  run.Read(NonEmptyLines(TIDEVAULT_FIXTURES "/seabird/FK171005_CTD005_20171018.hdr"));

  EXPECT_EQ(run.Field(kUploadTime), "Oct 20 2017 17:29:57");
  EXPECT_EQ(run.Field(kNmeaLatitude), "04 30.56 S");
  EXPECT_EQ(run.Field(kNmeaLongitude), "172 15.72 W");
  EXPECT_EQ(run.Field(kUtc), "Oct 20 2017 17:29:12");  // "System UTC" comes after the station
  EXPECT_EQ(run.Field(kVesselName), "OCEANUS");        // FALKOR is not in the table
  EXPECT_EQ(run.Field(kShipCode), "OC");
  // The file name line holds "Cruise": its value starts after the drive's colon.
  EXPECT_EQ(run.Field(kCruise), "2017 Cruise Data\\FK171005\\CTD\\FK171005_CTD005_20171018.hdr");
  EXPECT_FALSE(run.passed);
  EXPECT_EQ(run.dialogs.Texts(),
            std::vector<std::string>{"HDR Station = , please correct and rerun Tidevault..."});
  EXPECT_EQ(run.Field(kOperator), "");  // the operator line follows the station
}

TEST(ReadHeaderFile, ReadsAProcessedHeaderWithAShortStation) {
  HeaderRun run;
  run.Read(NonEmptyLines(TIDEVAULT_FIXTURES "/seabird/C3_v49_13.hdr"));

  EXPECT_EQ(run.Field(kUploadTime), "Dec 03 2013 12:34:41");
  EXPECT_EQ(run.Field(kNmeaLatitude), "62 39.17 N");
  EXPECT_EQ(run.Field(kNmeaLongitude), "018 57.25 E");
  EXPECT_EQ(run.Field(kUtc), "Dec 03 2013  11:23:52");
  EXPECT_EQ(run.Field(kShipCode), "OC");
  EXPECT_EQ(run.Field(kCruise), "Year 2013: week 49");
  EXPECT_EQ(run.Field(kStation), "C3");
  EXPECT_FALSE(run.passed);
  EXPECT_EQ(run.dialogs.Texts(),
            std::vector<std::string>{"HDR Station = C3, please correct and rerun Tidevault..."});
}

TEST(ReadHeaderFile, ReadsAnUploadHeaderWithoutNavigation) {
  HeaderRun run;
  // Pre-fills every field from latitude to cast type; an upload header must leave them all as they
  // were and pass the check.
  for (int field = kNmeaLatitude; field <= kCastType; ++field) run.header[field] = "kept";
  run.Read(NonEmptyLines(TIDEVAULT_FIXTURES "/seabird/RA1_v27_17.hdr"));

  EXPECT_EQ(run.Field(kHeaderZero), " 0");
  EXPECT_EQ(run.Field(kUploadTime), "Jul 05 2017 17:21:13");
  for (int field = kNmeaLatitude; field <= kCastType; ++field)
    EXPECT_EQ(run.Field(field), "kept") << field;
  EXPECT_TRUE(run.passed);
  EXPECT_TRUE(run.dialogs.messages.empty());
}

}  // namespace
}  // namespace tv
