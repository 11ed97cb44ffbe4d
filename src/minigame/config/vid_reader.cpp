/*
 * Reads a game.vid file into a per-level template and answers typed lookups on it. LoadVidFile
 * keeps the trimmed lines that are not comments, together with their file line numbers.
 * ParseVidFileLines turns headers into a level, context and instance, turns key lines into lists
 * of values, and copies instance counts up the levels. The Get methods look in the current context
 * and level, fall back to lower levels, then to zeros for optional keys. They turn the text into
 * numbers, constants, positions, ranges, colours, pictures, sounds and effects; errors end on the
 * crash screen with the key's place.
 */
#include "minigame/config/vid_reader.hpp"

#include <cmath>
#include <set>
#include <stdexcept>

#include "foundation/crash_screen.hpp"
#include "foundation/data_place.hpp"
#include "foundation/line_files.hpp"
#include "foundation/number_text.hpp"
#include "foundation/text_util.hpp"
#include "foundation/trace.hpp"
#include "minigame/config/const_map.hpp"
#include "platform/file_system.hpp"

namespace {

// Thrown with the list's own wording for a level index outside the table.
[[noreturn]] void ListIndexOutOfRange() { throw std::runtime_error("List index out of range"); }

// Space and every byte below it, control characters included, count as blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string Trimmed(const std::string& line) {
    size_t first = 0, last = line.size();
    while (first < last && IsBlank(line[first])) ++first;
    while (last > first && IsBlank(line[last - 1])) --last;
    return line.substr(first, last - first);
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so the replacement is never searched again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string Without(std::string text, const std::string& part) {
    ReplaceAll(text, part, "");
    return text;
}

// KEY v0 v1 ...: "," then ".." then "&" separate like blanks; only the blank splits (not TAB).
std::vector<std::string> SplitKeyLine(std::string line) {
    // The separators become blanks, e.g. "RANGE 0.1..0.9" gives RANGE, 0.1 and 0.9; a single dot
    // is left alone, so decimals survive.
    ReplaceAll(line, ",", " ");
    ReplaceAll(line, "..", " ");
    ReplaceAll(line, "&", " ");
    return Tokenize(line, " ").ToArray();
}

void EnsureInstances(TVidLevel& level, const std::string& context, size_t count) {
    // The list only grows: resize makes empty instances for skipped numbers, e.g. [ACTOR-2] first
    // gives three instances, two of them empty, and a later lower number keeps them all.
    TVidContext& instances = level[context];
    if (instances.size() < count) instances.resize(count);
}

// Fatal: the message, the header as written, where it stands and what a header holds.
[[noreturn]] void HeaderError(const std::string& message, const TVidLines& lines, size_t n, const std::string& expected) {
    // The file name is added only when the lines came from a file.
    const std::string file = lines.path.empty() ? std::string() : " of " + lines.path;
    ShowCrashScreen(message + ", section " + lines.text[n] + ", line " + std::to_string(lines.numbers[n]) + file +
                    ": expected " + expected);
}

// A section number as written: blanks, an optional "+", decimal digits, blanks ("-" separates, so
// no number is negative). Anything else would silently name another section.
bool IsSectionNumber(const std::string& text) {
    // Leading blanks are allowed, so "- 3" still reads as section 3.
    size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at < text.size() && text[at] == '+') ++at;
    const size_t digits = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    // No digits at all, as in [ACTOR-] or [ACTOR-+], is not a number.
    if (at == digits) return false;
    while (at < text.size() && IsBlank(text[at])) ++at;
    return at == text.size();
}

// Sections that exist once per number; PLAYER, BULLET and a bare LEVEL (the level already selected)
// have none.
bool IsNumberedSection(const std::string& context) { return context == "ACTOR" || context == "BACKGROUND"; }

const TVidValues& AbsentOptionalValues() {
    // Built once: kAbsentKeyValues copies of "0", so any slot within that count of an absent
    // optional key reads as 0.
    static const TVidValues zeros(kAbsentKeyValues, "0");
    return zeros;
}

}  // namespace

// 1 for a key starting with @, which may be left out; 0 otherwise, including for the empty key.
int IsOptional(const std::string& key) { return !key.empty() && key[0] == '@' ? 1 : 0; }

