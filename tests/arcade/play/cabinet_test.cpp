/*
 * Tests for the floor cabinet, drawn onto a grabbed frame and checked through pixel colours inside
 * its 60 by 54 preview screen or at fixed offsets from its x. The fixture starts from FloorTest
 * with four tokens and screenshot mode off. DrawFloor clears to black and draws every backdrop
 * before any cabinet body, the order the floor uses. The colour predicates and TScreenRect turn
 * those grabs into counts, sums and leftmost columns. Timed behaviour (preview steps, idle
 * flashes, virus rise and sway) is driven by NextFrame or AdvanceVirtualClock on the virtual
 * clock, and loading is checked through the loader's step count and the files it leaves.
 */
#include "arcade/play/cabinet.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "arcade/frontend/top.hpp"
#include "core/loader.hpp"
#include "core/profile.hpp"
#include "floor_fixture.hpp"
#include "foundation/drawing.hpp"
#include "foundation/trace.hpp"
#include "minigame/world/sprite.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/graphics_state.hpp"

namespace {

// Green must be bright and more than twice each other channel, so grey, white or yellow pixels
// never count as virus.
bool IsVirusGreen(unsigned p) { return Green(p) > 90 && Green(p) > 2 * Red(p) && Green(p) > 2 * Blue(p); }
bool IsMultiplierRed(unsigned p) { return Red(p) > 150 && Green(p) < 80 && Blue(p) < 80; }
bool IsTokenYellow(unsigned p) { return Red(p) > 200 && Green(p) > 170 && Blue(p) < 120; }
bool IsAwardCyan(unsigned p) { return Blue(p) > 150 && Green(p) > 120 && Red(p) < 120; }
// Tolerance below 24 per channel, for comparing a drawn pixel with its source art once glow or
// blending has shifted it slightly.
bool Near(unsigned a, unsigned b) {
    return abs(Red(a) - Red(b)) < 24 && abs(Green(a) - Green(b)) < 24 && abs(Blue(a) - Blue(b)) < 24;
}

// The preview screen of a cabinet standing at x, with the fixed camera.
struct TScreenRect {
    // y and size are fixed because the camera is fixed; only x follows the cabinet.
    int x, y = 213, w = 60, h = 54;
    // A cabinet at 400 gives x 369, so the rectangle spans columns 369 to 428 and rows 213 to 266.
    explicit TScreenRect(float cabinetX) : x(int(cabinetX) - 31) {}
};

int CountInScreen(const TFrameGrab& grab, float cabinetX, bool (*test)(unsigned)) {
    TScreenRect r(cabinetX);
    return grab.Count(r.x, r.y, r.w, r.h, test);
}

// Red minus blue over the preview screen: how far the glow is tinted towards red.
long RedOverBlue(const TFrameGrab& grab, float cabinetX) {
    // Summed over 60 x 54 = 3240 pixels, so a total of 20000 is about 6 levels of red over blue
    // per pixel on average.
    TScreenRect r(cabinetX);
    long sum = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) sum += Red(grab.At(x, y)) - Blue(grab.At(x, y));
    return sum;
}

// The preview cell whose colour, under the screen's dark smoothing, lies nearest to the pixel.
int NearestCell(unsigned p) {
    int best = 0;
    double bestDistance = 1e9;
    for (int cell = 0; cell < 3; ++cell) {
        const unsigned c = kPreviewCells[cell];
        const double dr = Red(p) - 0.7 * Red(c), dg = Green(p) - 0.7 * Green(c), db = Blue(p) - 0.7 * Blue(c);
        if (dr * dr + dg * dg + db * db < bestDistance) bestDistance = dr * dr + dg * dg + db * db, best = cell;
    }
    return best;
}

class CabinetTest : public FloorTest {
protected:
    void SetUp() override {
        FloorTest::SetUp();
        // Four tokens keep the default state off the last-token case that the sway test checks
        // separately.
        game->numTokens = 4;
        isScreenshot = 0;
    }
    void TearDown() override {
        // Several tests set isScreenshot, so it is cleared again here to stop it leaking into
        // later tests.
        isScreenshot = 0;
        FloorTest::TearDown();
    }
    // Clears the floor and draws the cabinets the way the floor does: backdrops first.
    TFrameGrab DrawFloor(const std::vector<std::shared_ptr<TCabinet>>& cabinets) {
        // Drawing state is reset first so a viewport, origin or scale left by an earlier draw
        // cannot move the cabinets.
        ResetDrawStateFull();
        GfxSetClsColor(0, 0, 0);
        GfxClear();
        // Both passes get the same 400; backdrops go first so no cabinet's backdrop can cover a
        // neighbour's body.
        for (const auto& c : cabinets) c->RenderBackground(400);
        for (const auto& c : cabinets) c->Render(400, *game);
        return TFrameGrab();
    }
    TFrameGrab DrawOne(const std::shared_ptr<TCabinet>& cabinet) { return DrawFloor({cabinet}); }
};

