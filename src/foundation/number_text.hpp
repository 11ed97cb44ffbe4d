#pragma once
// Numbers to text and back in the exact forms the game's files and keys use, independent of the
// locale: the decimal point is always ".".
#include <cstdint>
#include <string>

// Nine significant digits with the decimal point and trailing zeros kept, from the 32-bit value:
// 60 gives "60.0000000", 0.15 gives "0.150000006", 1e10 gives "1.00000000e+10".
std::string RtFloatToString(float value);
// Leading blanks skipped, an optional sign, then decimal digits up to the first other character;
// "$" starts hexadecimal digits and "%" binary ones. Nothing readable gives 0; values beyond the
// 32-bit range give the nearest end of it.
int32_t RtStringToInt(const std::string& text);
// As C's atof reads text: leading blanks, sign, digits, fraction and exponent, stopping at the first
// other character. Text that does not start with a number gives 0, and so do "inf", "nan" and hex.
double RtStringToFloat(const std::string& text);
// The value of a hexadecimal digit of either case, or -1 for any other character.
int HexValue(char c);
// Truncation toward zero that never leaves the 32-bit range: NaN gives 0, values beyond the range the
// nearest end of it.
int32_t TruncateToInt(double value);
// a + b held to the 32-bit range: sums beyond it give the nearest end of it.
int32_t AddSaturated(int32_t a, int32_t b);
