// Basement's Bad Guys' dungeon: flagstones under everything, then per floor the stone walls (the
// layer the hero cannot walk through, torches and moss on the blocks that face the floor), and the
// spawn maps, one pixel per cell (lairs, archers' alcoves, potion spots, the egg) over the cell
// centres x = (15 + 30 i) / 540, y = (15 + 30 j) / 420. On the third floor a stretch of the walls
// layer is left open and painted over on an overlay instead: the way into the egg's sealed room.
#include <string>
#include <vector>

#include "art/output.hpp"
#include "art/random.hpp"
#include "art/scenes/basements_dungeon.hpp"

const std::vector<std::string>& BasementFloor(int level) {
    static const std::vector<std::string> floors[4] = {
        {
            "##################",
            "#................#",
            "#.............#...#",
            "#......#.....#.L.#",
            "#......#.....#...#",
            "#..#####..####...#",
            "#..P.............#",
            "#........###..P..#",
            "####.....#.......#",
            "#........#..L....#",
            "#..P.....#.......#",
            "#................#",
            "#................#",
            "##################",
        },
        {
            "########A#########",
            "#....#.....#.....#",
            "#....#.....#..L..#",
            "#....#.....#.....#",
            "#................#",
            "#.P..............#",
            "###..###..###..###",
            "A................#",
            "#................#",
            "#.L..#......#..L.#",
            "#....#..P...#....#",
            "#..............P.#",
            "#................#",
            "##################",
        },
        {
            "####A#############",
            "#......#......#E.#",
            "#.L....#...L..#..#",
            "#.............#ff#",
            "#.......P........#",
            "###..######..#...#",
            "A................#",
            "#................#",
            "#..###......###..#",
            "#..#..........#..A",
            "#..#.L......L.#..#",
            "#..#..........#..#",
            "#.P............P.#",
            "##################",
        },
        {
            "####A#######A#####",
            "#................#",
            "#.L...........L..#",
            "#................#",
            "#..###..##..###..#",
            "#..#..........#..#",
            "A..#....P.....#..A",
            "#..#..........#..#",
            "#..###..##..###..#",
            "#................#",
            "#.L............L.#",
            "#.....P.....P....#",
            "#................#",
            "##################",
        },
    };
    return floors[level - 1];
}

