/*
 * Checks how pointer input becomes UI events: which object a press hits, who handles it, when it
 * turns into a drag or a click, and where the focus goes. Tests feed mouse or finger positions in
 * pixels and run frames; handlers on the objects then write entries such as "list:begin" to a
 * journal or raise a counter, which is compared with the expected result. Pixel positions are
 * worked out from the layout, so the viewport has to be set before they are taken. Destroyed
 * objects go at the end of a frame, so a frame must run before a test relies on it.
 */
#include <gtest/gtest.h>

#include "EventFixture.h"
#include "engine/ui/Selectable.h"

using namespace engine;

namespace {

// The canvas is 1920x1080 units in a 1920x1080 window unless a test says otherwise: the
// centre of the screen is canvas (960, 540), pixel (960, 540).
const Vector2 CENTRE_PIXEL{960, 540};

class EventSystemTest : public EventFixture {};

// The distance has to exceed the threshold: with 50, a travel of {30, 40} is exactly 50 px and
// stays a press, while {36, 36} is about 50.9 px and drags. Every travel ends on the button, whose
// half size is 75 by 50 px even in the small window, so a press that does not drag must click.
TEST_F(EventSystemTest, APressTurnsIntoADragOnlyPastTheThresholdFromWhereItWentDown) {
    const struct {
        int threshold;
        Vector2 window;  // pixels; the threshold is in pixels whatever the canvas scale
        Vector2 travel;  // pixels from the press point
        int steps;       // frames the travel takes
        bool drags;
    } cases[] = {
        {15, {1920, 1080}, {0, 0}, 1, false},   {15, {1920, 1080}, {14, 0}, 1, false},
        {15, {1920, 1080}, {15, 0}, 3, false},  {15, {1920, 1080}, {16, 0}, 1, true},
        {15, {1920, 1080}, {16, 0}, 4, true},   // 4 px a frame: the distance from the press counts
        {15, {1920, 1080}, {0, -16}, 2, true},  {15, {1920, 1080}, {10, 10}, 1, false},  // 14.1 px
        {15, {1920, 1080}, {11, 11}, 1, true},  // 15.6 px, though each axis is under 15
        {15, {960, 540}, {14, 0}, 1, false},    {15, {960, 540}, {16, 0}, 1, true},
        {50, {1920, 1080}, {49, 0}, 1, false},  {50, {1920, 1080}, {50, 0}, 5, false},
        {50, {1920, 1080}, {30, 40}, 1, false}, {50, {1920, 1080}, {51, 0}, 1, true},
        {50, {1920, 1080}, {36, 36}, 3, true},  {50, {960, 540}, {51, 0}, 1, true},
    };
    Journal journal;
    RectTransform& list = AddTarget(root, {1000, 600});
    auto& listLog = list.GetObject().AddComponent<DragLog>(journal, "list");
    RectTransform& button = AddTarget(list.GetObject(), {300, 200});
    button.GetObject().AddComponent<PressLog>(journal, "button");
    for (const auto& c : cases) {
        journal.clear();
        // The window is set first because PixelOf gives different pixels for different viewports.
        SetViewport(static_cast<int>(c.window.x), static_cast<int>(c.window.y));
        events.pixelDragThreshold = c.threshold;
        const Vector2 start = PixelOf(button);
        Drag(MOUSE, start, start + c.travel, c.steps);
        const std::string label = std::to_string(c.threshold) + " px, travel " + std::to_string(c.travel.x) + "," +
                                  std::to_string(c.travel.y);
        EXPECT_EQ(Count(journal, "button:click"), c.drags ? 0 : 1) << label;
        EXPECT_EQ(Count(journal, "list:begin"), c.drags ? 1 : 0) << label;
        EXPECT_EQ(Count(journal, "list:end"), c.drags ? 1 : 0) << label;
        // The button hears of one release either way: at the real one, or as soon as the list
        // takes the drag over.
        EXPECT_EQ(Count(journal, "button:up"), 1) << label;
        if (c.drags) {
            EXPECT_EQ(listLog.last.pressPosition, start) << label;
            EXPECT_EQ(listLog.last.position, start + c.travel) << label;
        }
    }
}

// The 10 px step is under the threshold and logs nothing. The 30 px step logs three entries: the
// button gets its release, without a click, then the list gets begin and its first drag in the
// same frame. The 40 px step adds the second drag, and letting go at the same point adds only the
// end.
TEST_F(EventSystemTest, ADragThatStartsOnAButtonMovesItsListAndLetsTheButtonGo) {
    Journal journal;
    RectTransform& list = AddTarget(root, {1000, 600});
    list.GetObject().AddComponent<DragLog>(journal, "list");
    RectTransform& button = AddTarget(list.GetObject(), {300, 200});
    button.GetObject().AddComponent<PressLog>(journal, "button");
    const Vector2 start = PixelOf(button);
    Down(MOUSE, start);
    Move(MOUSE, start + Vector2{10, 0});
    Move(MOUSE, start + Vector2{30, 0});
    Move(MOUSE, start + Vector2{40, 0});
    Up(MOUSE, start + Vector2{40, 0});
    const Journal expected = {"button:down", "button:up", "list:begin", "list:drag", "list:drag", "list:end"};
    EXPECT_EQ(journal, expected);
}

TEST_F(EventSystemTest, DragEventsCarryPixelAndCanvasMovement) {
    SetViewport(960, 540);  // half a pixel per canvas unit
    Journal journal;
    RectTransform& area = AddTarget(root, {1000, 600});
    auto& log = area.GetObject().AddComponent<DragLog>(journal, "area");
    const Vector2 start = PixelOf(area);
    Down(0, start);
    Move(0, start + Vector2{20, 0});
    Move(0, start + Vector2{20, -30});
    // The 20 px step both begins the drag and sends its first drag event, so two steps give two.
    ASSERT_EQ(Count(journal, "area:drag"), 2);
    EXPECT_TRUE(log.last.dragging);
    EXPECT_EQ(log.last.pointerId, 0);
    // delta covers the last step only, not the {20, -30} since the press. Its sign flips in canvas
    // units because pixel y runs down and canvas y runs up.
    EXPECT_EQ(log.last.delta, (Vector2{0, -30}));
    EXPECT_EQ(log.last.CanvasDelta(), (Vector2{0, 60})) << "30 px up the window is 60 units up the canvas";
    EXPECT_EQ(log.last.canvasPosition, canvas.PixelToCanvas(start + Vector2{20, -30}));
    EXPECT_EQ(log.last.pressedObject, &area.GetObject());
    EXPECT_EQ(log.last.canvas, &canvas);
}

// The panel is centred at x 960 - 500 = 460 and covers x 160 to 760 and y 240 to 840 in canvas
// units. Where its children overlap, the later sibling lies on top. Each object logs under its own
// label, so a hit on the wrong layer shows up by name.
TEST_F(EventSystemTest, TheTopmostRaycastTargetTakesThePress) {
    Journal journal;
    auto logged = [&](RectTransform& r, const char* label) -> RectTransform& {
        r.GetObject().AddComponent<PressLog>(journal, label);
        return r;
    };
    // Left half of the screen, canvas A (the fixture's).
    RectTransform& panel = logged(AddTarget(root, {600, 600}, {-500, 0}), "panel");
    // This covers x 360 to 560 and the next one 510 to 710, so the tap at x 530 is inside both and
    // goes to the later.
    logged(AddTarget(panel.GetObject(), {200, 200}), "child");
    logged(AddTarget(panel.GetObject(), {200, 200}, {150, 0}), "later");  // covers the child's right part
    Image& ghost = AddImage(panel.GetObject(), {600, 600}, Color::White());
    ghost.raycastTarget = false;  // drawn over everything on the panel, but not hit
    logged(*ghost.GetComponent<RectTransform>(), "ghost");
    RectTransform& hidden = logged(AddTarget(panel.GetObject(), {600, 600}), "hidden");
    hidden.GetObject().SetActive(false);
    Image& faded = AddImage(panel.GetObject(), {600, 100}, Color::Clear());  // transparent still counts
    faded.GetComponent<RectTransform>()->anchoredPosition = {0, 250};
    logged(*faded.GetComponent<RectTransform>(), "faded");
    // Right half: an object on canvas A and a popup on canvas B, enabled later, drawn over A.
    logged(AddTarget(root, {400, 400}, {500, 0}), "under");
    Object& popupRoot = scene.CreateObject("popup canvas");
    popupRoot.AddComponent<Canvas>();
    popupRoot.AddComponent<RectTransform>();
    // The popup covers x 1360 to 1560 and the object below it 1260 to 1660, so x 1460 hits the
    // popup and x 1620 only the lower one.
    logged(AddTarget(popupRoot, {200, 200}, {500, 0}), "popup");

    const struct {
        Vector2 canvasPoint;
        const char* expected;  // "" = nothing
    } cases[] = {
        {{460, 540}, "child"},  {{530, 540}, "later"},  {{570, 540}, "later"}, {{300, 540}, "panel"},
        {{460, 800}, "faded"},  {{1460, 540}, "popup"}, {{1620, 540}, "under"}, {{960, 540}, ""},
        {{100, 100}, ""},
    };
    for (const auto& c : cases) {
        journal.clear();
        Tap(MOUSE, Pixel(c.canvasPoint));
        // The panel has a log too, so an exact match also shows that an event handled by its child
        // does not go on to it.
        const Journal expected = *c.expected ? Journal{std::string(c.expected) + ":down", std::string(c.expected) + ":up",
                                                       std::string(c.expected) + ":click"}
                                             : Journal{};
        EXPECT_EQ(journal, expected) << c.canvasPoint.x << "," << c.canvasPoint.y;
    }
}

// The raycast picks the child, then the search for a handler walks up its parents. The same tap is
// repeated while handlers are added and disabled in between.
TEST_F(EventSystemTest, EventsBubbleToTheNearestEnabledHandlerUpToTheCanvas) {
    Journal journal;
    RectTransform& grand = AddTarget(root, {600, 600});
    grand.GetObject().AddComponent<PressLog>(journal, "grand");
    RectTransform& parent = AddTarget(grand.GetObject(), {400, 400});
    RectTransform& child = AddTarget(parent.GetObject(), {200, 200});
    const Vector2 at = PixelOf(child);

    Tap(MOUSE, at);
    EXPECT_EQ(Count(journal, "grand:click"), 1) << "no handler on the child or its parent";

    auto& parentLog = parent.GetObject().AddComponent<PressLog>(journal, "parent");
    journal.clear();
    Tap(MOUSE, at);
    EXPECT_EQ(journal, (Journal{"parent:down", "parent:up", "parent:click"})) << "the nearest handler only";

    // Only the component is disabled; its object stays active, so the search goes on past it to
    // the next parent.
    parentLog.SetEnabled(false);
    journal.clear();
    Tap(MOUSE, at);
    EXPECT_EQ(Count(journal, "grand:click"), 1) << "a disabled handler is passed over";

    // A handler above a canvas object is not part of that canvas's UI.
    Object& outer = scene.CreateObject("outer");
    outer.AddComponent<PressLog>(journal, "outer");
    Object& nested = scene.CreateObject("nested canvas", &outer);
    nested.AddComponent<Canvas>();
    nested.AddComponent<RectTransform>();
    AddTarget(nested, {300, 300}, {600, 300});
    journal.clear();
    // The target's centre is {960 + 600, 540 + 300}. It has no handler, and the point is clear of
    // the grand rect, which ends at x 1260, so an entry could come only from a walk that left the
    // nested canvas and reached outer.
    Tap(MOUSE, Pixel({1560, 840}));
    EXPECT_TRUE(journal.empty());
}

// Each failing row spoils one condition. A row taps once with the mouse and once with a finger,
// hence twice its count: 2 for the usable button, 0 for the others.
TEST_F(EventSystemTest, ButtonsThatCannotBeUsedDoNotClick) {
    const struct {
        const char* name;
        void (*spoil)(Button&, Canvas&);
        int clicks;
    } cases[] = {
        {"usable", [](Button&, Canvas&) {}, 1},
        {"not interactable", [](Button& b, Canvas&) { b.interactable = false; }, 0},
        {"component disabled", [](Button& b, Canvas&) { b.SetEnabled(false); }, 0},
        {"object inactive", [](Button& b, Canvas&) { b.GetObject().SetActive(false); }, 0},
        {"canvas disabled", [](Button&, Canvas& c) { c.SetEnabled(false); }, 0},
    };
    for (const auto& c : cases) {
        Button& button = AddButton(root, {200, 200});
        int clicks = 0;
        button.onClick.Add([&] { ++clicks; });
        // Taken before the spoiling, while the button is still active on an enabled canvas.
        const Vector2 at = PixelOf(*button.GetComponent<RectTransform>());
        c.spoil(button, canvas);
        Tap(MOUSE, at);
        Tap(0, at);
        EXPECT_EQ(clicks, c.clicks * 2) << c.name;
        scene.Destroy(button.GetObject());
        canvas.SetEnabled(true);
        // Carries out the destruction, so the next row's button does not share its place with this
        // one, and the listener is gone before the counter it refers to.
        Frame();
    }
}

// The buttons are centred at x 660 and 1260 and are 200 wide. Nothing here handles drags, so even
// 600 px of movement leaves the press alive, and only the place of the release decides.
TEST_F(EventSystemTest, AClickNeedsTheReleaseOverThePressedHandler) {
    Button& a = AddButton(root, {200, 200}, {-300, 0});
    Button& b = AddButton(root, {200, 200}, {300, 0});
    int clicksA = 0, clicksB = 0;
    a.onClick.Add([&] { ++clicksA; });
    b.onClick.Add([&] { ++clicksB; });
    const Vector2 onA = PixelOf(*a.GetComponent<RectTransform>());
    const Vector2 onB = PixelOf(*b.GetComponent<RectTransform>());
    const Vector2 empty{960, 100};
    const struct {
        const char* name;
        std::vector<Vector2> path;  // down at the first point, moves, up at the last
        int a, b;
    } cases[] = {
        {"press and release on A", {onA, onA}, 1, 0},
        {"press A, release on B", {onA, onB}, 0, 0},
        {"press A, over B and back to A (nothing drags)", {onA, onB, onA}, 1, 0},
        {"press A, release on empty space", {onA, empty}, 0, 0},
        {"press empty space, release on A", {empty, onA}, 0, 0},
    };
    for (const auto& c : cases) {
        clicksA = clicksB = 0;
        Down(MOUSE, c.path.front());
        for (size_t i = 1; i < c.path.size(); ++i) Move(MOUSE, c.path[i]);
        Up(MOUSE, c.path.back());
        EXPECT_EQ(clicksA, c.a) << c.name;
        EXPECT_EQ(clicksB, c.b) << c.name;
    }
}

TEST_F(EventSystemTest, MouseAndFingersClickThroughTheSamePath) {
    Button& a = AddButton(root, {200, 200}, {-300, 0});
    Button& b = AddButton(root, {200, 200}, {300, 0});
    int clicksA = 0, clicksB = 0;
    a.onClick.Add([&] { ++clicksA; });
    b.onClick.Add([&] { ++clicksB; });
    const Vector2 onA = PixelOf(*a.GetComponent<RectTransform>());
    const Vector2 onB = PixelOf(*b.GetComponent<RectTransform>());

    for (const int pointer : {MOUSE, 0, 3}) {
        clicksA = 0;
        Down(pointer, onA);
        EXPECT_TRUE(events.IsPointerOverUI(pointer)) << pointer;
        Up(pointer, onA);
        EXPECT_EQ(clicksA, 1) << "pointer " << pointer;
    }

    // Two fingers at once, each on its own button.
    clicksA = clicksB = 0;
    // Both touches go into the same frame, so each finger needs a pressed object of its own; a
    // shared one would lose a click.
    Frame([&](Input& in) {
        in.SetTouch(0, onA, true);
        in.SetTouch(1, onB, true);
    });
    Frame([&](Input& in) {
        in.SetTouch(0, onA, false);
        in.SetTouch(1, onB, false);
    });
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);

