// Car Hunter's scenery, seen from above: the asphalt with its lane markings, and for each level the
// city (roofs behind their pavements, the park, the bank, and the roadworks of that level) drawn as
// the maze the traffic drives and the layer the cruiser halts against. Each wall is a whole 10-pixel
// cell, so the maze's pegs are the street centres.
#include <queue>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/output.hpp"
#include "art/random.hpp"
#include "art/scenes/car_hunter_city.hpp"

const std::vector<std::string>& CarHunterCity() {
    static const std::vector<std::string> layout = {
        "##################",
        "#..........4.....#",
        "#.###.###.PPP.##.#",
        "#.###.###.PPP.##.#",
        "#.........PPP....#",
        "#.###.###.PPP2##.#",
        "#.###.###.PPP.##.#",
        "#..2.............#",
        "#.###.BBB.###.##.#",
        "#.###.BAB.###.##4#",
        "#................#",
        "#.#######3###.##.#",
        "#................#",
        "##################",
    };
    return layout;
}

bool CarHunterWall(char cell, int level) {
    if (cell >= '1' && cell <= '9') return cell - '0' <= level;
    return cell == '#' || cell == 'P' || cell == 'B';
}

namespace {

constexpr int kCell = 10, kCols = 18, kRows = 14;
const unsigned kAsphalt = Rgb(50, 50, 60), kKerb = Rgb(150, 150, 150), kPaint = Rgb(200, 200, 180);

char At(int i, int j) {
    if (i < 0 || j < 0 || i >= kCols || j >= kRows) return '#';
    return CarHunterCity()[size_t(j)][size_t(i)];
}
bool Street(int i, int j, int level) { return !CarHunterWall(At(i, j), level); }

// Every street of the level reaches every other: roadworks never cut a part of town off.
void CheckConnected(int level) {
    std::vector<char> seen(size_t(kCols * kRows), 0);
    std::queue<int> open;
    int streets = 0, reached = 0;
    for (int n = 0; n < kCols * kRows; ++n)
        if (Street(n % kCols, n / kCols, level)) {
            if (++streets == 1) seen[size_t(n)] = 1, open.push(n);
        }
    while (!open.empty()) {
        const int n = open.front();
        open.pop();
        ++reached;
        const int di[4] = {1, -1, 0, 0}, dj[4] = {0, 0, 1, -1};
        for (int d = 0; d < 4; ++d) {
            const int i = n % kCols + di[d], j = n / kCols + dj[d];
            if (!Street(i, j, level) || seen[size_t(j * kCols + i)]) continue;
            seen[size_t(j * kCols + i)] = 1;
            open.push(j * kCols + i);
        }
    }
    if (reached != streets) throw std::runtime_error("car_hunter: roadworks cut the city apart on level " + std::to_string(level));
}

TCanvas Asphalt() {
    TCanvas c(180, 140, kAsphalt);
    TArtRandom rnd(171);
    for (int n = 0; n < 250; ++n) c.Set(rnd.Range(0, 179), rnd.Range(0, 139), rnd.Range(0, 1) ? Rgb(46, 46, 56) : Rgb(55, 55, 65));
    // Dashed centre lines along each straight piece of street; crossings stay clear.
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kCols; ++i) {
            if (!Street(i, j, 1)) continue;
            const int x = i * kCell, y = j * kCell;
            const bool across = Street(i - 1, j, 1) && Street(i + 1, j, 1), along = Street(i, j - 1, 1) && Street(i, j + 1, 1);
            if (across && !along) c.FillRect(x + 2, y + 5, 6, 1, kPaint);
            if (along && !across) c.FillRect(x + 5, y + 2, 1, 6, kPaint);
            // a zebra crossing on the approach to each crossing of four ways
            if (across && along)
                for (int k = 0; k < 4; ++k) c.FillRect(x + 1 + k * 2, y + 1, 1, 2, kPaint), c.FillRect(x + 1 + k * 2, y + 8, 1, 1, kPaint);
        }
    return c;
}

// Roofs are quiet slate with an air unit here and there, so the cars on the streets stand out.
void Roof(TCanvas& c, int x, int y, unsigned roof, TArtRandom& rnd) {
    c.FillRect(x, y, kCell, kCell, roof);
    if (rnd.Range(0, 5) == 0) c.FillRect(x + rnd.Range(2, 5), y + rnd.Range(2, 5), 3, 3, Rgb(84, 88, 98));  // an air unit
}

