// The whole start-up load of the generated data set, as the loading screen shows it.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/loader.hpp"
#include "core/shared_media.hpp"
#include "foundation/line_files.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/embedded.hpp"
#include "platform/graphics_state.hpp"
#include "platform/image_codec.hpp"
#include "platform/input.hpp"
#include "platform/screen_grab.hpp"
#include "platform/system.hpp"
#include "test_support.hpp"

namespace {

TEST(SharedMediaLoadTest, EveryMediumLoadsAsOneStepBehindTheProgressBar) {
    UseVirtualClock(true);
    ASSERT_TRUE(GfxOpenDisplay(378, 200, 0, 60, 0));
    CreateDataFolders();
    RegisterBuiltInFiles();
    loader = std::make_shared<TLoader>();
    loader->KeepLog(1);
    // The step total must equal the number of media that LoadSharedMedia loads; the count and the
    // log size below are both checked against 177.
    loader->SetMaxSteps(177);
    fontLoader = FontLoad("game/media/fonts/tahoma.ttf", 18, FONT_BOLD);
    imgLoading = ImgLoad("game/media/startup/loading.png", 0);
    imgLoadbar = ImgLoad("game/media/startup/loadbar.png", 0);
    imgLoaderScreen = ImgLoadCells("game/media/startup/screen.png", 60, 54, 0, 3, 0);
    ASSERT_TRUE(fontLoader && imgLoading && imgLoadbar && imgLoaderScreen);
    ImgCenterHandle(imgLoaderScreen);
    loaderPunchlines = {"Snacks", "Hairstyles", "Monkeys", "Chickens", "Little People"};

    // The frame drawn halfway is kept for a look: presented frames are grabbed before the clear.
    std::shared_ptr<TPixmap> halfway;
    // Remembers the present count at the previous pump, so the hook can tell whether a frame was
    // shown since then.
    long presents = GfxPresentCount();
    SetPumpHook([&] {
        bool justPresented = GfxPresentCount() != presents;
        presents = GfxPresentCount();
        // Grabs only once, from the first presented frame after step 90 (about half of 177),
        // before the next clear wipes it.
        if (!halfway && justPresented && loader->numSteps >= 90) halfway = ImgGrabPixmap(0, 0, 378, 200);
    });
    LoadSharedMedia();
    // Drops the hook so later pumps don't run a lambda that holds references to this test's
    // locals.
    SetPumpHook(nullptr);
    loader->SetComplete();

    EXPECT_EQ(loader->numSteps, 177);
    EXPECT_EQ(loader->msg, "Let's Go!");
    std::vector<std::string> log = ReadLines(kStartupLogPath);
    // The log has two leading lines, one line per loaded file, then seven more; file entries start
    // at index 2, and the count line follows the last file plus one.
    ASSERT_EQ(log.size(), 2u + 177u + 7u);
    EXPECT_EQ(log[2], "bauhs93.ttf");
    EXPECT_EQ(log[2 + 5], "monitor/monitor_quad.png");
    EXPECT_EQ(log[2 + 177 + 1], "177 files loaded");
    for (const auto& image : {imgMonitorMonitorQuad, animArcadePellox, imgStatic, animFontsArcade})
        EXPECT_TRUE(image);
    EXPECT_EQ(ImgFrameCount(animArcadePellox), 21);
    EXPECT_TRUE(sndCrowdMumble && sndMenuMenuhit && sndVirusTaunt[2] && sndCabinetInsert[5]);
    // Slot 0 of the insert sounds is expected to stay empty while slot 5 is filled.
    EXPECT_FALSE(sndCabinetInsert[0]);
    EXPECT_TRUE(bossRumbleChannel && ambientChannel && whiteNoiseChannel);
    EXPECT_TRUE(fontArcade4xWide && fontBauhs160Bold && fontBauhs48B);
    EXPECT_EQ(imgMinigameChickPoint->handleY, float(ImgHeight(imgMinigameChickPoint)));
    EXPECT_EQ(animArcadeDoor->handleX, 60.0f);
    EXPECT_EQ(animArcadeDoor->handleY, 0.0f);
    // The big fonts of the scene texts leave a glyph pixel between a glyph with its shadow and the next.
    std::vector<unsigned char> png;
    TDecodedImage glyphs;
    ASSERT_TRUE(ReadFileBytes("game/media/images/fonts/arcade.png", png) && DecodePng(png, glyphs));
    for (const auto& font : {fontArcade3x, fontArcade3xB, fontArcade3xC, fontArcade4x, fontArcade4xB}) {
        const int scale = int(font->scale);
        // CharWidth is measured with the font's own scale set.
        GfxSetScale(font->scale, font->scale);
        for (char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!?")) {
            // The sheet has ten 8×8 cells per row; for example, frame 23 gives cellX 24 and cellY
            // 16.
            const int frame = font->FrameOf(c), cellX = frame % 10 * 8, cellY = frame / 10 * 8;
            int inked = 0;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    if (glyphs.argb[size_t((cellY + y) * glyphs.width + cellX + x)] >> 24) inked = std::max(inked, x + 1);
            // Needs one spare glyph pixel after the ink; for example, inked 6 at 3x requires a
            // width of at least 21.
            EXPECT_LE((inked + 1) * scale, font->CharWidth(c)) << c << " at " << scale << "x";
        }
    }
    // Restores unit scale so later drawing is not magnified.
    GfxSetScale(1, 1);
    ASSERT_TRUE(halfway);
    EXPECT_TRUE(ImgSavePng(halfway, BuildPath("loading_screen.png"), 6));
    OpenTestDisplay();
}

}  // namespace
