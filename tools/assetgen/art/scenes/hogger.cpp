// Hogger's scenery: the farm's mud with a few grey-blue rain puddles (nothing on it as dark or as pale
// as a truffle), the hedge maze laid over it (one 10x10 hedge block per wall cell of an 18x14 grid,
// so the maze's pegs are the cell centres) and the map of the lanes where truffles push up, one pixel
// per peg.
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
// Most of the plain lanes, so a truffle can come up almost anywhere.
constexpr int kTruffleSpots = 60;

unsigned C(int r, int g, int b) { return Rgb(r, g, b); }

TCanvas Farm() {
    TCanvas c(180, 140, C(110, 80, 50));
    TArtRandom rnd(31);
    for (int i = 0; i < 900; ++i) c.Set(rnd.Range(0, 179), rnd.Range(0, 139), rnd.Range(0, 1) ? C(95, 68, 42) : C(128, 96, 62));
    for (int i = 0; i < 10; ++i) {
        const int x = rnd.Range(0, 179), y = rnd.Range(0, 139), w = rnd.Range(3, 5);
        c.FillEllipse(x, y, w, 2, C(84, 96, 104));
        c.FillRect(x - w / 2, y - 1, 2, 1, C(128, 140, 146));
    }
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
    SaveImage(ctx, dir + "truffle_spots.png", LaneMaps(kLayout, 33, {kTruffleSpots}).front());
}
