#pragma once
// The MD5 message digest (RFC 1321).
#include <string>

// The digest of the text, one byte per character, as 32 lower-case hexadecimal digits.
std::string MD5Hex(const std::string& text);