float num(const std::string& text) {
    // INF is recognised before any cleaning.
    if (text == "INF") return INF;
    std::string t = text;
    // Unit and bracket marks are removed wherever they stand, e.g. "1_000ms" becomes 1000 and
    // "(12px)" becomes 12.
    for (const char* part : {"_", "(", ")", "MS", "ms", "PX", "px"}) t = Without(t, part);
    // A percent sign anywhere divides by 100, e.g. "50%" gives 0.5.
    const bool percent = t.find('%') != std::string::npos;
    if (percent) t = Without(t, "%");
    double value = RtStringToFloat(t);
    if (percent) value /= 100;
    return float(value);
}

TVidLines::TVidLines(std::vector<std::string> lines) : text(std::move(lines)) {
    // Lines given directly are numbered from 1 in order, as if none had been dropped.
    for (size_t n = 1; n <= text.size(); ++n) numbers.push_back(int(n));
}

void TVidLines::Add(std::string line, int number) {
    text.push_back(std::move(line));
    numbers.push_back(number);
}

TVidLines LoadVidFile(const std::string& path) {
    Bench("LoadVidFile");
    std::string bytes, why;
    // A loop of links is named as such instead of with the reader's message.
    if (!ReadWholeFile(path, bytes, why)) FatalError("Could not open file " + path + ": " + (LinkLoops(path) ? "the link loops" : why));
    // A file saved as UTF-16 would read as lines of junk and end on a missing key.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        FatalError(path + " is not UTF-8 text: it starts with a UTF-16 byte-order mark");
    TVidLines kept;
    kept.path = path;
    int number = 0;
    // number counts every line of the file, blank and comment lines too, so each kept line carries
    // its line number in the file.
    for (const std::string& text : SplitTextLines(bytes)) {
        ++number;
        // The check comes before trimming, because IsBlank treats a 0 byte as blank and trimming
        // would drop leading or trailing zeros unseen.
        if (text.find('\0') != std::string::npos)
            FatalError(path + " is not UTF-8 text: line " + std::to_string(number) + " holds a 0 byte");
        std::string line = Trimmed(text);
        // After trimming, empty lines and lines starting with # are dropped.
        if (!line.empty() && line[0] != '#') kept.Add(std::move(line), number);
    }
    Bench("LoadVidFile");
    return kept;
}