    // A tap so quick that it went down and up between two frames.
    clicksA = 0;
    // Down and up both arrive before the one frame runs. Looking only at the finger's final state
    // would miss the tap.
    Frame([&](Input& in) {
        in.SetTouch(2, onA, true);
        in.SetTouch(2, onA, false);
    });
    EXPECT_EQ(clicksA, 1);
}

// The target covers x 560 to 760 and y 440 to 640, so {560, 440} is its very corner and still
// counts as over.
TEST_F(EventSystemTest, IsPointerOverUISeesRaycastTargetsOnly) {
    AddTarget(root, {200, 200}, {-300, 0});
    Image& ghost = AddImage(root, {200, 200}, Color::White());
    ghost.GetComponent<RectTransform>()->anchoredPosition = {300, 0};
    ghost.raycastTarget = false;
    const struct {
        Vector2 canvasPoint;
        bool over;
    } cases[] = {{{660, 540}, true}, {{1260, 540}, false}, {{960, 540}, false}, {{560, 440}, true}};
    for (const auto& c : cases) {
        // The mouse is over the UI by position alone, while a finger counts only once it touches.
        Frame([&](Input& in) { in.SetMousePosition(Pixel(c.canvasPoint)); });
        EXPECT_EQ(events.IsPointerOverUI(), c.over) << c.canvasPoint.x << "," << c.canvasPoint.y;
        EXPECT_FALSE(events.IsPointerOverUI(0)) << "no finger is down";
        Down(0, Pixel(c.canvasPoint));
        EXPECT_EQ(events.IsPointerOverUI(0), c.over) << c.canvasPoint.x << "," << c.canvasPoint.y;
        Up(0, Pixel(c.canvasPoint));
    }
    // The mouse still rests on the target's corner from the last row, so the answer turns false
    // only because the mouse is gone, and without another frame.
    scene.input.SetMousePresent(false);
    EXPECT_FALSE(events.IsPointerOverUI());
}

