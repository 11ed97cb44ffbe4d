/*
 * Applies at most one typed character to a text line and returns the new text.
 */
#include "arcade/frontend/text_entry.hpp"

#include "core/sound_fx.hpp"
#include "platform/input.hpp"

namespace {

// Letters reach here only in upper case, because EditTextInput converts them first.
bool Accepted(int ch, int strict) {
    if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || ch == '-') return true;
    return strict == 0 && (ch == ' ' || ch == '\'' || ch == '.' || ch == ',');
}

}  // namespace

std::string EditTextInput(const std::string& text, int maxLength, int strict) {
    int ch = InputNextChar();
    // With no character waiting (0 or less), the text stays as it is.
    if (ch <= 0) return text;
    // 8 is Backspace; it still works when the text is full, and it does nothing on empty text.
    if (ch == 8) {
        if (text.empty()) return text;
        PlayMenuMoveSound();
        return text.substr(0, text.size() - 1);
    }
    // A full text ignores every character except Backspace.
    if (int(text.size()) >= maxLength) return text;
    if (ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
    if (!Accepted(ch, strict)) return text;
    PlayMenuMoveSound();
    return text + char(ch);
}
