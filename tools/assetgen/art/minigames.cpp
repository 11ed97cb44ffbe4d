// The fixed pictures of each minigame folder: the marquee over the cabinet and the cabinet's
// three-frame screen preview (an attract-mode miniature of the game). The treasure pictures are text
// art in each folder (treasure.art); the special game adds its cabinet's thank-you wave.
#include <cmath>
#include <functional>
#include <string>

#include "art/marquee.hpp"
#include "art/output.hpp"
#include "art/palette.hpp"
#include "art/random.hpp"
#include "art/scenes/basements_dungeon.hpp"
#include "art/scenes/car_hunter_city.hpp"
#include "art/scenes/fortran_maze.hpp"
#include "art/scenes/hogger_maze.hpp"

namespace {

using TPreview = std::function<void(TCanvas& s, int m)>;  // draws the 60x46 frame; m = -1, 0, 1

unsigned C(int r, int g, int b) { return Rgb(r, g, b); }

void Stars(TCanvas& s, uint64_t seed, unsigned col, int drift) {
    TArtRandom rnd(seed);
    for (int i = 0; i < 30; ++i) s.Set(rnd.Range(0, 59), (rnd.Range(0, 45) + drift + 46) % 46, col);
}

void Blob(TCanvas& s, int x, int y, int w, int h, unsigned col) { s.FillRect(x - w / 2, y - h / 2, w, h, col); }

struct TGame {
    const char* id;
    unsigned key;
    bool cool;
    TPreview draw;
};

const std::vector<TGame>& Games() {
    static const std::vector<TGame> games = {
        {"hogger", C(120, 70, 40), false,
         [](TCanvas& s, int m) {
             // the game's own maze at 3 pixels a cell, a few pale truffles up on the lanes, the hog
             // trotting along the bottom lane as a dog runs the lane above
             s.Fill(C(110, 80, 50));
             const auto& maze = HoggerMaze();
             for (int j = 0; j < int(maze.size()); ++j)
                 for (int i = 0; i < int(maze[size_t(j)].size()); ++i) {
                     const char ch = maze[size_t(j)][size_t(i)];
                     const int x = 3 + i * 3, y = 2 + j * 3;
                     if (ch == '#') s.FillRect(x, y, 3, 3, C(40, 120, 40)), s.Set(x + 1, y, C(70, 160, 60));
                     else if (ch == 'B') s.FillRect(x, y, 3, 3, C(170, 40, 30));
                     else if ((i * 7 + j * 5) % 13 == 0 && !(j == 12 && i <= 10 + m)) s.Set(x + 1, y + 1, C(250, 235, 180));
                 }
             s.FillRect(3 + (10 + m) * 3, 2 + 12 * 3, 3, 3, C(235, 130, 160));
             s.Set(5 + (10 + m) * 3, 2 + 12 * 3, Pal('K'));
             s.FillRect(3 + (7 - m * 2) * 3, 2 + 9 * 3, 3, 3, C(240, 230, 210));
         }},
        {"shape_invaders", C(0, 120, 200), true,
         [](TCanvas& s, int m) {
             s.Fill(C(0, 0, 20));
             const unsigned cols[3] = {C(0, 220, 255), C(255, 0, 200), C(255, 230, 0)};
             for (int r = 0; r < 3; ++r)
                 for (int c = 0; c < 6; ++c) {
                     int x = 12 + c * 7 + m * 3, y = 6 + r * 6;
                     if (r == 0) s.Frame(x, y, 4, 4, cols[r]);
                     else if (r == 1) s.FillPolygon({{x, y + 3}, {x + 3, y + 3}, {x + 1, y}, {x + 2, y}}, cols[r]);
                     else s.Ring(x + 2, y + 2, 2, 2, 1, cols[r]);
                 }
             s.FillRect(27 + m * 5, 40, 7, 3, Pal('Z'));
             s.FillRect(30 + m * 5, 38, 1, 2, Pal('Z'));
             s.FillRect(30, 30 - m * 4, 1, 3, Pal('Z'));
         }},
        {"electron_zombies", C(20, 140, 60), true,
         [](TCanvas& s, int m) {
             s.Fill(C(0, 6, 12));
             for (int r : {8, 14, 20}) s.Ring(30, 23, r + 6, r, 1, C(20, 90, 40));
             Blob(s, 30, 23, 5, 5, C(80, 160, 255));
             for (int i = 0; i < 4; ++i) {
                 int dx[4] = {1, -1, 1, -1}, dy[4] = {1, 1, -1, -1};
                 int d = 8 + (m + 1) * 4 + i;
                 Blob(s, 30 + dx[i] * d, 23 + dy[i] * d * 2 / 3, 3, 3, C(200, 255, 0));
             }
             s.FillPolygon({{27 + m * 6, 44}, {33 + m * 6, 44}, {30 + m * 6, 40}}, C(60, 255, 90));
         }},
        {"pizzaroids", C(200, 40, 30), false,
         [](TCanvas& s, int m) {
             s.Fill(C(20, 20, 50));
             Stars(s, 4, Pal('Z'), 0);
             for (auto [x, y, r] : {std::tuple{14, 12, 7}, std::tuple{44, 30, 5}, std::tuple{40, 10, 3}}) {
                 int px = x + m * 2;
                 s.FillEllipse(px, y, r, r, C(200, 140, 70));
                 s.FillEllipse(px, y, r - 1, r - 1, C(255, 210, 80));
                 s.Set(px - 1, y - 1, C(200, 40, 30)), s.Set(px + 2, y + 1, C(200, 40, 30));
             }
             s.FillPolygon({{28, 30 - m}, {32, 30 - m}, {30, 25 - m}}, Pal('Z'));
             s.Set(30, 21 - m * 3, Pal('y'));
         }},
        {"fritz_ski", C(30, 90, 200), true,
         [](TCanvas& s, int m) {
             s.Fill(C(240, 245, 255));
             for (int x = 4; x < 60; x += 12) s.Line(x, 0, x + 6, 45, C(170, 200, 255));
             int gy = 30 - m * 6;
             s.FillRect(16, gy, 2, 6, C(220, 30, 40)), s.FillRect(34, gy, 2, 6, C(220, 30, 40));
             for (int x : {6, 50}) {
                 int ty = 40 - m * 6;
                 s.FillPolygon({{x - 3, ty + 6}, {x + 3, ty + 6}, {x, ty}}, C(30, 110, 60));
             }
             Blob(s, 24 + m * 4, 10, 4, 5, C(255, 200, 0));
             s.Set(24 + m * 4, 7, C(200, 40, 40));
         }},
        {"candy_lander", C(255, 110, 180), false,
         [](TCanvas& s, int m) {
             s.VerticalBands(0, 0, 60, 46, {C(120, 60, 160), C(200, 90, 180), C(255, 150, 200)});
             s.FillPolygon({{0, 46}, {0, 36}, {8, 30}, {14, 38}, {22, 26}, {30, 40}, {40, 32}, {48, 38}, {60, 28}, {60, 46}},
                           C(120, 255, 200));
             s.FillRect(35, 31, 8, 2, C(255, 240, 90));
             Blob(s, 38, 12 + (m + 1) * 6, 4, 5, C(255, 110, 180));
             s.FillRect(37, 15 + (m + 1) * 6, 2, 2, Pal('o'));
         }},
        {"hail_mary", C(150, 0, 30), false,
         [](TCanvas& s, int m) {
             // the end zone from the side: stands, wall, goalposts and turf; a pass arcs in from the
             // left as the receiver leaps for it and a linebacker charges from the right
             s.VerticalBands(0, 0, 60, 8, {C(20, 30, 60), C(40, 50, 90)});
             TArtRandom crowd(31);
             for (int y = 8; y < 22; y += 2)
                 for (int x = (y / 2) % 2; x < 60; x += 2) s.Set(x, y, crowd.Range(0, 2) ? C(95, 10, 30) : C(120, 120, 130));
             s.FillRect(0, 22, 60, 3, C(150, 0, 30));
             s.FillRect(0, 25, 60, 21, C(40, 140, 50));
             s.FillRect(0, 43, 60, 1, C(240, 240, 240));
             s.FillRect(29, 16, 1, 9, C(216, 216, 32)), s.FillRect(24, 16, 11, 1, C(216, 216, 32));
             s.FillRect(24, 8, 1, 8, C(216, 216, 32)), s.FillRect(34, 8, 1, 8, C(216, 216, 32));
             const int bx = 14 + (m + 1) * 9, by = 14 + (m + 1) * 6;
             s.FillRect(bx, by, 3, 2, C(130, 75, 35));
             Blob(s, 36, 38 - (m + 1) * 2, 4, 6, C(150, 0, 30));
             s.FillRect(35, 34 - (m + 1) * 2, 2, 1, C(216, 192, 32));
             Blob(s, 52 - (m + 1) * 3, 38, 5, 6, C(240, 240, 240));
             s.FillRect(51 - (m + 1) * 3, 34, 3, 1, C(30, 42, 110));
         }},
        {"o_type", C(200, 20, 20), false,
         [](TCanvas& s, int m) {
             s.Fill(C(245, 240, 220));
             for (int y = 8; y < 46; y += 8) s.FillRect(0, y, 60, 1, C(150, 180, 220));
             s.FillRect(0, 0, 60, 5, C(140, 140, 150));
             for (int line = 0; line < 4; ++line)
                 for (int i = 0; i < 3; ++i) s.FillRect((23 + i * 17 + line * 9) % 56 - (m + 1) * 3 + 4, 11 + line * 8, 4, 5, C(20, 20, 30));
             s.Ring(14, 13 + (m == 1 ? 16 : 8 * m), 3, 3, 1, C(200, 20, 20));
         }},
        {"high_climber", C(255, 140, 0), false,
         [](TCanvas& s, int m) {
             s.Fill(C(90, 110, 140));
             for (int y = 0; y < 46; y += 8)
                 for (int x = 2; x < 60; x += 10) s.FillRect(x, (y + (m + 1) * 2) % 46, 7, 5, C(150, 220, 240));
             for (int y = 6; y < 46; y += 16) s.FillRect(0, (y + (m + 1) * 2) % 46, 60, 2, C(170, 70, 50));
             Blob(s, 30, 30 - m * 2, 4, 6, C(255, 140, 0));
             Blob(s, 14, 8 + (m + 1) * 5, 3, 3, C(170, 70, 50));
         }},
        {"captain_uranus", C(20, 160, 180), true,
         [](TCanvas& s, int m) {
             s.Fill(C(10, 60, 80));
             Stars(s, 10, Pal('Z'), 0);
             s.FillEllipse(48, 40, 16, 12, C(120, 230, 230));
             s.Ring(48, 40, 22, 5, 1, C(240, 240, 240));
             s.FillRect(0, 0, 60, 4, C(140, 140, 150));
             Blob(s, 24 + m, 12 + (m + 1) * 7, 4, 4, C(240, 240, 240));
             s.FillRect(16 + m * 5, 40, 12, 2, C(230, 40, 40));
         }},
        {"air_supply", C(40, 120, 220), true,
         [](TCanvas& s, int m) {
             s.Fill(C(30, 90, 190));
             s.FillEllipse(14, 32, 9, 6, C(230, 210, 140));
             s.FillEllipse(14, 32, 6, 4, C(40, 130, 50));
             s.FillEllipse(46, 12, 8, 5, C(230, 210, 140));
             s.FillEllipse(46, 12, 5, 3, C(40, 130, 50));
             Blob(s, 30 + m * 6, 22 - m * 2, 8, 2, C(110, 120, 50));
             Blob(s, 30 + m * 6, 22 - m * 2, 2, 6, C(110, 120, 50));
             s.Set(12, 30, Pal('o'));
         }},
        {"shark_safari", C(0, 150, 200), true,
         [](TCanvas& s, int m) {
             s.VerticalBands(0, 0, 60, 46, {C(0, 90, 140), C(0, 60, 110), C(0, 50, 90)});
             s.FillRect(0, 40, 60, 6, C(220, 200, 140));
             s.FillRect(6, 34, 4, 6, C(255, 120, 80)), s.FillRect(50, 36, 3, 4, C(255, 120, 80));
             int sx = 10 + (m + 1) * 10;
             s.FillPolygon({{sx, 18}, {sx + 12, 16}, {sx + 14, 19}, {sx + 12, 21}}, C(150, 160, 170));
             s.FillPolygon({{sx + 5, 16}, {sx + 8, 16}, {sx + 6, 12}}, C(150, 160, 170));
             Blob(s, 44, 28, 6, 4, C(255, 210, 0));
             if (m == 1) s.Ring(38, 27, 3, 3, 1, Pal('Z'));
         }},
        {"stoc_man", C(0, 180, 80), false,
         [](TCanvas& s, int m) {
             s.Fill(C(10, 15, 15));
             for (int row = 0; row < 4; ++row) {
                 int y = 6 + row * 9, off = (m + 1) * 4 * (row % 2 ? 1 : 2);
                 for (int x = 60 - off; x > -10; x -= 16) s.FillRect(x, y, 7, 3, row % 2 ? C(230, 30, 30) : C(0, 230, 100));
             }
             s.FillRect(0, 42, 60, 4, C(120, 20, 40));
             Blob(s, 20, 24 - m * 3, 5, 5, C(240, 200, 40));
         }},
        {"star_chores", C(90, 20, 130), true,
         [](TCanvas& s, int m) {
             s.Fill(C(5, 0, 15));
             Stars(s, 14, Pal('Z'), (m + 1) * 3);
             for (int i = 0; i < 4; ++i) {
                 int x = 12 + i * 12, y = 8 + (i % 2) * 4 + (m + 1) * 2;
                 s.FillPolygon({{x - 3, y}, {x + 3, y}, {x, y + 4}}, C(255, 140, 0));
             }
             s.FillPolygon({{26 + m * 3, 42}, {34 + m * 3, 42}, {30 + m * 3, 35}}, C(120, 255, 40));
             s.FillRect(30, 28 - (m + 1) * 3, 1, 3, Pal('Z'));
         }},
        {"magic_missile", C(150, 60, 255), true,
         [](TCanvas& s, int m) {
             // the night over the village: the wizard's tower, the moon, roofs along the bottom; a
             // burst swells round the aiming star as fireballs fall
             s.VerticalBands(0, 0, 60, 46, {C(20, 15, 60), C(40, 25, 90)});
             Stars(s, 15, C(200, 190, 255), 0);
             s.FillEllipse(52, 6, 4, 4, C(250, 240, 200));
             s.FillRect(3, 22, 7, 24, C(70, 62, 96));
             s.FillPolygon({{2, 22}, {11, 22}, {6, 15}}, C(170, 90, 255));
             s.FillRect(5, 26, 2, 3, C(255, 210, 110));
             s.FillRect(12, 40, 48, 6, C(62, 44, 52));
             for (int x = 12; x < 60; x += 12) s.FillPolygon({{x, 40}, {x + 10, 40}, {x + 5, 35}}, C(96, 40, 36));
             for (int i = 0; i < 3; ++i) Blob(s, 16 + i * 15, 4 + (m + 1) * 6 + i * 4, 2, 2, C(255, 120, 20));
             s.Ring(30, 16, 2 + (m + 1) * 3, 2 + (m + 1) * 3, 1, C(170, 90, 255));
             s.Set(30, 16, C(255, 255, 255));
         }},
        {"moonwalk_patrol", C(120, 120, 160), true,
         [](TCanvas& s, int m) {
             // the crater road under the Earth: the patrolman, facing back, leaps a crater as it
             // comes by and fires ahead at a bandit drone
             s.Fill(C(5, 5, 15));
             Stars(s, 16, Pal('Z'), 0);
             s.FillEllipse(48, 8, 4, 4, C(60, 120, 220));
             s.FillRect(46, 6, 2, 2, C(70, 160, 90));
             for (int x = -20; x < 70; x += 20) s.FillEllipse(x - (m + 1) * 2, 34, 12, 6, C(85, 85, 98));
             s.FillRect(0, 36, 60, 10, C(170, 170, 180));
             s.FillRect(0, 36, 60, 1, C(200, 200, 210));
             s.FillRect(26 - (m + 1) * 7, 36, 8, 3, C(25, 25, 35));
             const int py = m == -1 ? 32 : m == 0 ? 24 : 27;
             Blob(s, 18, py, 4, 6, C(240, 240, 240));
             s.FillRect(16, py - 2, 2, 1, C(255, 200, 60));
             s.FillRect(20, py - 1, 1, 2, C(110, 110, 122));
             s.FillRect(22 + (m + 1) * 7, py - 1, 3, 1, C(255, 200, 60));
             Blob(s, 48 - (m + 1) * 3, 24, 6, 2, C(230, 40, 40));
             s.FillRect(46 - (m + 1) * 3, 22, 3, 1, C(140, 20, 20));
         }},
        {"car_hunter", C(40, 80, 220), true,
         [](TCanvas& s, int m) {
             // the game's own city at 3 pixels a cell: roofs, the park and the bank between the
             // streets, a getaway car racing along the middle street with the cruiser behind it
             s.Fill(C(50, 50, 60));
             const auto& city = CarHunterCity();
             for (int j = 0; j < int(city.size()); ++j)
                 for (int i = 0; i < int(city[size_t(j)].size()); ++i) {
                     const char ch = city[size_t(j)][size_t(i)];
                     const int x = 3 + i * 3, y = 2 + j * 3;
                     if (ch == 'P') s.FillRect(x, y, 3, 3, C(60, 130, 60));
                     else if (ch == 'B') s.FillRect(x, y, 3, 3, C(200, 190, 160));
                     else if (CarHunterWall(ch, 1)) s.FillRect(x, y, 3, 3, (i + j) % 3 ? C(120, 80, 70) : C(95, 95, 110));
                 }
             const int y = 2 + 7 * 3;
             s.FillRect(3 + (10 + m * 2) * 3, y, 4, 3, C(220, 40, 40));
             s.FillRect(3 + (7 + m * 2) * 3, y, 4, 3, C(240, 240, 240));
             s.Set(5 + (7 + m * 2) * 3, y + 1, m == 0 ? C(230, 0, 0) : C(40, 80, 255));
         }},
        {"up_your_alley", C(200, 30, 30), false,
         [](TCanvas& s, int m) {
             // the lane between its gutters under the dark pit, the rack at the far end, a ball
             // rolling up from the bowler at the foul line and hooking as it goes
             s.Fill(C(90, 70, 60));
             s.FillRect(0, 0, 60, 5, C(20, 14, 18));
             s.FillRect(15, 5, 30, 41, C(220, 170, 100));
             s.FillRect(13, 5, 2, 36, C(40, 30, 30)), s.FillRect(45, 5, 2, 36, C(40, 30, 30));
             for (int i = 0; i < 4; ++i)
                 for (int j = 0; j <= i; ++j) s.FillRect(30 - i * 3 + j * 6 - 1, 16 - i * 3, 2, 3, C(250, 250, 240));
             s.FillRect(15, 39, 30, 1, C(40, 20, 20));
             s.FillEllipse(30 + (m + 1) * 2, 34 - (m + 1) * 7, 2, 2, C(30, 40, 120));
             s.FillRect(28, 41, 4, 5, C(200, 30, 30));
         }},
        {"soda_jerk", C(210, 30, 60), false,
         [](TCanvas& s, int m) {
             // the diner's four counters from the door to the fountain: a soda slides down the second
             // counter toward a customer as an empty glass slides back up the third, and the jerk
             // waits at the fountain
             s.Fill(C(70, 62, 78));
             for (int y = 4; y < 46; y += 2)
                 for (int x = (y / 2) % 2 * 2; x < 60; x += 4) s.FillRect(x, y, 2, 2, C(120, 115, 125));
             s.FillRect(0, 0, 60, 4, C(120, 20, 40));
             s.FillRect(50, 4, 10, 42, C(50, 40, 55));
             for (int i = 0; i < 4; ++i) {
                 const int y = 10 + i * 10;
                 s.FillRect(4, y, 46, 1, C(200, 210, 220));
                 s.FillRect(4, y + 1, 46, 3, C(210, 30, 60));
             }
             Blob(s, 10 + (m + 1) * 2, 17, 3, 5, C(47, 86, 200));
             Blob(s, 20 + (m + 1) * 2, 7, 3, 5, C(16, 180, 16));
             s.FillRect(36 - (m + 1) * 6, 17, 2, 3, C(110, 50, 20)), s.Set(36 - (m + 1) * 6, 16, C(90, 210, 230));
             s.FillRect(30 + (m + 1) * 5, 27, 2, 3, C(200, 210, 220));
             Blob(s, 54, 17, 4, 6, C(240, 240, 240));
             s.FillRect(53, 13, 3, 1, C(210, 30, 60));
         }},
        {"1492", C(200, 170, 90), false,
         [](TCanvas& s, int m) {
             // the caravel under full sail among the reefs, a serpent rising ahead, and the coast of
             // the New World coming into view as the ocean rolls past
             s.Fill(C(30, 80, 160));
             for (int y = 3; y < 46; y += 6)
                 for (int x = (y / 6 % 2) * 4 - (m + 1) * 3; x < 60; x += 8) s.FillRect(x, y, 3, 1, C(45, 100, 180));
             const int coast = 50 - (m + 1) * 4;
             s.FillRect(coast, 0, 60 - coast, 46, C(225, 200, 130));
             s.FillRect(coast + 3, 0, 60 - coast, 46, C(40, 120, 50));
             Blob(s, 28 - (m + 1) * 4, 12, 5, 3, C(90, 160, 140));
             Blob(s, 36 - (m + 1) * 4, 36, 5, 3, C(90, 160, 140));
             s.FillRect(40 - (m + 1) * 4, 18 - m, 2, 6, C(60, 140, 60)), s.Set(41 - (m + 1) * 4, 17 - m, C(60, 140, 60));
             s.FillRect(8, 26, 12, 3, C(110, 70, 30));
             s.FillRect(10, 18, 8, 7, C(230, 220, 190));
             s.FillRect(13, 19, 2, 5, C(200, 30, 30)), s.FillRect(12, 21, 4, 1, C(200, 30, 30));
         }},
        {"astro_terrestrial", C(60, 180, 60), true,
         [](TCanvas& s, int m) {
             s.Fill(C(15, 20, 50));
             Stars(s, 21, Pal('Z'), 0);
             s.FillRect(0, 38, 60, 8, C(40, 100, 40));
             s.FillRect(44, 26, 10, 12, C(170, 30, 30));
             s.FillPolygon({{43, 26}, {55, 26}, {49, 21}}, C(120, 20, 20));
             int x = 18 + m * 4;
             s.FillEllipse(x, 12, 6, 2, C(200, 210, 220));
             s.FillEllipse(x, 10, 3, 2, C(140, 255, 120));
             s.FillPolygon({{x - 2, 14}, {x + 2, 14}, {x + 5, 38}, {x - 5, 38}}, Rgb(140, 255, 120, 110));
             Blob(s, x, 36 - (m + 1) * 4, 5, 3, Pal('Z'));
         }},
        {"world_war_iii", C(200, 20, 20), false,
         [](TCanvas& s, int m) {
             s.Fill(C(0, 8, 0));
             for (int r : {8, 14, 20}) s.Ring(30, 23, r, r, 1, C(20, 120, 40));
             s.FillEllipse(30, 23, 5, 5, C(60, 140, 255));
             s.Line(30, 23, 30 + (m + 1) * 8 - 8, 3, C(40, 255, 80));
             for (int i = 0; i < 3; ++i) Blob(s, 6 + i * 22 + m, 4 + (m + 1) * 4 + i * 2, 2, 3, C(255, 60, 40));
             s.FillRect(28 + m * 8, 33, 4, 3, Pal('Z'));
         }},
        {"clowns_revenge", C(220, 30, 30), false,
         [](TCanvas& s, int m) {
             // the big top: canvas stripes fanning from the pole, the dark stands where a heckler
             // pops up, the sawdust ring where the clown rides under him and lobs a pie up
             for (int y = 0; y < 18; ++y)
                 for (int x = 0; x < 60; ++x) s.Set(x, y, int(std::floor(std::atan2(x - 30.0, y + 6.0) * 4 + 40)) % 2 ? C(200, 40, 36) : C(220, 180, 50));
             s.FillRect(0, 18, 60, 18, C(40, 18, 22));
             for (int y = 22; y < 36; y += 5) s.FillRect(0, y, 60, 1, C(90, 55, 35));
             s.FillRect(0, 36, 60, 10, C(170, 120, 70));
             for (int x = 0; x < 60; x += 4) s.FillRect(x, 36, 4, 1, (x / 4) % 2 ? C(220, 30, 30) : C(240, 200, 30));
             Blob(s, 38, 24, 4, 4, C(245, 183, 140));
             s.FillRect(36, 26, 4, 2, C(42, 138, 58));
             const int cx = 26 + (m + 1) * 6;
             Blob(s, cx, 41, 3, 4, C(220, 30, 30));
             s.Set(cx, 40, C(255, 255, 255)), s.Set(cx, 43, Pal('K'));
             s.FillRect(cx - 1, 36 - (m + 1) * 5, 3, 2, C(255, 240, 200));
         }},
        {"ninja_1999", C(200, 0, 160), true,
         [](TCanvas& s, int m) {
             // the hall: racks round the walls, the blinking core in the middle, amber bugs crawling
             // in from the doors and the cyan ninja dashing across with a star flying ahead of him
             s.Fill(C(5, 0, 15));
             for (int x = 0; x < 60; x += 6) s.FillRect(x, 0, 1, 46, C(40, 0, 50));
             for (int y = 0; y < 46; y += 6) s.FillRect(0, y, 60, 1, C(40, 0, 50));
             s.FillRect(0, 0, 60, 4, C(12, 8, 30)), s.FillRect(0, 42, 60, 4, C(12, 8, 30));
             s.FillRect(0, 0, 60, 1, C(0, 110, 130)), s.FillRect(0, 45, 60, 1, C(0, 110, 130));
             for (int x : {15, 45})
                 for (int y : {0, 42}) s.FillRect(x - 3, y, 6, 4, C(5, 0, 15)), s.Frame(x - 3, y, 6, 4, C(255, 0, 200));
             s.Frame(25, 18, 10, 10, C(0, 255, 255));
             s.FillRect(29, 22, 2, 2, m == 0 ? C(255, 0, 200) : C(255, 180, 0));
             const int bx[4] = {15, 45, 15, 45}, by[4] = {6, 6, 40, 40};
             for (int i = 0; i < 4; ++i)
                 Blob(s, bx[i] + (30 - bx[i]) * (m + 1) / 5, by[i] + (23 - by[i]) * (m + 1) / 5, 2, 2, C(255, 180, 0));
             const int nx = 10 + (m + 1) * 8;
             s.FillRect(nx, 33, 2, 4, C(0, 255, 255)), s.FillRect(nx - 1, 33, 4, 1, C(255, 0, 200));
             s.Set(nx + 5 + (m + 1) * 3, 34, C(255, 255, 255));
         }},
        {"miami_heist", C(255, 80, 170), false,
         [](TCanvas& s, int m) {
             // the canal from above streaming down between its banks: a drawbridge with its left leaf
             // raised comes down as the speedboat swerves under it toward a loot bag, a launch behind
             s.Fill(C(0, 170, 180));
             const int flow = (m + 1) * 5;
             for (int y = flow % 8; y < 46; y += 8) s.FillRect(12 + (y * 7) % 30, y, 3, 1, C(0, 140, 155));
             for (int side = 0; side < 2; ++side) {
                 const int x = side ? 53 : 0;
                 s.FillRect(x, 0, 7, 46, C(255, 150, 60));
                 s.FillRect(side ? 53 : 6, 0, 1, 46, C(250, 250, 250));
                 for (int y = (flow + side * 6) % 12 - 12; y < 46; y += 12) s.FillRect(x + 1, y, 4, 4, side ? C(250, 250, 250) : C(255, 80, 170)), s.FillRect(x + 2, y + 6, 3, 3, C(40, 140, 60));
             }
             const int by = 6 + flow;
             s.FillRect(30, by, 23, 4, C(80, 80, 90)), s.FillRect(30, by, 23, 1, C(255, 80, 170)), s.FillRect(30, by + 3, 23, 1, C(255, 80, 170));
             s.FillRect(7, by - 1, 4, 6, C(170, 40, 110));
             Blob(s, 20, 4 + flow * 2, 3, 3, C(110, 80, 50));
             const int bx = 26 - m * 5;
             Blob(s, bx, 36, 4, 6, C(255, 80, 170)), s.FillRect(bx - 1, 33, 2, 2, C(250, 250, 250)), s.FillRect(bx - 2, 40, 4, 1, C(220, 245, 245));
             Blob(s, 42, 44 - flow / 2, 4, 5, C(30, 60, 120)), s.Set(42, 41 - flow / 2, C(40, 80, 255));
         }},
        {"basements_bad_guys", C(180, 140, 60), false,
         [](TCanvas& s, int m) {
             // the first floor of the dungeon at 3 pixels a cell: the lairs glow and pulse, a ghoul
             // drifts through the wall toward the hero, who swings his sword at the lair beside him
             s.Fill(C(30, 28, 32));
             const auto& floor = BasementFloor(1);
             auto at = [](int cell) { return 3 * cell + 1; };
             for (int j = 0; j < int(floor.size()); ++j)
                 for (int i = 0; i < int(floor[size_t(j)].size()); ++i) {
                     const int x = 3 + i * 3, y = 2 + j * 3;
                     if (floor[size_t(j)][size_t(i)] == '#') s.FillRect(x, y, 3, 3, C(90, 90, 100)), s.Set(x, y, C(120, 120, 132));
                     else s.FillRect(x, y, 3, 3, (i + j) % 2 ? C(70, 64, 60) : C(60, 55, 52));
                 }
             for (int j = 0; j < int(floor.size()); ++j)
                 for (int i = 0; i < int(floor[size_t(j)].size()); ++i)
                     if (floor[size_t(j)][size_t(i)] == 'L') {
                         Blob(s, 3 + at(i), 2 + at(j), 5, 5, C(230, 225, 200));
                         Blob(s, 3 + at(i), 2 + at(j), 3, 3, m == 0 ? C(255, 230, 120) : C(255, 150, 40));
                     }
             // the hero just below the lair at column 12, row 9, swinging up at it on the last frame
             Blob(s, 40, 39 - (m + 1), 3, 4, C(47, 86, 200));
             s.Set(40, 37 - (m + 1), C(245, 183, 140));
             if (m == 1) s.FillRect(41, 33, 1, 3, C(255, 255, 255));
             Blob(s, 28 + m * 3, 22, 3, 3, C(160, 255, 160));
         }},
        {"fortran", C(60, 150, 80), true,
         [](TCanvas& s, int m) {
             // the game's own maze at 3 pixels a cell, phosphor bits on the lanes, the eraser cursor
             // wiping them along its start lane as a bug crawls up out of the amber nest
             s.Fill(C(0, 10, 4));
             const auto& maze = FortranMaze();
             for (int j = 0; j < int(maze.size()); ++j)
                 for (int i = 0; i < int(maze[size_t(j)].size()); ++i) {
                     const char ch = maze[size_t(j)][size_t(i)];
                     const int x = 3 + i * 3, y = 2 + j * 3;
                     if (ch == '#') s.FillRect(x, y, 3, 3, C(10, 40, 20)), s.Set(x, y, C(40, 120, 60));
                     else if (ch == 'N') s.FillRect(x, y, 3, 3, C(70, 50, 10));
                     else if ((i * 5 + j * 3) % 4 == 0 && !(j == 11 && i <= 9 + m)) s.Set(x + 1, y + 1, C(80, 255, 120));
                 }
             s.FillRect(3 + (9 + m) * 3, 2 + 11 * 3, 3, 3, C(240, 240, 250));
             s.Set(4 + (9 + m) * 3, 2 + 11 * 3, C(255, 120, 160));
             s.FillRect(3 + 9 * 3, 2 + (4 - m) * 3, 3, 3, C(255, 190, 60));
         }},
    };
    return games;
}

// Three 60x54 cells, each a 60x46 frame centred on CRT black: 0 and 2 are the extremes of the motion.
TCanvas Preview(const TPreview& draw) {
    std::vector<TCanvas> cells;
    for (int m = -1; m <= 1; ++m) {
        TCanvas frame(60, 46, Pal('k'));
        draw(frame, m);
        TCanvas cell(60, 54, Pal('k'));
        cell.Stamp(frame, 0, 4);
        cells.push_back(cell);
    }
    return MakeStrip(cells);
}

// The special game's thanks: a little cabinet waving one arm.
TCanvas CabinetWave() {
    std::vector<TCanvas> cells;
    for (int f = 0; f < 2; ++f) {
        TCanvas c(18, 18);
        c.FillRect(5, 2, 8, 15, Pal('b'));
        c.FillRect(5, 2, 8, 3, Pal('y'));
        c.FillRect(6, 6, 6, 5, Pal('k'));
        c.Set(7, 8, Pal('v')), c.Set(10, 8, Pal('v'));
        c.FillRect(7, 12, 4, 1, Pal('r'));
        c.ThickLine(4, 9, 2, 12, 1, Pal('c'));
        c.ThickLine(13, 8, f ? 17 : 16, f ? 5 : 2, 1, Pal('c'));
        c.Outline(Pal('K'));
        cells.push_back(c);
    }
    return MakeStrip(cells);
}

}  // namespace

ASSET_GENERATOR(art_minigames) {
    for (const TGame& g : Games()) {
        const std::string dir = std::string("arcades/minigames/") + g.id + "/";
        SaveImage(ctx, dir + "marquee.png", Marquee(ctx, g.id, {g.key, g.cool}));
        SaveImage(ctx, dir + "screen.png", Preview(g.draw));
    }
    SaveImage(ctx, "arcades/minigames/special/cabinetwave.png", CabinetWave());
}