TEST_F(EventSystemTest, AClickRunsBeforeTheUpdatesOfItsFrame) {
    // What the game does to ignore a strike that lands on a button.
    struct Probe : Component {
        const EventSystem* events = nullptr;
        bool* clicked = nullptr;
        bool sawClick = false, sawOverUI = false;
        // The flags are overwritten on each update, so after the tap they hold what the release
        // frame saw. Had the click run after the updates, sawClick would still be false.
        void Update() override {
            sawClick = *clicked;
            sawOverUI = events->IsPointerOverUI();
        }
    };
    Button& button = AddButton(root, {200, 200});
    bool clicked = false;
    button.onClick.Add([&] { clicked = true; });
    auto& probe = scene.CreateObject("probe").AddComponent<Probe>();
    probe.events = &events;
    probe.clicked = &clicked;
    Frame();
    Tap(MOUSE, PixelOf(*button.GetComponent<RectTransform>()));
    EXPECT_TRUE(probe.sawClick);
    EXPECT_TRUE(probe.sawOverUI);
}

// Counts the calls, so that a repeated notice for an unchanged focus would show.
class Focusable : public Selectable {
public:
    int selected = 0, deselected = 0;
    void OnSelect() override { ++selected; }
    void OnDeselect() override { ++deselected; }
};