// The floor keeps each backdrop with the hall under it inside these bounds.
TEST_F(CabinetTest, TheBackdropAndItsFlashDrawOnlyInsideTheirBounds) {
    // Each position is drawn both with the backdrop flash timer started and stopped, so both looks
    // are checked against the same bounds.
    for (float x : {253.0f, 30.0f}) {  // the second reaches past the left edge
        auto cabinet = LoadedCabinet("idle", x);
        for (bool flash : {false, true}) {
            SCOPED_TRACE(std::to_string(x) + (flash ? " flashing" : ""));
            if (flash)
                cabinet->idleBkgFlashTimer->Start(0);
            else
                cabinet->idleBkgFlashTimer->Stop();
            ResetDrawStateFull();
            GfxSetClsColor(0, 0, 0);
            GfxClear();
            cabinet->RenderBackground(400);
            const TFrameGrab grab;
            const SDL_Rect b = cabinet->BackgroundBounds(400);
            int inside = 0, outside = 0;
            for (int py = 0; py < 600; ++py)
                for (int px = 0; px < 800; ++px) {
                    // The frame was cleared to black, so only lit pixels are counted; a single lit
                    // pixel outside the bounds fails.
                    if (grab.At(px, py) == 0) continue;
                    const bool in = px >= b.x && px < b.x + b.w && py >= b.y && py < b.y + b.h;
                    (in ? inside : outside) += 1;
                }
            // The lower limit makes sure an empty draw cannot pass the outside check.
            EXPECT_GT(inside, 5000);
            EXPECT_EQ(outside, 0);
        }
    }
}

TEST_F(CabinetTest, EachStateDrawsItsMarks) {
    const char* ids[] = {"idle", "played", "completed", "virus", "reserved"};
    std::vector<std::shared_ptr<TCabinet>> row;
    // Centres 101, 253, 405, 557 and 709: five cabinets 152 px apart, each screen clear of its
    // neighbours'.
    for (int i = 0; i < 5; ++i) row.push_back(LoadedCabinet(ids[i], float(101 + 152 * i)));
    const auto idle = row[0], played = row[1], completed = row[2], virus = row[3], reserved = row[4];
    played->isOccupied = 1;
    completed->isCompleted = 1;
    completed->hasVirus = 1;  // a completed cabinet never shows the virus or its multiplier
    completed->multiplier = 2;
    virus->hasVirus = 1;
    reserved->isReserved = 1;
    reserved->multiplier = 2;
    // Different preview cells on idle and reserved let NearestCell tell them apart.
    idle->miniFrame = 1;
    reserved->miniFrame = 2;
    WaitForPhase(3000, 256);  // the multiplier shown, the token in its yellow phase
    const TFrameGrab grab = DrawFloor(row);
    ImgSavePng(grab.pixels, BuildPath("cabinet_states.png"), 6);

    // 20 px left of centre at row 225 falls inside the preview screen rectangle.
    EXPECT_EQ(NearestCell(grab.At(int(idle->x) - 20, 225)), 1);  // the preview shows its current cell
    EXPECT_EQ(NearestCell(grab.At(int(reserved->x) - 20, 225)), 2);
    for (const auto& c : {idle, played, reserved}) EXPECT_EQ(CountInScreen(grab, c->x, IsVirusGreen), 0) << c->minigameID;
    EXPECT_GT(CountInScreen(grab, virus->x, IsVirusGreen), 300);
    EXPECT_EQ(CountInScreen(grab, completed->x, IsVirusGreen), 0);

    EXPECT_GT(CountInScreen(grab, reserved->x, IsMultiplierRed), 30);
    EXPECT_EQ(CountInScreen(grab, idle->x, IsMultiplierRed), 0);
    EXPECT_EQ(CountInScreen(grab, completed->x, IsMultiplierRed), 0);

    // The token mark sits right of the cabinet and above the screen: columns x+38 to x+57, rows
    // 176 to 187.
    EXPECT_GT(grab.Count(int(reserved->x) + 38, 176, 20, 12, IsTokenYellow), 20);
    EXPECT_EQ(grab.Count(int(idle->x) + 38, 176, 20, 12, IsTokenYellow), 0);

    // The body and panel in the main colour (wood), or dark blue once completed.
    const unsigned wood = grab.At(int(idle->x) - 40, 380), panel = grab.At(int(idle->x) + 6, 278);
    // Wood reads as red well above blue; the panel as a bright sum over 400.
    EXPECT_GT(Red(wood), Blue(wood) + 30);
    EXPECT_GT(Red(panel) + Green(panel) + Blue(panel), 400);
    for (int dx : {-40, 6}) {
        const unsigned dark = grab.At(int(completed->x) + dx, dx < 0 ? 380 : 278);
        EXPECT_GT(Blue(dark), Red(dark)) << dx;
        EXPECT_LT(Red(dark), 40) << dx;
    }
    EXPECT_EQ(grab.At(int(completed->x) + 3, 240), 0xFFFFFFu);  // the "completed" logo on the screen

    // The character stands in front of his cabinet in grey blue.
    const unsigned character = grab.At(int(played->x) + 10, 420);
    const unsigned noCharacter = grab.At(int(idle->x) + 10, 420);
    // Grey blue against the wood seen where no character stands.
    EXPECT_GT(Blue(character), Red(character));
    EXPECT_GT(Red(noCharacter), Blue(noCharacter));
}

