/*
 * Tests how keys, joystick axes, hats and buttons map to the game's direction, fire, pause and Alt
 * queries, and how the sound-effect helpers scale by the profile's effects volume. Reset clears
 * the joysticks, the per-port centring flags, keys and mouse, and gives the window focus, so each
 * test injects its own input. FlushAllInput drops pending presses and marks off-centre ports in
 * joyNeedsCentre. Directions, keys included, stay blocked while a marked port with an X axis is
 * off centre.
 */
#include "foundation/game_input.hpp"

#include <gtest/gtest.h>

#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "platform/input.hpp"
#include "platform/joystick.hpp"

namespace {

class GameInputTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        ResetJoysticksForTests();
        for (int& entry : joyNeedsCentre) entry = 0;
        InputClearKeys();
        InputClearMouse();
        InjectFocus(true);
    }
    // A stick with X and Y axes, two buttons and a hat, released.
    static int AddStick() {
        int port = InjectJoystickAdded("Test Pad", 2, 2, 1);
        // A hat value of -1 is the released hat.
        InjectJoystickHat(port, -1);
        return port;
    }
    // Packs the four queries into the bits defined by L, R, U and D below.
    static int Directions() { return InputLeft() | InputRight() << 1 | InputUp() << 2 | InputDown() << 3; }
};

constexpr int L = 1, R = 2, U = 4, D = 8;

TEST_F(GameInputTest, KeysGiveTheirDirections) {
    // Numpad 1, 3, 7 and 9 give two directions each, numpad 5 counts as down, and Q gives none.
    const struct { int key; int dirs; } cases[] = {
        {vk::LEFT, L}, {'A', L}, {vk::NUMPAD0 + 4, L}, {vk::NUMPAD0 + 1, L | D}, {vk::NUMPAD0 + 7, L | U},
        {vk::RIGHT, R}, {'D', R}, {'E', R}, {vk::NUMPAD0 + 3, R | D}, {vk::NUMPAD0 + 9, R | U},
        {vk::UP, U}, {'W', U}, {vk::OEM_COMMA, U}, {vk::NUMPAD0 + 8, U},
        {vk::DOWN, D}, {'S', D}, {'O', D}, {vk::NUMPAD0 + 2, D}, {vk::NUMPAD0 + 5, D}, {'Q', 0},
    };
    for (const auto& c : cases) {
        InjectKeyDown(c.key);
        EXPECT_EQ(Directions(), c.dirs) << "key " << c.key;
        InjectKeyUp(c.key);
        EXPECT_EQ(Directions(), 0) << "key " << c.key;
    }
    // Opposite directions are both reported; neither cancels the other.
    InjectKeyDown(vk::LEFT);
    InjectKeyDown(vk::RIGHT);
    EXPECT_EQ(Directions(), L | R);
}

TEST_F(GameInputTest, SticksBeyondTheThresholdAndTheCentringRule) {
    int port = AddStick();
    // Only values beyond 0.6 in size count; 0.6 itself does not.
    InjectJoystickAxis(port, 0, 0.6f);  // the threshold itself does not count
    EXPECT_EQ(Directions(), 0);
    InjectJoystickAxis(port, 0, 0.61f);
    InjectJoystickAxis(port, 1, -0.9f);
    EXPECT_EQ(Directions(), R | U);
    InjectJoystickAxis(port, 0, -1);
    InjectJoystickAxis(port, 1, 1);
    EXPECT_EQ(Directions(), L | D);

    // A screen starts with the stick held right: nothing counts, keys included, until it is centred.
    InjectJoystickAxis(port, 0, 1);
    InjectJoystickAxis(port, 1, 0);
    // Flushing with the stick held right marks this port.
    FlushAllInput();
    EXPECT_EQ(joyNeedsCentre[port], 1);
    InjectKeyDown('W');
    EXPECT_EQ(Directions(), 0);
    // The X value is back inside the threshold, but the pressed hat still keeps the mark.
    InjectJoystickAxis(port, 0, 0.3f);
    InjectJoystickHat(port, 9000);  // a pressed hat is not the centre either
    EXPECT_EQ(Directions(), 0);
    InjectJoystickHat(port, -1);
    EXPECT_EQ(Directions(), U);
    EXPECT_EQ(joyNeedsCentre[port], 0);
    EXPECT_EQ(JoysticksWaitingForCentre(), 0);
}

// A port without axes is marked by the flush but never blocks, while a pushed paddle with only an
// X axis does.
TEST_F(GameInputTest, PortsWithoutAnXAxisNeitherBlockNorAnswer) {
    int noAxes = InjectJoystickAdded("Buttons Only", 0, 4, 0);
    int onlyX = InjectJoystickAdded("Paddle", 1, 1, 0);
    InjectJoystickAxis(onlyX, 0, 1);
    FlushAllInput();
    EXPECT_EQ(joyNeedsCentre[noAxes], 1);
    EXPECT_EQ(JoysticksWaitingForCentre(), 1);  // the paddle is still pushed
    InjectJoystickAxis(onlyX, 0, 0);
    InjectKeyDown(vk::DOWN);
    EXPECT_EQ(Directions(), D);  // the port without axes never blocks
    EXPECT_EQ(JoyHasX(noAxes), 0);
    EXPECT_EQ(JoyHasX(onlyX), 1);
    EXPECT_EQ(JoyHasY(onlyX), 0);
    // A stick plugged in later while pushed is not marked: it answers at once.
    int late = AddStick();
    InjectJoystickAxis(late, 0, -1);
    EXPECT_EQ(joyNeedsCentre[late], 0);
    EXPECT_EQ(InputLeft(), 1);
}

