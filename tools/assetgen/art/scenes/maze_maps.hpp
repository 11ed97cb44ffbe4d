#pragma once
// The spawn maps of a maze game: one picture per level with a pixel per peg, lighting the first
// counts[level] of the layout's plain lanes ('.') in one fixed shuffled order, so each level keeps
// the places of the one before and adds more.
#include <cstdint>
#include <string>
#include <vector>

#include "art/canvas.hpp"

std::vector<TCanvas> LaneMaps(const std::vector<std::string>& layout, uint64_t seed, const std::vector<int>& counts);
