#pragma once

#include <optional>
#include <string>

#include "platform/clock.h"

namespace tv {

// Reads the date texts that Sea-Bird files carry: "Jul 15 2019 12:40:01", "Jul 15 2019",
// "15 Jul 2019 12:40:01", "2019-07-15", "07/15/2019". Nothing when the text is no date.
std::optional<DateTime> ParseDateText(const std::string& text);

int DayOfYear(const DateTime& date);

// stamp = day of year of date, three digits, "." and the clock's time as six digits
// (005.143005); timeText = that time (143005). A text that is no date takes the clock's day.
void DayTimeStamp(const std::string& date, std::string& stamp, std::string& timeText,
                  const Clock& clock);

}  // namespace tv
