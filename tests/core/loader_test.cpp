#include "core/loader.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "foundation/crash_screen.hpp"
#include "foundation/error_report.hpp"
#include "foundation/line_files.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/image_codec.hpp"
#include "platform/input.hpp"
#include "platform/system.hpp"
#include "test_support.hpp"

namespace {

struct TScreenEnded {};

void Write(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void WritePng(const std::string& path, int w, int h) {
    TDecodedImage img{w, h, std::vector<unsigned>(size_t(w * h), 0xFF2040A0u)};
    std::vector<unsigned char> png;
    ASSERT_TRUE(EncodePng(img, 6, png));
    Write(path, std::string(png.begin(), png.end()));
}

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenTestDisplay();
        CreateDataFolders();
        loaderPunchlines = {"Snacks", "Hairstyles", "Monkeys", "Chickens", "Little People"};
        loader = std::make_shared<TLoader>();
        snapshotWritten = 0;
        SetCrashScreenEndForTests([] { throw TScreenEnded{}; });
        SetUrlOpenerForTests([](const std::vector<std::string>&) { return true; });
    }
    void TearDown() override {
        SetCrashScreenEndForTests(nullptr);
        SetUrlOpenerForTests(nullptr);
        SetPumpHook(nullptr);
        snapshotWritten = 0;
        OpenTestDisplay();
    }
    // The fatal error screen's message, once Escape has closed it. The next load starts on the game's
    // display with no key pending: an Escape seen by the loader's progress screen ends the program.
    std::string FatalMessage(const std::function<void()>& load) {
        SetPumpHook([] {
            if (GfxWidth() == 600) InjectKeyPress(vk::ESCAPE);
        });
        EXPECT_THROW(load(), TScreenEnded);
        SetPumpHook(nullptr);
        OpenTestDisplay();
        InputClearKeys();
        return ReadLines(kSupportSnapshotPath).at(23);
    }
    TScopedWorkDir work;
};

TEST_F(LoaderTest, CaptionFollowsTheEighthsOfTheWay) {
    loader->SetMaxSteps(8);
    loader->punchlineNum = 3;
    std::vector<std::string> captions;
    loader->DrawProgress();
    captions.push_back(loader->msg);
    for (int i = 0; i < 8; ++i) {
        loader->UpdateProgress("step" + std::to_string(i));
        captions.push_back(loader->msg);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Blips", "Monsters", "Spaceships", "Mazes", "Dots", "Lasers",
                                                  "Chickens", "Explosions", "Let's Go!"}));
}

TEST_F(LoaderTest, LogNamesEveryStepAndClosesAtCompletion) {
    loader->KeepLog(1);
    loader->SetMaxSteps(3);
    WritePng("game/media/images/a.png", 4, 4);
    WritePng("game/media/images/strip.png", 8, 4);
    Write("game/media/fonts/f.ttf", "");
    ASSERT_TRUE(loader->LoadImage1("a.png", 0, 0));
    TImagePtr strip = loader->LoadAnimImage1("strip.png", 4, 4, 0, 2, 0);
    ASSERT_EQ(ImgFrameCount(strip), 2);
    loader->UpdateProgress("x");
    loader->SetComplete();
    std::vector<std::string> log = ReadLines(kStartupLogPath);
    ASSERT_EQ(log.size(), 12u);
    EXPECT_EQ(log[1], " ");
    EXPECT_EQ(log[2], "a.png");
    EXPECT_EQ(log[3], "strip.png");
    EXPECT_EQ(log[6], "3 files loaded");
    EXPECT_EQ(log[7], "Renderer: software (the video driver has no display)");
    EXPECT_EQ(log.back(), "-------------- COMPLETE --------------");
    EXPECT_EQ(loader->msg, "Let's Go!");
    loader->Absolute(1);
    loader->LoadImage1("game/media/images/a.png", 0, 0);
    EXPECT_EQ(ReadLines(kStartupLogPath), log);  // later loads are not logged
    EXPECT_EQ(loader->numSteps, 4);
    // The game's display, opened after loading on the renderer the options chose, names its own.
    loader->NoteRenderer("Renderer: opengl (OPEN-GL is chosen in the options)");
    log[7] = "Renderer: opengl (OPEN-GL is chosen in the options)";
    EXPECT_EQ(ReadLines(kStartupLogPath), log);
}

// Tools, tests and benchmarks load the same media in the game's folder, often while the game starts.
TEST_F(LoaderTest, ALoaderThatKeepsNoLogLeavesTheGamesLogAlone) {
    WriteLines(kStartupLogPath, {"the game's own log", "-------------- COMPLETE --------------"});
    const std::vector<std::string> gameLog = ReadLines(kStartupLogPath);
    WritePng("game/media/images/a.png", 4, 4);
    loader->SetMaxSteps(1);
    ASSERT_TRUE(loader->LoadImage1("a.png", 0, 0));
    loader->SetComplete();
    loader->NoteRenderer("Renderer: opengl (OPEN-GL is chosen in the options)");
    EXPECT_EQ(ReadLines(kStartupLogPath), gameLog);
}

