#pragma once
// A scratch working directory whose game tree shares the built media and holds copies of minigame
// folders: the monitor caches its bezel in a minigame's folder, and the build's own folders stay as
// they are.
#include <filesystem>
#include <string>
#include <vector>

constexpr const char* kMinigames = "game/arcades/minigames";

// A new scratch tree under /tmp with copies of the folders of buildDir's game tree named by ids.
std::filesystem::path ScratchTreeWith(const std::vector<std::string>& ids, const std::filesystem::path& buildDir);
