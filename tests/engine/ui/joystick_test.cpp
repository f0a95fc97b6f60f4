/*
 * Plays presses, drags and releases through the event fixture and checks how an on-screen stick
 * answers. A press in the zone brings the base under the pointer, a drag sets the axes and the
 * knob from the offset to the base's centre, and a release zeroes both. The fixture builds the
 * object tree zone, base, knob, with the stick component on the zone. Positions are given in
 * canvas units and go through Pixel() before they reach the input, so expected values don't depend
 * on the viewport.
 */
#include <gtest/gtest.h>

#include "EventFixture.h"
#include "engine/ui/Joystick.h"

using namespace engine;

namespace {

constexpr float RADIUS = 100.0f;  // half the base's width

// The left half of the screen is the touch zone; the base sits low in it.
class JoystickTest : public EventFixture {
protected:
    // A zero sizeDelta keeps the zone exactly on its anchors. Its image is fully transparent, yet
    // the tests' presses must still land on it. The stick works on the two rects it is given here,
    // so both must be set before the first press.
    JoystickTest() {
        zone.anchorMin = {0, 0};
        zone.anchorMax = {0.5f, 1};
        zone.sizeDelta = {};
        zone.GetObject().GetComponent<Image>()->color = Color::Clear();
        background.anchoredPosition = LAID_OUT;
        stick.background = &background;
        stick.handle = &handle;
    }
    // Canvas centre of the base, as laid out now.
    Vector2 BaseCentre() const {
        const Rect r = background.WorldRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    static void ExpectNear(Vector2 actual, Vector2 expected, const std::string& label) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << label;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << label;
    }