TEST_F(CabinetTest, PreviewRunsThereAndBackInItsStepTime) {
    for (int occupied : {0, 1}) {
        SCOPED_TRACE(occupied);
        auto cabinet = LoadedCabinet("preview", 400);
        cabinet->isOccupied = occupied;
        cabinet->miniFrame = 2;
        cabinet->miniFrameDir = 1;
        cabinet->miniLastMS = GameMillisecs();
        // An occupied cabinet steps its preview twice as fast.
        const int step = occupied ? 100 : 200;
        std::vector<int> cells{2};
        int last = GameMillisecs();
        while (cells.size() < 5) {
            NextFrame();
            cabinet->Update(0, 0);
            if (cabinet->miniFrame == cells.back()) continue;
            cells.push_back(cabinet->miniFrame);
            const int waited = GameMillisecs() - last;
            // Each step must wait strictly longer than its step time, with at most one frame of
            // slack.
            EXPECT_GT(waited, step);
            EXPECT_LE(waited, step + 16);
            last = GameMillisecs();
        }
        // The strip reverses at each end of its three cells: from cell 2 with direction 1 it runs
        // 2, 1, 0, 1, 2.
        EXPECT_EQ(cells, (std::vector<int>{2, 1, 0, 1, 2}));
    }
    TCabinet unloaded;  // no preview strip: no steps
    unloaded.miniFrame = 1;
    unloaded.miniFrameDir = 1;
    for (int i = 0; i < 20; ++i, NextFrame()) unloaded.Update(0, 0);
    EXPECT_EQ(unloaded.miniFrame, 1);
}

TEST_F(CabinetTest, IdleFlashesAlternateWithPauses) {
    auto cabinet = LoadedCabinet("flash", 400);
    using TPair = std::pair<std::shared_ptr<TTimer1> TCabinet::*, std::shared_ptr<TTimer1> TCabinet::*>;
    // Member pointers let one loop check both pause and flash pairs: at construction the pause
    // runs for 2 to 3 s and the flash is off.
    for (auto [pause, flash] : {TPair{&TCabinet::idleFlashPreTimer, &TCabinet::idleFlashTimer},
                                TPair{&TCabinet::idleBkgFlashPreTimer, &TCabinet::idleBkgFlashTimer}}) {
        EXPECT_TRUE(((*cabinet).*pause)->isOn());
        EXPECT_GE(((*cabinet).*pause)->currentDuration, 2000);
        EXPECT_LE(((*cabinet).*pause)->currentDuration, 3000);
        EXPECT_FALSE(((*cabinet).*flash)->isOn());
    }
    int flashes = 0, pauses = 0;
    bool wasFlashing = false;
    // 600 frames of about 16 ms; with pauses of 2 to 3 s at least three full flash cycles fit.
    for (int i = 0; i < 600; ++i) {  // ten seconds
        NextFrame();
        cabinet->Update(i, 0);
        const bool flashing = cabinet->idleFlashTimer->isOn();
        if (flashing && !wasFlashing) {
            ++flashes;
            // A flash lasts either 250 or 500 ms, and its pause timer is stopped while it lasts.
            EXPECT_TRUE(cabinet->idleFlashTimer->currentDuration == 250 || cabinet->idleFlashTimer->currentDuration == 500);
            EXPECT_FALSE(cabinet->idleFlashPreTimer->isOn());
        }
        if (!flashing && wasFlashing) {
            ++pauses;
            EXPECT_GE(cabinet->idleFlashPreTimer->currentDuration, 2000);
            EXPECT_LE(cabinet->idleFlashPreTimer->currentDuration, 3000);
        }
        // The backdrop pair alternates: on every frame exactly one of its two timers is on.
        EXPECT_TRUE(cabinet->idleBkgFlashTimer->isOn() != cabinet->idleBkgFlashPreTimer->isOn());
        wasFlashing = flashing;
    }
    EXPECT_GE(flashes, 3);
    EXPECT_GE(pauses, 3);
}

