/*
 * Covers the keyboard side of Input: key names in both directions, and how presses, repeats and
 * releases are seen within a frame. Keys are fed through SetKey and RepeatKey, and the queries
 * answer for the current frame until BeginFrame starts the next. A key stays held across frames,
 * while its press, release and repeat last for one.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"

using namespace engine;

namespace {

TEST(InputKeys, EveryKeyRoundTripsThroughItsName) {
    // Count marks the end of the enum and is no key, so the loop stops before it.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        const Key key = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_STREQ(KeyName(Key::Unknown), "Unknown");
    EXPECT_STREQ(KeyName(Key::Count), "Unknown");
}

TEST(InputKeys, NamesAreSdlsIgnoringCaseAndSpaces) {
    const struct {
        const char* name;
        Key key;
    } cases[] = {
        {"Escape", Key::Escape},         {"Return", Key::Return},       {"Space", Key::Space},
        {"Backspace", Key::Backspace},   {"Tab", Key::Tab},             {"Delete", Key::Delete},
        {"Left", Key::Left},             {"Right", Key::Right},         {"Up", Key::Up},
        {"Down", Key::Down},             {"Home", Key::Home},           {"End", Key::End},
        {"W", Key::W},                   {"A", Key::A},                 {"S", Key::S},
        {"D", Key::D},                   {"F11", Key::F11},             {"Left Shift", Key::LeftShift},
        {"Right Shift", Key::RightShift}, {"Left Ctrl", Key::LeftCtrl}, {"Right Ctrl", Key::RightCtrl},
        {"Keypad Enter", Key::KeypadEnter}, {"C", Key::C},              {"V", Key::V},
        {"X", Key::X},                   {"Z", Key::Z},                 {"0", Key::Digit0},
        {"9", Key::Digit9},              {"F1", Key::F1},               {"F12", Key::F12},
        {"PageDown", Key::PageDown},     {"escape", Key::Escape},       {"left shift", Key::LeftShift},
        {"LeftShift", Key::LeftShift},   {"KEYPADENTER", Key::KeypadEnter}, {"f11", Key::F11},
        {"", Key::Unknown},              {"Shift", Key::Unknown},       {"Unknown", Key::Unknown},
        {"F13", Key::Unknown},           {"Esc", Key::Unknown},         {"A B", Key::Unknown},
    };
    // Case and spaces are ignored, but the whole name must match: "left shift" and "LeftShift"
    // both find the key, while "Shift", "Esc" and "A B" find nothing.
    for (const auto& c : cases) EXPECT_EQ(KeyFromName(c.name), c.key) << "'" << c.name << "'";
}

TEST(InputKeys, AConsumedPressIsHiddenForTheRestOfTheFrame) {
    Input input;
    input.SetKey(Key::Escape, true);
    // Consuming hides the press, not the key's state: it still reads as held, and its release is
    // still reported later.
    input.ConsumeKey(Key::Escape);
    EXPECT_FALSE(input.GetKeyDown(Key::Escape));
    EXPECT_FALSE(input.GetKeyDownOrRepeat(Key::Escape));
    EXPECT_TRUE(input.GetKey(Key::Escape)) << "still held";
    input.BeginFrame();
    input.SetKey(Key::Escape, false);
    EXPECT_TRUE(input.GetKeyUp(Key::Escape));
    // The new frame clears the release, so that what follows is a fresh press with nothing left of
    // the consumed one.
    input.BeginFrame();
    input.SetKey(Key::Escape, true);
    EXPECT_TRUE(input.GetKeyDown(Key::Escape)) << "the next press is seen again";
}

TEST(InputKeys, RepeatsCountAsPressesForEditingOnly) {
    Input input;
    // Refused, because no press came before it.
    input.RepeatKey(Key::Backspace);
    EXPECT_FALSE(input.GetKeyDownOrRepeat(Key::Backspace)) << "a key that is not held cannot repeat";
    input.SetKey(Key::Backspace, true);
    // Ends the frame of the press itself. Without this the next check would pass on the press and
    // prove nothing about the repeat.
    input.BeginFrame();
    input.RepeatKey(Key::Backspace);
    EXPECT_TRUE(input.GetKeyDownOrRepeat(Key::Backspace));
    EXPECT_FALSE(input.GetKeyDown(Key::Backspace));
    // A repeat counts for one frame, even though the key is still held.
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDownOrRepeat(Key::Backspace));
}

TEST(InputKeys, ModifiersReadEitherSide) {
    // Alt and a letter are here to show that they set neither modifier.
    const struct {
        Key held;
        bool shift, ctrl;
    } cases[] = {{Key::LeftShift, true, false},  {Key::RightShift, true, false}, {Key::LeftCtrl, false, true},
                 {Key::RightCtrl, false, true}, {Key::LeftAlt, false, false},   {Key::A, false, false}};
    for (const auto& c : cases) {
        // A new Input for each case, so that no key stays held from the case before.
        Input input;
        input.SetKey(c.held, true);
        EXPECT_EQ(input.ShiftHeld(), c.shift) << KeyName(c.held);
        EXPECT_EQ(input.CtrlHeld(), c.ctrl) << KeyName(c.held);
    }
}

}  // namespace
