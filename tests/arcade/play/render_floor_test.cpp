/*
 * Renders the arcade floor of a dealt game and checks the grabbed frames pixel by pixel: the row
 * and hero, the HUD, the popups over cabinets, the boss area, the hero's animation cells, the
 * escaping virus, the time bonus, the pause and the finish line. The fixture deals ARCADE1 from a
 * fixed seed, stands the game on the first row with four tokens and a score of 1234, and records
 * every sound that starts fresh. Each test sets game fields directly and then draws through
 * Frame(), which clears the screen before each render, so a grab holds only that render. ShowsText
 * then draws the expected text alone on a cleared screen and checks that the same white pixels
 * appear in an earlier grab.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arcade/play/game.hpp"
#include "arcade/play/row_deal.hpp"
#include "arcade/play/shadowed_text.hpp"
#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "floor_fixture.hpp"
#include "foundation/drawing.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/trace.hpp"
#include "minigame/world/sprite.hpp"
#include "platform/display.hpp"
#include "platform/graphics_state.hpp"
#include "platform/input.hpp"
#include "platform/random.hpp"
#include "platform/text.hpp"

namespace {

// A pixel counts as white only when it equals 0xFFFFFF exactly, so any set bit above the low 24
// makes it fail.
bool IsWhite(unsigned p) { return p == 0xFFFFFFu; }
// Lit means the three channels sum past 150: (60, 60, 31) sums to 151 and is lit, while (50, 50,
// 50) sums to 150 and is not.
bool IsLit(unsigned p) { return Red(p) + Green(p) + Blue(p) > 150; }

class RenderFloorTest : public FloorTest {
protected:
    void SetUp() override {
        FloorTest::SetUp();
        MakeMinigames(ArcadeList());
        // The seed is set before the deal so every run deals the same row, and the tests can rely
        // on fixed cabinet places and minigames.
        SeedRandom(5);
        DealArcade(*game, "ARCADE1", ArcadeList());
        game->UpdateCamera();
        game->currentRow = game->rows.First();
        game->currentRow->LoadCabinets(nullptr);
        game->rowIndex = 0;
        game->numTokens = 4;
        // Score and target are equal, so nothing is still counting up, and the HUD shows the score
        // as "01234".
        game->score = game->targetScore = 1234;
        game->clock->Init(PLAYMODE_ARCADE);
        game->playerX = 330;
        game->playerDir = 1;
        // A stand timer started at 0 puts the hero in the standing, just moved pose, which is cell
        // 0.
        game->standTimer->Start(0);
        SetSoundEventHook([this](const TChannelPtr& channel, bool resumed) {
            // Resumed channels are skipped, so played lists each sound once, in the order it
            // started.
            if (!resumed) played.push_back(channel->sound.get());
        });
    }
    void TearDown() override {
        // The hooks are cleared before the base teardown, so no lambda that captures the fixture
        // or a test's locals can run after they are gone.
        SetSoundEventHook(nullptr);
        SetPumpHook(nullptr);
        FloorTest::TearDown();
    }
    TFrameGrab Frame() {
        // Draw state is reset and the screen cleared first, so nothing left by an earlier draw or
        // ShowsText shows up in the grab.
        ResetDrawStateFull();
        GfxClear();
        game->Render(0);
        return TFrameGrab();
    }
    std::vector<std::shared_ptr<TCabinet>> Row() const { return game->currentRow->cabinets->ToVector(); }
    std::vector<const TSound*> played;
};

// The text drawn in white with its centre at (x, y) shows in the frame: every pixel the glyphs fill
// whole is white there, and the box around the text holds no other white.
::testing::AssertionResult ShowsText(const TFrameGrab& frame, const std::shared_ptr<TFont>& font,
                                     const std::string& text, float x, float y) {
    // This clears the screen and draws the reference over it, so the frame under test must already
    // have been grabbed.
    ResetDrawStateFull();
    GfxClear();
    FontSelect(font);
    DrawTextCentered(text, x, y);
    const TFrameGrab reference;
    // The box is padded by 8 pixels. For text 100 by 40 centred at (200, 75), it is 108 by 48,
    // from x 146 and y 51.
    const int w = TextWidth(text) + 8, h = TextHeight(text) + 8;
    const int left = int(x) - w / 2, top = int(y) - h / 2;
    int filled = 0, white = 0;
    for (int py = top; py < top + h; ++py)
        for (int px = left; px < left + w; ++px) {
            const bool inText = IsWhite(reference.At(px, py));
            filled += inText;
            white += IsWhite(frame.At(px, py));
            if (inText && !IsWhite(frame.At(px, py)))
                return ::testing::AssertionFailure() << "\"" << text << "\" missing at " << px << "," << py;
        }
    // Fewer than 20 reference pixels means the text hardly drew at all, which would let any frame
    // pass.
    if (filled < 20) return ::testing::AssertionFailure() << "\"" << text << "\" fills " << filled << " pixels";
    // Extra white inside the box, such as the same text drawn a few pixels off, fails even when
    // every reference pixel matched.
    if (white != filled) return ::testing::AssertionFailure() << white - filled << " other white pixels by \"" << text << "\"";
    return ::testing::AssertionSuccess();
}

TEST_F(RenderFloorTest, TheDealtRowStandsOnTheFloorWithTheHeroBeforeItAndTheHudAround) {
    // A frame with the hero hidden and one with him shown differ only where the hero is drawn.
    game->hidePellox = 1;
    const TFrameGrab empty = Frame();
    game->hidePellox = 0;
    const TFrameGrab frame = Frame();
    ImgSavePng(frame.pixels, BuildPath("floor_row1.png"), 6);

    // Each cabinet's lit marquee sits over its body at its place.
    for (const auto& cabinet : Row())
        EXPECT_GT(frame.Count(int(cabinet->x) - 40, 160, 100, 20, IsLit), 400) << cabinet->minigameID;
    // The hero stands at his x in front of the cabinet there: he covers its body.
    const int hero = int(game->playerX);
    int changed = 0, outside = 0;
    // Only every second pixel in each direction is sampled, so 3000 changed samples stand for
    // about 12000 pixels.
    for (int y = 170; y < 489; y += 2)
        for (int x = 0; x < 800; x += 2) {
            if (empty.At(x, y) == frame.At(x, y)) continue;
            ++changed;
            // With playerX 330, a change counts as inside only from x 220 to 440.
            outside += x < hero - 110 || x > hero + 110;
        }
    EXPECT_GT(changed, 3000);
    EXPECT_EQ(outside, 0);
    EXPECT_NE(empty.At(hero, 300), frame.At(hero, 300));  // over the cabinet at 253

    EXPECT_TRUE(ShowsText(frame, fontBauhs42, "01234", 200, 75));
    EXPECT_TRUE(ShowsText(frame, fontBauhs42, game->clock->text, 593, 75));
    game->clock->numSecsLeft -= 1;
    game->clock->Update();
    // The HUD is drawn again after the clock changes. The score checked 4 pixels below its place
    // must fail, which shows the match depends on the exact position.
    EXPECT_FALSE(ShowsText(Frame(), fontBauhs42, "01234", 200, 75 + 4));
}

TEST_F(RenderFloorTest, TheRowsShowTheirSignsAndTheThirdItsDoorWhoseWarningShowsOnlyOnceBumped) {
    auto warningBox = [&](const TFrameGrab& grab) {
        // This counts yellow pixels in the door's strip, x 718 to 761 and y 188 to 369.
        return grab.Count(718, 188, 44, 182, [](unsigned p) { return Red(p) > 150 && Green(p) > 150 && Blue(p) < 100; });
    };
    game->rowIndex = 1;
    game->currentRow = game->rows.ValueAtIndex(1);
    game->currentRow->LoadCabinets(nullptr);
    ImgSavePng(Frame().pixels, BuildPath("floor_row2.png"), 6);
    game->rowIndex = 2;
    game->currentRow = game->rows.ValueAtIndex(2);
    game->currentRow->LoadCabinets(nullptr);
    const TFrameGrab closed = Frame();
    ImgSavePng(closed.pixels, BuildPath("floor_row3.png"), 6);
    EXPECT_EQ(warningBox(closed), 0);
    // The hall is kept after its first frame: the next frame's playfield is the same to the pixel.
    const TFrameGrab again = Frame();
    for (int y = 94; y < 489; ++y)
        for (int x = 0; x < 800; ++x) ASSERT_EQ(again.At(x, y), closed.At(x, y)) << x << "," << y;
    // The warning shows only with this flag, which stands for the door having been bumped.
    game->showExtraWarning = 1;
    EXPECT_GT(warningBox(Frame()), 200);
}

// The line over the cabinet in front of the hero stands clear of the hall's sign over the first two
// rows, its glow included, whichever cabinet he stands at.
TEST_F(RenderFloorTest, ThePopupsStandClearOfTheHallsSign) {
    // The first row of the frames a and b that differ in the band where the sign and popups are; the
    // last with last set.
    auto differingRow = [](const TFrameGrab& a, const TFrameGrab& b, bool last) {
        // With last false, this returns the first row that differs. With last true, it breaks off
        // each row at its first difference and goes on, so found ends at the lowest such row. It
        // gives -1 when the frames are the same.
        int found = -1;
        for (int y = 94; y < 160; ++y)
            for (int x = 0; x < 800; ++x)
                if (a.At(x, y) != b.At(x, y)) {
                    if (!last) return y;
                    found = y;
                    break;
                }
        return found;
    };
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        game->rowIndex = row;
        game->currentRow = game->rows.ValueAtIndex(size_t(row));
        game->currentRow->LoadCabinets(nullptr);
        game->selected = nullptr;
        const TFrameGrab withSign = Frame();
        TImagePtr& sign = row == 0 ? imgArcadeSignDareviZuvuzo : imgArcadeSignRow2;
        const TImagePtr kept = sign;
        // The sign is swapped for an all-zero image of the same size and handle. Only the sign's
        // own pixels, glow included, vanish, so the diff gives its bottom row.
        sign = ImgFromPixmaps({TPixmap{kept->width, kept->height, std::vector<unsigned>(size_t(kept->width * kept->height), 0)}});
        ImgSetHandle(sign, kept->handleX, kept->handleY);
        const int signBottom = differingRow(withSign, Frame(), true);
        sign = kept;
        // A bottom above 94 means the sign was found inside the scanned band at all.
        ASSERT_GT(signBottom, 94);
        for (const auto& cabinet : Row()) {
            // With three tokens and no occupant or virus, every cabinet gets a popup (the free
            // cabinet case below shows PLAY GAME).
            cabinet->isOccupied = cabinet->hasVirus = 0;
            game->numTokens = 3;
            game->selected = cabinet;
            const int popupTop = differingRow(withSign, Frame(), false);
            ASSERT_GT(popupTop, 0) << cabinet->minigameID << ": no popup";
            // The popup's first row must lie at least two rows below the sign's last, so one clear
            // row separates them.
            EXPECT_GT(popupTop, signBottom + 1) << cabinet->minigameID;
        }
    }
}

// The first two rows keep each cabinet's backdrop with the hall under it: whichever backdrops flash,
// the playfield shows the pixels of drawing it afresh (a change of the hall's key redraws it all).
TEST_F(RenderFloorTest, KeptBackdropsShowThePixelsOfAFreshDrawing) {
    // Each entry lists the cabinets whose flash runs. The empty entries between them stop every
    // flash again, so each change is tried both on and off.
    const std::vector<std::vector<size_t>> flashing = {{}, {0}, {1, 3}, {}, {0, 1, 2, 3, 4}, {2}, {}};
    for (int row : {0, 1}) {
        game->rowIndex = row;
        game->currentRow = game->rows.ValueAtIndex(row);
        game->currentRow->LoadCabinets(nullptr);
        for (const auto& on : flashing) {
            SCOPED_TRACE("row " + std::to_string(row + 1) + ", flashing " + std::to_string(on.size()));
            const auto cabinets = Row();
            for (size_t i = 0; i < cabinets.size(); ++i) {
                if (std::find(on.begin(), on.end(), i) != on.end())
                    cabinets[i]->idleBkgFlashTimer->Start(0);
                else
                    cabinets[i]->idleBkgFlashTimer->Stop();
            }
            const TFrameGrab kept = Frame();
            // Toggling the warning changes the hall's key, so this frame is drawn afresh and the
            // kept one before it can be compared with it.
            game->showExtraWarning = !game->showExtraWarning;
            const TFrameGrab fresh = Frame();
            for (int y = 94; y < 489; ++y)
                for (int x = 0; x < 800; ++x) ASSERT_EQ(kept.At(x, y), fresh.At(x, y)) << x << "," << y;
        }
    }
}

TEST_F(RenderFloorTest, ThePopupSaysWhatFireWouldDoAtTheSelectedCabinet) {
    // This fifth cabinet is the one reserved in the reserved elsewhere case.
    auto reserved = Row()[4];  // free: the first cabinet holds the row's character
    struct Case {
        const char* what;
        int tokens, virus, occupied, completed, isReserved, otherReserved, multiplier, row, boss, chick, oneDollar;
        std::string text;
        int r, g, b;
    };
    // tokens virus occupied completed reserved otherReserved multiplier row boss chick 1-dollar
    const Case cases[] = {
        {"free cabinet", 3, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, "PLAY GAME", 255, 255, 255},
        {"triple cabinet", 3, 0, 0, 0, 0, 0, 3, 2, 0, 0, 0, "PLAY GAME", 216, 0, 0},
        {"reserved here", 3, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, "PLAY GAME", 255, 255, 255},
        {"reserved elsewhere", 3, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, "", 0, 0, 0},
        {"completed", 3, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, "", 0, 0, 0},
        {"occupied, first row", 3, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, "PLAY NEXT", 255, 255, 0},
        {"occupied, second row", 3, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, "", 0, 0, 0},
        {"occupied and reserved", 3, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, "", 0, 0, 0},
        {"virus with spare tokens", 3, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, "", 0, 0, 0},
        {"virus with the last token", 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, "VIDEO VIRUS!", 0, 255, 0},
        {"last token kept for the virus", 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, "", 0, 0, 0},
        {"last token in the dash", 1, 0, 0, 0, 0, 0, 1, 2, 0, 0, 1, "PLAY GAME", 255, 255, 255},
        {"no token", 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, "NEED TOKEN", 255, 0, 0},
        {"boss, token with the chick", 0, 1, 0, 0, 0, 0, 1, 2, 1, 1, 0, "GET TOKEN", 255, 255, 0},
    };
    // The third cabinet is the one every case selects and draws.
    auto cabinet = Row()[2];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game->numTokens = c.tokens;
        game->rowIndex = c.row;
        game->playMode = c.oneDollar ? PLAYMODE_1DOLLAR : PLAYMODE_ARCADE;
        game->chickHasToken = c.chick;
        cabinet->hasVirus = c.virus;
        cabinet->isOccupied = c.occupied;
        cabinet->isCompleted = c.completed;
        cabinet->isReserved = c.isReserved;
        cabinet->multiplier = c.multiplier;
        cabinet->isBoss = c.boss;
        // The reservation points at this cabinet when reserved here, at the fifth when reserved
        // elsewhere, and otherwise at none.
        game->reservedCabinet = c.isReserved ? cabinet : c.otherReserved ? reserved : nullptr;
        reserved->isReserved = c.otherReserved;
        game->selected = cabinet;

        ResetDrawStateFull();
        GfxClear();
        game->RenderCabinetPopup();
        // The popup must leave the colour white again, or whatever is drawn after it would take
        // its tint.
        EXPECT_EQ(GfxState().r + GfxState().g + GfxState().b, 3 * 255);  // white again
        const TFrameGrab popup;
        GfxClear();
        if (!c.text.empty()) {
            FontSelect(fontBauhs21);
            GfxSetColor(c.r, c.g, c.b);
            // The expected popup is shadowed text centred 8 pixels right of the cabinet's x at y
            // 139. When the text is empty, the popup must draw nothing at all.
            DrawShadowedTextCentered(c.text, cabinet->x + 8, 139);
        }
        const TFrameGrab expected;
        // Comparing lit counts first gives a readable failure before the whole buffers are
        // compared.
        EXPECT_EQ(popup.Count(0, 94, 800, 100, IsLit), expected.Count(0, 94, 800, 100, IsLit));
        EXPECT_TRUE(popup.pixels->argb == expected.pixels->argb);
    }
    game->numTokens = 3;
    // While the hero is on the way into a cabinet, no popup draws, even with tokens and a free
    // cabinet.
    game->enterGameTimer->Start(0);  // on the way in: no popup
    cabinet->hasVirus = cabinet->isOccupied = cabinet->isCompleted = cabinet->isReserved = cabinet->isBoss = 0;
    game->reservedCabinet = nullptr;
    GfxClear();
    game->RenderCabinetPopup();
    EXPECT_EQ(TFrameGrab().Count(0, 94, 800, 100, IsLit), 0);
}

TEST_F(RenderFloorTest, TheBossAreaShowsTheChickWithTheTokenAndASkippedFrameShowsNothing) {
    game->isBossArea = 1;
    game->rowIndex = 2;
    game->numLives = 3;
    game->chickHasToken = 1;
    game->boss->LoadImages(nullptr);
    game->boss->virusTimer->Stop();
    game->selected = game->boss;
    // The hero stands 90 pixels left of the boss, so the boss is selected and the chick to its
    // right shows.
    game->playerX = game->boss->x - 90;
    const TFrameGrab frame = Frame();
    ImgSavePng(frame.pixels, BuildPath("floor_boss.png"), 6);
    // The popup and the chick's hand holding out the boss token in yellow.
    EXPECT_GT(frame.Count(int(game->boss->x) - 40, 125, 96, 28, [](unsigned p) { return Red(p) > 200 && Green(p) > 200 && Blue(p) < 60; }), 50);
    EXPECT_GT(frame.Count(int(game->boss->x) + 20, 200, 100, 200, IsLit), 500);

    const long presents = GfxPresentCount();
    // A skipped render presents nothing and draws nothing, and it clears the flag, so the next
    // render presents exactly once.
    game->skipRender = 1;
    GfxClear();
    game->Render(1);
    EXPECT_EQ(GfxPresentCount(), presents);
    EXPECT_EQ(TFrameGrab().Count(0, 0, 800, 600, IsLit), 0);
    EXPECT_EQ(game->skipRender, 0);
    game->Render(1);
    EXPECT_EQ(GfxPresentCount(), presents + 1);
}

TEST_F(RenderFloorTest, TheHerosCellFollowsHisPoseAndTheEndOfTheAgeingMakesHimAGhost) {
    // This renders the hero and reads back the cell that RenderPlayer chose.
    auto cell = [&] {
        game->RenderPlayer();
        return game->pelloxRenderFrame;
    };
    EXPECT_EQ(cell(), 0);  // standing, just moved
    game->standTimer->Stop();
    game->frame = 13;
    EXPECT_EQ(cell(), 1);  // the idle sway
    game->frame = 26;
    EXPECT_EQ(cell(), 2);
    game->isMoving = 1;
    game->pelloxFrame = 4;
    EXPECT_EQ(cell(), 10);
    game->isMoving = 0;
    game->numTokens = 0;
    // With no token left, the hero shrugs in cell 5.
    EXPECT_EQ(cell(), 5);
    game->isBossArea = 1;  // no shrug in the boss area
    EXPECT_EQ(cell(), 2);
    isScreenshot = 1;
    EXPECT_EQ(cell(), 0);
    isScreenshot = 0;
    game->isBossArea = 0;
    game->numTokens = 2;

    game->ageTimer->Start(0);
    for (int stage = 0; stage < 4; ++stage) {
        EXPECT_EQ(cell(), 13 + stage);
        EXPECT_EQ(game->isGhost, stage == 3 ? 1 : 0);
        // NextFrame advances 16 ms, so 469 frames make about 7504 ms, just past one 7500 ms stage
        // of the ageing.
        for (int i = 0; i < 7500 / 16 + 1; ++i) NextFrame();
    }
    game->ageTimer->Stop();
    game->isGhost = 0;
    EXPECT_EQ(cell(), 2);  // the ghost is given once a game
    game->ageTimer->Start(0);
    // 1408 frames make about 22.5 s, past three stages, so the last ageing cell shows. Because the
    // ghost was already given this game, isGhost stays 0.
    for (int i = 0; i < 3 * 7500 / 16 + 2; ++i) NextFrame();
    EXPECT_EQ(cell(), 16);
    EXPECT_EQ(game->isGhost, 0);
    game->ageTimer->Stop();

    game->isEnteringGame = 1;
    game->insertAnimTimer->Start(0);
    EXPECT_EQ(cell(), 4);
    game->insertAnimTimer->Stop();
    EXPECT_EQ(cell(), 3);
    game->bossEnterTimer->Start(0);
    EXPECT_EQ(cell(), 18);
    for (int i = 0; i < 50; ++i) NextFrame();  // 44 % of 1800 ms
    EXPECT_EQ(cell(), 19);
    // Calling it a second time at the same moment keeps the cell and plays no second knuckle
    // sound.
    EXPECT_EQ(cell(), 19);
    EXPECT_EQ(played, std::vector<const TSound*>{sndArcadeKnuckles.get()});  // once a game
    EXPECT_EQ(game->knuckleNum, 1);
    // 30 more frames make 80 in all, about 1280 ms, by which time the hero is back to cell 3.
    for (int i = 0; i < 30; ++i) NextFrame();
    EXPECT_EQ(cell(), 3);
}

TEST_F(RenderFloorTest, TheTongueShowsOnlyAfterAThousandFloorFramesAndNeverInTheBossArea) {
    game->standTimer->Stop();
    auto tongueStarts = [&](int frame, int tries) {
        // Each try sets the frame, renders, and stops any tongue started, so every try draws
        // afresh.
        int starts = 0;
        for (int i = 0; i < tries; ++i) {
            game->frame = frame;
            game->RenderPlayer();
            starts += game->tongueTimer->isOn();
            game->tongueTimer->Stop();
        }
        return starts;
    };
    SeedRandom(3);
    // Seed 3 fixes the draws. Frames up to 1000, and 1201, start no tongue, while 1200 starts one
    // in between 9 and 34 of 100 tries.
    for (int frame = 200; frame <= 1000; frame += 200) EXPECT_EQ(tongueStarts(frame, 20), 0) << frame;
    EXPECT_EQ(tongueStarts(1201, 20), 0);
    const int starts = tongueStarts(1200, 100);
    EXPECT_GT(starts, 8);  // one in five
    EXPECT_LT(starts, 35);
    game->isBossArea = 1;
    EXPECT_EQ(tongueStarts(1400, 50), 0);
    game->isBossArea = 0;

    game->tongueTimer->Start(0);
    // 47 frames are about 752 ms, half of the tongue's 1.5 s.
    for (int i = 0; i < 47; ++i) NextFrame();  // half way
    game->RenderPlayer();
    EXPECT_EQ(game->pelloxRenderFrame, 12);
}

TEST_F(RenderFloorTest, TheEscapingVirusFliesRightLeavingATrailThatFades) {
    game->flyingVirusX = 680;
    game->virusTrailTimer->Start(0);
    int frames = 0;
    size_t most = 0;
    while (game->flyingVirusX > 0 && frames < 100) {
        NextFrame();
        ResetDrawStateFull();
        game->RenderPlayfield();
        ++frames;
        most = std::max(most, game->virusTrail.Count());
        for (const auto& piece : game->virusTrail.ToVector()) {
            // Trail pieces sit on a 13-pixel grid, with y from 208 to 299.
            EXPECT_EQ(int(piece->x) % 13, 0);
            EXPECT_EQ(int(piece->y) % 13, 0);
            EXPECT_GE(piece->y, 208);
            EXPECT_LE(piece->y, 299);
        }
    }
    // From 680, at 6 pixels a frame, it takes (900 - 680) / 6 + 1 = 37 frames to pass 900.
    EXPECT_EQ(frames, (900 - 680) / 6 + 1);  // 6 pixels a frame until past 900
    // Pieces come in bursts of five, so the largest count is a multiple of 5 and at least seven
    // bursts.
    EXPECT_EQ(most % 5, 0u);
    EXPECT_GE(most, 5u * 7);  // a burst every 50 ms or so, each living 500 ms
    // 32 frames are about 512 ms, longer than a piece's 500 ms life, so none is left.
    for (int i = 0; i < 32; ++i) {
        NextFrame();
        game->RenderPlayfield();
    }
    EXPECT_TRUE(game->virusTrail.IsEmpty());
}

TEST_F(RenderFloorTest, TheTimeBonusCountsTheSecondsLeftOrSaysZilch) {
    game->isBossArea = 1;
    game->newRowTransition = 1;
    struct Case {
        int secs, handicap;
        std::string value, detail;
    };
    // One second at handicap 2 pays 100, and 42 seconds at handicap 4 pay 400 each, making 16800.
    // Zero seconds show Zilch! instead of figures.
    const Case cases[] = {{1, 2, "100", "1 Sec  x  100 Pts"}, {42, 4, "16800", "42 Secs  x  400 Pts"}, {0, 2, "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secs);
        game->clock->numSecsLeft = c.secs;
        profile->timeHandicap = c.handicap;
        WaitForPhase(500, 250);  // the continue hint in white
        const TFrameGrab frame = Frame();
        // The title is drawn in cyan, so a check for white text there must fail.
        EXPECT_TRUE(ShowsText(frame, fontBauhs48, "TIME BONUS", 400, 190) == false);  // cyan, not white
        if (c.secs == 0) {
            EXPECT_TRUE(ShowsText(frame, fontBauhs56, "Zilch!", 400, 280));
        } else {
            EXPECT_TRUE(ShowsText(frame, fontBauhs56, c.value, 400, 270));
            EXPECT_TRUE(ShowsText(frame, fontBauhs18, c.detail, 400, 320));
        }
        EXPECT_TRUE(ShowsText(frame, fontBauhs18, "Press FIRE to Continue", 400, 410));
    }
    game->targetScore = game->score + 500;  // still counting: no hint yet
    EXPECT_EQ(Frame().Count(250, 400, 300, 20, IsLit), 0);
    game->playMode = PLAYMODE_1DOLLAR;
    // After the last case, no seconds are left and the handicap is 2, yet the 1-dollar dash still
    // gives a bonus of 100.
    EXPECT_EQ(game->GetTimeBonus(), 100);
}

TEST_F(RenderFloorTest, ThePauseFreezesTheFloorUntilPAndTheFinishLineShowsItsFlag) {
    game->tongueTimer->Start(0);
    game->standTimer->Stop();
    int pumps = 0;
    const long presents = GfxPresentCount();
    SetPumpHook([&] {
        // The hook presses P once, at the 120th frame presented after the pause began, and pumps
        // keeps it from pressing again.
        if (GfxPresentCount() - presents == 120 && !pumps++) InjectKeyPress('P');
    });
    game->RenderPause();
    SetPumpHook(nullptr);
    const long paused = GfxPresentCount() - presents;
    // The pause lasts well past the tongue's 1.5 s, yet the tongue is still on afterwards, so the
    // pause froze its timer.
    EXPECT_GT(paused, 60);  // well over the tongue's 1.5 s
    EXPECT_TRUE(game->tongueTimer->isOn());
    EXPECT_TRUE(game->standTimer->isOn());  // the idle count starts again
    EXPECT_TRUE(ShowsText(TFrameGrab(), fontBauhs56, "PAUSED", 400, 291));

    played.clear();
    const int before = GameMillisecs();
    game->SceneFinishLine("4000 PTS", 0);
    // The finish line scene takes between 1500 and 1600 ms of game time and plays only its own
    // sound.
    EXPECT_GE(GameMillisecs() - before, 1500);
    EXPECT_LT(GameMillisecs() - before, 1600);
    EXPECT_EQ(played, std::vector<const TSound*>{sndArcadeFinishLine.get()});
    const TFrameGrab last;
    ImgSavePng(last.pixels, BuildPath("floor_finish_line.png"), 6);
    EXPECT_TRUE(ShowsText(last, fontBauhs48, "4000 PTS", 402, 360));
}

}  // namespace
