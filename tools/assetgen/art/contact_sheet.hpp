#pragma once
// The review sheet: every PNG under the game folder, boxed on a dark checker and labelled with its path
// and size, so the whole data set can be judged at a glance.
#include <filesystem>
#include <string>

#include "generator.hpp"

// Only files whose path (relative to gameDir) contains filter are shown; an empty filter shows all.
void WriteContactSheet(const TAssetContext& ctx, const std::filesystem::path& sheet, const std::string& filter);
