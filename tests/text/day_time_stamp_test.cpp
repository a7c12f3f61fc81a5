/*
 * Tests ParseDateText on the date forms it accepts and on texts it must refuse. It then tests
 * DayTimeStamp, which joins the three-digit day of the year of a date text to the hhmmss of a
 * clock.
 */
#include "text/day_time_stamp.h"

#include <gtest/gtest.h>

#include <vector>

namespace tv {
namespace {

TEST(ParseDateTextTest, ReadsTheFormsSeaBirdFilesCarry) {
  struct Case {
    std::string text;
    int year, month, day, hour, minute, second;
  } cases[] = {
      {"Jul 15 2019 12:40:01", 2019, 7, 15, 12, 40, 1},
      {"Oct 20 2017 17:29:57", 2017, 10, 20, 17, 29, 57},
      {"Jun 27 2013", 2013, 6, 27, 0, 0, 0},
      {"15 Jul 2019 12:40:01", 2019, 7, 15, 12, 40, 1},
      {"Thu Jul 15 12:40:01 2019", 2019, 7, 15, 12, 40, 1},
      {"2019-07-15 01:02:03", 2019, 7, 15, 1, 2, 3},
      {"07/15/2019", 2019, 7, 15, 0, 0, 0},
      {"  feb 29 2020 ", 2020, 2, 29, 0, 0, 0},
  };
  for (const auto& c : cases) {
    auto when = ParseDateText(c.text);
    ASSERT_TRUE(when) << c.text;
    EXPECT_EQ(when->year, c.year) << c.text;
    EXPECT_EQ(when->month, c.month) << c.text;
    EXPECT_EQ(when->day, c.day) << c.text;
    EXPECT_EQ(when->hour, c.hour) << c.text;
    EXPECT_EQ(when->minute, c.minute) << c.text;
    EXPECT_EQ(when->second, c.second) << c.text;
  }
}

// "Feb 29 2019" is refused because 2019 is not a leap year, while "feb 29 2020" above is accepted.
// A two-digit year, a missing day, trailing text and a 5000-digit string are all refused as well.
TEST(ParseDateTextTest, RefusesTextsThatAreNoDate) {
  for (const std::string& text :
       std::vector<std::string>{"", "garbage", "Feb 30 2019", "Feb 29 2019", "Jul 2019", "12:40:01",
                                "Jul 15 2019 25:00:00", "Jul 15 19", "2019-13-01", "Jul 15 2019 x",
                                std::string(5000, '9'), "Jul 123 2019"}) {
    EXPECT_FALSE(ParseDateText(text)) << text;
  }
}

// The time in the stamp always comes from the clock and never from the date text. Feb 14 is day 31
// + 14 = 45, written "045". Dec 31 2020 is day 366 because 2020 is a leap year.
TEST(DayTimeStampTest, DayOfTheDateAndTimeOfTheClock) {
  FixedClock clock({2026, 12, 12, 14, 30, 5});
  struct Case {
    std::string date, stamp;
  } cases[] = {
      {"Jan 1 2019 23:59:59", "001.143005"}, {"Dec 31 2020 00:00:00", "366.143005"},
      {"Dec 31 2019", "365.143005"},         {"Feb 14 2019", "045.143005"},
      {"Jan 5 2019", "005.143005"},          {"no date at all", "346.143005"},
  };
  for (const auto& c : cases) {
    std::string stamp, timeText;
    DayTimeStamp(c.date, stamp, timeText, clock);
    EXPECT_EQ(stamp, c.stamp) << c.date;
    EXPECT_EQ(timeText, "143005");
  }
  // After Set, Jul 15 2019 is day 181 + 15 = 196, and the clock's 03:04:05 becomes "030405".
  clock.Set({2026, 1, 2, 3, 4, 5});
  std::string stamp, timeText;
  DayTimeStamp("Jul 15 2019 12:40:01", stamp, timeText, clock);
  EXPECT_EQ(stamp, "196.030405");
  EXPECT_EQ(timeText, "030405");
}

}  // namespace
}  // namespace tv
