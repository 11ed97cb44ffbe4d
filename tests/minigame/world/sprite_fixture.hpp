#pragma once
// A small world for sprite tests: a level at scale 3, a configuration with hand-drawn masks and
// the virtual clock stepped one 60 Hz frame at a time.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "foundation/game_clock.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/config/effects.hpp"
#include "minigame/config/sprite_config.hpp"
#include "minigame/world/background.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/sprite.hpp"
#include "platform/clock.hpp"
#include "platform/image.hpp"

// Rows of '#' (opaque) and '.' (clear), one string per row; several frames side by side as rows.
inline TImagePtr Mask(const std::vector<std::string>& rows, int frames = 1) {
    std::vector<TPixmap> pixmaps;
    for (int f = 0; f < frames; ++f) {
        TPixmap p;
        p.height = int(rows.size());
        p.width = int(rows[0].size());
        for (const auto& row : rows)
            for (char ch : row) p.argb.push_back(ch == '#' ? 0xFFFFFFFFu : 0u);
        pixmaps.push_back(p);
    }
    auto image = ImgFromPixmaps(std::move(pixmaps));
    ImgCenterHandle(image);
    return image;
}

inline TEffectListPtr Effects(std::initializer_list<const char*> tokens) {
    auto list = std::make_shared<TEffectList>();
    for (const char* t : tokens) {
        if (std::string(t) == "NONE") {  // what a list read from an empty key holds
            list->AddLast(std::make_shared<TEffect>());
            continue;
        }
        list->AddLast(ParseEffect(t));
    }
    return list;
}

class SpriteWorld : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterNamedConstants();
        UseVirtualClock(true);
        SetVirtualTime(100000);
        clockLastMS = SysTimeMs();
        AdvanceVirtualClock(16);
        level.minigameID = "tiny";
        level.scale = 3.0f;
        config = NewConfig(Mask({"##", "##"}));
    }
    void TearDown() override { UseVirtualClock(false); }

    static std::shared_ptr<TSpriteConfig> NewConfig(const TImagePtr& image) {
        auto c = std::make_shared<TSpriteConfig>();
        c->images = std::make_shared<TImageList>(TImageList{image});
        c->id = "0-ACTOR-0";
        c->boundaryRangeX = CreateRange(0, 540);
        c->boundaryRangeY = CreateRange(0, 420);
        c->rotationRange = CreateRange(0, 360);
        c->animWithBkg = -1;
        c->boundaryXEffects = Effects({"NONE"});
        c->boundaryYEffects = Effects({"NONE"});
        return c;
    }
    std::shared_ptr<TSprite1> Spawn(float x, float y, TSpriteConfig* c = nullptr) {
        return (c ? c : config.get())->NewSprite(&level, x, y, nullptr);
    }
    // n frames of the owner's loop: update, then the boundaries.
    static void Frames(TSprite1& s, int n, int control = -1) {
        for (int i = 0; i < n; ++i) {
            AdvanceVirtualClock(16);
            s.Update(control);
            s.CheckBoundaries();
        }
    }
    // An active layer solid over the whole screen, appended to the level's layers.
    void AddSolidLayer() {
        auto layerConfig = std::make_shared<TBackgroundConfig>();
        layerConfig->isActive = 1;
        auto layer = std::make_shared<TBackground>();
        layer->config = layerConfig;
        layer->image = Mask(std::vector<std::string>(140, std::string(180, '#')));
        ImgSetHandle(layer->image, 0, 0);
        level.lBackgrounds.AddLast(layer);
    }

    TLevel level;
    std::shared_ptr<TSpriteConfig> config;
};
