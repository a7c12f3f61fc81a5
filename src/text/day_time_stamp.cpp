/*
 * Reads dates written in several loose forms and turns a date into a day-of-year and time stamp.
 * ParseDateText splits the text into words and fills one DateTime field by field. ReadTime,
 * ReadNumericDate and MonthFromName each read a single word, and Valid checks the whole date at
 * the end. DayTimeStamp then combines that date's day of the year with the clock's current time.
 */
#include "text/day_time_stamp.h"

#include <cctype>
#include <vector>

#include "text/numbers.h"
#include "text/pad_text.h"
#include "text/text_ops.h"

namespace tv {

namespace {

bool IsLeap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Month must be 1 to 12; February has 29 days in a Gregorian leap year, so in 2000 and 2024 but
// not in 1900.
int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

int MonthFromName(const std::string& word) {
  // Only the first three letters count, in any case, so "jul", "July" and "JULY" all give 7.
  if (word.size() < 3) return 0;
  std::string head = Upper(word.substr(0, 3));
  for (int m = 1; m <= 12; ++m) {
    if (Upper(MonthAbbreviation(m)) == head) return m;
  }
  return 0;
}

bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (unsigned char c : text) {
    if (!std::isdigit(c)) return false;
  }
  return true;
}

// Runs of separators yield no empty parts: "a,,b" gives "a" and "b".
std::vector<std::string> Split(const std::string& text, const std::string& separators) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : text) {
    if (separators.find(c) != std::string::npos) {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

bool ReadTime(const std::string& token, DateTime& when) {
  std::vector<std::string> parts = Split(token, ":");
  // Hours and minutes, with optional seconds, each take one or two digits: "9:05" gives 09:05:00,
  // while "24:00" fails the range check.
  if (parts.size() < 2 || parts.size() > 3) return false;
  for (const auto& p : parts) {
    if (!AllDigits(p) || p.size() > 2) return false;
  }
  when.hour = std::stoi(parts[0]);
  when.minute = std::stoi(parts[1]);
  when.second = parts.size() == 3 ? std::stoi(parts[2]) : 0;
  return when.hour < 24 && when.minute < 60 && when.second < 60;
}

bool Valid(const DateTime& when) {
  return when.year >= 1 && when.year <= 9999 && when.month >= 1 && when.month <= 12 &&
         when.day >= 1 && when.day <= DaysInMonth(when.year, when.month);
}

// Numeric forms: 2019-07-15 and 07/15/2019 (the deck unit's US order).
bool ReadNumericDate(const std::string& token, DateTime& when) {
  std::vector<std::string> parts;
  if (token.find('-') != std::string::npos) {
    parts = Split(token, "-");
    // The year-first form must have a four-digit year; month and day may have one or two digits,
    // and their ranges are left to Valid.
    if (parts.size() != 3 || !AllDigits(parts[0]) || parts[0].size() != 4) return false;
    if (!AllDigits(parts[1]) || !AllDigits(parts[2]) || parts[1].size() > 2 || parts[2].size() > 2)
      return false;
    when.year = std::stoi(parts[0]);
    when.month = std::stoi(parts[1]);
    when.day = std::stoi(parts[2]);
    return true;
  }
  if (token.find('/') != std::string::npos) {
    parts = Split(token, "/");
    if (parts.size() != 3 || !AllDigits(parts[2]) || parts[2].size() != 4) return false;
    if (!AllDigits(parts[0]) || !AllDigits(parts[1]) || parts[0].size() > 2 || parts[1].size() > 2)
      return false;
    when.month = std::stoi(parts[0]);
    when.day = std::stoi(parts[1]);
    when.year = std::stoi(parts[2]);
    return true;
  }
  return false;
}

}  // namespace

std::optional<DateTime> ParseDateText(const std::string& text) {
  // Words in any order, as the deck unit and the processing software write them:
  // "Jul 15 2019 12:40:01", "15 Jul 2019", "Thu Jul 15 12:40:01 2019", "2019-07-15 12:40:01".
  DateTime when{0, 0, 0, 0, 0, 0};
  bool haveDate = false, haveTime = false, haveDay = false, haveYear = false;
  for (const std::string& token : Split(text, " ,\t")) {
    // No accepted word is longer than ten characters, the length of "2019-07-15".
    if (token.size() > 10) return std::nullopt;
    if (!haveTime && token.find(':') != std::string::npos) {
      if (!ReadTime(token, when)) return std::nullopt;
      haveTime = true;
    } else if (!haveDate && !haveDay && !haveYear &&
               (token.find('-') != std::string::npos || token.find('/') != std::string::npos)) {
      if (!ReadNumericDate(token, when)) return std::nullopt;
      haveDate = haveDay = haveYear = true;
    } else if (AllDigits(token)) {
      if (token.size() == 4 && !haveYear) {
        when.year = std::stoi(token);
        haveYear = true;
      } else if (token.size() <= 2 && !haveDay) {
        when.day = std::stoi(token);
        haveDay = true;
      } else {
        return std::nullopt;
      }
    } else if (int month = MonthFromName(token); month != 0 && when.month == 0) {
      when.month = month;
    } else if (MonthFromName(token) == 0 && token.size() == 3 && std::isalpha(token[0])) {
      continue;  // a weekday such as "Thu"
    } else {
      return std::nullopt;
    }
  }
  // Trace of "Thu Jul 15 12:40:01 2019": Thu is skipped, Jul sets month 7, 15 the day, the time
  // its three fields and 2019 the year; day, year and month are all present and Valid passes.
  if (!haveDay || !haveYear || when.month == 0 || !Valid(when)) return std::nullopt;
  return when;
}

int DayOfYear(const DateTime& date) {
  int day = date.day;
  // The days of the whole months before, plus the day: 2020-03-01 gives 31 + 29 + 1 = 61.
  for (int m = 1; m < date.month; ++m) day += DaysInMonth(date.year, m);
  return day;
}

void DayTimeStamp(const std::string& date, std::string& stamp, std::string& timeText,
                  const Clock& clock) {
  DateTime now = clock.Now();
  // A text that is no date takes today's day: the stamp stays a usable event code.
  DateTime day = ParseDateText(date).value_or(now);
  std::string dayText = std::to_string(DayOfYear(day));
  if (dayText.size() < 3) PadText(dayText, 3, "L", "0");
  // The time always comes from the clock, even when the day came from the text, and its colons are
  // removed.
  timeText = ReplaceAll(LongTime(now), ":", "");
  stamp = dayText + "." + timeText;
}

}  // namespace tv
