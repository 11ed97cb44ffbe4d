#pragma once
// A cabinet's colours and control panel, read from the minigame folder's "cabinet.dat".
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/color.hpp"
#include "foundation/object.hpp"

struct TCabinetConfig : TObject {
    std::shared_ptr<TColor> mainColor;
    std::shared_ptr<TColor> bezelColor;
    int isMonochromeBezel = 0;
    // Without its own line this is the very object of bezelColor.
    std::shared_ptr<TColor> smallBezelColor;
    int32_t controlType = 0;  // CABINET_CONTROL_*
    std::string minigameID;
};

// Reads "game/arcades/minigames/<id>/cabinet.dat". A missing file, a colour without three values or an
// unknown control type is fatal.
std::shared_ptr<TCabinetConfig> LoadCabinetConfig(const std::string& id);
