/*
 * Byte-wise string helpers with no locale: tokenizing into a TTokenList, repeating, cutting out,
 * upper-casing, splitting into letters, word wrapping, and escaping for display or HTML.
 */
#include "foundation/text_util.hpp"

#include <stdexcept>

const std::string& TTokenList::ValueAtIndex(size_t index) const {
    if (index >= tokens.size()) throw std::runtime_error("List index out of range");
    return tokens[index];
}

TTokenList Tokenize(const std::string& text, const std::string& separator) {
    TTokenList list;
    if (separator.empty()) throw std::invalid_argument("Tokenize needs a separator");
    const size_t L = separator.size();
    size_t pieceStart = 0;  // just after the previous separator
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, L, separator) != 0) continue;
        // Empty pieces are dropped: "a,,b," split at "," gives "a" and "b".
        if (i > pieceStart) list.AddLast(text.substr(pieceStart, i - pieceStart));
        // Jumping to the separator's last byte skips overlapping matches: "aaa" split at "aa"
        // gives "a".
        i += L - 1;
        pieceStart = i + 1;
    }
    if (text.size() > pieceStart) list.AddLast(text.substr(pieceStart));
    return list;
}

std::string RepeatString(const std::string& text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
}

std::string StringBetween(const std::string& text, const std::string& opener, const std::string& closer) {
    size_t a = text.find(opener);
    size_t b = text.rfind(closer);
    // The result starts one byte after the first opener and ends before the last closer: "(a(b)c)"
    // with "(" and ")" gives "a(b)c".
    if (a == std::string::npos || b == std::string::npos || a >= b) return "";
    return text.substr(a + 1, b - a - 1);
}

std::string UpperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

std::vector<std::string> StringToLetters(const std::string& text) {
    std::vector<std::string> letters;
    for (char c : text) letters.emplace_back(1, c);
    return letters;
}

std::vector<std::string> WrapText(const std::string& text, size_t columns) {
    std::vector<std::string> lines;
    if (columns == 0) return lines;
    size_t start = 0;
    while (start < text.size()) {
        if (text.size() - start <= columns) {
            lines.push_back(text.substr(start));
            break;
        }
        // The last blank at or before start + columns keeps the line within columns and is itself
        // dropped: "ab cd ef" at 5 columns gives "ab cd" and "ef".
        size_t cut = text.rfind(' ', start + columns);
        // A blank at the line's own start would give an empty line, so such text is cut at columns
        // instead.
        if (cut == std::string::npos || cut <= start) {
            lines.push_back(text.substr(start, columns));  // no blank to break at
            start += columns;
        } else {
            lines.push_back(text.substr(start, cut - start));
            start = cut + 1;
        }
    }
    return lines;
}

std::string EscapeNonText(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else {
            out += "\\x";
            // Bytes outside printable ASCII become "\x" and two upper-case hex digits: a tab gives
            // "\x09".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string HtmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}
