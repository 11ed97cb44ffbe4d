/*
 * Reads the local date and time from the system, or from a fixed value set for tests. It writes
 * them with English month abbreviations and zero-padded two-digit fields.
 */
#include "platform/date_time.hpp"

#include <cstdio>
#include <ctime>

namespace {

std::optional<TLocalDateTime> fixedDateTime;

const char* const kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string TwoDigits(int n) {
    char buf[16];
    // Values of 100 or more, or negative values, print with more digits; the buffer has room for
    // any int.
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

}  // namespace

TLocalDateTime SysLocalDateTime() {
    if (fixedDateTime) return *fixedDateTime;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    TLocalDateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    return t;
}

std::string SysDateText() {
    TLocalDateTime t = SysLocalDateTime();
    // A month outside 1..12 prints as Jan, so the table is never indexed out of range.
    int m = (t.month >= 1 && t.month <= 12) ? t.month - 1 : 0;
    return TwoDigits(t.day) + " " + kMonthNames[m] + " " + std::to_string(t.year);
}

std::string SysTimeText() {
    TLocalDateTime t = SysLocalDateTime();
    return TwoDigits(t.hour) + ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second);
}

void SetLocalDateTimeForTests(std::optional<TLocalDateTime> fixed) { fixedDateTime = fixed; }
