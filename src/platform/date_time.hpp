#pragma once
// The local date and time as the game writes them: English month names and fixed forms, whatever
// the user's locale says.
#include <optional>
#include <string>

struct TLocalDateTime {
    int year = 1970, month = 1, day = 1;  // month 1..12
    int hour = 0, minute = 0, second = 0;
};

TLocalDateTime SysLocalDateTime();
// "05 Mar 2013": two-digit day, the three-letter English month name, four-digit year.
std::string SysDateText();
// "14:03:09": hours (0..23), minutes and seconds, two digits each.
std::string SysTimeText();
// Tests: a fixed local date and time in place of the system's (none restores the system's).
void SetLocalDateTimeForTests(std::optional<TLocalDateTime> fixed);