TEST_F(CabinetTest, LoadsThreeImagesAndItsMonitorAndCleanupKeepsTheMonitor) {
    MakeMinigames({"m1"});
    TCabinet cabinet;
    cabinet.minigameID = "m1";
    cabinet.cabinetConfig = LoadCabinetConfig("m1");
    // Three loader steps, one per image: marquee, screen strip and award.
    const int steps = loader->numSteps;
    cabinet.LoadImages(nullptr);
    EXPECT_EQ(loader->numSteps - steps, 3);
    EXPECT_EQ(loader->isAbsolute, 0);
    EXPECT_NE(std::find(traceList.begin(), traceList.end(), "cabinet.LoadImages m1"), traceList.end());
    ASSERT_TRUE(cabinet.marquee && cabinet.screen && cabinet.imgAward && cabinet.monitor);
    EXPECT_EQ(ImgFrameCount(cabinet.screen), 3);
    EXPECT_EQ(ImgWidth(cabinet.screen), 60);
    for (const auto& image : {cabinet.marquee, cabinet.screen, cabinet.imgAward}) {
        // Every image gets its handle at its centre.
        EXPECT_EQ(image->handleX, ImgWidth(image) / 2.0f);
        EXPECT_EQ(image->handleY, ImgHeight(image) / 2.0f);
    }
    EXPECT_EQ(cabinet.monitor->mainColor, cabinet.cabinetConfig->mainColor);
    EXPECT_TRUE(std::filesystem::exists("game/arcades/minigames/m1/bezel.png"));
    auto monitor = cabinet.monitor;
    // Cleanup drops the three images but keeps the same monitor object.
    cabinet.Cleanup();
    EXPECT_FALSE(cabinet.marquee || cabinet.screen || cabinet.imgAward);
    EXPECT_EQ(cabinet.monitor, monitor);

    // Without the folder's treasure.png, LoadImages throws instead of loading partly.
    std::filesystem::remove("game/arcades/minigames/m1/treasure.png");
    EXPECT_THROW(cabinet.LoadImages(nullptr), std::runtime_error);
}

TEST_F(CabinetTest, VirusRisesInsideItsClipAndTheBossAlwaysShowsIt) {
    auto cabinet = LoadedCabinet("rise", 400);
    cabinet->hasVirus = 1;
    cabinet->virusTimer->Start(0);
    auto greenOnFloor = [&] { return DrawOne(cabinet).Count(300, 100, 200, 400, IsVirusGreen); };
    // The virus starts below the clip line, so a just-started rise shows nothing.
    EXPECT_EQ(greenOnFloor(), 0);  // still below the marquee line, clipped away
    for (int i = 0; i < 9; ++i) NextFrame();
    const int halfWay = greenOnFloor();
    EXPECT_GT(halfWay, 0);
    // Rows from 268 down stay free of green at all times: the clip cuts the virus there.
    EXPECT_EQ(DrawOne(cabinet).Count(300, 268, 200, 200, IsVirusGreen), 0);  // nothing below the clip
    for (int i = 0; i < 12; ++i) NextFrame();
    EXPECT_GT(greenOnFloor(), halfWay);

    cabinet->hasVirus = 0;
    EXPECT_EQ(greenOnFloor(), 0);
    // A boss cabinet shows the virus without hasVirus; the treasure view and completion both hide
    // it.
    cabinet->isBoss = 1;
    EXPECT_GT(greenOnFloor(), 300);
    game->isTreasureView = 1;
    EXPECT_EQ(greenOnFloor(), 0);
    game->isTreasureView = 0;
    cabinet->isCompleted = 1;
    EXPECT_EQ(greenOnFloor(), 0);
}

