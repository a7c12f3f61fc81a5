// Date texts cut from Sea-Bird file lines.
#include <cstddef>
#include <cstdint>
#include <string>

#include "header/day_time_stamp.h"
#include "header/numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  // A fixed clock, so that whatever DayTimeStamp takes from the clock is the same for every input.
  tv::FixedClock clock({2026, 12, 12, 14, 30, 5});
  std::string stamp, timeText;
  tv::DayTimeStamp(text, stamp, timeText, clock);
  if (auto when = tv::ParseDateText(text)) {
    // Any date the text parses to must fall on day 1 to 366 of its year; the trap marks the input
    // as a crash.
    if (tv::DayOfYear(*when) < 1 || tv::DayOfYear(*when) > 366) __builtin_trap();
  }
  double value = tv::LeadingNumber(text);
  // The two formats run on whatever leading number the text gives; only that they return is
  // checked.
  tv::FormatNumber(value, "00.0000");
  tv::FormatNumber(value, "##.####");
  tv::NumberToText(value);
  return 0;
}
