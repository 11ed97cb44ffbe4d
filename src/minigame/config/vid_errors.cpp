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

// What the brackets of an effect hold; an effect without an argument is left to ignore one.
enum class TArgument { Any, WholeNumber, Number, Name };

TArgument ArgumentOf(int32_t code) {
    if (TakesClassNumber(code) || code == EFFECT_DELETE_ACTORS || code == EFFECT_FLASH_BACKGROUND) return TArgument::WholeNumber;
    if (code == EFFECT_SCORE || code == EFFECT_BOUNCE_CENTIPEDE || code == EFFECT_MOVE_Y) return TArgument::Number;
    if (code == EFFECT_SOUND) return TArgument::Name;
    return TArgument::Any;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits from `at` on; returns how many.
size_t DigitsAt(const std::string& text, size_t& at) {
    const size_t first = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at - first;
}

// [+-]digits, or with `decimal` also [+-]digits[.digits][e[+-]digits] (digits on one side of the point).
bool IsNumberText(const std::string& text, bool decimal) {
    size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    size_t digits = DigitsAt(text, at);
    if (decimal && at < text.size() && text[at] == '.') digits += DigitsAt(text, ++at);
    if (digits == 0) return false;
    if (decimal && at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        if (++at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (DigitsAt(text, at) == 0) return false;
    }
    return at == text.size();
}

bool ArgumentFits(TArgument kind, const std::string& argument) {
    switch (kind) {
    case TArgument::WholeNumber: return IsNumberText(argument, false);
    case TArgument::Number: return IsNumberText(argument, true);
    case TArgument::Name: return !argument.empty();
    case TArgument::Any: return true;
    }
    return true;
}

std::string ArgumentExpected(TArgument kind, int32_t code, const std::string& name) {
    if (kind == TArgument::Name) return "a sound name in brackets, such as " + name + "(boom)";
    if (kind == TArgument::Number) return "a number in brackets, such as " + name + "(100)";
    if (code == EFFECT_FLASH_BACKGROUND) return "a background number in brackets, such as " + name + "(0)";
    if (kind == TArgument::WholeNumber) return "a class number in brackets, such as " + name + "(1)";
    return "the argument closed by a bracket, such as " + name + "()";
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
    const std::string words = n < 0 ? "List index out of range"
                                    : "classNum too high: " + std::to_string(n) + " > " + std::to_string(classes - 1);
    Error(words, instance, key, slot, NumbersExpected("class", classes));
}

void TMinigameTemplate::CheckBackgroundNumber(int32_t n, int instance, const std::string& key, int slot,
                                              const std::string& tooHigh) const {
    const int backgrounds = InstancesOf("BACKGROUND");
    if (backgrounds == 0 || (n >= 0 && n < backgrounds)) return;
    Error(n < 0 ? "List index out of range" : tooHigh, instance, key, slot, NumbersExpected("background", backgrounds));
}

void TMinigameTemplate::CheckEffectForm(const std::string& effect, int instance, const std::string& key, int slot) const {
    if (effect.starts_with('"'))
        Error("No const for EFFECT_" + effect, instance, key, slot, "an effect written without quotes, such as DELETE_SELF");
    const size_t open = effect.find('(');
    const std::string name = effect.substr(0, open);
    if (name.empty()) {
        Error("Malformed effect " + Quoted(effect), instance, key, slot,
              "an effect name joined to its bracket, such as SCORE(100) (a blank splits the value)");
    }
    if (!IsConst("EFFECT_" + name))
        Error("No const for EFFECT_" + name, instance, key, slot, "an effect such as DELETE_SELF or SCORE(100)");
    if (open == std::string::npos) return;
    const int32_t code = LookupConst("EFFECT_" + name);
    const TArgument kind = ArgumentOf(code);
    const bool closed = effect.size() > open + 1 && effect.back() == ')';
    if (!closed || !ArgumentFits(kind, effect.substr(open + 1, effect.size() - open - 2)))
        Error("Malformed effect " + Quoted(effect), instance, key, slot, ArgumentExpected(kind, code, name));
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
