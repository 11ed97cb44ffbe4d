/*
 * Locale-free conversions between numbers and text. The readers skip blanks and a sign by hand,
 * build integers digit by digit with clamping, and pass a float's digit span to from_chars,
 * estimating the magnitude when that span is beyond double. The formatter builds "%#.9g" output
 * from two to_chars calls.
 */
#include "foundation/number_text.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What atof gives for a number beyond the range of double: infinity when it is too large, 0 when it is
// too small. The decimal magnitude tells which: where the first significant digit stands, plus the exponent.
double OutOfRangeValue(const std::string& text, size_t start, size_t end) {
    int64_t magnitude = 0;
    bool seenPoint = false, seenSignificant = false;
    size_t i = start;
    // Integer digits from the first significant one raise the magnitude, and zeros between the
    // point and it lower it: "0.001e400" gives -2 + 400, so infinity, and "123e-400" gives 3 -
    // 400, so 0.
    for (; i < end && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            seenPoint = true;
        } else if (!seenSignificant && text[i] == '0') {
            if (seenPoint) --magnitude;
        } else {
            seenSignificant = true;
            if (!seenPoint) ++magnitude;
        }
    }
    if (i < end) {
        // RtStringToInt clamps the exponent to 32 bits, so the 64-bit sum cannot overflow.
        int64_t exponent = RtStringToInt(text.substr(i + 1, end - i - 1));
        magnitude += exponent;
    }
    return magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

}  // namespace

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string RtFloatToString(float value) {
    double v = value;
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    // "%#.9g": the exponent of the value rounded to 9 significant digits picks fixed or scientific.
    char sci[64];
    auto r = std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific, 8);
    std::string s(sci, r.ptr);
    int exponent = std::stoi(s.substr(s.find('e') + 1));
    if (exponent < -4 || exponent >= 9) return s;
    char fixed[64];
    // 8 - exponent fraction digits keep nine significant ones: 60 has exponent 1, so seven
    // fraction digits give "60.0000000".
    r = std::to_chars(fixed, fixed + sizeof fixed, v, std::chars_format::fixed, 8 - exponent);
    std::string out(fixed, r.ptr);
    // With exponent 8 there are no fraction digits, but the point is still added, as "%#" keeps
    // it.
    if (out.find('.') == std::string::npos) out += '.';
    return out;
}

int32_t RtStringToInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') base = 16, ++i;
    else if (i < text.size() && text[i] == '%') base = 2, ++i;
    int64_t value = 0;
    // Digits accumulate against 2^31, so long input cannot overflow and "-2147483648" still
    // reaches the minimum. A positive 2^31, as from "$80000000", is pulled back to the maximum
    // below.
    const int64_t limit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    for (; i < text.size(); ++i) {
        int d = base == 16 ? HexValue(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
        if (d < 0 || d >= base) break;
        value = value * base + d;
        if (value > limit) value = limit;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
    return int32_t(value);
}

double RtStringToFloat(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    size_t start = i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
        // An "e" with no digits after it is not part of the number: "2e" and "2e+" read as 2.
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) ++j;
            end = j;
        }
    }
    double value = 0.0;
    // The sign was taken off first, since from_chars accepts no "+", and is applied to the result.
    auto r = std::from_chars(text.data() + start, text.data() + end, value, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) value = OutOfRangeValue(text, start, end);
    return negative ? -value : value;
}

int32_t TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

// The sum of two 32-bit values is exact in double, so only TruncateToInt's clamp changes it.
int32_t AddSaturated(int32_t a, int32_t b) { return TruncateToInt(double(a) + double(b)); }
