/*
 * Checks how minigame pictures and sounds are loaded, cut into frames, cached and reported when
 * they can't be used. Each test runs in its own scoped work directory, with a test display open
 * and both an "mg" folder and the common minigame folder present. The fixture sets media.dir to
 * "mg", so any name a test passes resolves under that folder. Failures that end the program are
 * caught with FatalMessageOf and compared by their exact text.
 */
#include "minigame/config/minigame_media.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "test_support.hpp"

namespace {

class MinigameMediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenTestDisplay();
        std::filesystem::create_directories("mg");
        std::filesystem::create_directories(kCommonMinigameDir);
        media.dir = "mg";
    }
    TScopedWorkDir work;
    TMinigameMedia media;
};

TEST_F(MinigameMediaTest, PicturesAreCutIntoTheirFrames) {
    // Each row gives a picture's size and the frame count and frame size the loader must produce,
    // e.g. "strip" at 96x32 becomes 3 frames of 32x32, while "wide" at 96x40 stays one 96x40
    // frame.
    struct Case {
        const char* name;
        int w, h, frames, frameW, frameH;
    } cases[] = {
        {"strip", 96, 32, 3, 32, 32},       {"wide", 96, 40, 1, 96, 40},        {"square", 16, 16, 1, 16, 16},
        {"bkg_stars", 540, 140, 3, 180, 140}, {"my_bkg", 360, 280, 2, 180, 140}, {"plain", 360, 140, 1, 360, 140},
        {"Bkg_up", 360, 140, 1, 360, 140},  // "bkg" is matched case-sensitively
    };
    // Every case writes its own file, so no row depends on another row's picture.
    for (const Case& c : cases) {
        const std::string path = std::string("mg/") + c.name + ".png";
        WriteSolidPng(path, c.w, c.h);
        TImagePtr image = LoadMinigameImage(path);
        EXPECT_EQ(ImgFrameCount(image), c.frames) << c.name;
        EXPECT_EQ(ImgWidth(image), c.frameW) << c.name;
        EXPECT_EQ(ImgHeight(image), c.frameH) << c.name;
    }
}

TEST_F(MinigameMediaTest, UnusablePicturesAreFatal) {
    // Both dimensions are checked separately, and an odd width or an odd height each ends the
    // program with the same wording.
    WriteSolidPng("mg/odd_w.png", 33, 32);
    WriteSolidPng("mg/odd_h.png", 32, 33);
    // The file exists but holds text, so it reaches the decoder and fails there, not at the file
    // lookup.
    std::ofstream("mg/junk.png") << "not a picture";
    EXPECT_EQ(FatalMessageOf([] { LoadMinigameImage("mg/odd_w.png"); }), "Image mg/odd_w.png has an odd dimension!");
    EXPECT_EQ(FatalMessageOf([] { LoadMinigameImage("mg/odd_h.png"); }), "Image mg/odd_h.png has an odd dimension!");
    EXPECT_EQ(FatalMessageOf([] { LoadMinigameImage("mg/junk.png"); }), "Can't load image mg/junk.png (not a PNG)");
    // Image and ImageSeries take a bare name and look for media.dir + "/" + name + ".png", as the
    // messages show.
    EXPECT_EQ(FatalMessageOf([&] { media.Image("absent"); }), "Can't find image mg/absent.png");
    EXPECT_EQ(FatalMessageOf([&] { media.ImageSeries("absent-1"); }), "Can't find image mg/absent-1.png");
}

TEST_F(MinigameMediaTest, SeriesRunUntilTheFirstMissingNumber) {
    // walker-3 is left out, so the walker series breaks after its second picture.
    for (const char* name : {"walker-1", "walker-2", "walker-4", "single"}) WriteSolidPng(std::string("mg/") + name + ".png", 8, 8);
    // Seventeen numbered pictures exist on disk.
    for (int n = 1; n <= 17; ++n) WriteSolidPng("mg/long-" + std::to_string(n) + ".png", 8, 8);
    EXPECT_EQ(media.ImageSeries("walker-1")->size(), 2u);
    EXPECT_EQ(media.ImageSeries("walker-2")->size(), 1u);  // only "-1" starts a series
    // Only 16 of the 17 pictures come back, so a series stops at sixteen entries even when more
    // numbers follow.
    EXPECT_EQ(media.ImageSeries("long-1")->size(), 16u);
    EXPECT_EQ(media.ImageSeries("single")->size(), 1u);
    // Each getter keeps its own cache; a second request touches no disk.
    TImageListPtr series = media.ImageSeries("walker-1");
    TImagePtr image = media.Image("walker-1");
    // The series and the single image are loaded separately, so the same file gives two different
    // image objects.
    EXPECT_NE(series->at(0), image);
    // Deleting the file proves that both of the next requests are served from memory.
    std::filesystem::remove("mg/walker-1.png");
    EXPECT_EQ(media.ImageSeries("walker-1"), series);
    EXPECT_EQ(media.Image("walker-1"), image);
    // An 8x8 picture gets its handle at its centre, (4, 4).
    float hx, hy;
    ImgGetHandle(image, hx, hy);
    EXPECT_EQ(hx, 4);
    EXPECT_EQ(hy, 4);
    // Clearing must empty both the single-image map and the series map.
    media.ClearImageCaches();
    EXPECT_TRUE(media.mImage.empty());
    EXPECT_TRUE(media.mImages.empty());
}

