// Hogger's scenery: the farm's grass and mud, the hedge maze laid over it (one 10x10 hedge block per
// wall cell of an 18x14 grid, so the maze's pegs are the cell centres) and the truffle maps, one
// pixel per peg, each level adding truffles to the one before.
#include <string>
#include <vector>

#include "art/output.hpp"
#include "art/random.hpp"
#include "art/scenes/hogger_maze.hpp"
#include "art/scenes/maze_maps.hpp"

const std::vector<std::string>& HoggerMaze() {
    static const std::vector<std::string> layout = {
        "##################",
        "#A.....###.....BG#",
        "#.##.#.....#.#.B.#",
        "#.#..#.###.#.#...#",
        "#.#.##.#...#.###.#",
        "#......#.#.....#A#",
        "####.#.#.#.###.#.#",
        "#....#...K...#...#",
        "#.##.#.#####.#.#.#",
        "#.#..........#.#.#",
        "#.#.##.##.##.#.#.#",
        "#.....#.......#..#",
        "#A.##...#.S.#...A#",
        "##################",
    };
    return layout;
}

namespace {

const std::vector<std::string>& kLayout = HoggerMaze();
constexpr int kCell = 10;
// Few enough for the counter bar to show each as its own mark.
const int kTruffles[4] = {10, 12, 14, 15};

unsigned C(int r, int g, int b) { return Rgb(r, g, b); }

TCanvas Farm() {
    TCanvas c(180, 140, C(110, 80, 50));
    TArtRandom rnd(31);
    for (int i = 0; i < 900; ++i) c.Set(rnd.Range(0, 179), rnd.Range(0, 139), rnd.Range(0, 1) ? C(95, 68, 42) : C(128, 96, 62));
    for (int i = 0; i < 40; ++i) c.FillEllipse(rnd.Range(0, 179), rnd.Range(0, 139), rnd.Range(2, 4), 1, C(88, 62, 40));
    return c;
}

void Hedge(TCanvas& c, int x, int y, TArtRandom& rnd) {
    c.FillRect(x, y, kCell, kCell, C(40, 120, 40));
    for (int i = 0; i < 14; ++i) c.Set(x + rnd.Range(0, kCell - 1), y + rnd.Range(0, kCell - 1), C(70, 160, 60));
    for (int i = 0; i < 8; ++i) c.Set(x + rnd.Range(0, kCell - 1), y + rnd.Range(0, kCell - 1), C(24, 84, 30));
}

void Barn(TCanvas& c, int x, int y, bool top) {
    c.FillRect(x, y, kCell, kCell, C(170, 40, 30));
    for (int i = 2; i < kCell; i += 3) c.FillRect(x + i, y, 1, kCell, C(130, 28, 24));
    if (top) c.FillRect(x, y, kCell, 2, C(90, 90, 100));
    else c.FillRect(x + 3, y + 3, 4, 7, C(60, 30, 20));
}

TCanvas Maze() {
    TCanvas c(180, 140);
    TArtRandom rnd(32);
    for (int j = 0; j < int(kLayout.size()); ++j)
        for (int i = 0; i < int(kLayout[size_t(j)].size()); ++i) {
            char ch = kLayout[size_t(j)][size_t(i)];
            if (ch == '#') Hedge(c, i * kCell, j * kCell, rnd);
            if (ch == 'B') Barn(c, i * kCell, j * kCell, kLayout[size_t(j - 1)][size_t(i)] != 'B');
        }
    return c;
}

}  // namespace

ASSET_GENERATOR(scene_hogger) {
    const std::string dir = "arcades/minigames/hogger/";
    SaveImage(ctx, dir + "bkg_farm.png", Farm());
    SaveImage(ctx, dir + "hedges.png", Maze());
    const auto maps = LaneMaps(kLayout, 33, {kTruffles, kTruffles + 4});
    for (size_t level = 0; level < maps.size(); ++level) SaveImage(ctx, dir + "truffles_" + std::to_string(level + 1) + ".png", maps[level]);
}
