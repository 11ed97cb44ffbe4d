/*
 * Checks the joystick layer through its test injection hooks. Devices added with a name and axis,
 * button and hat counts get ports in order. The query functions report capabilities, clamped axes,
 * the hat and counted button presses. Each test resets before and after, so ports start again at
 * zero.
 */
#include "platform/joystick.hpp"

#include <gtest/gtest.h>

namespace {

class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override { ResetJoysticksForTests(); }
    void TearDown() override { ResetJoysticksForTests(); }
};

TEST_F(JoystickTest, PortsReportCapabilitiesAxesHatAndButtonPresses) {
    int pad = InjectJoystickAdded("Test Pad", 2, 12, 1);
    int paddle = InjectJoystickAdded("One Axis Paddle", 1, 40, 0);
    int wheelless = InjectJoystickAdded("Buttons Only", 0, 0, 0);
    ASSERT_EQ(pad, 0);
    ASSERT_EQ(paddle, 1);
    ASSERT_EQ(wheelless, 2);
    EXPECT_EQ(JoyCount(), 3);
    EXPECT_EQ(JoyName(pad), "Test Pad");

    struct Case {
        int port;
        unsigned axisCaps, buttonCaps;
    } cases[] = {{pad, 3u, 0xFFFu}, {paddle, 1u, 0xFFFFFFFFu}, {wheelless, 0u, 0u}, {7, 0u, 0u}, {-1, 0u, 0u}};
    for (const Case& c : cases) {
        EXPECT_EQ(JoyAxisCaps(c.port), c.axisCaps) << c.port;
        EXPECT_EQ(JoyButtonCaps(c.port), c.buttonCaps) << c.port;
    }

    EXPECT_EQ(JoyHat(pad), -1) << "released";
    InjectJoystickAxis(pad, 0, -0.75f);
    // 3.0 lies outside the axis range, so JoyY reads it back clamped to 1.0.
    InjectJoystickAxis(pad, 1, 3.0f);
    InjectJoystickHat(pad, 9000);
    EXPECT_FLOAT_EQ(JoyX(pad), -0.75f);
    EXPECT_FLOAT_EQ(JoyY(pad), 1.0f);
    EXPECT_EQ(JoyHat(pad), 9000);
    InjectJoystickAxis(paddle, 1, 0.9f);
    EXPECT_EQ(JoyY(paddle), 0) << "no Y axis";
    EXPECT_EQ(JoyHat(paddle), -1) << "no hat";

    InjectJoystickButton(pad, 1);
    InjectJoystickButton(pad, 1);
    InjectJoystickButton(pad, 12);  // the pad has buttons 0..11
    EXPECT_EQ(JoyHits(pad, 1), 2);
    EXPECT_EQ(JoyHits(pad, 1), 0) << "the query consumes the presses";
    // Button 12 is past the pad's range, 32 is past any mask and port 9 is unused, so each counts
    // nothing.
    EXPECT_EQ(JoyHits(pad, 12), 0);
    EXPECT_EQ(JoyHits(pad, 32), 0);
    EXPECT_EQ(JoyHits(9, 0), 0);
}

TEST_F(JoystickTest, MotionSensorsAreLeftOutAndPortsStopAtThirtyTwo) {
    for (const char* name : {"Wireless Controller Motion Sensors", "ST LIS3LV02DL Accelerometer", "ACCELEROMETER"}) {
        EXPECT_TRUE(IsMotionSensorName(name)) << name;
        EXPECT_EQ(InjectJoystickAdded(name, 3, 0, 0), -1) << name;
    }
    EXPECT_FALSE(IsMotionSensorName("Wireless Controller"));
    EXPECT_EQ(JoyCount(), 0);
    // There are forty additions, but only the first kMaxJoystickPorts get a port, so port 32 has
    // no name.
    for (int i = 0; i < 40; ++i) InjectJoystickAdded("Pad " + std::to_string(i), 2, 2, 0);
    EXPECT_EQ(JoyCount(), kMaxJoystickPorts);
    EXPECT_EQ(JoyName(31), "Pad 31");
    EXPECT_EQ(JoyName(32), "");
}

TEST_F(JoystickTest, RemovedDeviceKeepsItsPortButAnswersNothing) {
    int first = InjectJoystickAdded("First", 2, 4, 1);
    int second = InjectJoystickAdded("Second", 2, 4, 1);
    InjectJoystickAxis(first, 0, 1);
    InjectJoystickHat(first, 0);
    InjectJoystickButton(first, 0);
    InjectJoystickRemoved(first);
    EXPECT_EQ(JoyCount(), 2);
    EXPECT_EQ(JoyAxisCaps(first), 0u);
    EXPECT_EQ(JoyButtonCaps(first), 0u);
    EXPECT_EQ(JoyX(first), 0);
    EXPECT_EQ(JoyHat(first), -1);
    EXPECT_EQ(JoyHits(first, 0), 0);
    EXPECT_EQ(JoyAxisCaps(second), 3u) << "other ports keep their numbers";
    // The removed port is not reused: the next device still takes port 2.
    EXPECT_EQ(InjectJoystickAdded("Third", 2, 4, 1), 2);
}

}  // namespace
