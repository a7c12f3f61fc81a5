/*
 * Checks ReadHeaderFields and ReadCoordinate against three real fixture headers and against
 * hand-built line lists. The checks cover the position as signed decimal degrees, the time
 * together with the header key it came from, the sensor serial numbers, the station, the scan
 * size, and the problem texts recorded when a value cannot be read. Fixture bytes pass through
 * HeaderLinesOf before ReadHeaderFields sees them. The tests therefore also cover how CR, LF and
 * stray bytes split into lines, and that reading stops at the end-of-header marker.
 */
#include "header/header_fields.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/temp_dir.h"

namespace tv {
namespace {

// Loads a named file from the fixture directory, splits it with HeaderLinesOf and reads its
// fields; the same path serves both the header and raw forms.
HeaderFields FieldsOfFixture(const std::string& name) {
  return ReadHeaderFields(
      HeaderLinesOf(test::ReadFileBytes(std::string(TIDEVAULT_FIXTURES) + "/seabird/" + name)));
}

// Positions and times read by hand from the real headers.
TEST(ReadHeaderFields, ReadsTheRealHeaders) {
  const HeaderFields fk = FieldsOfFixture("FK171005_CTD005_20171018.hdr");
  EXPECT_TRUE(fk.ended);
  EXPECT_EQ(fk.latitude.text, "04 30.56 S");
  ASSERT_TRUE(fk.latitudeRead.degrees);
  // South gives a negative value: 4 degrees 30.56 minutes is -(4 + 0.509333) = -4.509333.
  EXPECT_NEAR(*fk.latitudeRead.degrees, -(4 + 30.56 / 60), 1e-9);
  ASSERT_TRUE(fk.longitudeRead.degrees);
  // West is negative too: 172 degrees 15.72 minutes is -(172 + 0.262) = -172.262.
  EXPECT_NEAR(*fk.longitudeRead.degrees, -(172 + 15.72 / 60), 1e-9);
  ASSERT_TRUE(fk.time);
  EXPECT_EQ(fk.timeKey, "NMEA UTC (Time)");
  // Packs the time as hhmmss so a single comparison checks all three parts: 17:29:12 gives 172912.
  EXPECT_EQ(fk.time->hour * 10000 + fk.time->minute * 100 + fk.time->second, 172912);
  EXPECT_EQ(fk.temperatureSn.text, "5483");
  EXPECT_EQ(fk.conductivitySn.text, "3916");
  EXPECT_TRUE(fk.station.present);
  // The station key is present here but its value is empty, so presence and text are checked
  // separately.
  EXPECT_EQ(fk.station.text, "");
  EXPECT_EQ(fk.bytesPerScan, 45);

  // Two blanks before the time; "#" lines of the processing software are no fields.
  const HeaderFields c3 = FieldsOfFixture("C3_v49_13.hdr");
  ASSERT_TRUE(c3.latitudeRead.degrees && c3.longitudeRead.degrees && c3.time);
  EXPECT_NEAR(*c3.latitudeRead.degrees, 62 + 39.17 / 60, 1e-9);
  EXPECT_NEAR(*c3.longitudeRead.degrees, 18 + 57.25 / 60, 1e-9);
  // Packs year, month and day as yyyymmdd so one comparison checks the whole date.
  EXPECT_EQ(c3.time->year * 10000 + c3.time->month * 100 + c3.time->day, 20131203);
  EXPECT_EQ(c3.time->hour, 11);
  // The leading zero is kept, so the serial number must be compared as text rather than as a
  // number.
  EXPECT_EQ(c3.temperatureSn.text, "031560");
  EXPECT_EQ(c3.station.text, "C3");

  // An upload header: no NMEA lines, the time from the upload time.
  const HeaderFields ra1 = FieldsOfFixture("RA1_v27_17.hdr");
  // Without navigation lines, both coordinates count as absent, not as present but unreadable.
  EXPECT_FALSE(ra1.latitude.present);
  EXPECT_FALSE(ra1.longitude.present);
  ASSERT_TRUE(ra1.time);
  EXPECT_EQ(ra1.timeKey, "System UpLoad Time");
  EXPECT_EQ(ra1.time->year, 2017);
  EXPECT_FALSE(ra1.station.present);
}

TEST(ReadHeaderFields, TheRawFileHoldsTheSameStarLinesAsItsHeader) {
  // The .hex keeps trailing blanks that the .hdr lost; the .hdr adds "#" lines after them.
  const HeaderFields hdr = FieldsOfFixture("RA1_v27_17.hdr");
  const HeaderFields hex = FieldsOfFixture("RA1_v27_17.hex");
  EXPECT_TRUE(hex.ended);
  // Both sources must give the same star lines, so the fields come out alike whichever file is
  // read.
  EXPECT_EQ(hex.starLines, hdr.starLines);
}

TEST(ReadCoordinate, ReadsDegreesMinutesAndHemisphereOrSaysWhy) {
  struct Case {
    const char* text;
    bool latitude;
    // NAN marks a case that must return no degrees; the loop tests it with isnan because NAN never
    // compares equal to anything.
    double degrees;  // NAN: not read
    const char* problem;
  };
  // The cases cover a lower-case hemisphere letter, padding, a letter with no blank before it, the
  // exact 90-degree limit, 90 degrees plus 0.01 minutes (so the limit applies to the total), a
  // letter from the other axis, decimal degrees, a sign, a missing or extra token, too many degree
  // digits, and empty text. Each failure has its own problem text.
  const Case cases[] = {
      {"04 30.56 S", true, -(4 + 30.56 / 60), ""},
      {"172 15.7200 W", false, -(172 + 15.72 / 60), ""},
      {"018 57.25 E", false, 18 + 57.25 / 60, ""},
      {"  32 50.12N ", true, 32 + 50.12 / 60, ""},
      {"90 00.00 N", true, 90, ""},
      {"0 0 s", true, -0.0, ""},
      {"95 10.00 N", true, NAN, "is out of range (latitude at most 90 degrees)"},
      {"90 00.01 S", true, NAN, "is out of range (latitude at most 90 degrees)"},
      {"181 00.00 E", false, NAN, "is out of range (longitude at most 180 degrees)"},
      {"32 75.00 N", true, NAN, "has minutes 75.00, 60 or over"},
      {"32 50.12 E", true, NAN, "is not degrees, decimal minutes and N or S"},
      {"117 15.34 N", false, NAN, "is not degrees, decimal minutes and E or W"},
      {"32.835 N", true, NAN, "is not degrees, decimal minutes and N or S"},
      {"-32 50.12 N", true, NAN, "is not degrees, decimal minutes and N or S"},
      {"32 50.12", true, NAN, "is not degrees, decimal minutes and N or S"},
      {"32 50.12 N 4", true, NAN, "is not degrees, decimal minutes and N or S"},
      {"1234 50.12 N", true, NAN, "is not degrees, decimal minutes and N or S"},
      {"", true, NAN, "is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CoordinateRead read = ReadCoordinate(c.text, c.latitude);
    EXPECT_EQ(read.problem, c.problem);
    // A value is present only for readable cases, so ASSERT stops the case before the optional is
    // dereferenced.
    if (std::isnan(c.degrees)) {
      EXPECT_FALSE(read.degrees);
    } else {
      ASSERT_TRUE(read.degrees);
      EXPECT_NEAR(*read.degrees, c.degrees, 1e-9);
    }
  }
}

// The key's rank decides, not the line's position: the NMEA time wins even as the last line. An
// unreadable candidate is logged as a problem and the next key is tried.
TEST(ReadHeaderFields, TakesTheFirstReadableTimeInTheArchiveOrder) {
  struct Case {
    std::vector<std::string> lines;
    // An empty key means the case expects no time at all.
    const char* key;  // "": no time
    int year;
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {{"* System UpLoad Time = Oct 20 2017 17:29:57", "* System UTC = Oct 21 2017 17:29:57",
        "* NMEA UTC (Time) = Oct 22 2017 17:29:12"},
       "NMEA UTC (Time)",
       2017,
       {}},
      {{"* NMEA UTC (Time) = Oct 20 3017 17:29:12", "* System UTC = Oct 21 2017 17:29:57"},
       "System UTC",
       2017,
       {"NMEA UTC (Time) = Oct 20 3017 17:29:12: year 3017"}},
      {{"* NMEA UTC (Time) = ", "* System UpLoad Time = garbage"},
       "",
       0,
       {"NMEA UTC (Time) = : empty", "System UpLoad Time = garbage: not a date and time"}},
      {{"* Sea-Bird SBE 9 Data File:"}, "", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front());
    const HeaderFields fields = ReadHeaderFields(c.lines);
    EXPECT_EQ(fields.timeKey, c.key);
    // Derives the expectation from the key's first character, so an empty key expects no time.
    EXPECT_EQ(fields.time.has_value(), *c.key != '\0');
    if (fields.time) {
      EXPECT_EQ(fields.time->year, c.year);
    }
    // Each problem names the key, the raw value and the reason, in the order the keys were tried;
    // a line with no time key adds none.
    EXPECT_EQ(fields.timeProblems, c.problems);
  }
}

TEST(ReadHeaderFields, CutShortOrJunkGivesWhatItHolds) {
  // Cut off mid-value: the key is present but the coordinate cannot be read, and no end marker was
  // reached.
  const HeaderFields cut = ReadHeaderFields(HeaderLinesOf("* NMEA Latitude = 04 3"));
  EXPECT_FALSE(cut.ended);
  EXPECT_TRUE(cut.latitude.present);
  EXPECT_FALSE(cut.latitudeRead.degrees);

  // The explicit length keeps the embedded NUL bytes that a C-string constructor would stop at.
  const std::string junk("\x00\xff*\r\r\n\x01* NMEA Longitude =\x00\x80 W", 25);
  const HeaderFields read = ReadHeaderFields(HeaderLinesOf(junk));
  EXPECT_FALSE(read.ended);
  EXPECT_FALSE(read.longitudeRead.degrees);
  EXPECT_FALSE(read.time);

  // Lines after "*END*" are data, never fields.
  const HeaderFields ended =
      ReadHeaderFields(HeaderLinesOf("* Cast: 1\r\n*END*\r\n* NMEA Latitude = 04 30.56 S\r\n"));
  // A latitude line after the end marker is data, so latitude stays absent even though the end was
  // reached.
  EXPECT_TRUE(ended.ended);
  EXPECT_FALSE(ended.latitude.present);
}

}  // namespace
}  // namespace tv