std::shared_ptr<TMinigameTemplate> ParseVidFileLines(const TVidLines& lines) {
    Bench("ParseVidFileLines");
    auto vid = std::make_shared<TMinigameTemplate>();
    vid->path = lines.path;
    // Sections before any [LEVEL-n] header belong to level 1.
    int level = 1;
    std::string context;
    int instance = 0;
    TVidInstance* open = nullptr;  // no section before the first header
    std::set<std::string> seen;
    for (size_t n = 0; n < lines.text.size(); ++n) {
        const std::string& line = lines.text[n];
        if (line[0] != '[') {
            // Key lines before the first header, or inside a skipped level, have no open section
            // and are dropped.
            if (open) {
                std::vector<std::string> pieces = SplitKeyLine(line);
                if (pieces.empty()) continue;
                std::string key = pieces.front();
                pieces.erase(pieces.begin());
                // Line numbers are keyed by the zero-based level index so errors can quote them; a
                // repeated key keeps its later line and values.
                vid->keyLines[KeyLineName(level - 1, context, instance, key)] = lines.numbers[n];
                (*open)[key] = std::move(pieces);
            }
            continue;
        }
        const std::string name = StringBetween(line, "[", "]");
        Trace(name);
        // NAME or NAME-NUMBER: a second dash, an empty number or a numbered section without its
        // number would silently open another section.
        const size_t dash = name.find('-');
        // The context is the text before the first dash, or all of it, e.g. [ACTOR-3] gives ACTOR
        // and "3", and [PLAYER] gives PLAYER and no number.
        context = name.substr(0, dash);
        if (context.empty()) HeaderError("List index out of range", lines, n, "a section name such as [ACTOR-0]");
        const bool isLevel = context == "LEVEL";
        const std::string number = dash == std::string::npos ? std::string() : name.substr(dash + 1);
        // With a dash, the rest must be a section number; without one, ACTOR and BACKGROUND are
        // refused because they need a number.
        if (dash != std::string::npos ? !IsSectionNumber(number) : IsNumberedSection(context)) {
            if (isLevel) HeaderError("List index out of range", lines, n, "a level number from 1 to 4");
            HeaderError("Malformed section number", lines, n, "a whole number from 0 to " + std::to_string(kMaxVidSection));
        }
        instance = 0;
        if (dash != std::string::npos) {
            // For [LEVEL-n] the number selects the level and the instance goes back to 0, e.g.
            // [LEVEL-2] makes the following sections belong to levels[1].
            instance = RtStringToInt(number);
            if (isLevel) {
                level = instance;
                instance = 0;
            }
        }
        // Only reachable through [LEVEL-0], since section numbers are never negative.
        if (level < 1) HeaderError("List index out of range", lines, n, "a level number from 1 to 4");
        if (instance > kMaxVidSection) {
            HeaderError("Section number above " + std::to_string(kMaxVidSection) + ", the most a minigame can use",
                        lines, n, "a whole number from 0 to " + std::to_string(kMaxVidSection));
        }
        open = nullptr;
        // A level beyond kVidLevels leaves open null, so its key lines are read and dropped.
        if (level > kVidLevels) continue;  // selects no level: its sections are skipped
        seen.insert(context);
        TVidLevel& table = vid->levels[size_t(level - 1)];
        // The instance slot exists even for a header with no keys.
        EnsureInstances(table, context, size_t(instance) + 1);
        open = &table[context][size_t(instance)];
    }
    // Every instance present at a level exists at every higher level too.
    for (const std::string& name : seen) {
        // Walking up with the highest count so far, e.g. ACTOR counts 3, 0, 2 become 3, 3, 3; a
        // level that names fewer instances still reaches the lower ones through GetVals.
        size_t most = 0;
        for (TVidLevel& table : vid->levels) {
            auto found = table.find(name);
            const size_t count = found == table.end() ? 0 : found->second.size();
            if (count < most) EnsureInstances(table, name, most);
            else most = count;
        }
    }
    Bench("ParseVidFileLines");
    return vid;
}

TVidLevel& TMinigameTemplate::GetLevel(int level) {
    // -1 stands for the current level.
    if (level == -1) level = currentLevel;
    if (level < 0 || level >= kVidLevels) ListIndexOutOfRange();
    return levels[size_t(level)];
}

const TVidValues& TMinigameTemplate::GetVals(int instance, const std::string& key, int level) {
    if (level == -1) level = currentLevel;
    TVidLevel& table = GetLevel(level);
    auto context = table.find(currentContext);
    // An absent context, an instance beyond its list or an absent key all fall through to the
    // level below.
    if (context != table.end() && instance >= 0 && size_t(instance) < context->second.size()) {
        const TVidInstance& values = context->second[size_t(instance)];
        auto found = values.find(key);
        if (found != values.end()) return found->second;
    }
    // Recursion walks down to level 0, e.g. level index 3 asks 3, 2, 1 and 0 in turn.
    if (level > 0) return GetVals(instance, key, level - 1);
    // Only when no level has the key does an optional key read as zeros.
    if (IsOptional(key)) return AbsentOptionalValues();
    Error("No value found for ", instance, key, 0, "this required key in the section, at this level or one below");
}

std::string TMinigameTemplate::GetString(int instance, const std::string& key, int slot) {
    const TVidValues& values = GetVals(instance, key);
    // The slot is checked against the values found, e.g. slot 2 of a key with two values reports
    // "at least 3 values, not 2".
    if (slot < 0 || size_t(slot) >= values.size()) {
        Error("Not enough vals", instance, key, slot,
              "at least " + std::to_string(int64_t(slot) + 1) + " values, not " + std::to_string(values.size()));
    }
    std::string value = values[size_t(slot)];
    // A quoted value loses its first and last characters and reads each _ as a blank, e.g.
    // "Game_Over" in quotes becomes Game Over; a lone quote becomes empty.
    if (!value.empty() && value[0] == '"') {
        value = value.size() >= 2 ? value.substr(1, value.size() - 2) : "";
        for (char& c : value)
            if (c == '_') c = ' ';
    }
    return value;
}