void Park(TCanvas& c, int x, int y, TArtRandom& rnd) {
    c.FillRect(x, y, kCell, kCell, Rgb(60, 130, 60));
    for (int n = 0; n < 10; ++n) c.Set(x + rnd.Range(0, 9), y + rnd.Range(0, 9), Rgb(80, 155, 70));
    if (rnd.Range(0, 1) == 0) c.FillEllipse(x + 5, y + 5, 3, 3, Rgb(30, 95, 40)), c.Set(x + 6, y + 4, Rgb(70, 150, 60));
}

bool IsRoadworks(char cell) { return cell >= '1' && cell <= '9'; }

// A striped barrier across the street with a cone at each kerb.
void Roadworks(TCanvas& c, int x, int y, bool eastWest) {
    c.FillRect(x, y, kCell, kCell, kAsphalt);
    for (int k = 0; k < kCell; ++k) {
        const unsigned stripe = (k / 2) % 2 ? Rgb(230, 0, 0) : Rgb(240, 240, 240);
        if (eastWest) c.FillRect(x + 4, y + k, 2, 1, stripe);
        else c.FillRect(x + k, y + 4, 1, 2, stripe);
    }
    for (int k : {1, 7}) {
        const int cx = eastWest ? x + 1 : x + k, cy = eastWest ? y + k : y + 1;
        for (int side : {0, 6}) {
            const int px = eastWest ? cx + side : cx, py = eastWest ? cy : cy + side;
            c.FillRect(px, py, 2, 2, Rgb(255, 120, 0));
            c.Set(px, py, Rgb(255, 230, 200));
        }
    }
}

// The bank's roof is pale stone with columns along its front on the street above, and a gold sign
// on the middle of it.
void BankCell(TCanvas& c, int i, int j) {
    const int x = i * kCell, y = j * kCell;
    c.FillRect(x, y, kCell, kCell, Rgb(200, 190, 160));
    if (At(i, j - 1) != 'B')
        for (int k = 1; k < kCell; k += 3) c.FillRect(x + k, y + 1, 2, 3, Rgb(240, 235, 215));
    if (At(i - 1, j) != 'B' || At(i + 1, j) != 'B' || At(i, j - 1) == 'B') return;
    const unsigned gold = Rgb(255, 210, 0);
    c.FillRect(x + 3, y + 4, 4, 1, gold), c.FillRect(x + 3, y + 4, 1, 2, gold), c.FillRect(x + 3, y + 6, 4, 1, gold);
    c.FillRect(x + 6, y + 6, 1, 2, gold), c.FillRect(x + 3, y + 8, 4, 1, gold), c.FillRect(x + 5, y + 3, 1, 7, gold);
}

// Pavement along every side of a block cell that faces a street
// (roadworks count as street here: the kerb is there before the barrier)
void Pavements(TCanvas& c, int i, int j) {
    const int x = i * kCell, y = j * kCell;
    if (Street(i, j - 1, 1)) c.FillRect(x, y, kCell, 1, kKerb);
    if (Street(i, j + 1, 1)) c.FillRect(x, y + kCell - 1, kCell, 1, kKerb);
    if (Street(i - 1, j, 1)) c.FillRect(x, y, 1, kCell, kKerb);
    if (Street(i + 1, j, 1)) c.FillRect(x + kCell - 1, y, 1, kCell, kKerb);
}

TCanvas City(int level) {
    CheckConnected(level);
    TCanvas c(180, 140);
    TArtRandom rnd(172);
    const unsigned roofs[4] = {Rgb(64, 67, 78), Rgb(70, 72, 82), Rgb(66, 70, 76), Rgb(72, 70, 78)};
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kCols; ++i) {
            const char cell = At(i, j);
            const int x = i * kCell, y = j * kCell;
            if (cell == '#') Roof(c, x, y, roofs[((i / 4) * 3 + j / 3) % 4], rnd);
            else if (cell == 'P') Park(c, x, y, rnd);
            else if (cell == 'B') BankCell(c, i, j);
            else if (IsRoadworks(cell) && CarHunterWall(cell, level)) Roadworks(c, x, y, Street(i - 1, j, level) || Street(i + 1, j, level));
        }
    // pavements last, so every block has its kerb
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kCols; ++i)
            if (CarHunterWall(At(i, j), 1)) Pavements(c, i, j);
    return c;
}

}  // namespace

ASSET_GENERATOR(scene_car_hunter) {
    const std::string dir = "arcades/minigames/car_hunter/";
    SaveImage(ctx, dir + "bkg_asphalt.png", Asphalt());
    for (int level = 1; level <= 4; ++level) SaveImage(ctx, dir + "bkg_city_" + std::to_string(level) + ".png", City(level));
}
