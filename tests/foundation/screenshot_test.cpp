/*
 * Tests how screenshot files are named. With the local clock pinned, three saves of one screen in
 * the same second must land in three files: the later two get -2 and -3, and the first file's
 * bytes stay unchanged. A table of file names then checks which names IsScreenshotName accepts as
 * the game's own.
 */
#include "foundation/screenshot.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/date_time.hpp"
#include "platform/file_system.hpp"
#include "platform/system.hpp"
#include "test_support.hpp"

namespace {

// A 2 by 2 picture filled with one ARGB colour, so each save in the test differs only in its
// colour.
std::shared_ptr<TPixmap> Pixels(unsigned argb) {
    auto pixels = std::make_shared<TPixmap>();
    pixels->width = pixels->height = 2;
    pixels->argb.assign(4, argb);
    return pixels;
}

// F12 twice in one second, or F12 then Alt+F12: each picture keeps its own file.
TEST(ScreenshotTest, PicturesOfTheSameSecondAndScreenEachKeepTheirFile) {
    TScopedWorkDir work;
    CreateDataFolders();
    // Pinning the clock gives every save the same prefix 20240305140309, which forces the name
    // clash this test is about.
    SetLocalDateTimeForTests(TLocalDateTime{2024, 3, 5, 14, 3, 9});
    const std::string first = "data/screenshots/20240305140309_mini_hogger.png";
    SaveScreenshot(Pixels(0xFF000000u), "mini_hogger");
    std::string before, after;
    ASSERT_TRUE(ReadWholeFile(first, before));
    for (unsigned colour : {0xFF0000FFu, 0xFF00FF00u}) SaveScreenshot(Pixels(colour), "mini_hogger");
    // The real clock is restored here so that later tests do not run on the fixed time.
    SetLocalDateTimeForTests(std::nullopt);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("data/screenshots"))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted. '-' sorts before '.', which puts
    // the numbered files first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"20240305140309_mini_hogger-2.png", "20240305140309_mini_hogger-3.png",
                                               "20240305140309_mini_hogger.png"}));
    ASSERT_TRUE(ReadWholeFile(first, after));
    EXPECT_EQ(after, before) << "the first picture is not written over";
}

TEST(ScreenshotTest, OnlyTheNamesTheGameGivesAreItsPictures) {
    // Accepted names have 14 digits, an underscore, a non-empty name without blanks, an optional
    // -number and then .png. Each rejected case breaks one of these, such as 13 digits, an empty
    // number or a blank in the name.
    const struct {
        const char* name;
        bool game;
    } cases[] = {{"20240305140309_menu.png", true},       {"20240305140309_mini_hogger.png", true},
                 {"20240305140309_arcade-12.png", true},  {"holiday.png", false},
                 {"IMG_0001.png", false},                 {"20240305140309_.png", false},
                 {"2024030514030_menu.png", false},       {"20240305140309_menu-.png", false},
                 {"20240305140309_menu-x2.png", false},   {"20240305140309_menu.png.bak", false},
                 {"20240305140309_my holiday.png", false}, {"20240305140309menu.png", false}};
    for (const auto& k : cases) EXPECT_EQ(IsScreenshotName(k.name), k.game) << k.name;
}

}  // namespace