TEST_F(EventSystemTest, PressesMoveTheFocusToTheNearestInteractableSelectable) {
    auto& a = AddTarget(root, {200, 200}, {-300, 0}).GetObject().AddComponent<Focusable>();
    auto& locked = AddTarget(root, {200, 200}, {300, 0}).GetObject().AddComponent<Focusable>();
    locked.interactable = false;
    RectTransform& inner = AddTarget(a.GetObject(), {50, 50});  // a selectable's child counts as the selectable
    const Vector2 onA = PixelOf(*a.GetComponent<RectTransform>());
    const Vector2 onLocked = PixelOf(*locked.GetComponent<RectTransform>());
    const Vector2 empty{960, 100};

    Tap(MOUSE, PixelOf(inner));
    EXPECT_EQ(events.Focused(), &a);
    EXPECT_TRUE(a.IsFocused());
    Tap(MOUSE, onA);
    EXPECT_EQ(a.selected, 1) << "pressing the focused selectable again keeps the focus";
    Tap(0, empty);
    EXPECT_EQ(events.Focused(), nullptr);
    EXPECT_FALSE(a.IsFocused());
    EXPECT_EQ(a.deselected, 1);
    Tap(MOUSE, onA);
    Tap(MOUSE, onLocked);
    EXPECT_EQ(events.Focused(), nullptr) << "a press on a non-interactable selectable clears the focus";
    EXPECT_EQ(locked.selected, 0);

    events.SetFocus(&a);
    // The first selection came from the tap on the inner child, the second from the tap after the
    // focus was cleared, and this call makes the third.
    EXPECT_EQ(a.selected, 3);
    // The focus goes at once, without a frame, and the deselect call is still sent: the third,
    // after the press on empty space and the one on the locked selectable.
    a.GetObject().SetActive(false);
    EXPECT_EQ(events.Focused(), nullptr) << "a disabled selectable gives the focus up";
    EXPECT_EQ(a.deselected, 3);
    events.SetFocus(&a);
    EXPECT_EQ(events.Focused(), nullptr) << "an inactive selectable cannot take it";

    a.GetObject().SetActive(true);
    events.SetFocus(&a);
    // The object goes at the end of the next frame; from then on the event system must not hold it
    // as the focus.
    scene.Destroy(a.GetObject());
    Frame();
    EXPECT_EQ(events.Focused(), nullptr);
}