int32_t TMinigameTemplate::GetConst(int instance, const std::string& key, int slot) {
    const std::string value = GetString(instance, key, slot);
    // The 0 of an absent optional key is the constant 0, with no lookup.
    if (value == "0" && IsOptional(key)) return 0;
    std::string family = key;
    // The family drops a trailing _X or _Y and every @, e.g. @RENDER_LAYER with value TOP looks up
    // RENDER_LAYER_TOP.
    if (family.size() >= 2 && (family.ends_with("_X") || family.ends_with("_Y"))) family.resize(family.size() - 2);
    family = Without(family, "@");
    const std::string name = Without(family + "_" + value, "@");
    if (!IsConst(name)) {
        const std::string names = ConstNamesOf(family);
        // The error lists the family's names when there are any.
        Error("No const for " + name, instance, key, slot, names.empty() ? "" : "one of " + names);
    }
    return LookupConst(name);
}

int TMinigameTemplate::GetBool(int instance, const std::string& key, int slot) {
    const std::string value = GetString(instance, key, slot);
    // Only TRUE is true; for an optional key any other text reads as false, for a required key
    // only FALSE does.
    if (value == "TRUE") return 1;
    if (value == "FALSE" || IsOptional(key)) return 0;
    Error("Expecting boolean ", instance, key, slot, NotThis("TRUE or FALSE", value));
}

float TMinigameTemplate::GetNum(int instance, const std::string& key, int slot) {
    return num(GetString(instance, key, slot));
}

float TMinigameTemplate::GetPosX(int instance, const std::string& key, int slot) {
    // A position is a fraction of the play screen with its brackets dropped, e.g. (0.5) gives half
    // of kPlayScreenW.
    return num(Without(Without(GetString(instance, key, slot), "("), ")")) * kPlayScreenW;
}

float TMinigameTemplate::GetPosY(int instance, const std::string& key, int slot) {
    return num(Without(Without(GetString(instance, key, slot), "("), ")")) * kPlayScreenH;
}

std::shared_ptr<TRange> TMinigameTemplate::GetRange(int instance, const std::string& key, int slot) {
    // The low end is read first, so a missing high end fails at slot + 1.
    const float low = GetNum(instance, key, slot);
    return CreateRange(low, GetNum(instance, key, slot + 1));
}

namespace {

// Both ends are scaled in place and size is recomputed as their distance, e.g. 0.25..0.75 with a
// factor of 200 gives 50..150 and size 100.
std::shared_ptr<TRange> Scaled(std::shared_ptr<TRange> range, float factor) {
    range->rmin *= factor;
    range->rmax *= factor;
    range->size = std::fabs(range->rmax - range->rmin);
    return range;
}

}  // namespace

std::shared_ptr<TRange> TMinigameTemplate::GetRangeX(int instance, const std::string& key, int slot) {
    return Scaled(GetRange(instance, key, slot), kPlayScreenW);
}

std::shared_ptr<TRange> TMinigameTemplate::GetRangeY(int instance, const std::string& key, int slot) {
    return Scaled(GetRange(instance, key, slot), kPlayScreenH);
}

namespace {

// The columns and rows of a value written CxR.
TTokenList DimParts(TMinigameTemplate& vid, int instance, const std::string& key, int slot) {
    const std::string value = vid.GetString(instance, key, slot);
    // Fewer than two parts is fatal; e.g. 4x3 gives columns 4 and rows 3, and any third part is
    // ignored.
    TTokenList parts = Tokenize(value, "x");
    if (parts.Count() < 2) vid.Error("Expecting #x# format", instance, key, slot, vid.NotThis("columns x rows such as 4x3", value));
    return parts;
}

}  // namespace

int32_t TMinigameTemplate::GetDimX(int instance, const std::string& key, int slot) {
    return RtStringToInt(DimParts(*this, instance, key, slot).ValueAtIndex(0));
}

int32_t TMinigameTemplate::GetDimY(int instance, const std::string& key, int slot) {
    return RtStringToInt(DimParts(*this, instance, key, slot).ValueAtIndex(1));
}

std::shared_ptr<TColor> TMinigameTemplate::GetColor(int instance, const std::string& key, int slot) {
    // Each channel is truncated before the colour is made, e.g. 200.7 gives 200.
    const int32_t r = TruncateToInt(GetNum(instance, key, slot));
    const int32_t g = TruncateToInt(GetNum(instance, key, slot + 1));
    const int32_t b = TruncateToInt(GetNum(instance, key, slot + 2));
    return CreateColor(float(r), float(g), float(b));
}

