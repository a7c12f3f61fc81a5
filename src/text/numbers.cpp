/*
 * Converts between text and numbers for display and reading: LeadingNumber copies only the
 * characters that form a number into a buffer and hands that to strtod, so trailing text and a
 * dangling exponent never reach the parser. NumberToText and FormatNumber go the other way, the
 * first leaving a sign column, the second driven by a pattern of "0" and "#" places. The date and
 * time helpers print DateTime fields at fixed widths with snprintf. The functions share no state.
 */
#include "text/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "text/text_ops.h"

namespace tv {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

// Trace of "  -3.5e2x": the blanks are skipped, then "-", "3", "." and "5" are copied, then "e2"
// because a digit follows it, so strtod sees "-3.5e2" and gives -350; the "x" is never copied.
double LeadingNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
  bool digits = false;
  while (i < text.size() && IsDigit(text[i])) {
    number += text[i++];
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && IsDigit(text[i])) {
      number += text[i++];
      digits = true;
    }
  }
  // A sign or a point with no digit ("-", ".", "+.") reads as 0 and never reaches strtod.
  if (!digits) return 0;
  // An exponent counts only when digits follow it: "1e5" is 100000, "12E" is 12.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) exponent += text[j++];
    // The exponent is kept only when a digit follows its optional sign, so "12e-" stays "12".
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) exponent += text[j++];
      number += exponent;
    }
  }
  double value = std::strtod(number.c_str(), nullptr);
  // An exponent that overflows, such as "1e999", gives infinity, which is returned as 0.
  return std::isfinite(value) ? value : 0;
}

std::string NumberToText(double value) {
  char buffer[64];
  // Whole numbers below 1e15 print with no decimals (3.0 gives "3"); anything else gets up to 15
  // significant digits (0.1 gives "0.1").
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
  }
  std::string text = buffer;
  // -0.0 equals its own floor and prints as "-0" under %.0f; it becomes "0" so it gets the blank
  // like the other non-negative values.
  if (text == "-0") text = "0";
  return text[0] == '-' ? text : " " + text;
}

// Trace of 1.5 with "0.0##": one "0" before the point, three decimal places, one of them required;
// "%.3f" prints "1.500", the trimming loop drops the two trailing zeros, and the result is "1.5".
std::string FormatNumber(double value, const std::string& pattern) {
  if (!std::isfinite(value)) value = 0;
  size_t point = pattern.find('.');
  std::string integerPart = pattern.substr(0, point);
  std::string decimalPart = point == std::string::npos ? "" : pattern.substr(point + 1);
  int minIntegerDigits = 0;
  for (char c : integerPart) minIntegerDigits += c == '0';
  // Every character after the point counts as a decimal place, but only "0" places are kept when
  // they are trailing zeros.
  int decimals = static_cast<int>(decimalPart.size());
  int requiredDecimals = 0;
  for (char c : decimalPart) requiredDecimals += c == '0';

  // Round half away from zero on the decimal value, not on its binary neighbour.
  double scale = std::pow(10.0, decimals);
  // A value too large to scale (a field reading 1e308) is far beyond any rounding.
  const double scaled = value * scale * (1 + 1e-13);
  // The 1e-13 nudge lifts a value stored just below a half, such as 2.675 (scaled to 267.4999…),
  // over it, so std::round goes away from zero and gives 2.68; when scaling overflows, the value
  // is printed unrounded.
  double rounded = std::isfinite(scaled) ? std::round(scaled) / scale : value;
  char buffer[512];
  // Only the magnitude is printed; the sign is added last, so padding zeros fall after the "-".
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(rounded));
  std::string digits = buffer;
  // With no decimals the printed text has no point; find gives npos and substr takes the whole
  // text.
  std::string whole = digits.substr(0, digits.find('.'));
  std::string fraction = decimals > 0 ? digits.substr(digits.find('.') + 1) : "";
  // "#" places after the point show only digits that matter.
  while (static_cast<int>(fraction.size()) > requiredDecimals && !fraction.empty() &&
         fraction.back() == '0') {
    // Trailing zeros are dropped only beyond the count of "0" places after the point.
    fraction.pop_back();
  }
  while (static_cast<int>(whole.size()) < minIntegerDigits) whole = "0" + whole;
  // One integer digit at least, even for "#" patterns: a bare ".5" is easy to misread.
  std::string text = whole;
  if (!fraction.empty()) text += "." + fraction;
  // A "-" is written only when some digit other than 0 remains, so a result that reads as all
  // zeros never carries a sign.
  bool negative = rounded < 0 && text.find_first_not_of("0.") != std::string::npos;
  return negative ? "-" + text : text;
}

std::string MonthAbbreviation(int month) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // A month outside 1 to 12 gives "".
  return month >= 1 && month <= 12 ? kMonths[month - 1] : "";
}

std::string FormatDate(const DateTime& when) {
  char buffer[32];
  // An out-of-range month leaves the middle empty: day 15 of month 0 in 2019 gives "15--2019".
  std::snprintf(buffer, sizeof buffer, "%02d-%s-%04d", when.day,
                MonthAbbreviation(when.month).c_str(), when.year);
  return buffer;
}

std::string LongTime(const DateTime& when) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", when.hour, when.minute, when.second);
  return buffer;
}

}  // namespace tv
