// Fortran's core memory: the school mainframe's dark circuit board with faint rings of ferrite
// cores, and over it the maze of memory planes, one 10x10 block per wall cell of an 18x14 grid
// (so the pegs are the cell centres). The bits maps light one pixel per peg, each level adding
// bits to the one before.
#include <string>
#include <vector>

#include "art/output.hpp"
#include "art/random.hpp"
#include "art/scenes/fortran_maze.hpp"
#include "art/scenes/maze_maps.hpp"

const std::vector<std::string>& FortranMaze() {
    static const std::vector<std::string> layout = {
        "##################",
        "#....#......#....#",
        "#.##.#.####.#.##.#",
        "#.#............#.#",
        "#.#.##.#..#.##.#.#",
        "#......#NN#......#",
        "###.##.#..#.##.###",
        "#......#NN#......#",
        "#.#.##.####.##.#.#",
        "#.#............#.#",
        "#.##.#.####.#.##.#",
        "#....#..S...#....#",
        "#.##...##..##..#P#",
        "##################",
    };
    return layout;
}

namespace {

const std::vector<std::string>& kLayout = FortranMaze();
constexpr int kCell = 10;
// Few enough for the counter bar to show each as its own mark.
const int kBits[4] = {4, 6, 7, 8};

const unsigned kBoard = Rgb(0, 10, 4), kPhosphor = Rgb(80, 255, 120), kDarkGreen = Rgb(10, 40, 20);

TCanvas Board() {
    TCanvas c(180, 140, kBoard);
    for (int y = 5; y < 140; y += 10)
        for (int x = 5; x < 180; x += 10) c.Ring(x, y, 2, 2, 1, Rgb(12, 34, 18));
    return c;
}

// A memory plane: a dark green block, its ferrite cores strung on phosphor wires.
void Plane(TCanvas& c, int x, int y, TArtRandom& rnd) {
    c.FillRect(x, y, kCell, kCell, kDarkGreen);
    c.Frame(x, y, kCell, kCell, Rgb(30, 110, 55));
    for (int k = 2; k < kCell - 1; k += 3) {
        c.FillRect(x + 1, y + k, kCell - 2, 1, Rgb(20, 80, 40));
        c.FillRect(x + k, y + 1, 1, kCell - 2, Rgb(20, 80, 40));
    }
    if (rnd.Range(0, 4) == 0) c.Set(x + rnd.Range(2, 7), y + rnd.Range(2, 7), kPhosphor);
}

TCanvas Maze() {
    TCanvas c(180, 140);
    TArtRandom rnd(2701);
    for (int j = 0; j < int(kLayout.size()); ++j)
        for (int i = 0; i < int(kLayout[size_t(j)].size()); ++i)
            if (kLayout[size_t(j)][size_t(i)] == '#') Plane(c, i * kCell, j * kCell, rnd);
    // The nest's walls glow amber: the bugs live in there.
    for (int j = 4; j <= 8; ++j)
        for (int i : {7, 10}) c.Frame(i * kCell, j * kCell, kCell, kCell, Rgb(255, 190, 60));
    return c;
}

}  // namespace

ASSET_GENERATOR(scene_fortran) {
    const std::string dir = "arcades/minigames/fortran/";
    SaveImage(ctx, dir + "bkg_core.png", Board());
    SaveImage(ctx, dir + "core.png", Maze());
    const auto maps = LaneMaps(kLayout, 2702, {kBits, kBits + 4});
    for (size_t level = 0; level < maps.size(); ++level) SaveImage(ctx, dir + "bits_" + std::to_string(level + 1) + ".png", maps[level]);
}
