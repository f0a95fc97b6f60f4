/*
 * Checks how a button reacts to the pointer, through the tint, shapes and scale it gives its image
 * and the clicks it reports. The fixture adds one button with a known image colour and counts its
 * click listener's calls. Tests feed pointer steps or call Click directly, then compare image and
 * count. Where a test runs a table, the rows share that button, so each has to leave the pointer
 * and flags as the next expects them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EventFixture.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

class ButtonTest : public EventFixture {
protected:
    ButtonTest() {
        button.GetComponent<Image>()->color = BASE;
        button.onClick.Add([this] { ++clicks; });
    }
    Vector2 At() const { return PixelOf(*button.GetComponent<RectTransform>()); }
    static void ExpectColor(Color actual, Color expected, const std::string& label) {
        EXPECT_NEAR(actual.r, expected.r, 1e-5f) << label;
        EXPECT_NEAR(actual.g, expected.g, 1e-5f) << label;
        EXPECT_NEAR(actual.b, expected.b, 1e-5f) << label;
        EXPECT_NEAR(actual.a, expected.a, 1e-5f) << label;
    }

    // The channels differ, so a tint that replaced the colour instead of multiplying it would
    // show: red under a 0.8 tint must be 0.4, not 0.8.
    static constexpr Color BASE{0.5f, 1.0f, 0.25f, 1.0f};
    static constexpr Vector2 AWAY{-100.0f, -100.0f};
    Button& button = AddButton(root, {200, 100});
    int clicks = 0;
};

// The rows run in order, so they also check the way back to normal. Being not interactable
// outranks being held: the fifth row presses the button and still expects BASE times the disabled
// tint, {0.4, 0.8, 0.2, 0.5}.
TEST_F(ButtonTest, StateTintsMultiplyTheImagesOwnColour) {
    button.normalColor = {1.0f, 0.9f, 1.0f, 1.0f};
    button.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    button.disabledColor = {0.8f, 0.8f, 0.8f, 0.5f};
    const struct {
        bool interactable;
        bool held;
        Color tint;
    } cases[] = {
        {true, false, button.normalColor},   {true, true, button.pressedColor},  {true, false, button.normalColor},
        {false, false, button.disabledColor}, {false, true, button.disabledColor}, {true, false, button.normalColor},
    };
    const Image& image = *button.GetComponent<Image>();
    for (const auto& c : cases) {
        button.interactable = c.interactable;
        if (c.held) Down(MOUSE, At());
        else Frame();
        const std::string label = std::string(c.interactable ? "interactable" : "not interactable") +
                                  (c.held ? ", held" : ", released");
        ExpectColor(image.color, BASE * c.tint, label);
        EXPECT_EQ(button.IsPressed(), c.held && c.interactable) << label;
        if (c.held) {
            Up(MOUSE, At());
            Up(MOUSE, AWAY);  // the pointer leaves, so that the next row sees no hover
        }
    }
}

TEST_F(ButtonTest, TheMouseOverAnInteractableButtonHighlightsIt) {
    button.highlightedColor = {1.2f, 1.1f, 1.0f, 1.0f};
    const Image& image = *button.GetComponent<Image>();
    const struct {
        Vector2 at;
        bool interactable;
        Color tint;
        const char* label;
    } cases[] = {
        {At(), true, button.highlightedColor, "over it"},
        {AWAY, true, button.normalColor, "away"},
        {At(), false, button.disabledColor, "over it, not interactable"},
        {At(), true, button.highlightedColor, "over it again"},
    };
    for (const auto& c : cases) {
        button.interactable = c.interactable;
        // A release with nothing pressed only places the pointer, so the click count stays 0.
        Up(MOUSE, c.at);
        Frame();
        ExpectColor(image.color, BASE * c.tint, c.label);
        EXPECT_EQ(button.IsHovered(), c.interactable && c.at == At()) << c.label;
    }
    EXPECT_EQ(clicks, 0) << "hovering presses nothing";
}

// A colour set during a press has to become the new base of the tints. If the button put back the
// colour it saw at the press, the release would bring BASE back and lose the palette.
TEST_F(ButtonTest, AColourTheGameSetsInMidPressIsKeptAfterTheRelease) {
    Image& image = *button.GetComponent<Image>();
    const Color palette{0.2f, 0.4f, 0.8f, 1.0f};
    Down(MOUSE, At());
    image.color = palette;
    Frame();
    ExpectColor(image.color, palette * button.pressedColor, "held after the change");
    Up(MOUSE, At());
    ExpectColor(image.color, palette * button.highlightedColor, "released, the pointer still over it");
    Up(MOUSE, AWAY);
    ExpectColor(image.color, palette, "released");
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressedShapesAndScaleLastWhileHeld) {
    Image& image = *button.GetComponent<Image>();
    RectTransform& rect = *button.GetComponent<RectTransform>();
    image.shapes = {Shape::Circle({0.5f, 0.5f}, 0.5f, Color::White())};
    button.pressedShapes = {Shape::RoundedRect({0.5f, 0.5f}, {1, 1}, 0.1f, Color::White()),
                            Shape::Circle({0.5f, 0.5f}, 0.2f, Color::Black())};
    rect.localScale = {2.0f, 1.5f};
    button.pressedScale = 0.9f;
    // The drag-away release comes from a list the button sits in.
    Journal journal;
    rect.GetObject().SetActive(false);
    Object& list = AddTarget(root, {1000, 600}).GetObject();
    list.AddComponent<DragLog>(journal, "list");
    rect.GetObject().transform.SetParent(&list.transform);
    rect.GetObject().SetActive(true);

    const Vector2 at = At();
    // Dragging away moves 100 px, which is still over the button (half of 200 units at scale 2.0 *
    // 0.9 is 180), so it is the list taking the drag that lets the button go.
    const struct {
        const char* name;
        std::function<void()> release;
        int clicks;
    } releases[] = {
        {"released on it", [&] { Up(MOUSE, at); }, 1},
        {"released elsewhere", [&] { Up(MOUSE, {5, 5}); }, 0},
        {"dragged away", [&] { Move(MOUSE, at + Vector2{100, 0}); }, 0},
        {"hidden", [&] { button.GetObject().SetActive(false); }, 0},
        {"released on it again", [&] { Up(MOUSE, at); }, 1},
    };
    for (const auto& r : releases) {
        clicks = 0;
        Down(MOUSE, at);
        ASSERT_EQ(image.shapes.size(), 2u) << r.name;
        EXPECT_EQ(image.shapes[0].kind, ShapeKind::RoundedRect) << r.name;
        // The pressed scale multiplies the rect's own: 2.0 * 0.9 = 1.8 and 1.5 * 0.9 = 1.35. The
        // release must restore the original, or repeated presses would shrink the button.
        EXPECT_NEAR(rect.localScale.x, 1.8f, 1e-6f) << r.name;
        EXPECT_NEAR(rect.localScale.y, 1.35f, 1e-6f) << r.name;
        r.release();
        ASSERT_EQ(image.shapes.size(), 1u) << r.name;
        EXPECT_EQ(image.shapes[0].kind, ShapeKind::Circle) << r.name;
        EXPECT_EQ(rect.localScale, (Vector2{2.0f, 1.5f})) << r.name;
        EXPECT_FALSE(button.IsPressed()) << r.name;
        EXPECT_EQ(button.pressedShapes.size(), 2u) << "the pressed look is kept for the next press";
        // Ends the gesture for the rows that never lifted the pointer. It comes before the count
        // is checked, so a late click would be caught.
        Up(MOUSE, at);
        button.GetObject().SetActive(true);
        EXPECT_EQ(clicks, r.clicks) << r.name;
    }
}

// Click is called without a pointer, so the button itself has to check its state. Each failing row
// switches off just one of the three conditions.
TEST_F(ButtonTest, ClickRunsOnlyForAnInteractableActiveButton) {
    const struct {
        bool interactable, enabled, active;
        int clicks;
    } cases[] = {
        {true, true, true, 1}, {false, true, true, 0}, {true, false, true, 0}, {true, true, false, 0},
    };
    for (const auto& c : cases) {
        clicks = 0;
        button.interactable = c.interactable;
        button.SetEnabled(c.enabled);
        button.GetObject().SetActive(c.active);
        button.Click();
        EXPECT_EQ(clicks, c.clicks) << c.interactable << c.enabled << c.active;
        button.SetEnabled(true);
        button.GetObject().SetActive(true);
    }
}

// A tap and a direct Click each log one heard and then one acted. The two attempts on the
// non-interactable button must add nothing, which keeps the list at four entries.
TEST_F(ButtonTest, TheEventSystemHearsEveryClickJustBeforeTheButtonActs) {
    std::vector<std::string> order;
    events.buttonClicked.Add([&order] { order.push_back("heard"); });
    button.onClick.Add([&order] { order.push_back("acted"); });
    Tap(0, At());
    button.Click();
    button.interactable = false;
    button.Click();
    Tap(0, At());
    EXPECT_EQ(order, (std::vector<std::string>{"heard", "acted", "heard", "acted"}));
}

// Both buttons are made non-interactable so that a tint shows without a pointer. The other image
// starts white, so the tint alone is expected on it.
TEST_F(ButtonTest, TheTargetGraphicDefaultsToTheButtonsOwnImage) {
    Image& own = *button.GetComponent<Image>();
    Image& other = AddImage(root, {50, 50}, Color::White());
    Button& pointing = AddButton(root, {200, 100}, {0, 300});
    pointing.targetGraphic = &other;
    Image& pointingOwn = *pointing.GetComponent<Image>();
    button.interactable = pointing.interactable = false;
    Frame();
    ExpectColor(own.color, BASE * button.disabledColor, "own image");
    ExpectColor(other.color, button.disabledColor, "the chosen target");
    ExpectColor(pointingOwn.color, Color::White(), "not the target");
}

}  // namespace