TEST_F(MinigameMediaTest, SoundsAreFoundInTheirCandidateOrder) {
    // The sound lookup searches both media.dir and this common folder.
    const std::string common = kCommonMinigameDir;
    auto wav = MakeWav(22050, 1, std::vector<int16_t>(64, 500));
    // With only mg/boom.ogg and the common boom.wav present, the minigame's own .ogg wins over the
    // common .wav.
    WriteFileBytes("mg/boom.ogg", MakeOgg(22050, 1, 1000, 220, 0.5f));
    WriteFileBytes(common + "boom.wav", wav);
    EXPECT_EQ(media.FindSoundFile("boom"), "mg/boom.ogg");
    // Each following write adds a candidate that ranks higher, so the order traced is mg/boom,
    // then common/boom, then mg/boom.wav, then mg/boom.ogg, then common/boom.wav.
    WriteFileBytes("mg/boom.wav", wav);
    EXPECT_EQ(media.FindSoundFile("boom"), "mg/boom.wav");
    WriteFileBytes(common + "boom", wav);
    EXPECT_EQ(media.FindSoundFile("boom"), common + "boom");
    WriteFileBytes("mg/boom", wav);
    EXPECT_EQ(media.FindSoundFile("boom"), "mg/boom");
    // A sound found only in the common folder, as an .ogg, is still found.
    WriteFileBytes(common + "zap.ogg", MakeOgg(22050, 1, 1000, 220, 0.5f));
    EXPECT_EQ(media.FindSoundFile("zap"), common + "zap.ogg");
    EXPECT_EQ(FatalMessageOf([&] { media.FindSoundFile("hum"); }), "Can't find minigame sound 'hum'");
    // The text starts like a WAV header but is far too short, so lookup finds the file and loading
    // fails with the "cut short or damaged" message.
    std::ofstream("mg/bad.wav") << "RIFF junk";
    EXPECT_EQ(FatalMessageOf([&] { media.StoreSound("bad", 0); }), "Can't load minigame sound 'bad' from mg/bad.wav (cut short or damaged)");
}

TEST_F(MinigameMediaTest, SoundsLoadOnceWithTheirVolumeFactor) {
    // Both sounds use the same bytes, so any difference in volume comes from the name alone.
    auto wav = MakeWav(22050, 1, std::vector<int16_t>(64, 500));
    WriteFileBytes("mg/laser.wav", wav);
    WriteFileBytes("mg/Laser2.wav", wav);
    TSoundPtr laser = media.StoreSound("laser", SND_LOOP);
    EXPECT_EQ(media.StoreSound("laser", 0), laser);  // whatever the flags
    // soundVolume keeps each sound's factor as text, printed to nine significant digits, which is
    // why 0.15f reads back as 0.150000006.
    EXPECT_EQ(media.soundVolume.at(laser), "0.150000006");
    TSoundPtr loud = media.StoreSound("Laser2", 0);
    EXPECT_EQ(media.soundVolume.at(loud), "1.00000000");
    // SoundVolume turns the stored text back into a float.
    EXPECT_FLOAT_EQ(media.SoundVolume(loud), 1.0f);
    EXPECT_FLOAT_EQ(media.SoundVolume(laser), 0.15f);
}

TEST_F(MinigameMediaTest, RectImagesAreFilledWithTheirColour) {
    // The colour is ARGB, here opaque red, and every pixel of the single frame must hold it.
    TImagePtr rect = CreateRectImage(3, 2, 0xFFFF0000u);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(ImgFrameCount(rect), 1);
    auto pixels = ImgLock(rect, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(ImgReadPixel(pixels, x, y), 0xFFFF0000u);
    // A zero width gives no image instead of an empty one.
    EXPECT_EQ(CreateRectImage(0, 4, 0xFFFF0000u), nullptr);
}

}  // namespace