// Every way of taking the list away is tried twice, once while it is only pressed and once 40 px
// into a drag. The gesture has to end for good at that moment, and the pointer must be free for
// the next press.
TEST_F(EventSystemTest, ObjectsThatGoAwayInMidGestureGetNoMoreEvents) {
    const struct {
        const char* name;
        void (*takeAway)(Scene&, Object& list, Canvas&);
        bool holderDestroyed;
        bool shownAgain;  // back before the gesture ends: it stays out of it
    } cases[] = {
        {"deactivated", [](Scene&, Object& list, Canvas&) { list.SetActive(false); }, false, false},
        {"deactivated and shown again", [](Scene&, Object& list, Canvas&) { list.SetActive(false); }, false, true},
        {"parent deactivated", [](Scene&, Object& list, Canvas&) { list.Parent()->SetActive(false); }, false, false},
        {"destroyed", [](Scene& s, Object& list, Canvas&) { s.Destroy(list); }, false, false},
        {"parent destroyed", [](Scene& s, Object& list, Canvas&) { s.Destroy(*list.Parent()); }, true, false},
        {"canvas disabled", [](Scene&, Object&, Canvas& c) { c.SetEnabled(false); }, false, false},
        {"canvas disabled and enabled again", [](Scene&, Object&, Canvas& c) { c.SetEnabled(false); }, false, true},
    };
    for (const bool midDrag : {false, true}) {
        for (const auto& c : cases) {
            const std::string label = std::string(c.name) + (midDrag ? " while dragging" : " while pressed");
            Journal journal;
            // The extra parent lets a row remove the list from above without touching the canvas.
            Object& holder = AddRect(root, {1200, 800}).GetObject();
            RectTransform& list = AddTarget(holder, {1000, 600});
            list.GetObject().AddComponent<DragLog>(journal, "list");
            list.GetObject().AddComponent<PressLog>(journal, "list");
            const Vector2 start = PixelOf(list);
            Down(0, start);
            if (midDrag) Move(0, start + Vector2{40, 0});
            // Taken before the list goes, so a release or drag end sent to it on the way out would
            // fail the test too.
            const size_t before = journal.size();
            c.takeAway(scene, list.GetObject(), canvas);
            Frame();  // destruction happens at the end of this frame
            if (c.shownAgain) {
                // The list is back while the finger is still down; being hit again must not join
                // it to the old gesture.
                list.GetObject().SetActive(true);
                canvas.SetEnabled(true);
            }
            Move(0, start + Vector2{80, 0});
            Up(0, start);
            EXPECT_EQ(journal.size(), before) << label << ": " << journal.back();
            // A finger still counts in the frame of its release, so a list shown again is found
            // under it even though it gets no events.
            EXPECT_EQ(events.IsPointerOverUI(0), c.shownAgain) << label;

            // Everything still works for the next gesture.
            canvas.SetEnabled(true);
            // Its centre is at canvas y 540 - 450 = 90, well below the list's lower edge at 240,
            // so a list that is still there cannot take the tap.
            Button& fresh = AddButton(root, {100, 100}, {0, -450});
            int clicks = 0;
            fresh.onClick.Add([&] { ++clicks; });
            Tap(0, PixelOf(*fresh.GetComponent<RectTransform>()));
            EXPECT_EQ(clicks, 1) << label;
            scene.Destroy(fresh.GetObject());
            if (!c.holderDestroyed) scene.Destroy(holder);
            // Runs the destruction while the journal and the counter that the handlers use still
            // exist.
            Frame();
        }
    }
}

// The closer switches off the panel, and itself with it, from inside its own press event. The
// journal stays empty because the closer, as the nearest handler, takes the press, and the 100 px
// travel then finds the panel inactive, so no drag, release or click follows.
TEST_F(EventSystemTest, AHandlerThatClosesItsPanelOnPressEndsTheGestureQuietly) {
    Journal journal;
    RectTransform& panel = AddTarget(root, {600, 600});
    struct Closer : Component, IPointerDownHandler {
        void OnPointerDown(PointerEventData&) override { GetObject().Parent()->SetActive(false); }
    };
    RectTransform& closer = AddTarget(panel.GetObject(), {200, 200});
    closer.GetObject().AddComponent<Closer>();
    panel.GetObject().AddComponent<PressLog>(journal, "panel");
    panel.GetObject().AddComponent<DragLog>(journal, "panel");
    const Vector2 at = PixelOf(closer);
    Drag(MOUSE, at, at + Vector2{100, 0}, 3);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
