// The runner's frame inside the cabinet's monitor: the level in the hole, the stats bar and the
// bezel, and the shake of a lost life. The frame is saved as runner_frame.png in the build folder.
#include <cstdlib>

#include "foundation/drawing.hpp"
#include "platform/image.hpp"
#include "platform/screen_grab.hpp"
#include "runner_fixture.hpp"

TEST_F(RunnerTest, FrameShowsTheLevelInsideTheMonitor) {
    StartSession();
    runner->ApplyScore(1234);
    runner->Update();
    EXPECT_EQ(runner->monitor->score, 1234);
    ResetDrawStateFull();
    runner->Render(1);
    EXPECT_EQ(runner->firstRender, 1);
    auto frame = ImgGrabPixmap(0, 0, 800, 600);
    ASSERT_TRUE(frame);
    ImgSavePng(frame, BuildPath("runner_frame.png"), 6);
    auto channel = [&](int x, int y, int shift) { return int(ImgReadPixel(frame, x, y) >> shift & 255); };
    // tiny's maze picture (a light solid) fills the play screen, its rock and ship darker on it.
    for (int shift : {0, 8, 16}) {
        EXPECT_GT(channel(400, 330, shift), 120);
        EXPECT_LT(channel(400, 455, shift), 80) << "the ship";
        EXPECT_LT(channel(140, 80, shift), 60) << "the stats bar";
    }
    EXPECT_GT(channel(60, 300, 0), channel(60, 300, 16) + 40);  // the blue bezel of tiny's cabinet

    // A lost life shakes the monitor sideways for 300 ms.
    runner->LoseLife();
    int shaken = 0;
    for (int i = 0; i < 8; ++i) {
        runner->Render(1);
        EXPECT_LE(std::abs(runner->monitor->shakeX), 16);
        shaken += runner->monitor->shakeX != 0;
    }
    EXPECT_GT(shaken, 0);
    Wait(400);
    runner->Render(1);
    EXPECT_EQ(runner->monitor->shakeX, 0);
}
