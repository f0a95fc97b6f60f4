/*
 * Checks how a rect's anchors, offset, size and pivot resolve to a world rect, and how scale and
 * rotation affect hit tests. The canvas is 1920x1080 with y pointing up, and a rect's x and y are
 * its lower left corner. Expected values are worked out by hand from the parent's rect, first for
 * direct children of the canvas, then through nested parents.
 */
#include "UIFixture.h"

using namespace engine;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// The tables fill this by position, so the order of the fields is part of every row below.
struct Layout {
    Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
};

void Apply(RectTransform& rect, const Layout& layout) {
    rect.anchorMin = layout.anchorMin;
    rect.anchorMax = layout.anchorMax;
    rect.anchoredPosition = layout.anchoredPosition;
    rect.sizeDelta = layout.sizeDelta;
    rect.pivot = layout.pivot;
}

}  // namespace

// Size is the anchors' span of the parent plus sizeDelta; the pivot lands on the anchor point plus
// anchoredPosition. For "bottom bar" the width is 1920 - 100 = 1820 and the pivot's x is 960, so
// the left edge is 960 - 910 = 50.
TEST_F(UIFixture, RectsResolveAgainstTheCanvas) {
    const struct {
        const char* name;
        Layout layout;
        Rect expected;
    } cases[] = {
        {"centred", {{.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {.5f, .5f}}, {910, 490, 100, 100}},
        {"bottom-left", {{0, 0}, {0, 0}, {20, 30}, {200, 50}, {0, 0}}, {20, 30, 200, 50}},
        {"top-right", {{1, 1}, {1, 1}, {-10, -10}, {300, 100}, {1, 1}}, {1610, 970, 300, 100}},
        {"pivot top-left", {{.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 200}, {0, 1}}, {960, 340, 100, 200}},
        {"stretch", {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {.5f, .5f}}, {0, 0, 1920, 1080}},
        {"stretch inset", {{0, 0}, {1, 1}, {0, 0}, {-40, -20}, {.5f, .5f}}, {20, 10, 1880, 1060}},
        {"stretch moved", {{0, 0}, {1, 1}, {5, -5}, {0, 0}, {.5f, .5f}}, {5, -5, 1920, 1080}},
        {"bottom bar", {{0, 0}, {1, 0}, {0, 50}, {-100, 80}, {.5f, 0}}, {50, 50, 1820, 80}},
        {"right column", {{1, 0}, {1, 1}, {0, 0}, {200, 0}, {1, .5f}}, {1720, 0, 200, 1080}},
    };
    for (const auto& c : cases) {
        // Rects from earlier rows stay on the canvas; siblings have no influence on one another's
        // layout.
        RectTransform& rect = AddRect(root);
        Apply(rect, c.layout);
        SCOPED_TRACE(c.name);
        ExpectRect(rect.WorldRect(), c.expected);
    }
}

// Inner is the panel less 20 units each way, 380x180 at (110, 110). Its top right corner is (490,
// 290), which puts the 50 unit icon at (440, 240), and half its width is 190.
TEST_F(UIFixture, NestedRectsResolveThroughTheirParents) {
    RectTransform& panel = AddRect(root);
    Apply(panel, {{0, 0}, {0, 0}, {100, 100}, {400, 200}, {0, 0}});
    RectTransform& inner = AddRect(panel.GetObject());
    Apply(inner, {{0, 0}, {1, 1}, {0, 0}, {-20, -20}, {.5f, .5f}});
    RectTransform& icon = AddRect(inner.GetObject());
    Apply(icon, {{1, 1}, {1, 1}, {0, 0}, {50, 50}, {1, 1}});
    RectTransform& half = AddRect(inner.GetObject());
    Apply(half, {{0, 0}, {.5f, 1}, {0, 0}, {0, 0}, {0, 0}});

    ExpectRect(panel.WorldRect(), {100, 100, 400, 200});
    ExpectRect(inner.WorldRect(), {110, 110, 380, 180});
    ExpectRect(icon.WorldRect(), {440, 240, 50, 50});
    ExpectRect(half.WorldRect(), {110, 110, 190, 180});
    ExpectRect(rootRect.WorldRect(), canvas.CanvasRect());
}

// An unscaled rect here spans x 910..1010 and y 490..590, edges included. Doubling widens x to
// 860..1060. Turned by 45 degrees, the square reaches 70.7 units up, so y 605 is inside, while the
// point 48 units left and down, inside the unturned square, falls outside. A scale of zero leaves
// nothing to hit, not even the centre.
TEST_F(UIFixture, ContainsFollowsScaleAndRotationAboutThePivot) {
    RectTransform& plain = AddRect(root);
    RectTransform& doubled = AddRect(root);
    doubled.localScale = {2, 2};
    RectTransform& turned = AddRect(root);
    turned.localRotation = 45.0f;
    RectTransform& scaledParent = AddRect(root);
    scaledParent.localScale = {2, 2};
    RectTransform& child = AddRect(scaledParent.GetObject());
    RectTransform& collapsed = AddRect(root);
    collapsed.localScale = {0, 0};

    const struct {
        const char* name;
        const RectTransform& rect;
        Vector2 point;
        bool inside;
    } cases[] = {
        {"centre", plain, {960, 540}, true},
        {"on the edge", plain, {1010, 540}, true},
        {"just outside", plain, {1011, 540}, false},
        {"scaled grows", doubled, {1050, 600}, true},
        {"scaled bound", doubled, {1061, 540}, false},
        {"turned tip", turned, {960, 605}, true},
        {"turned corner cut", turned, {912, 492}, false},
        {"parent scale reaches the child", child, {1040, 540}, true},
        {"parent scale bound", child, {1061, 540}, false},
        {"scaled to nothing", collapsed, {960, 540}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.rect.Contains(c.point), c.inside) << c.name;
}
