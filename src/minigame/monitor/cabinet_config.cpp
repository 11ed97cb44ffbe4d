/*
 * Reads a minigame's cabinet.dat into a TCabinetConfig: its main, bezel and small bezel colours,
 * the monochrome bezel flag and the control type. A file-local TCabinetFile holds the path and the
 * key-to-value map from ReadKeyValueFile. LoadCabinetConfig reads every value through it and sends
 * each bad value to its Error, which ends in FatalError. For a key missing from the map, that
 * message also says why a line naming the key was not read.
 */
#include "minigame/monitor/cabinet_config.hpp"

#include <map>
#include <stdexcept>

#include "foundation/crash_screen.hpp"
#include "foundation/key_value_files.hpp"
#include "foundation/line_files.hpp"
#include "foundation/trace.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/config/minigame_media.hpp"

namespace {

// The keys of one cabinet.dat. An arcade reads all its cabinets at once, so every error names the
// file and the key, and says what the line should hold.
struct TCabinetFile {
    std::string path;
    std::map<std::string, std::string> values;

    std::string ValueOf(const std::string& key) const {
        auto found = values.find(key);
        // An absent key reads as an empty string, which then fails in Color or in the const lookup
        // with the key named.
        return found == values.end() ? std::string() : found->second;
    }
    [[noreturn]] void Error(const std::string& words, const std::string& key, const std::string& expected) const {
        // The WhyNotRead note is added only when the key is missing from the map; a key that was
        // read but holds a bad value gets none.
        FatalError(words + ", key " + key + " of " + path + ": expected " + expected + (values.count(key) ? "" : WhyNotRead(key)));
    }
    // A line that names the key but was not read as "KEY value": the reader splits at the first blank
    // only, so a TAB after the key or anything before it (a second byte-order mark) hides the line.
    std::string WhyNotRead(const std::string& key) const {
        std::string bytes;
        if (!ReadWholeFile(path, bytes)) return " (the file has no such line)";
        int number = 0;
        for (const std::string& line : SplitTextLines(bytes)) {
            ++number;
            size_t start = 0;
            while (start < line.size() && (line[start] == ' ' || line[start] == '\t' || (unsigned char)line[start] >= 0x80)) ++start;
            if (line.compare(start, key.size(), key) != 0) continue;
            const size_t end = start + key.size();
            // Example: looking for MAIN_COLOR, the line "MAIN_COLORS 1,2,3" matches the prefix,
            // but the byte at end is 'S', so the line is skipped.
            if (end < line.size() && line[end] != ' ' && line[end] != '\t') continue;  // a longer key
            // A matching line that fits none of the reasons below was read normally, so the search
            // goes on to later lines.
            std::string why;
            if (line.compare(0, 3, "\xEF\xBB\xBF") == 0) why = "a second byte-order mark stands before the key";
            else if (start > 0) why = "blanks or other bytes stand before the key";
            else if (end < line.size() && line[end] == '\t') why = "a TAB, not a blank, follows the key";
            else if (end == line.size()) why = "no blank and value follow the key";
            else continue;
            return " (line " + std::to_string(number) + " is not read as the key: " + why + ")";
        }
        return " (the file has no such line)";
    }
    std::shared_ptr<TColor> Color(const std::string& key, const std::string& text) const {
        try {
            return ParseColor(text);
        } catch (const std::runtime_error& e) {
            // Error never returns, so nothing follows the catch.
            Error(e.what(), key, "three numbers separated by commas, such as 255,128,0");
        }
    }
};

}  // namespace

std::shared_ptr<TCabinetConfig> LoadCabinetConfig(const std::string& id) {
    const std::string label = "LoadCabinetConfig " + id;
    Trace(label);
    TCabinetFile file;
    file.path = "game/arcades/minigames/" + id + "/cabinet.dat";
    // The loop check comes before reading, so a looping link is reported as such.
    if (LinkLoops(file.path)) FatalError("File '" + file.path + "' could not be read: the link loops.");
    file.values = ReadKeyValueFile(file.path);
    auto config = std::make_shared<TCabinetConfig>();
    config->minigameID = id;
    config->mainColor = file.Color("MAIN_COLOR", file.ValueOf("MAIN_COLOR"));
    std::string bezelKey = "BEZEL_COLOR";
    // BEZEL_OUTER_COLOR is used only when BEZEL_COLOR is empty or absent and the outer key exists;
    // otherwise any error names BEZEL_COLOR.
    if (file.ValueOf(bezelKey).empty() && file.values.count("BEZEL_OUTER_COLOR")) bezelKey = "BEZEL_OUTER_COLOR";
    config->isMonochromeBezel = file.ValueOf("MONOCHROME_BEZEL") == "TRUE" ? 1 : 0;
    config->bezelColor = file.Color(bezelKey, file.ValueOf(bezelKey));
    // Without a SMALL_BEZEL_COLOR line, both fields point to the one TColor object.
    config->smallBezelColor = config->bezelColor;
    if (file.values.count("SMALL_BEZEL_COLOR"))
        config->smallBezelColor = file.Color("SMALL_BEZEL_COLOR", file.ValueOf("SMALL_BEZEL_COLOR"));
    // Example: CONTROL_TYPE BUTTON looks up CABINET_CONTROL_BUTTON; an empty value gives
    // "CABINET_CONTROL_", which fails IsConst, and the error lists the valid names.
    const std::string control = "CABINET_CONTROL_" + file.ValueOf("CONTROL_TYPE");
    if (!IsConst(control)) file.Error("No const for " + control, "CONTROL_TYPE", "one of " + ConstNamesOf("CABINET_CONTROL"));
    config->controlType = LookupConst(control);
    Trace(label);
    return config;
}
