/*
 * Builds the screenshot time stamp by cutting fixed positions out of the platform's date and time
 * texts and turning the month name into its number.
 */
#include "foundation/timestamp.hpp"

#include "foundation/text_util.hpp"
#include "platform/date_time.hpp"

std::string TimestampString() {
    std::string date = SysDateText();  // "05 Mar 2013"
    std::string time = SysTimeText();  // "14:03:09"
    std::string clock;
    for (char c : time)
        if (c != ':') clock += c;
    // Year at 7, month name at 3 and day at 0: the examples above give "2013" + "03" + "05" +
    // "140309".
    return date.substr(7, 4) + MonthNumber(date.substr(3, 3)) + date.substr(0, 2) + clock;
}

std::string MonthNumber(const std::string& name) {
    static const char* const months[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const std::string upper = UpperCase(name);
    for (int i = 0; i < 12; ++i)
        if (upper == months[i]) return (i < 9 ? "0" : "") + std::to_string(i + 1);
    return "00";
}