TMinigameMedia& TMinigameTemplate::Media() const {
    // Picture and sound lookups need the configuration that owns the caches; without one a
    // logic_error is thrown.
    if (!config) throw std::logic_error("the minigame template reads media only while a configuration is built");
    return *config;
}

TImagePtr TMinigameTemplate::GetImage(int instance, const std::string& key, int slot) {
    const std::string name = GetString(instance, key, slot);
    // NULL or 0 means no picture, so an absent optional image key gives null.
    if (name == "NULL" || name == "0") return nullptr;
    // The place text is held for the rest of the call, while the picture loads.
    TDataPlace place(Tail(instance, key, slot) + Place(instance, key));
    return Media().Image(name);
}

TImageListPtr TMinigameTemplate::GetImages(int instance, const std::string& key, int slot) {
    const std::string name = GetString(instance, key, slot);
    // NULL gives a new empty list rather than a cached one; unlike GetImage, 0 is looked up here
    // as a name.
    if (name == "NULL") return std::make_shared<TImageList>();
    TDataPlace place(Tail(instance, key, slot) + Place(instance, key));
    return Media().ImageSeries(name);
}

TSoundPtr TMinigameTemplate::GetSound(int instance, const std::string& key, int slot, int flags) {
    const std::string name = GetString(instance, key, slot);
    // NONE or 0 means no sound.
    if (name == "NONE" || name == "0") return nullptr;
    TDataPlace place(Tail(instance, key, slot) + Place(instance, key));
    return StoreSound(name, flags);
}

TSoundPtr TMinigameTemplate::StoreSound(const std::string& name, int flags) { return Media().StoreSound(name, flags); }

TEffectListPtr TMinigameTemplate::GetEffects(int instance, const std::string& key, int firstSlot) {
    const int count = GetFieldCount(instance, key);
    // A key with no values from firstSlot on is fatal; a shorter key skips the loop and ends with
    // the single NONE effect.
    if (count == firstSlot) Error("No effects defined", instance, key, 0, "an effect from slot " + std::to_string(firstSlot) + " on");
    auto effects = std::make_shared<TEffectList>();
    for (int slot = firstSlot; slot < count; ++slot) {
        // As written: an effect is never a quoted text, so its quotes and "_" stay for the error.
        std::string value = GetVals(instance, key)[size_t(slot)];
        // A 0, as in an absent optional key, stands for NONE.
        if (value == "0") value = "NONE";
        CheckEffectForm(value, instance, key, slot);
        TEffectPtr effect = ParseEffect(value);
        if (effect->id == EFFECT_SOUND) {
            TDataPlace place(Tail(instance, key, slot) + Place(instance, key));
            // A sound effect loads its sound now, under the name in its argument.
            effect->sound = StoreSound(effect->strVal, 0);
        }
        effects->AddLast(effect);
    }
    if (effects->IsEmpty()) effects->AddLast(ParseEffect("NONE"));
    // Targets are checked once the list is built, with slots numbered from firstSlot.
    CheckEffectTargets(*effects, instance, key, firstSlot);
    return effects;
}

int TMinigameTemplate::GetFieldCount(int instance, const std::string& key) {
    return int(GetVals(instance, key).size());
}

// Falls back to lower levels like GetVals does.
int TMinigameTemplate::GetContextCount(int level) {
    if (level == -1) level = currentLevel;
    TVidLevel& table = GetLevel(level);
    auto found = table.find(currentContext);
    if (found != table.end()) return int(found->second.size());
    if (level > 0) return GetContextCount(level - 1);
    // With no section down to level 0, the message names the section as it would be written, e.g.
    // [ACTOR-0] or [PLAYER].
    const std::string section = "[" + currentContext + (IsNumberedSection(currentContext) ? "-0]" : "]");
    ShowCrashScreen("No " + section + " section at level " + std::to_string(currentLevel + 1) + " or below" +
                    (path.empty() ? "" : ", in " + path) + ": expected a " + section +
                    " section at level 1 (a file cut short lacks its last sections)");
}
