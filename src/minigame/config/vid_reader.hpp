#pragma once
// The game.vid language. A file of sections ([LEVEL-n], [BACKGROUND-i], [PLAYER], [BULLET],
// [ACTOR-i]) holding key lines (KEY value value ...) for up to four levels, each level giving only
// what differs from the levels below it. The reader turns the lines into a TMinigameTemplate whose
// typed getters read a key of an instance at the current level, falling back level by level.
// Every data error is fatal with a message that names the level, context, instance, key and slot,
// the file and the line, and what the file should hold there.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/color.hpp"
#include "foundation/object.hpp"
#include "foundation/range.hpp"
#include "minigame/config/effects.hpp"
#include "minigame/config/minigame_media.hpp"

constexpr int kVidLevels = 4;
constexpr float kPlayScreenW = 540;
constexpr float kPlayScreenH = 420;
// Written "INF" in a file: unlimited, wherever a count or a limit allows it.
constexpr float INF = 989898.0f;
// The values an optional key absent from every level reads as: this many "0" texts.
constexpr int kAbsentKeyValues = 9;
// The highest section number a file may give (LEVEL aside). The data set uses six actor classes and
// two backgrounds; a number past this is a mistake, and the reader must not make room for it.
constexpr int kMaxVidSection = 255;

using TVidValues = std::vector<std::string>;             // a key's values, slot 0 first
using TVidInstance = std::map<std::string, TVidValues>;  // key (with its "@") to values
using TVidContext = std::vector<TVidInstance>;           // index = instance number
using TVidLevel = std::map<std::string, TVidContext>;    // context name to its instances

// A minigame's configuration reads it by setting `config`, then, level by level and context by
// context, SetLevel and SetContext before its objects call the getters; `config` is cleared after.
struct TMinigameTemplate : TObject {
    std::array<TVidLevel, kVidLevels> levels;  // levels 1 to 4 at index 0 to 3
    int currentLevel = 0;                      // the level the getters read, 0 to 3
    std::string currentContext;                // the context the getters read
    TMinigameMedia* config = nullptr;          // folder and caches of the minigame being configured
    std::string path;                          // the file read, for the errors; empty for lines given in place
    // The file's line of every key line kept, under KeyLineName (level, context, instance, key).
    std::map<std::string, int> keyLines;

    void SetLevel(int level) { currentLevel = level; }
    void SetContext(const std::string& context) { currentContext = context; }
    // Level -1 is the current one; a level outside 0..3 is "List index out of range".
    TVidLevel& GetLevel(int level);
    // The key's values at the level (-1: current) or, when absent there, at the levels below; an
    // optional key absent everywhere gives nine "0"; a required one is "No value found for ".
    const TVidValues& GetVals(int instance, const std::string& key, int level = -1);
    // Fatal: message + " level=L context=C-i, field=key (slot s)", then the line and file of the key
    // and, when given, what was expected there.
    [[noreturn]] void Error(const std::string& message, int instance, const std::string& key, int slot,
                            const std::string& expected = "") const;
    // " level=L context=C-i, field=key (slot s)": where in the levels and sections a read stands.
    std::string Tail(int instance, const std::string& key, int slot) const;
    // "expected, not value", the value cut when it is long.
    static std::string NotThis(const std::string& expected, const std::string& value);
    // ", line N of FILE" for the key line the current level reads (its own or one below), else
    // ", in FILE"; without a file, the line alone.
    std::string Place(int instance, const std::string& key) const;

