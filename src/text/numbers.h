#pragma once

#include <string>

#include "platform/clock.h"

namespace tv {

// The number a text starts with: leading blanks are passed over, then reading stops at the
// first character that cannot continue a number. "." is the decimal sign whatever the locale.
// A text that starts with no number reads as 0.
double LeadingNumber(const std::string& text);

// A number as text with a leading blank when it is not negative: 2 gives " 2", -2 gives "-2",
// 2.5 gives " 2.5".
std::string NumberToText(double value);

// A number formatted by a pattern such as "0.0", "0.000", "00.0000", "##.####", "####.####":
// at least as many integer digits as the pattern has "0"s before the point (padded with leading
// zeros), exactly as many decimals as it has digit places after it, rounded; "-" for negative
// values. "#" places after the point are dropped when they would be trailing zeros.
std::string FormatNumber(double value, const std::string& pattern);

// A date by the pattern "dd-mmm-yyyy" (15-Jul-2019).
std::string FormatDate(const DateTime& when);
// The workstation's long time, always in 24-hour form: 14:30:05.
std::string LongTime(const DateTime& when);
// Three-letter English month name for 1 to 12 (Jan ... Dec).
std::string MonthAbbreviation(int month);

}  // namespace tv
