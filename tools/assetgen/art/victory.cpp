// The boss cutscene's pictures, drawn by the engine at scale 9: each boss's leader talking (frame 1
// opens the mouth) and the victory scene (frame 1 moves the crowd and the confetti).
#include <string>

#include "art/output.hpp"
#include "art/palette.hpp"
#include "art/random.hpp"

namespace {

// 0 the three-eyed alien emperor, 1 the premier in a fur hat, 2 the school mainframe's console face.
TCanvas Leader(int boss, bool talking) {
    TCanvas c(19, 20);
    if (boss == 0) {
        c.FillEllipse(9, 11, 7, 7, Pal('g'));
        c.FillEllipse(10, 9, 4, 3, Pal('v'));
        for (int x : {4, 9, 14}) c.FillPolygon({{x - 2, 5}, {x + 2, 5}, {x, 0}}, Pal('a'));
        c.FillRect(3, 4, 13, 2, Pal('a'));
        for (int x : {5, 9, 13}) c.FillRect(x, 9, 2, 2, Pal('Z')), c.Set(x + 1, 10, Pal('K'));
        c.FillRect(6, 14, 7, talking ? 3 : 1, Pal('K'));
        c.FillRect(0, 18, 19, 2, Pal('m'));
    } else if (boss == 1) {
        c.FillEllipse(9, 11, 6, 6, Pal('s'));
        c.FillRect(2, 1, 15, 6, Pal('X'));
        c.FillRect(2, 1, 15, 1, Pal('Y'));
        for (int x = 3; x < 16; x += 3) c.Set(x, 3, Pal('W'));
        c.FillRect(5, 9, 3, 1, Pal('K')), c.FillRect(11, 9, 3, 1, Pal('K'));
        c.Set(6, 10, Pal('K')), c.Set(12, 10, Pal('K'));
        c.FillRect(5, 13, 9, 1, Pal('T'));
        c.FillRect(7, 14, 5, talking ? 2 : 1, Pal('q'));
        c.FillRect(1, 17, 17, 3, Pal('g'));
        for (int x : {4, 7, 12}) c.Set(x, 18, Pal('a'));
        c.Set(13, 18, Pal('r'));
    } else {
        c.FillRect(1, 1, 17, 18, Pal('L'));
        c.FillRect(1, 1, 17, 1, Pal('Z'));
        c.FillRect(3, 3, 13, 12, Pal('d'));
        for (int x : {6, 12}) {
            c.FillEllipse(x, 7, 2, 2, Pal('T'));
            c.Set(x, 7, Pal('K'));
        }
        for (int x = 5; x < 14; x += 2) c.Set(x, talking ? 12 : 11, Pal('o'));
        if (talking) c.FillRect(6, 11, 7, 1, Pal('a'));
        c.FillRect(4, 16, 3, 2, Pal('r')), c.FillRect(12, 16, 3, 2, Pal('g'));
    }
    c.Outline(Pal('K'));
    return c;
}

void Confetti(TCanvas& c, uint64_t seed, int phase) {
    TArtRandom rnd(seed);
    const char colours[] = {'y', 'm', 'c', 'o', 'Z', 'r'};
    for (int i = 0; i < 22; ++i) {
        int x = rnd.Range(0, 49), y = rnd.Range(0, 24);
        c.Set(x + (phase ? 1 : 0), (y + phase * 2) % 26, Pal(colours[rnd.Range(0, 5)]));
    }
}

void CheeringRow(TCanvas& c, int y, unsigned body, unsigned head, int phase, int spacing, bool antennae) {
    for (int x = 2, i = 0; x < 50; x += spacing, ++i) {
        int lift = ((i + phase) % 2) ? 1 : 0;
        c.FillRect(x, y + 4 - lift, 4, 8, body);
        c.FillRect(x, y - lift, 4, 4, head);
        if (antennae) c.Set(x + 1, y - 2 - lift, head), c.Set(x + 3, y - 2 - lift, head);
        c.Set((i + phase) % 2 ? x - 1 : x + 4, y - 2 - lift, head);  // a raised hand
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
        c.FillRect(23, 24, 4, 4, Pal('s')), c.FillRect(23, 23, 4, 1, Pal('h'));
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
        SaveImage(ctx, "media/images/victory/leader" + n + ".png", MakeStrip({Leader(boss, false), Leader(boss, true)}));
        SaveImage(ctx, "media/images/victory/scene" + n + ".png", MakeStrip({Scene(boss, 0), Scene(boss, 1)}));
    }
}
