#pragma once
// Text helpers: splitting at a separator, repeating, cutting between brackets, upper-casing, spelling
// out, and the escaping that puts text inside an HTML page.
#include <cstddef>
#include <string>
#include <vector>

// The pieces of a text between separators, in order; never an empty piece.
class TTokenList {
public:
    TTokenList() = default;
    explicit TTokenList(std::vector<std::string> tokens) : tokens(std::move(tokens)) {}
    size_t Count() const { return tokens.size(); }
    // The token at the index (from 0); an index out of range is the error "List index out of range".
    const std::string& ValueAtIndex(size_t index) const;
    std::vector<std::string> ToArray() const { return tokens; }
    void AddLast(std::string token) { tokens.push_back(std::move(token)); }

private:
    std::vector<std::string> tokens;
};

// Splits at every occurrence of the separator (compared as a whole; it must not be empty). Leading,
// trailing and repeated separators give no empty pieces: "a,,b," at "," gives "a" and "b".
TTokenList Tokenize(const std::string& text, const std::string& separator);
// The text n times; "" for n of 0 or less.
std::string RepeatString(const std::string& text, int n);
// The text between the first opener and the last closer; "" when there is no opener or the closer
// does not come after it. The opener is one character long.
std::string StringBetween(const std::string& text, const std::string& opener, const std::string& closer);
// The text with a to z upper-cased; every other byte as it is.
std::string UpperCase(std::string text);
// One one-character text per character, in order.
std::vector<std::string> StringToLetters(const std::string& text);
// The text broken into lines of at most `columns` characters, at blanks where it has them (the blank
// that breaks is dropped); a word longer than a line is cut. Empty text gives no line.
std::vector<std::string> WrapText(const std::string& text, size_t columns);
// Every byte that is not printable ASCII (control bytes, bytes from 128 up) written as "\x" and two
// upper-case hexadecimal digits, so that text from a damaged file shows what it holds.
std::string EscapeNonText(const std::string& text);
// "&", "<" and ">" written as their HTML character references, so the text shows as it is.
std::string HtmlEscape(const std::string& text);
