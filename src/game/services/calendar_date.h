#pragma once
// Calendar dates as the daily reward keeps them: "YYYY-MM-DD" in the Gregorian calendar,
// read and written the same way whatever the device's language or region.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace hop {

/// The date the first ten characters of `text` hold, when they are exactly four digits, a
/// dash, two digits, a dash, two digits and a real calendar day; what follows (a time, a
/// zone) is not read.
std::optional<std::chrono::sys_days> readCalendarDate(std::string_view text);

/// "YYYY-MM-DD".
std::string calendarDateText(std::chrono::sys_days day);

/// The date with midnight time, "YYYY-MM-DD 00:00:00"; reading it back gives the same date.
std::string midnightDateTimeText(std::chrono::sys_days day);

}  // namespace hop
