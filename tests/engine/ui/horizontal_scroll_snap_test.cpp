/*
 * Drives a horizontally paged strip with simulated pointers and checks where it comes to rest. The
 * fixture builds one strip of four cards under a viewport and records button clicks and page
 * changes in two vectors, which the tests compare at the end. Tests press, move and release over
 * several frames or call the page methods, then run enough frames for the easing to finish before
 * they read the strip's position. Page p is at rest when the strip's x is minus p page widths, so
 * nearly every check compares against that product.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventFixture.h"
#include "engine/ui/HorizontalScrollSnap.h"

using namespace engine;

namespace {

constexpr float PAGE = 800.0f;
constexpr int PAGES = 4;
// Enough frames for any snap (0.25 s) to finish.
constexpr int SETTLE_FRAMES = 20;

// A viewport of one page with a strip of four cards, each with a button.
class ScrollSnapTest : public EventFixture {
protected:
    // The cards must exist and snap.content must be set before the Frame at the end, because that
    // frame runs the Start that positions them.
    ScrollSnapTest() {
        content.sizeDelta = {PAGE, 600};
        for (int i = 0; i < PAGES; ++i) {
            RectTransform& card = AddTarget(content.GetObject(), {700, 500});
            Button& button = AddButton(card.GetObject(), {200, 100});
            // The index is captured by value, so each button records its own card number after the
            // loop variable is gone.
            button.onClick.Add([this, i] { clicked.push_back(i); });
        }
        snap.content = &content;
        snap.onPageChanged.Add([this](int page) { changes.push_back(page); });
        Frame();  // Start lays the cards out
    }
    // 0 on the first page and falling by 800 per page, so -2400 on the last of the four.
    float StripX() const { return content.anchoredPosition.x; }
    void Settle() { Frames(SETTLE_FRAMES); }

    // Members initialise in declaration order: the snap component and the strip are both created
    // on the viewport's object, so the viewport has to stay first.
    RectTransform& viewport = AddTarget(root, {PAGE, 600});
    HorizontalScrollSnap& snap = viewport.GetObject().AddComponent<HorizontalScrollSnap>();
    RectTransform& content = AddRect(viewport.GetObject());
    std::vector<int> clicked;
    std::vector<int> changes;
};

TEST_F(ScrollSnapTest, CardsAreLaidOutAPageApart) {
    ASSERT_EQ(snap.PageCount(), PAGES);
    EXPECT_EQ(snap.PageWidth(), PAGE) << "the viewport's width by default";
    for (int i = 0; i < PAGES; ++i)
        EXPECT_EQ(content.GetObject().GetChild(static_cast<size_t>(i))->GetComponent<RectTransform>()->anchoredPosition.x,
                  PAGE * static_cast<float>(i));
    // An explicit spacing replaces the viewport width. DistributePages applies it without a frame
    // in between, so card 3 lands at 3 * 900 = 2700.
    snap.pageSpacing = 900.0f;
    snap.DistributePages();
    EXPECT_EQ(content.GetObject().GetChild(3)->GetComponent<RectTransform>()->anchoredPosition.x, 2700.0f);
}

// Speed separates the cases: 300 pixels over 60 frames is 5 per frame and snaps by distance, while
// 150 over 3 frames is 50 per frame and counts as a flick. In the last case the strip goes from
// -800 to -1400, which is 1.75 pages, and must settle on page 2; the flick must not add another
// page on top of the nearest one.
TEST_F(ScrollSnapTest, AReleaseSnapsToTheNearestPageOrFlicksToTheNextOne) {
    const struct {
        const char* name;
        int startPage;
        float travel;  // pixels, + = rightward (toward earlier pages)
        int frames;    // the travel takes this many frames
        int stillFrames;  // frames held still before the release
        int expected;
    } cases[] = {
        {"slow, under half a page", 0, -300, 60, 0, 0},
        {"slow, over half a page", 0, -500, 60, 0, 1},
        {"slow, over one and a half pages", 0, -1300, 150, 0, 2},
        {"fast flick to the next page", 0, -150, 3, 0, 1},
        {"fast flick before the first page", 0, 150, 3, 0, 0},
        {"fast flick back", 2, 150, 3, 0, 1},
        {"slow back, under half a page", 2, 300, 60, 0, 2},
        {"fast flick past the last page", 3, -150, 3, 0, 3},
        {"a flick that stopped before the release", 0, -150, 3, 20, 0},
        {"fast, most of a page: the page it heads for", 1, -600, 12, 0, 2},
    };
    for (const auto& c : cases) {
        // Puts the strip back on page 0 whatever the previous case left behind; the move to the
        // start page is eased, hence the Settle before the position is asserted.
        snap.ResetToStart();
        snap.GoToScreen(c.startPage);
        Settle();
        ASSERT_EQ(StripX(), -PAGE * static_cast<float>(c.startPage)) << c.name;
        const Vector2 from = PixelOf(viewport) + Vector2{0, 200};  // between the card's button and its edge
        const Vector2 to = from + Vector2{c.travel, 0};
        Down(MOUSE, from);
        // Counting from 1 makes the last step exactly `to`, so the release adds no travel of its
        // own.
        for (int i = 1; i <= c.frames; ++i)
            Move(MOUSE, Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(c.frames)));
        // Holding still lets the measured speed die away. The 150 pixels are then under half a
        // page (400), so the strip returns to page 0 where the same flick without the pause turns
        // the page.
        Frames(c.stillFrames);
        Up(MOUSE, to);
        // No snap is needed when the strip already rests on its target, as when a flick to the
        // right is held at the first page.
        EXPECT_TRUE(snap.IsSnapping() || StripX() == -PAGE * static_cast<float>(c.expected)) << c.name;
        Settle();
        EXPECT_EQ(snap.CurrentPage(), c.expected) << c.name;
        EXPECT_FLOAT_EQ(StripX(), -PAGE * static_cast<float>(c.expected)) << c.name;
    }
    EXPECT_TRUE(clicked.empty());
}

TEST_F(ScrollSnapTest, TheStripFollowsThePointerWithinThePages) {
    SetViewport(960, 540);  // two canvas units per pixel
    const Vector2 from = PixelOf(viewport);
    Down(0, from);
    Move(0, from + Vector2{-20, 0});  // begins the drag
    // Offsets are taken from the press and not from the previous move: 120 pixels at two units per
    // pixel give 240 units. The 30 pixels of vertical travel must leave y alone.
    Move(0, from + Vector2{-120, 30});
    EXPECT_TRUE(snap.IsDragging());
    EXPECT_FLOAT_EQ(StripX(), -240.0f) << "120 px, the move that began the drag included";
    EXPECT_EQ(content.anchoredPosition.y, 0.0f) << "only sideways";
    Move(0, from + Vector2{500, 0});
    EXPECT_EQ(StripX(), 0.0f) << "not before the first page";
    // 3000 pixels would be 6000 units; the strip stops at -800 * 3 = -2400.
    Move(0, from + Vector2{-3000, 0});
    EXPECT_EQ(StripX(), -PAGE * (PAGES - 1)) << "not past the last page";
    EXPECT_EQ(snap.CurrentPage(), 0) << "the page changes on release";
    Up(0, from + Vector2{-3000, 0});
    Settle();
    EXPECT_EQ(snap.CurrentPage(), PAGES - 1);
}

TEST_F(ScrollSnapTest, PageButtonsEaseThereAndReportEachNewPage) {
    snap.GoToScreen(2);
    Frame();
    // The share of the way covered so far, from 0 at the start to 1 on page 2. A snap of 0.25 s
    // lasts 15 frames at 60 per second, so linear motion would have covered 1/15 after one frame.
    const float afterOneFrame = StripX() / (-2 * PAGE);
    EXPECT_GT(afterOneFrame, 0.0f);
    EXPECT_GT(afterOneFrame, 1.0f / 15.0f) << "eases out: faster than linear at first";
    EXPECT_LT(afterOneFrame, 1.0f);
    Settle();
    EXPECT_EQ(StripX(), -2 * PAGE);
    // Asking for the current page reports nothing, and neither does the second NextScreen on page
    // 3. PreviousScreen reports 2 although GoToScreen follows without a frame, and -5 is clamped
    // to 0, which gives 2, 3, 2, 0.
    snap.GoToScreen(2);
    snap.NextScreen();
    snap.NextScreen();  // already on the last page
    Settle();
    snap.PreviousScreen();
    snap.GoToScreen(-5);
    Settle();
    const std::vector<int> expected = {2, 3, 2, 0};
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(snap.CurrentPage(), 0);
    EXPECT_EQ(StripX(), 0.0f);
}

TEST_F(ScrollSnapTest, ResetToStartIsImmediate) {
    snap.GoToScreen(3);
    Frames(3);
    ASSERT_TRUE(snap.IsSnapping());
    // A vertical offset is set by hand to show that the reset clears both axes.
    content.anchoredPosition.y = 40.0f;
    snap.ResetToStart();
    EXPECT_EQ(content.anchoredPosition, (Vector2{0, 0}));
    EXPECT_EQ(snap.CurrentPage(), 0);
    EXPECT_FALSE(snap.IsSnapping());
    Settle();
    EXPECT_EQ(content.anchoredPosition, (Vector2{0, 0})) << "no snap resumes";
    // Page 3 is reported although the snap was cut off after three frames, so the report comes
    // with the request and not with the arrival.
    EXPECT_EQ(changes, (std::vector<int>{3, 0}));

    // In mid-drag too: the rest of that drag does nothing.
    const Vector2 from = PixelOf(viewport);
    Down(MOUSE, from);
    Move(MOUSE, from + Vector2{-300, 0});
    snap.ResetToStart();
    // The pointer is still down here. If the reset did not cancel the drag, this move or the
    // release would pull the strip off page 0 again.
    Move(MOUSE, from + Vector2{-400, 0});
    Up(MOUSE, from + Vector2{-400, 0});
    Settle();
    EXPECT_EQ(StripX(), 0.0f);
    EXPECT_EQ(snap.CurrentPage(), 0);
}

TEST_F(ScrollSnapTest, ATapOnACardButtonClicksWithoutScrolling) {
    events.pixelDragThreshold = 50;  // as the skins screen sets it
    const Vector2 button = PixelOf(*content.GetObject().GetChild(0)->GetChild(0)->GetComponent<RectTransform>());
    // 30 pixels stay below the threshold of 50, so the release still counts as a click and the
    // strip does not move. The 80 pixels of the next drag pass it, which scrolls the strip and
    // suppresses the click.
    Drag(0, button, button + Vector2{-30, 0}, 3);
    EXPECT_EQ(clicked, (std::vector<int>{0}));
    EXPECT_EQ(StripX(), 0.0f);
    Drag(0, button, button + Vector2{-80, 0}, 4);
    EXPECT_EQ(clicked, (std::vector<int>{0})) << "a drag is not a click";
    EXPECT_LT(StripX(), 0.0f);
    Settle();
    // The next card's button, once it is in view.
    snap.GoToScreen(1);
    Settle();
    // The button moves with the strip, so its pixel is looked up only after the snap has settled.
    Tap(MOUSE, PixelOf(*content.GetObject().GetChild(1)->GetChild(0)->GetComponent<RectTransform>()));
    EXPECT_EQ(clicked, (std::vector<int>{0, 1}));
}

// After one frame the strip is partway to page 1. Deactivating the viewport must complete the move
// at once, since a hidden strip left between two pages would reappear there.
TEST_F(ScrollSnapTest, HidingTheStripInMidSnapLeavesItOnItsPage) {
    snap.GoToScreen(1);
    Frame();
    viewport.GetObject().SetActive(false);
    EXPECT_EQ(StripX(), -PAGE);
    viewport.GetObject().SetActive(true);
    Settle();
    EXPECT_EQ(StripX(), -PAGE);
    EXPECT_EQ(snap.CurrentPage(), 1);
}

}  // namespace