TEST_F(GameInputTest, EveryPortUpToThirtyTwoCounts) {
    int last = -1;
    // Adding 40 pads fills every port; the extra calls return a negative port.
    for (int i = 0; i < 40; ++i) {
        int port = InjectJoystickAdded("Pad " + std::to_string(i), 2, 2, 1);
        if (port >= 0) last = port;
    }
    ASSERT_EQ(last, kJoyPorts - 1);
    InjectJoystickHat(last, -1);
    InjectJoystickAxis(last, 1, 1);
    EXPECT_EQ(InputDown(), 1);
    FlushAllInput();
    EXPECT_EQ(joyNeedsCentre[last], 1);
    // The flush marks the last port too, and its held axis stops counting.
    EXPECT_EQ(InputDown(), 0);
    InjectJoystickButton(last, 1);
    EXPECT_EQ(InputFireHit(), 1);
}

// Each InputFireHit call uses up one pending press, so two presses give two hits.
TEST_F(GameInputTest, FireFindsOnePressAtATime) {
    InjectKeyPress(vk::SPACE);
    InjectKeyPress(vk::RETURN);
    EXPECT_EQ(InputFireHit(), 1);
    EXPECT_EQ(InputFireHit(), 1);
    EXPECT_EQ(InputFireHit(), 0);
    int port = AddStick();
    InjectJoystickButton(port, 0);
    InjectJoystickButton(port, 1);
    InjectKeyPress(vk::NUMPAD0);
    EXPECT_EQ(InputFireHit(), 1);
    EXPECT_EQ(InputFireHit(), 1);
    EXPECT_EQ(InputFireHit(), 1);
    EXPECT_EQ(InputFireHit(), 0);
    int buttonsFromTwo = InjectJoystickAdded("One Button", 2, 1, 0);
    // Button index 1 is past this device's single button and is ignored.
    InjectJoystickButton(buttonsFromTwo, 1);  // a button the device lacks
    EXPECT_EQ(InputFireHit(), 0);
    // Fire is not blocked by the centring rule, but a flush drops pending presses.
    InjectJoystickAxis(port, 0, 1);
    InjectKeyPress(vk::LCONTROL);
    // The stick held right does not block fire, but the flush drops the LCONTROL press made before
    // it.
    FlushAllInput();
    EXPECT_EQ(InputFireHit(), 0);
    InjectKeyPress(vk::RCONTROL);
    EXPECT_EQ(InputFireHit(), 1);
    InjectKeyPress(vk::ESCAPE);
    EXPECT_EQ(InputFireOrEscape(), 1);
    EXPECT_EQ(InputFireOrEscape(), 0);
}

TEST_F(GameInputTest, PauseAltAndTheFlush) {
    InjectKeyPress('P');
    EXPECT_EQ(InputPause(), 1);
    EXPECT_EQ(InputPause(), 0);
    InjectFocus(false);
    // Losing focus reports a pause.
    EXPECT_EQ(InputPause(), 1);
    InjectFocus(true);
    InjectKeyDown(vk::RMENU);
    EXPECT_EQ(AltDown(), 1);
    InjectKeyUp(vk::RMENU);
    InjectKeyDown(vk::LMENU);
    EXPECT_EQ(AltDown(), 1);
    InjectChar('x');
    InjectMouseDown(1);
    // The flush also clears Alt, typed characters and mouse hits.
    FlushAllInput();
    EXPECT_EQ(AltDown(), 0);
    EXPECT_EQ(InputNextChar(), 0);
    EXPECT_EQ(InputMouseHits(1), 0);
}

class SoundFxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Swaps in a fresh profile for each test and restores the saved one in TearDown.
        saved = profile;
        profile = std::make_shared<TProfile>();
        beep = std::make_shared<TSound>();
        beep->pcm.rate = 22050;
        beep->pcm.channels = 1;
        // 2205 mono samples at 22050 Hz make a tenth of a second of sound.
        beep->pcm.samples.assign(2205, 1000);
    }
    void TearDown() override { profile = saved; }
    std::shared_ptr<TProfile> saved;
    TSoundPtr beep;
};

TEST_F(SoundFxTest, EffectsPlayAtTheEffectsVolume) {
    profile->fxVolume = 0.5f;
    TChannelPtr channel = PlaySoundFX(beep, 0.5f, -1, 1);
    ASSERT_TRUE(channel);
    // The channel volume is the given volume times fxVolume: 0.5 × 0.5 = 0.25.
    EXPECT_FLOAT_EQ(channel->volume, 0.25f);
    EXPECT_EQ(channel->pan, -1);
    EXPECT_EQ(channel->rate, 1);
    EXPECT_TRUE(SndChannelPlaying(channel));
    TChannelPtr fast = PlaySoundFX(beep, 1, 0, 1.5f);
    EXPECT_FLOAT_EQ(fast->rate, 1.5f);
    StopChannelSafe(fast);
    EXPECT_FALSE(SndChannelPlaying(fast));
    StopChannelSafe(nullptr);

    SndPauseChannel(channel);
    // On resume the volume is scaled again by fxVolume: 0.8 × 0.5 = 0.4.
    ResumeChannelFX(channel, 0.8f);
    EXPECT_FLOAT_EQ(channel->volume, 0.4f);
    EXPECT_TRUE(SndChannelPlaying(channel));
    StopChannelSafe(channel);

    profile->fxVolume = 0;
    // With the effects volume at 0 no channel is made, and PlaySoundFX returns null.
    EXPECT_EQ(PlaySoundFX(beep, 1, 0, 1), nullptr);
    sndMenuMenumove = beep;
    PlayMenuMoveSound();  // nothing to play, nothing to fail
}

}  // namespace
