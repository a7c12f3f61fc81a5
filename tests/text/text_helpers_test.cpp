/*
 * Tests the text helpers. PadText widens text with zeros or blanks. Find, Mid, Left, Right, Trim,
 * Upper and ReplaceAll count positions from 1 and clamp to the text. LeadingNumber reads a number
 * from the start of a text. NumberToText reserves a sign blank, FormatNumber follows "0" and "#"
 * patterns, and FormatDate and LongTime write dates and times.
 */
#include <gtest/gtest.h>

#include "text/numbers.h"
#include "text/pad_text.h"
#include "text/text_ops.h"

namespace tv {
namespace {

// The side is L or R in either case, but only an uppercase "S" fills with blanks. Any other side
// or fill leaves the text unchanged. Text already as wide as the width is never cut, and neither
// is text with a negative width.
TEST(PadTextTest, WidensButNeverCuts) {
  struct Case {
    std::string text;
    int width;
    std::string side, fill, expected;
  } cases[] = {
      {"7", 3, "L", "0", "007"},   {"123", 3, "L", "0", "123"}, {"1234", 3, "L", "0", "1234"},
      {"7", 3, "R", "S", "7  "},   {"7", 3, "l", "0", "007"},   {"7", 3, "r", "0", "700"},
      {"7", 3, "L", "S", "  7"},   {"7", 3, "LR", "0", "7"},    {"7", 3, "X", "0", "7"},
      {"7", 3, "L", "s", "7"},     {"7", 3, "L", "1", "7"},     {"", 3, "L", "0", "000"},
      {" 10", 3, "L", "0", " 10"}, {"12", -5, "L", "0", "12"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    PadText(text, c.width, c.side, c.fill);
    EXPECT_EQ(text, c.expected) << "'" << c.text << "' " << c.side << " " << c.fill;
  }
  // The fill may also be given as a number: 0 pads with zeros, and 1 leaves the text as it was.
  std::string number = "5";
  PadText(number, 3, "L", 0);
  EXPECT_EQ(number, "005");
  PadText(number = "5", 3, "L", 1);
  EXPECT_EQ(number, "5");
}

// Find returns a position counted from 1 and 0 when the text is not found, and its start position
// also counts from 1. Mid keeps only the part of the window [start, start + length) that falls
// inside the text. That is why Mid("abc", 0, 2) gives "a" and Mid("abc", -5, 2) gives "".
TEST(TextOpsTest, CountsFromOneAndNeverReadsOutsideTheText) {
  EXPECT_EQ(Find("NMEA Latitude = 32", "="), 15);
  EXPECT_EQ(Find("abc", "x"), 0);
  EXPECT_EQ(Find("abcabc", "b", 3), 5);
  EXPECT_EQ(Find("abc", "a", 10), 0);
  EXPECT_EQ(Mid("1711005.hex", 5, 3), "005");
  EXPECT_EQ(Mid("abc", 0, 2), "a");
  EXPECT_EQ(Mid("abc", -5, 2), "");
  EXPECT_EQ(Mid("abc", 3, 100), "c");
  EXPECT_EQ(Mid("abc", 9, 1), "");
  EXPECT_EQ(Mid("abc", 2), "bc");
  EXPECT_EQ(Left("abc", 5), "abc");
  EXPECT_EQ(Right("abc", 2), "bc");
  EXPECT_EQ(Right("abc", -1), "");
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(Trim("\ta "), "\ta");  // blanks only, as the settings and headers are trimmed
  // Upper changes only ASCII letters, so the byte \xE9 passes through unchanged.
  EXPECT_EQ(Upper(std::string("sigma-\xE9") + "00 ride"), std::string("SIGMA-\xE9") + "00 RIDE");
  EXPECT_EQ(ReplaceAll("93.3 26.7 x", " ", ","), "93.3,26.7,x");
}

// Leading blanks are skipped, and reading stops where the number can no longer continue. "12E"
// reads as 12 because the exponent has no digits. "1,5" reads as 1. An exponent that overflows, as
// in "1e999", gives 0.
TEST(LeadingNumberTest, StopsAtTheFirstCharacterThatCannotContinueANumber) {
  struct Case {
    std::string text;
    double expected;
  } cases[] = {
      {"12", 12},    {"  3.5 m", 3.5}, {"-2.25", -2.25},  {"+4", 4},
      {"1e3", 1000}, {"12E", 12},      {"7.5e-1x", 0.75}, {"abc", 0},
      {"", 0},       {".5", 0.5},      {"005A", 5},       {"1,5", 1},
      {"-", 0},      {"1.2.3", 1.2},   {"1e999", 0},      {"   0.0253", 0.0253},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.expected) << c.text;
}

// Zero and positive numbers get a leading blank where a minus sign would go.
TEST(NumberToTextTest, PutsABlankBeforeANonNegativeNumber) {
  EXPECT_EQ(NumberToText(2), " 2");
  EXPECT_EQ(NumberToText(10), " 10");
  EXPECT_EQ(NumberToText(0), " 0");
  EXPECT_EQ(NumberToText(-3), "-3");
  EXPECT_EQ(NumberToText(2.5), " 2.5");
}

// A "0" in the pattern always prints a digit, while a "#" prints one only when needed; a trailing
// point with nothing after it is dropped, so 32 becomes "32". Halves round away from zero, as in
// -3.25 to "-3.3". A value that rounds to zero prints without a minus sign.
TEST(FormatNumberTest, FollowsThePattern) {
  struct Case {
    double value;
    std::string pattern, expected;
  } cases[] = {
      {1234.56, "0.0", "1234.6"},
      {0.04, "0.0", "0.0"},
      {-3.25, "0.0", "-3.3"},
      {9.15946, "0.000", "9.159"},
      {0, "0.000", "0.000"},
      {33.9171, "00.0000", "33.9171"},
      {5.1, "00.0000", "05.1000"},
      {-0.00004, "0.000", "0.000"},
      {32.835333, "##.####", "32.8353"},
      {32.5, "##.####", "32.5"},
      {32, "##.####", "32"},
      {0.5, "##.####", "0.5"},
      {-117.255667, "####.####", "-117.2557"},
      {2.0005, "0.000", "2.001"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
}

// A field reading 1e308 is too large to scale by the decimals: it is written in full, never
// as "inf.inf".
TEST(FormatNumberTest, WritesHugeValuesInFull) {
  for (const auto& [value, pattern] : {std::pair{1e308, "0.0000"}, std::pair{-1.5e308, "0.0"}}) {
    const std::string text = FormatNumber(value, pattern);
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
    // 1e308 has 309 digits, plus the point and 4 decimals, for 314 characters. -1.5e308 is the
    // minus sign, 309 digits, the point and 1 decimal, for 312 characters.
    EXPECT_EQ(text.size(), (value < 0 ? 312u : 314u)) << text;
    EXPECT_EQ(text.substr(0, 3), value < 0 ? "-15" : "100") << text;
  }
}

// Dates print as dd-Mon-yyyy, and times as zero-padded 24-hour hh:mm:ss.
TEST(FormatDateTest, WritesDatesAndLongTimes) {
  EXPECT_EQ(FormatDate({2019, 7, 5, 0, 0, 0}), "05-Jul-2019");
  EXPECT_EQ(LongTime({2019, 7, 5, 9, 3, 7}), "09:03:07");
  EXPECT_EQ(LongTime({2019, 7, 5, 23, 40, 22}), "23:40:22");
}

}  // namespace
}  // namespace tv
