#include "platform/texture_cache.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/display.hpp"
#include "test_support.hpp"

namespace {

constexpr size_t kBytes = 16 * 16 * 4;

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override { OpenTestDisplay(); }
    static SDL_Texture* Made() {
        return SDL_CreateTexture(GfxSdlRenderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
    }
    // Keeps a new texture under the key when it fits; true when kept.
    static bool Keep(TTextureCache& cache, const TTextureCache::TKey& key, std::weak_ptr<const void> alive = {}) {
        if (!cache.MakeRoom(kBytes)) return false;
        cache.Add(key, Made(), kBytes, std::move(alive));
        return true;
    }
    int a = 0, b = 0;  // two sources
};

TEST_F(TextureCacheTest, TheLeastRecentlyDrawnGiveWayButNotWhatTheLastTwoFramesDrew) {
    TTextureCache cache(2 * kBytes);
    ASSERT_TRUE(Keep(cache, {&a, 1}));
    ASSERT_TRUE(Keep(cache, {&a, 2}));
    EXPECT_EQ(cache.Bytes(), 2 * kBytes);
    // Full with what this frame drew, and then with what the last frame drew: nothing gives way.
    EXPECT_FALSE(Keep(cache, {&b, 1}));
    GfxFlip(0);
    EXPECT_FALSE(Keep(cache, {&b, 1}));
    EXPECT_NE(cache.Find({&a, 1}), nullptr);  // drawn again in this frame
    GfxFlip(0);
    GfxFlip(0);
    // The copy drawn last stays; the other, older, gives way.
    EXPECT_NE(cache.Find({&a, 1}), nullptr);
    ASSERT_TRUE(Keep(cache, {&b, 1}));
    EXPECT_EQ(cache.Find({&a, 2}), nullptr);
    EXPECT_NE(cache.Find({&a, 1}), nullptr);
    EXPECT_NE(cache.Find({&b, 1}), nullptr);
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_EQ(cache.Bytes(), 2 * kBytes);
}

TEST_F(TextureCacheTest, CopiesOfAGoneSourceAreNotFound) {
    TTextureCache cache(4 * kBytes);
    auto life = std::make_shared<int>(0);
    ASSERT_TRUE(Keep(cache, {&a, 1}, life));
    ASSERT_TRUE(Keep(cache, {&a, 2}));
    ASSERT_TRUE(Keep(cache, {&b, 1}));
    EXPECT_NE(cache.Find({&a, 1}), nullptr);
    life.reset();
    EXPECT_EQ(cache.Find({&a, 1}), nullptr) << "its source has gone, and another may take its address";
    EXPECT_EQ(cache.Count(), 2u);

    cache.DropSource(&a);
    EXPECT_EQ(cache.Find({&a, 2}), nullptr);
    EXPECT_NE(cache.Find({&b, 1}), nullptr);
    EXPECT_EQ(cache.Bytes(), kBytes);
}

}  // namespace
