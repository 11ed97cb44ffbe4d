/*
 * Collects every '.' cell, shuffles them once with the given seed, then lights a prefix of that
 * order on a black map for each count.
 */
#include "art/scenes/maze_maps.hpp"

#include <utility>

#include "art/random.hpp"

std::vector<TCanvas> LaneMaps(const std::vector<std::string>& layout, uint64_t seed, const std::vector<int>& counts) {
    std::vector<std::pair<int, int>> cells;
    for (int j = 0; j < int(layout.size()); ++j)
        for (int i = 0; i < int(layout[size_t(j)].size()); ++i)
            if (layout[size_t(j)][size_t(i)] == '.') cells.push_back({i, j});
    TArtRandom rnd(seed);
    // Shuffles from the back, swapping slot n-1 with a slot in 0..n-1, so one seed fixes a single
    // order that every map shares.
    for (size_t n = cells.size(); n > 1; --n) std::swap(cells[n - 1], cells[size_t(rnd.Range(0, int(n) - 1))]);
    std::vector<TCanvas> maps;
    for (int count : counts) {
        // The map's width is taken from row 0, so every row is taken to have that length.
        TCanvas map(int(layout.at(0).size()), int(layout.size()), Rgb(0, 0, 0));
        for (int n = 0; n < count; ++n) map.Set(cells[size_t(n)].first, cells[size_t(n)].second, Rgb(255, 255, 255));
        maps.push_back(map);
    }
    return maps;
}
