/*
 * Converts between calendar days and text of the form 2024-03-05, giving no value for text that
 * isn't a real date.
 */
#include "game/services/calendar_date.h"

#include <cstdio>

namespace hop {
namespace {

// Signs and spaces are refused too. An empty view would give 0, and long input could overflow, but
// the caller passes at most four characters.
std::optional<int> digits(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<std::chrono::sys_days> readCalendarDate(std::string_view text) {
    // The length test must come first, as it makes the two index reads valid. Text after the tenth
    // character is ignored, so "2024-03-05 00:00:00" reads as well.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto y = digits(text.substr(0, 4));
    const auto m = digits(text.substr(5, 2));
    const auto d = digits(text.substr(8, 2));
    if (!y || !m || !d) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*y),
                                           std::chrono::month(static_cast<unsigned>(*m)),
                                           std::chrono::day(static_cast<unsigned>(*d))};
    // The chrono types accept impossible dates such as 2023-02-30; this check turns them away.
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date);
}

std::string calendarDateText(std::chrono::sys_days day) {
    const std::chrono::year_month_day date(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::string midnightDateTimeText(std::chrono::sys_days day) {
    return calendarDateText(day) + " 00:00:00";
}

}  // namespace hop
