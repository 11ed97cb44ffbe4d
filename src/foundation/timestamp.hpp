#pragma once
// Date-based names: the 14-digit time stamp of screenshot files and month numbers.
#include <string>

// The local date and time as YYYYMMDDhhmmss, cut from the platform's date and time texts.
std::string TimestampString();
// "01" to "12" for a three-letter English month name in any case, "00" for anything else.
std::string MonthNumber(const std::string& name);
