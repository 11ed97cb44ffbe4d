// Where a game.vid error stands: the level, section, key and slot, the line and the file, and what
// the file should hold there. Also the checks that effects and keys name classes and backgrounds the
// level has, made while the level's configuration is read rather than when the number is first used.
#include <array>

#include "foundation/crash_screen.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/config/vid_reader.hpp"

namespace {

// Effects whose argument is a class number. DELETE_ACTORS is not among them: it ignores a number
// beyond the classes by design.
constexpr std::array kClassEffects = {EFFECT_MORPH_SELF, EFFECT_SPAWN, EFFECT_SPAWN_RELATIVE, EFFECT_APPLY_TO_CLASS,
                                      EFFECT_MORPH_PARENT};

bool TakesClassNumber(int32_t code) {
    for (int32_t c : kClassEffects)
        if (c == code) return true;
    return false;
}

// A value as an error quotes it: a long one is cut, as a damaged file may hold one of any length.
std::string Quoted(const std::string& value) {
    constexpr size_t kLongest = 40;
    return value.size() <= kLongest ? value : value.substr(0, kLongest) + "...";
}

std::string NumbersExpected(const char* what, int count) {
    return std::string("a ") + what + " number from 0 to " + std::to_string(count - 1);
}

}  // namespace

std::string TMinigameTemplate::NotThis(const std::string& expected, const std::string& value) {
    return expected + ", not " + Quoted(value);
}

std::string KeyLineName(int level, const std::string& context, int instance, const std::string& key) {
    return std::to_string(level) + "|" + context + "|" + std::to_string(instance) + "|" + key;
}

std::string TMinigameTemplate::Tail(int instance, const std::string& key, int slot) const {
    return " level=" + std::to_string(currentLevel + 1) + " context=" + currentContext + "-" + std::to_string(instance) +
           ", field=" + key + " (slot " + std::to_string(slot) + ")";
}

std::string TMinigameTemplate::Place(int instance, const std::string& key) const {
    for (int level = currentLevel; level >= 0; --level) {
        auto found = keyLines.find(KeyLineName(level, currentContext, instance, key));
        if (found == keyLines.end()) continue;
        const std::string line = ", line " + std::to_string(found->second);
        return path.empty() ? line : line + " of " + path;
    }
    return path.empty() ? std::string() : ", in " + path;
}

void TMinigameTemplate::Error(const std::string& message, int instance, const std::string& key, int slot,
                              const std::string& expected) const {
    // Fully placed already: not through FatalError, which would add the place a caller names.
    ShowCrashScreen(message + Tail(instance, key, slot) + Place(instance, key) +
                    (expected.empty() ? "" : ": expected " + expected));
}

int TMinigameTemplate::InstancesOf(const std::string& context) const {
    for (int level = currentLevel; level >= 0; --level) {
        auto found = levels[size_t(level)].find(context);
        if (found != levels[size_t(level)].end()) return int(found->second.size());
    }
    return 0;
}

void TMinigameTemplate::CheckClassNumber(int32_t n, int instance, const std::string& key, int slot) const {
    // A level without classes at all is told as such once its classes are read.
    const int classes = InstancesOf("ACTOR");
    if (classes == 0 || (n >= 0 && n < classes)) return;
    Error("classNum too high: " + std::to_string(n) + " > " + std::to_string(classes - 1), instance, key, slot,
          NumbersExpected("class", classes));
}

void TMinigameTemplate::CheckBackgroundNumber(int32_t n, int instance, const std::string& key, int slot) const {
    const int backgrounds = InstancesOf("BACKGROUND");
    if (backgrounds == 0 || (n >= 0 && n < backgrounds)) return;
    Error("List index out of range", instance, key, slot, NumbersExpected("background", backgrounds));
}

void TMinigameTemplate::CheckEffectTargets(const TEffectList& effects, int instance, const std::string& key,
                                           int firstSlot) const {
    int slot = firstSlot;
    effects.ForEach([&](const TEffectPtr& e) {
        if (TakesClassNumber(e->id)) CheckClassNumber(e->IntVal(), instance, key, slot);
        else if (e->id == EFFECT_FLASH_BACKGROUND) CheckBackgroundNumber(e->IntVal(), instance, key, slot);
        ++slot;
    });
}
