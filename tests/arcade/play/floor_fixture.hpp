#pragma once
// Cabinets and rows on the headless display: the shared media, a profile and a front end, and a
// scratch game tree whose minigame folders are copies of one built minigame under any ids.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "arcade/play/game.hpp"
#include "platform/image.hpp"
#include "test_support.hpp"

constexpr unsigned kPreviewCells[3] = {0x3C3CB4, 0x783CA0, 0x3C8CB4};

// The minigame ids g01, g02 and so on: an arcade's list of games for MakeMinigames and a deal.
std::vector<std::string> ArcadeList(int count = 14);

class FloorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;
    // Minigame folders under the ids, each with the marquee, treasure and cabinet.dat of hogger and a
    // preview strip of three plain cells in the colours of kPreviewCells.
    static void MakeMinigames(const std::vector<std::string>& ids);
    // A cabinet of the minigame with its images and monitor loaded, initialised, standing at x.
    static std::shared_ptr<TCabinet> LoadedCabinet(const std::string& id, float x);
    // One 60 Hz frame of time: the clock and the frame counter that timers wait for.
    static void NextFrame();
    // Steps frames until the game time modulo the period lies in [from, from + 16).
    static void WaitForPhase(int period, int from);
    // The profile's score.dat as it stands on disk.
    static std::string ScoreFile();

    TScopedWorkDir work;
    std::shared_ptr<TGame1> game;
};

inline int Red(unsigned p) { return int(p >> 16 & 255); }
inline int Green(unsigned p) { return int(p >> 8 & 255); }
inline int Blue(unsigned p) { return int(p & 255); }

// A copy of the back buffer and the pixels of a rectangle of it that pass a test of their colour.
struct TFrameGrab {
    std::shared_ptr<TPixmap> pixels;
    TFrameGrab();
    unsigned At(int x, int y) const;
    int Count(int x, int y, int w, int h, bool (*test)(unsigned)) const;
    // The leftmost column of the rectangle holding a passing pixel; -1 when none does.
    int FirstColumn(int x, int y, int w, int h, bool (*test)(unsigned)) const;
};
