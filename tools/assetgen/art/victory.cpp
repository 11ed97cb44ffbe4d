// The boss cutscene's victory scenes, drawn by the engine at scale 9 (frame 1 moves the crowd and the
// confetti). The leaders who thank the hero are text art in content/media/images/victory/.
#include <string>

#include "art/output.hpp"
#include "art/palette.hpp"
#include "art/random.hpp"

namespace {

void Confetti(TCanvas& c, uint64_t seed, int phase) {
    TArtRandom rnd(seed);
    const char colours[] = {'y', 'm', 'c', 'o', 'Z', 'r'};
    for (int i = 0; i < 22; ++i) {
        int x = rnd.Range(0, 49), y = rnd.Range(0, 24);
        c.Set(x + (phase ? 1 : 0), (y + phase * 2) % 26, Pal(colours[rnd.Range(0, 5)]));
    }
}

// A row of cheering figures, every other one with a hand up (they swap in frame 1); a darker row
// stands behind for depth.
void CheeringRow(TCanvas& c, int y, unsigned body, unsigned head, int phase, int spacing, bool antennae) {
    for (int back = 1; back >= 0; --back) {
        unsigned b = back ? Shade(body, 3, 5) : body, h = back ? Shade(head, 3, 5) : head;
        int rowY = y - back * 5;
        for (int x = 2 + back * spacing / 2, i = 0; x < 50; x += spacing, ++i) {
            int lift = ((i + phase + back) % 2) ? 1 : 0;
            c.FillRect(x, rowY + 4 - lift, 4, 12, b);
            c.FillRect(x, rowY - lift, 4, 4, h);
            if (!back) c.Set(x + 1, rowY + 1 - lift, Pal('K')), c.Set(x + 3, rowY + 1 - lift, Pal('K'));
            if (antennae) c.Set(x, rowY - 1 - lift, h), c.Set(x + 3, rowY - 1 - lift, h);
            int handX = (i + phase + back) % 2 ? x - 1 : x + 4;
            c.FillRect(handX, rowY - 3 - lift, 1, 6, b);
            c.Set(handX, rowY - 4 - lift, h);
        }
    }
}

// 0 saucers over cheering aliens (the hero among them in uniform), 1 a parade under onion domes,
// 2 a classroom cheering at the computer.
TCanvas Scene(int boss, int phase) {
    TCanvas c(50, 40);
    if (boss == 0) {
        c.VerticalBands(0, 0, 50, 40, {Pal('k'), Pal('N'), Pal('P'), Pal('m')});
        for (int x : {10, 36}) {
            int dy = phase ? 1 : 0;
            c.FillEllipse(x, 8 + dy, 7, 2, Pal('L'));
            c.FillEllipse(x, 6 + dy, 3, 2, Pal('c'));
            for (int k = -4; k <= 4; k += 4) c.Set(x + k, 9 + dy, (phase + k / 4) % 2 ? Pal('y') : Pal('r'));
        }
        c.FillRect(0, 34, 50, 6, Pal('d'));
        CheeringRow(c, 24, Pal('m'), Pal('g'), phase, 7, true);
        c.FillRect(23, 24, 4, 4, Pal('s')), c.FillRect(23, 22, 4, 2, Pal('r'));  // the hero, red cap and all
    } else if (boss == 1) {
        c.VerticalBands(0, 0, 50, 40, {Pal('c'), Pal('Z')});
        for (auto [x, col] : {std::pair{8, 'r'}, std::pair{25, 'g'}, std::pair{42, 'b'}}) {
            c.FillRect(x - 4, 12, 8, 14, Pal('Z'));
            c.FillEllipse(x, 10, 5, 5, Pal(col));
            c.FillRect(x, 2, 1, 4, Pal('a'));
            c.Frame(x - 4, 12, 8, 14, Pal('T'));
        }
        c.FillRect(0, 26, 50, 14, Pal('T'));
        c.FillRect(0, 26, 50, 1, Pal('L'));
        CheeringRow(c, 24, Pal('g'), Pal('X'), phase, 6, false);
        c.FillRect(22, 24, 4, 2, Pal('X')), c.FillRect(22, 26, 4, 2, Pal('s'));
    } else {
        c.Fill(Pal('X'));
        c.FillRect(0, 0, 50, 26, Pal('Y'));
        c.FillRect(14, 4, 22, 14, Pal('L'));
        c.FillRect(16, 6, 18, 10, Pal('d'));
        for (int y = 8; y < 15; y += 2) c.FillRect(18, y, 10 + phase * 2, 1, Pal('w'));
        c.FillRect(2, 4, 10, 8, Pal('g'));  // the blackboard
        CheeringRow(c, 26, Pal('e'), Pal('s'), phase, 7, false);
        c.FillRect(23, 24, 5, 1, Pal('K'));  // the hero's mortarboard
        for (int i = 0; i < 4; ++i) c.FillRect((i * 13 + phase * 3) % 48, 20 + (i % 2) * 2 - phase, 3, 2, Pal('Z'));
    }
    Confetti(c, 0xB055 + uint64_t(boss), phase);
    return c;
}

}  // namespace

ASSET_GENERATOR(art_victory) {
    for (int boss = 0; boss < 3; ++boss) {
        std::string n = std::to_string(boss + 1);
        SaveImage(ctx, "media/images/victory/scene" + n + ".png", MakeStrip({Scene(boss, 0), Scene(boss, 1)}));
    }
}