    static constexpr Vector2 LAID_OUT{-200, -300};
    // Members are initialised in the order they are declared, and each of these hangs on an
    // earlier one: the stick and the base on the zone, the knob on the base. Reordering them would
    // use a reference before it is bound.
    RectTransform& zone = AddTarget(root, {100, 100});
    Joystick& stick = zone.GetObject().AddComponent<Joystick>();
    RectTransform& background = AddTarget(zone.GetObject(), {2 * RADIUS, 2 * RADIUS});
    RectTransform& handle = AddTarget(background.GetObject(), {80, 80});
};

// The axes are the offset divided by RADIUS, shortened to length 1; the knob sits at axes * RADIUS
// * handleRange. So {300, 300} gives 0.7071 on both axes, and 40 units at range 0.5 give 0.4 with
// the knob at 20. A dead zone of 0.2 swallows 10 units (0.1) but leaves 60 units at 0.6, without
// rescaling.
TEST_F(JoystickTest, TheAxesFollowTheKnobWithinTheUnitCircle) {
    const struct {
        Vector2 offset;  // canvas units from the press point
        float handleRange;
        float deadZone;
        Vector2 axes;
        Vector2 knob;  // the handle's anchoredPosition
    } cases[] = {
        {{50, 0}, 1.0f, 0.0f, {0.5f, 0}, {50, 0}},
        {{0, -30}, 1.0f, 0.0f, {0, -0.3f}, {0, -30}},
        {{5, 0}, 1.0f, 0.0f, {0.05f, 0}, {5, 0}},  // under the drag threshold: follows at once
        {{0, 300}, 1.0f, 0.0f, {0, 1}, {0, 100}},
        {{300, 300}, 1.0f, 0.0f, {0.70710678f, 0.70710678f}, {70.710678f, 70.710678f}},
        {{-60, 80}, 1.0f, 0.0f, {-0.6f, 0.8f}, {-60, 80}},
        {{10, 0}, 1.0f, 0.2f, {0, 0}, {0, 0}},
        {{60, 0}, 1.0f, 0.2f, {0.6f, 0}, {60, 0}},
        {{200, 0}, 0.5f, 0.0f, {1, 0}, {50, 0}},
        {{40, 0}, 0.5f, 0.0f, {0.4f, 0}, {20, 0}},
    };
    const Vector2 press{300, 500};
    for (const auto& c : cases) {
        const std::string label = std::to_string(c.offset.x) + "," + std::to_string(c.offset.y);
        stick.handleRange = c.handleRange;
        stick.deadZone = c.deadZone;
        Down(0, Pixel(press));
        ExpectNear(BaseCentre(), press, label + ": the base comes to the press");
        EXPECT_TRUE(stick.IsHeld());
        Move(0, Pixel(press + c.offset));
        ExpectNear(stick.Direction(), c.axes, label);
        EXPECT_FLOAT_EQ(stick.Horizontal(), stick.Direction().x);
        EXPECT_FLOAT_EQ(stick.Vertical(), stick.Direction().y);
        ExpectNear(handle.anchoredPosition, c.knob, label);
        Up(0, Pixel(press + c.offset));
        EXPECT_FALSE(stick.IsHeld()) << label;
        // Exact comparison: a release must set plain zeros, not something close to them.
        EXPECT_EQ(stick.Direction(), (Vector2{})) << label;
        EXPECT_EQ(handle.anchoredPosition, (Vector2{})) << label;
    }
}

// Half the width and height in pixels must not halve the axes: 70 canvas units are still 70 / 100
// = 0.7.
TEST_F(JoystickTest, MouseAndFingersSteerAlike) {
    SetViewport(960, 540);  // the offsets are measured in canvas units, whatever the pixels
    for (const int pointer : {MOUSE, 0, 5}) {
        const Vector2 press{400, 400};
        Down(pointer, Pixel(press));
        Move(pointer, Pixel(press + Vector2{0, 70}));
        ExpectNear(stick.Direction(), {0, 0.7f}, "pointer " + std::to_string(pointer));
        Up(pointer, Pixel(press));
    }
}

TEST_F(JoystickTest, ASecondFingerDoesNotTakeTheStickOver) {
    const Vector2 press{300, 500};
    Down(0, Pixel(press));
    Move(0, Pixel(press + Vector2{50, 0}));
    // Touch 1 is set straight on the input while touch 0 stays down. The point lies inside the
    // zone too, so only the stick's hold on its first pointer keeps the base in place.
    Frame([&](Input& in) { in.SetTouch(1, Pixel({600, 300}), true); });
    ExpectNear(BaseCentre(), press, "the base stays");
    Frame([&](Input& in) { in.SetTouch(1, Pixel({700, 300}), true); });
    ExpectNear(stick.Direction(), {0.5f, 0}, "the first finger still steers");
    Frame([&](Input& in) { in.SetTouch(1, Pixel({700, 300}), false); });
    EXPECT_TRUE(stick.IsHeld()) << "the other finger's release";
    // 20 units give 0.2 measured from the first press, which shows that the drag's origin survived
    // the other finger.
    Move(0, Pixel(press + Vector2{0, 20}));
    ExpectNear(stick.Direction(), {0, 0.2f}, "after the other finger left");
}

TEST_F(JoystickTest, TheBaseAndTheKnobGoBackOnRequest) {
    const Vector2 press{300, 500};
    Down(MOUSE, Pixel(press));
    Move(MOUSE, Pixel(press + Vector2{-100, 0}));
    // Both calls come while the button is still down: the first clears axes and knob, the second
    // alone puts the base back to its layout position.
    stick.ResetAxes();
    EXPECT_EQ(stick.Direction(), (Vector2{}));
    EXPECT_EQ(handle.anchoredPosition, (Vector2{}));
    stick.ReCenterBase();
    EXPECT_EQ(background.anchoredPosition, LAID_OUT);
    Up(MOUSE, Pixel(press));

    // A press on the base where it already is, outside the zone: the base stays put.
    zone.sizeDelta = {-800, 0};  // the zone shrinks to x 400..560, right of the base
    // The base's centre is at x 280, so the press at x 300 hits the base but misses the zone.
    // Since the base stays, the press itself is already 20 units off centre and gives 0.2 without
    // any move.
    const Vector2 onBase = BaseCentre();
    Down(MOUSE, Pixel(onBase + Vector2{20, 0}));
    ExpectNear(BaseCentre(), onBase, "outside the zone");
    ExpectNear(stick.Direction(), {0.2f, 0}, "outside the zone");
    Up(MOUSE, Pixel(onBase));
}

TEST_F(JoystickTest, HidingTheStickInMidDragZeroesIt) {
    const Vector2 press{300, 500};
    Down(0, Pixel(press));
    Move(0, Pixel(press + Vector2{80, 0}));
    // The state must be cleared by the deactivation itself, as it is checked before another frame
    // runs.
    zone.GetObject().SetActive(false);
    EXPECT_EQ(stick.Direction(), (Vector2{}));
    EXPECT_FALSE(stick.IsHeld());
    Move(0, Pixel(press + Vector2{0, 80}));
    zone.GetObject().SetActive(true);
    Move(0, Pixel(press + Vector2{0, 90}));
    EXPECT_EQ(stick.Direction(), (Vector2{})) << "the old gesture does not come back";
    // The finger has been down all along, so it has to lift before Down can count as a new press.
    Up(0, Pixel(press));
    Down(0, Pixel(press));
    Move(0, Pixel(press + Vector2{0, 90}));
    ExpectNear(stick.Direction(), {0, 0.9f}, "a new press steers");
}

}  // namespace
