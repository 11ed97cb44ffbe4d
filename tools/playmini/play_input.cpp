/*
 * Reads an input script into a map from frame number to that frame's key events, and makes seeded
 * random key events frame by frame. Parse checks each line word by word and stops at the first bad
 * one, reporting its number and text; events from earlier lines stay in the map. Lines with the
 * same frame append in the order given. TRandomInput holds one random direction, or none, for 5 to
 * 40 frames at a time, and presses fire on about one frame in six.
 */
#include "play_input.hpp"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/input.hpp"

namespace {

// A name not in the table must be one to three digits between 1 and vk::COUNT - 1, so "12" gives
// 12 while "0" or "abcd" gives 0, which Parse reports as a bad line. The digit and length checks
// keep stoi from throwing.
int KeyCode(const std::string& name) {
    static const std::map<std::string, int> kNames = {
        {"left", vk::LEFT},   {"right", vk::RIGHT},     {"up", vk::UP},        {"down", vk::DOWN},
        {"fire", vk::SPACE},  {"escape", vk::ESCAPE},   {"enter", vk::RETURN}, {"space", vk::SPACE},
    };
    auto found = kNames.find(name);
    if (found != kNames.end()) return found->second;
    if (name.empty() || name.size() > 3) return 0;
    for (char c : name)
        if (!std::isdigit((unsigned char)c)) return 0;
    const int code = std::stoi(name);
    return code > 0 && code < vk::COUNT ? code : 0;
}

}  // namespace

bool TInputScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    // A folder opens as a stream too, and reads as an empty script.
    if (!in || std::filesystem::is_directory(path)) {
        error = "Can't read input script " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

bool TInputScript::Parse(const std::string& text, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Text from the first '#' on is dropped; with no '#', find gives npos and the whole line
        // stays.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string frameWord, key, kind, extra;
        // A blank or comment-only line has no first word and is skipped without error.
        if (!(words >> frameWord)) continue;
        words >> key >> kind >> extra;
        TKeyEvent event;
        event.vkCode = KeyCode(key);
        // At most nine digits, so stoi cannot overflow an int; anything else becomes frame 0 and
        // fails the check below.
        const bool frameOk = !frameWord.empty() && frameWord.size() <= 9 &&
                             frameWord.find_first_not_of("0123456789") == std::string::npos;
        const int frame = frameOk ? std::stoi(frameWord) : 0;
        // A missing kind keeps the default Press; an unknown one clears the key code so the line
        // is reported as bad.
        if (kind == "down")
            event.kind = TKeyEvent::Down;
        else if (kind == "up")
            event.kind = TKeyEvent::Up;
        else if (!kind.empty() && kind != "press")
            event.vkCode = 0;
        // A fourth word fails the line too, as in "10 left down x".
        if (frame < 1 || event.vkCode == 0 || !extra.empty()) {
            error = "Bad input script line " + std::to_string(number) + ": " + line;
            return false;
        }
        events[frame].push_back(event);
    }
    return true;
}

// Null when the frame has no events.
const std::vector<TKeyEvent>* TInputScript::EventsAt(int frame) const {
    auto found = events.find(frame);
    return found == events.end() ? nullptr : &found->second;
}

std::vector<TKeyEvent> TRandomInput::NextFrame() {
    static const int kDirections[] = {0, vk::LEFT, vk::RIGHT, vk::UP, vk::DOWN};
    std::vector<TKeyEvent> out;
    // holdFrames starts at 0, so the first call picks a key at once; the old key goes up before
    // the new one goes down, and index 0 holds no direction.
    if (--holdFrames <= 0) {
        if (heldKey) out.push_back({TKeyEvent::Up, heldKey});
        heldKey = kDirections[std::uniform_int_distribution<int>(0, 4)(random)];
        holdFrames = std::uniform_int_distribution<int>(5, 40)(random);
        if (heldKey) out.push_back({TKeyEvent::Down, heldKey});
    }
    if (std::uniform_int_distribution<int>(0, 5)(random) == 0) out.push_back({TKeyEvent::Press, vk::SPACE});
    return out;
}