namespace {

constexpr int kCell = 10, kCols = 18, kRows = 14;
const unsigned kStone = Rgb(90, 90, 100), kStoneLight = Rgb(120, 120, 132), kStoneDark = Rgb(62, 62, 72);
const unsigned kMortar = Rgb(45, 42, 50), kMoss = Rgb(80, 120, 60), kTorch = Rgb(255, 150, 40);
const unsigned kFlame = Rgb(255, 230, 120), kFlag = Rgb(70, 64, 60), kFlagLight = Rgb(84, 78, 72);
const unsigned kFlagDark = Rgb(50, 46, 44);

bool IsWall(char ch) { return ch == '#'; }

TCanvas Flagstones() {
    TCanvas c(180, 140, kFlag);
    TArtRandom rnd(261);
    // Irregular slabs: rows of varying height, each row split at random widths.
    for (int y = 0; y < 140; y += 7) {
        for (int x = -rnd.Range(0, 8); x < 180; x += rnd.Range(9, 15)) {
            c.FillRect(x, y, 1, 7, kFlagDark);
            if (rnd.Range(0, 3) == 0) c.FillRect(x + 2, y + 2, 3, 1, kFlagLight);
        }
        c.FillRect(0, y, 180, 1, kFlagDark);
    }
    for (int i = 0; i < 160; ++i) c.Set(rnd.Range(0, 179), rnd.Range(0, 139), rnd.Range(0, 1) ? kFlagLight : kFlagDark);
    return c;
}

// One wall cell of stone blocks in running bond; moss creeps on some.
void StoneCell(TCanvas& c, int x, int y, TArtRandom& rnd) {
    c.FillRect(x, y, kCell, kCell, kStone);
    for (int row = 0; row < 2; ++row) {
        const int by = y + row * 5;
        c.FillRect(x, by + 4, kCell, 1, kMortar);
        const int joint = x + (row ? 2 : 7);
        c.FillRect(joint, by, 1, 4, kMortar);
        c.FillRect(x, by, kCell, 1, kStoneLight);
    }
    for (int i = 0; i < 4; ++i) c.Set(x + rnd.Range(0, kCell - 1), y + rnd.Range(0, kCell - 1), kStoneDark);
    if (rnd.Range(0, 5) == 0)
        for (int i = 0; i < 6; ++i) c.Set(x + rnd.Range(0, kCell - 1), y + kCell - 1 - rnd.Range(0, 3), kMoss);
}

void Torch(TCanvas& c, int x, int y) {
    c.FillRect(x + 4, y + 4, 2, 4, Rgb(90, 60, 30));
    c.FillRect(x + 3, y + 2, 4, 3, kTorch);
    c.FillRect(x + 4, y + 1, 2, 2, kFlame);
}

// The walls of one floor; painted says whether the paint-only stretch is drawn (on the overlay) or
// left open (on the layer the hero collides with).
TCanvas Walls(const std::vector<std::string>& floor, bool painted) {
    TCanvas c(180, 140);
    TArtRandom rnd(262);
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kCols; ++i) {
            const char ch = floor[size_t(j)][size_t(i)];
            const bool fake = ch == 'f';
            if (painted != fake) continue;
            if (IsWall(ch) || fake) StoneCell(c, i * kCell, j * kCell, rnd);
        }
    if (painted) return c;
    // An alcove is open floor (the archer's arrows fly out of it), framed by an arch of dark stone.
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kCols; ++i)
            if (floor[size_t(j)][size_t(i)] == 'A') {
                const int x = i * kCell, y = j * kCell;
                auto wallAt = [&](int di, int dj) {
                    const int a = i + di, b = j + dj;
                    return a >= 0 && b >= 0 && a < kCols && b < kRows && IsWall(floor[size_t(b)][size_t(a)]);
                };
                if (wallAt(-1, 0)) c.FillRect(x - 1, y, 1, kCell, kMortar);
                if (wallAt(1, 0)) c.FillRect(x + kCell, y, 1, kCell, kMortar);
                if (wallAt(0, -1)) c.FillRect(x, y - 1, kCell, 1, kMortar);
                if (wallAt(0, 1)) c.FillRect(x, y + kCell, kCell, 1, kMortar);
            }
    // Torches on the wall blocks whose lower neighbour is floor, every few such blocks.
    int faces = 0;
    for (int j = 0; j + 1 < kRows; ++j)
        for (int i = 1; i + 1 < kCols; ++i)
            if (IsWall(floor[size_t(j)][size_t(i)]) && !IsWall(floor[size_t(j + 1)][size_t(i)]) && ++faces % 5 == 2)
                Torch(c, i * kCell, j * kCell);
    return c;
}

// One opaque white pixel per cell holding `mark`, on black.
TCanvas SpawnMap(const std::vector<std::string>& floor, char mark) {
    TCanvas c(kCols, kRows, Rgb(0, 0, 0));
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kCols; ++i)
            if (floor[size_t(j)][size_t(i)] == mark) c.Set(i, j, Rgb(255, 255, 255));
    return c;
}

}  // namespace

ASSET_GENERATOR(scene_basements_bad_guys) {
    const std::string dir = "arcades/minigames/basements_bad_guys/";
    SaveImage(ctx, dir + "bkg_flagstones.png", Flagstones());
    for (int level = 1; level <= 4; ++level) {
        const auto& floor = BasementFloor(level);
        const std::string n = std::to_string(level);
        SaveImage(ctx, dir + "bkg_walls_" + n + ".png", Walls(floor, false));
        SaveImage(ctx, dir + "lairs_" + n + ".png", SpawnMap(floor, 'L'));
        SaveImage(ctx, dir + "potions_" + n + ".png", SpawnMap(floor, 'P'));
        if (level >= 2) SaveImage(ctx, dir + "alcoves_" + n + ".png", SpawnMap(floor, 'A'));
    }
    SaveImage(ctx, dir + "bkg_secret.png", Walls(BasementFloor(3), true));
    SaveImage(ctx, dir + "egg_room.png", SpawnMap(BasementFloor(3), 'E'));
}
