#pragma once
// The front end on the build's data set: the shared media loaded, a fresh front-end object and profile
// (music and effects at full volume) for every test, and a log of the sounds played.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "arcade/frontend/screen_table.hpp"
#include "arcade/frontend/top.hpp"
#include "arcade/startup/program.hpp"
#include "core/profile.hpp"
#include "foundation/deck.hpp"
#include "foundation/game_clock.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/input.hpp"
#include "platform/music.hpp"
#include "platform/sound.hpp"
#include "test_support.hpp"

class FrontEndTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        OpenTestDisplay();
        LoadSharedMediaOfBuild();
        fmodSystem.Init(4);
        musicDir = BuildPath("game/media/music/full/");
    }
    void SetUp() override {
        profile = std::make_shared<TProfile>();
        profile->SetDefaults();
        profile->musicVolume = 1;
        profile->fxVolume = 1;
        ResetDecks();
        throttleMap.clear();
        top = std::make_shared<TTop>();
        top->Init();
        InputClearKeys();
        InjectFocus(true);
        SetSoundEventHook([this](const TChannelPtr& channel, bool resumed) {
            if (resumed) return;
            sounds.push_back({channel->sound.get(), channel->volume});
            channels.push_back(channel);
        });
    }
    void TearDown() override {
        SetPumpHook(nullptr);
        SetSoundEventHook(nullptr);
        // The virtual clock outruns the mixer: what a test started is still queued, and would sound
        // in whatever pulls the mix next.
        for (const auto& channel : channels) SndStopChannel(channel);
        channels.clear();
        InjectFocus(true);
        fmodSystem.Stop();
        top.reset();
        musicChannel.reset();
        musicSound.reset();
    }
    // Presses fire (Space) once, as the present after `frames` more frames pumps its events.
    void FireAfterPresents(long frames) {
        const long at = GfxPresentCount() + frames;
        SetPumpHook([at] {
            if (GfxPresentCount() == at) InjectKeyPress(vk::SPACE);
        });
    }
    // One pass of the current state's screen, as the screen loop runs it; its result.
    int Pass() { return (top.get()->*ScreenForState(gameState)->run)(); }
    // A key pressed before the next pass, or a direction held through one pass; then time enough
    // for the menu throttles to let the next key through.
    int Press(int key) {
        const bool direction = key == vk::LEFT || key == vk::RIGHT || key == vk::UP || key == vk::DOWN;
        if (direction) InjectKeyDown(key);
        else InjectKeyPress(key);
        const int result = Pass();
        if (direction) InjectKeyUp(key);
        AdvanceVirtualClock(301);
        return result;
    }
    // Answers the coming prompts (questions, and messages waiting for fire) with the keys in turn,
    // each once the prompt's first frame is up.
    void Answer(std::vector<int> keys) {
        SetPumpHook([keys, next = size_t(0), last = GfxPresentCount()]() mutable {
            if (next >= keys.size() || GfxPresentCount() < last + 2) return;
            last = GfxPresentCount();
            InjectKeyPress(keys[next++]);
        });
    }
    // How often the sound was played at the volume.
    int TimesPlayed(const TSoundPtr& sound, float volume) const {
        int n = 0;
        for (const auto& s : sounds)
            if (s.sound == sound.get() && std::abs(s.volume - volume) < 1e-4f) ++n;
        return n;
    }
    bool Played(const TSoundPtr& sound, float volume) const { return TimesPlayed(sound, volume) > 0; }
    struct TPlayed {
        const TSound* sound;
        float volume;
    };
    std::vector<TPlayed> sounds;
    std::vector<TChannelPtr> channels;  // every channel started during the test
};
