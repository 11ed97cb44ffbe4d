#pragma once
// The line editor of typed names: one typed character handled per call, once a frame.
#include <string>

// The text after the next typed character: Backspace removes the last one; digits, letters (upper-
// cased) and "-" are appended up to maxLength, and with strict 0 also space, "'", "." and ",".
std::string EditTextInput(const std::string& text, int maxLength, int strict);