TEST_F(CabinetTest, VirusSwaysLessOnTheLastTokenAndNotInAScreenshot) {
    auto cabinet = LoadedCabinet("sway", 400);
    cabinet->hasVirus = 1;
    while (GameMillisecs() / 4 % 359 != 90) AdvanceVirtualClock(4);  // the sway at its right end
    struct Case {
        int tokens, entering, screenshot, offset;
    };
    // The screenshot case goes first and sets the still position; a full sway moves it 4 px, the
    // last token outside entering 2 px.
    const Case cases[] = {{4, 0, 1, 0}, {4, 0, 0, 4}, {1, 0, 0, 2}, {1, 1, 0, 4}, {2, 1, 0, 4}};
    int still = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tokens << " tokens, entering " << c.entering);
        game->numTokens = c.tokens;
        game->isEnteringGame = c.entering;
        isScreenshot = c.screenshot;
        // FirstColumn gives the leftmost green column, or a negative value when none is found.
        const int left = DrawOne(cabinet).FirstColumn(300, 150, 200, 150, IsVirusGreen);
        ASSERT_GE(left, 0);
        if (still < 0) still = left;
        EXPECT_EQ(left - still, c.offset);
    }
}

TEST_F(CabinetTest, CharacterLookAndScreenFlash) {
    auto cabinet = LoadedCabinet("npc", 400);
    cabinet->isOccupied = 1;
    auto look = [&](int npcFrame, int gamesPlayed, int row) {
        game->npcFrame = npcFrame;
        top->numGamesPlayed = gamesPlayed;
        cabinet->rowIndex = row;
        // The whole frame's pixels are compared, so any change of the character's cell shows.
        return DrawOne(cabinet).pixels->argb;
    };
    const auto cell4 = look(1, 0, 1);
    EXPECT_EQ(look(1, 2, 2), cell4);  // 1 + 3 x ((2 + 2) mod 3) is cell 4 again
    EXPECT_NE(look(1, 1, 1), cell4);  // cell 7
    EXPECT_NE(look(0, 0, 1), cell4);  // cell 3

    const long plain = RedOverBlue(DrawOne(cabinet), 400);
    struct Case {
        int color, screenshot;
        long min, max;  // red over blue against the plain glow
    };
    // Flash colour 0 tints the glow red by over 20000, colour 2 blue by as much, and a screenshot
    // leaves it exactly plain.
    const Case cases[] = {{0, 0, 20000, 1L << 30}, {2, 0, -(1L << 30), -20000}, {0, 1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "colour " << c.color << " screenshot " << c.screenshot);
        // Restarted each case so the flash is on whatever the previous case left.
        game->gameFlashTimer->Start(0);
        game->gameFlashColor = c.color;
        isScreenshot = c.screenshot;
        const long shift = RedOverBlue(DrawOne(cabinet), 400) - plain;
        EXPECT_GE(shift, c.min);
        EXPECT_LE(shift, c.max);
    }
}

TEST_F(CabinetTest, IdTextWithoutMarqueeAndTreasuresInTheTreasureView) {
    auto cabinet = LoadedCabinet("hogger", 400);
    const TFrameGrab withMarquee = DrawOne(cabinet);
    cabinet->marquee = nullptr;
    const TFrameGrab idText = DrawOne(cabinet);
    cabinet->minigameID = "";
    const TFrameGrab blank = DrawOne(cabinet);
    int written = 0, changed = 0;  // the id written where the marquee hangs
    // The marquee band: columns 350 to 469, rows 160 to 189.
    for (int y = 160; y < 190; ++y)
        for (int x = 350; x < 470; ++x) {
            // written proves the id text is drawn; changed proves it replaces the marquee rather
            // than sitting under it.
            written += idText.At(x, y) != blank.At(x, y);
            changed += idText.At(x, y) != withMarquee.At(x, y);
        }
    EXPECT_GT(written, 20);
    EXPECT_GT(changed, 100);
    cabinet->minigameID = "hogger";

    game->isTreasureView = 1;
    // With no treasure in the profile, the treasure view shows a cyan question mark on the screen.
    EXPECT_GT(CountInScreen(DrawOne(cabinet), 400, IsAwardCyan), 20);  // the question mark
    profile->imgTreasure["hogger"] = cabinet->imgAward;
    const TFrameGrab treasure = DrawOne(cabinet);
    EXPECT_EQ(CountInScreen(treasure, 400, IsAwardCyan), 0);
    // Frame 0 is locked only to read its pixel (4, 4), then unlocked; the treasure is drawn at
    // scale 4, so that art pixel lands near (399, 240).
    auto art = ImgLock(cabinet->imgAward, 0);
    EXPECT_TRUE(Near(treasure.At(399, 240), ImgReadPixel(art, 4, 4)));  // the treasure at scale 4, under the glow
    ImgUnlock(cabinet->imgAward, 0);
}

}  // namespace