TEST_F(LoaderTest, MissingAndBrokenMediaNameTheirFile) {
    loader->KeepLog(1);
    Write("game/media/images/broken.png", "not a png");
    Write("game/media/sounds/broken.ogg", "not an ogg");
    Write("game/media/fonts/broken.ttf", "not a font");
    auto threw = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("nothing thrown");
    };
    EXPECT_EQ(threw([] { loader->LoadImage1("none.png", 0, 0); }), "Missing file: game/media/images/none.png");
    EXPECT_EQ(threw([] { loader->LoadAnimImage1("none.png", 4, 4, 0, 1, 0); }), "Missing file: game/media/images/none.png");
    EXPECT_EQ(threw([] { loader->LoadSound1("none", 0); }), "Does not exist: game/media/sounds/none");
    EXPECT_EQ(loader->LoadImage1("broken.png", 0, 1), nullptr);  // may be missing: no error, no step
    int steps = loader->numSteps;
    EXPECT_EQ(FatalMessage([] { loader->LoadImage1("broken.png", 0, 0); }), "can't load image game/media/images/broken.png (not a PNG)");
    EXPECT_EQ(loader->numSteps, steps);
    snapshotWritten = 0;
    EXPECT_EQ(FatalMessage([] { loader->LoadSound1("broken", 0); }), "can't load sound game/media/sounds/broken.ogg");
    snapshotWritten = 0;
    EXPECT_EQ(FatalMessage([] { loader->LoadImageFont1("none.ttf", 12, 0); }), "can't load font game/media/fonts/none.ttf");
    EXPECT_EQ(ReadLines(kStartupLogPath).back(), "none.ttf");  // the log's last line names the failing font
}

// A minigame's marquee that is damaged or missing stops the start-up with its path on the log's last
// line, though no step is counted for it.
TEST_F(LoaderTest, AMarqueeThatFailsIsNamedOnTheLogsLastLine) {
    loader->KeepLog(1);
    loader->Absolute(1);
    const std::string damaged = "game/arcades/minigames/hogger/marquee.png";
    const std::string missing = "game/arcades/minigames/gone/marquee.png";
    Write(damaged, "not a png");
    EXPECT_EQ(FatalMessage([&] { loader->LoadImage1(damaged, 2, 0); }), "can't load image " + damaged + " (not a PNG)");
    EXPECT_EQ(ReadLines(kStartupLogPath).back(), damaged);
    EXPECT_THROW(loader->LoadImage1(missing, 2, 0), std::runtime_error);
    EXPECT_EQ(ReadLines(kStartupLogPath).back(), missing);
    EXPECT_EQ(loader->numSteps, 0);
}

// The log only helps to find faults: one that cannot be written is said once and loading goes on.
TEST_F(LoaderTest, ALogThatCannotBeWrittenIsSaidOnceAndTheLoadingGoesOn) {
    std::filesystem::remove_all("data/logs");
    Write("data/logs", "a file where the folder belongs");
    loader->KeepLog(1);
    loader->SetMaxSteps(3);
    testing::internal::CaptureStderr();
    for (const char* name : {"a.png", "b.png", "c.png"}) loader->UpdateProgress(name);
    loader->SetComplete();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "File 'data/logs/startup.txt' could not be written: Not a directory\n");
    EXPECT_EQ(loader->numSteps, 3);
    EXPECT_EQ(loader->isComplete, 1);
}

// A folder where the start-up log belongs: the renderer's note (after loading, and at each change of
// GRAPHICS in the options) and the emptying of the logs say so and the game goes on.
TEST_F(LoaderTest, AStartupLogThatIsNotAFileIsSaidAndTheGameGoesOn) {
    const struct {
        const char* what;
        std::function<void()> work;
    } cases[] = {{"the renderer's note",
                  [] { loader->NoteRenderer("Renderer: opengl (OPEN-GL is chosen in the options)"); }},
                 {"the logs emptied", [] { TProfile::ClearLogs(); }}};
    loader->KeepLog(1);
    loader->SetMaxSteps(1);
    loader->UpdateProgress("a.png");
    loader->SetComplete();
    std::filesystem::remove(kStartupLogPath);
    std::filesystem::create_directories(kStartupLogPath);
    for (const auto& k : cases) {
        Write("data/logs/bench_results.txt", "frame 1.2 ms\r\n");
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW(k.work()) << k.what;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("File 'data/logs/startup.txt' could not be"),
                  std::string::npos)
            << k.what;
        EXPECT_TRUE(std::filesystem::is_directory(kStartupLogPath)) << k.what;
    }
    EXPECT_EQ(ReadLines("data/logs/bench_results.txt"), std::vector<std::string>{}) << "the other log is emptied";
}

TEST_F(LoaderTest, ScreenImageSwingsOnlyAtStepsPastAQuarterSecond) {
    loader->SetDraw(0);
    std::vector<int> frames;
    for (int i = 0; i < 6; ++i) {
        AdvanceVirtualClock(251);
        loader->UpdateProgress("s");
        loader->UpdateProgress("s");  // 1 ms later: too soon to move again
        frames.push_back(loader->frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 1, 0, 1, 2}));
}

}  // namespace
