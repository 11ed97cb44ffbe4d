#include "minigame/monitor/cabinet_config.hpp"

#include "foundation/key_value_files.hpp"
#include "foundation/trace.hpp"
#include "minigame/config/const_map.hpp"

namespace {

std::string ValueOf(const std::map<std::string, std::string>& values, const std::string& key) {
    auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
}

}  // namespace

std::shared_ptr<TCabinetConfig> LoadCabinetConfig(const std::string& id) {
    const std::string label = "LoadCabinetConfig " + id;
    Trace(label);
    auto values = ReadKeyValueFile("game/arcades/minigames/" + id + "/cabinet.dat");
    auto config = std::make_shared<TCabinetConfig>();
    config->minigameID = id;
    config->mainColor = ParseColor(ValueOf(values, "MAIN_COLOR"));
    std::string bezelText = ValueOf(values, "BEZEL_COLOR");
    if (bezelText.empty()) bezelText = ValueOf(values, "BEZEL_OUTER_COLOR");
    config->isMonochromeBezel = ValueOf(values, "MONOCHROME_BEZEL") == "TRUE" ? 1 : 0;
    config->bezelColor = ParseColor(bezelText);
    config->smallBezelColor = config->bezelColor;
    if (values.count("SMALL_BEZEL_COLOR")) config->smallBezelColor = ParseColor(values.at("SMALL_BEZEL_COLOR"));
    config->controlType = LookupConst("CABINET_CONTROL_" + ValueOf(values, "CONTROL_TYPE"));
    Trace(label);
    return config;
}
