/*
 * Turns the scoreboard server's reply lines into THiScore entries and prepares board names for
 * addresses. ReadBoardReply strips the score tags and splits each line on commas.
 * PercentEncodeSegment and TrimBlanks serve the board name when it is put into a page address or
 * typed in. The three functions share no state.
 */
#include "arcade/scoreboard/board_reply.hpp"

#include "foundation/number_text.hpp"
#include "foundation/text_util.hpp"

namespace {

// Far more than the board's column shows (it runs off the screen after about twenty), so cutting
// changes nothing drawn, and a reply of long names cannot make every frame of the board slow.
constexpr size_t kInitialsKeptBytes = 64;

void RemoveAll(std::string& text, const std::string& part) {
    // Each search restarts from the beginning, so every occurrence is removed wherever it sits:
    // "<score>AB,5,3</score>" becomes "AB,5,3".
    for (size_t at; (at = text.find(part)) != std::string::npos;) text.erase(at, part.size());
}

}  // namespace

void ReadBoardReply(const std::vector<std::string>& lines, TList<THiScore>& scores) {
    scores.Clear();
    for (const std::string& line : lines) {
        if (!line.starts_with("<score>")) continue;
        std::string rest = line;
        RemoveAll(rest, "<score>");
        RemoveAll(rest, "</score>");
        TTokenList pieces = Tokenize(rest, ",");
        // Lines with fewer than three pieces are skipped rather than filled with defaults.
        if (pieces.Count() < 3) continue;
        auto entry = std::make_shared<THiScore>();
        entry->initials = pieces.ValueAtIndex(0).substr(0, kInitialsKeptBytes);
        entry->score = RtStringToInt(pieces.ValueAtIndex(1));
        entry->timeLeftSecs = RtStringToInt(pieces.ValueAtIndex(2));
        scores.AddLast(entry);
    }
}

std::string PercentEncodeSegment(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            // Example: "/" (0x2F) becomes "%2F", and a space becomes "%20".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string TrimBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    // The last non-blank character exists because a first one was found, so "  ab " gives "ab".
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}
