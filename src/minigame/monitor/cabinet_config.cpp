#include "minigame/monitor/cabinet_config.hpp"

#include <map>
#include <stdexcept>

#include "foundation/crash_screen.hpp"
#include "foundation/key_value_files.hpp"
#include "foundation/trace.hpp"
#include "minigame/config/const_map.hpp"

namespace {

// The keys of one cabinet.dat. An arcade reads all its cabinets at once, so every error names the
// file and the key, and says what the line should hold.
struct TCabinetFile {
    std::string path;
    std::map<std::string, std::string> values;

    std::string ValueOf(const std::string& key) const {
        auto found = values.find(key);
        return found == values.end() ? std::string() : found->second;
    }
    [[noreturn]] void Error(const std::string& words, const std::string& key, const std::string& expected) const {
        const char* missing = values.count(key) ? "" : " (the file has no such line)";
        FatalError(words + ", key " + key + " of " + path + ": expected " + expected + missing);
    }
    std::shared_ptr<TColor> Color(const std::string& key, const std::string& text) const {
        try {
            return ParseColor(text);
        } catch (const std::runtime_error& e) {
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
    file.values = ReadKeyValueFile(file.path);
    auto config = std::make_shared<TCabinetConfig>();
    config->minigameID = id;
    config->mainColor = file.Color("MAIN_COLOR", file.ValueOf("MAIN_COLOR"));
    std::string bezelKey = "BEZEL_COLOR";
    if (file.ValueOf(bezelKey).empty() && file.values.count("BEZEL_OUTER_COLOR")) bezelKey = "BEZEL_OUTER_COLOR";
    config->isMonochromeBezel = file.ValueOf("MONOCHROME_BEZEL") == "TRUE" ? 1 : 0;
    config->bezelColor = file.Color(bezelKey, file.ValueOf(bezelKey));
    config->smallBezelColor = config->bezelColor;
    if (file.values.count("SMALL_BEZEL_COLOR"))
        config->smallBezelColor = file.Color("SMALL_BEZEL_COLOR", file.ValueOf("SMALL_BEZEL_COLOR"));
    const std::string control = "CABINET_CONTROL_" + file.ValueOf("CONTROL_TYPE");
    if (!IsConst(control)) file.Error("No const for " + control, "CONTROL_TYPE", "one of " + ConstNamesOf("CABINET_CONTROL"));
    config->controlType = LookupConst(control);
    Trace(label);
    return config;
}