    // The value as written; a value starting with a double quote loses its first and last characters
    // and reads "_" as blanks. "Not enough vals" past the last value.
    std::string GetString(int instance, const std::string& key, int slot);
    // The constant KEY_VALUE (key without a trailing _X or _Y, every "@" dropped); 0 for an optional
    // key with the value 0.
    int32_t GetConst(int instance, const std::string& key, int slot);
    // TRUE 1, FALSE 0; anything else 0 for an optional key, "Expecting boolean " for a required one.
    int GetBool(int instance, const std::string& key, int slot);
    float GetNum(int instance, const std::string& key, int slot);
    // A position as a fraction of the play screen, in play-screen pixels.
    float GetPosX(int instance, const std::string& key, int slot);
    float GetPosY(int instance, const std::string& key, int slot);
    // Two numbers at slot and slot + 1 (written MIN..MAX or as two values).
    std::shared_ptr<TRange> GetRange(int instance, const std::string& key, int slot);
    // The range scaled to the play screen's width or height.
    std::shared_ptr<TRange> GetRangeX(int instance, const std::string& key, int slot);
    std::shared_ptr<TRange> GetRangeY(int instance, const std::string& key, int slot);
    // Columns and rows of a value written CxR; "Expecting #x# format" without two parts.
    int32_t GetDimX(int instance, const std::string& key, int slot);
    int32_t GetDimY(int instance, const std::string& key, int slot);
    // Three numbers at slot .. slot + 2, each truncated to an integer.
    std::shared_ptr<TColor> GetColor(int instance, const std::string& key, int slot);
    // NULL or 0: none; else the folder's picture of that name, handle centred.
    TImagePtr GetImage(int instance, const std::string& key, int slot);
    // NULL: an empty list; else the series starting with the named picture.
    TImageListPtr GetImages(int instance, const std::string& key, int slot);
    // NONE or 0: none; else the named sound (flags SND_LOOP for a looping one).
    TSoundPtr GetSound(int instance, const std::string& key, int slot, int flags);
    TSoundPtr GetSoundLoop(int instance, const std::string& key, int slot) { return GetSound(instance, key, slot, SND_LOOP); }
    TSoundPtr StoreSound(const std::string& name, int flags);
    // The effects at firstSlot to the last value ("0" reads NONE); SOUND effects get their sound.
    // "No effects defined" when nothing is written from firstSlot on.
    TEffectListPtr GetEffects(int instance, const std::string& key, int firstSlot);
    // The number of values at the current level (9 for an optional key absent everywhere).
    int GetFieldCount(int instance, const std::string& key);
    // 1 when the key is given at or below the current level.
    int HasFields(int instance, const std::string& key) { return GetFieldCount(instance, key) != kAbsentKeyValues ? 1 : 0; }
    // The instances of the current context at the level (-1: current), or at the nearest level below
    // that has it; "No [C-0] section at level L or below", with the file, when none has.
    int GetContextCount(int level = -1);
    // A class or background number read from the key must name an [ACTOR-n] or [BACKGROUND-n] section
    // of the current level: else, with the place, "List index out of range" for a negative one, and
    // for one too high "classNum too high: n > last" or the given words.
    void CheckClassNumber(int32_t n, int instance, const std::string& key, int slot) const;
    void CheckBackgroundNumber(int32_t n, int instance, const std::string& key, int slot,
                               const std::string& tooHigh = "List index out of range") const;

private:
    TMinigameMedia& Media() const;
    // The instances of a context at the current level or the nearest level below that has it; 0 when none.
    int InstancesOf(const std::string& context) const;
    // An effect is a known NAME, or NAME(ARGUMENT) with its closing bracket and the argument its
    // effect takes; else "No const for EFFECT_..." or "Malformed effect ...", with the place.
    void CheckEffectForm(const std::string& effect, int instance, const std::string& key, int slot) const;
    // Class and background numbers of the effects must name a class or a background of the level.
    void CheckEffectTargets(const TEffectList& effects, int instance, const std::string& key, int firstSlot) const;
};

// The name keyLines files a key line under.
std::string KeyLineName(int level, const std::string& context, int instance, const std::string& key);

// 1 for an optional key (its name starts with "@").
int IsOptional(const std::string& key);
// The number rules of the files: "INF" is 989898; "_", "(", ")", "MS", "ms", "PX", "px" are ignored;
// a "%" divides by 100; then the leading number as C's atof reads it (nothing readable gives 0).
float num(const std::string& text);

// The kept lines of a file, with the file's path and the line number (from 1) of each, so that a
// header error can say where it is. Lines given without a file are numbered 1, 2, ...
struct TVidLines {
    std::string path;
    std::vector<std::string> text;
    std::vector<int> numbers;

    TVidLines() = default;
    TVidLines(std::vector<std::string> lines);  // NOLINT: lines written in place stand for a file
    void Add(std::string line, int number);
};

// The kept lines of the file: trimmed, neither empty nor comments; fatal "Could not open file ",
// and for UTF-16 or a 0 byte "... is not UTF-8 text".
TVidLines LoadVidFile(const std::string& path);
// The template of the lines. Lines before the first header, and sections after a level header
// above 4 until the next valid one, belong to no level and are skipped. A header is NAME or
// NAME-NUMBER; one without a name, a level below 1, a section number that is not a whole number or
// is above kMaxVidSection, a second dash, and an ACTOR or BACKGROUND without its number are fatal,
// naming the file and line.
std::shared_ptr<TMinigameTemplate> ParseVidFileLines(const TVidLines& lines);
