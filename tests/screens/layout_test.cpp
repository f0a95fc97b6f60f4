/*
 * Builds object trees from tables of Widget records and checks the result, both for sound tables
 * and for tables with one fault. The fixture builds under a bare root and returns the Widgets,
 * from which the tests fetch objects and components by id; a faulty table ends in a LayoutError
 * whose whole text is compared. The ScreenFrame test builds one table under a canvas and then
 * resizes that canvas, so the same widgets have to move. Two further tests cover the fallback from
 * one set of actions to another and the rows of a running game's leaderboard.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "screens/layout/LayoutBuilder.h"
#include "screens/layout/Styles.h"
#include "support/HeadlessGame.h"

namespace thumpyard::layout {
namespace {

// What a test panel binds: a button's object and a label's text.
struct TestPanel {
    // Both fields start null, so finding them set afterwards shows that the binding wrote them.
    engine::Object* okButton = nullptr;
    engine::Text* caption = nullptr;
};

// googletest makes a new fixture for each TEST_F, so no objects or clicks carry over from one test
// to the next.
class LayoutBuilderTest : public ::testing::Test {
protected:
    engine::Scene scene;
    // This initialiser creates an object in the scene, so the scene has to stay declared above it.
    engine::Object& root = scene.CreateObject("root");
    Actions actions;
    int okClicks = 0;

    LayoutBuilderTest() {
        root.AddComponent<engine::RectTransform>();
        // This is the one name bound here. A button record that names another action is refused,
        // as the "launch" case below shows.
        actions.Bind("ok", [this] { ++okClicks; });
    }

    Widgets BuildTable(const std::vector<Widget>& table) {
        Widgets widgets("TestScreen", root);
        // A fault throws out of Build, so the caller gets either the widgets or a LayoutError
        // whose text starts with the screen name given above.
        Build({scene, nullptr, actions}, widgets, table);
        return widgets;
    }
};

TEST_F(LayoutBuilderTest, BuildsEachRecordUnderItsParentWithItsStyleActionAndPlace) {
    // The card comes first because a record can name only an earlier one as its parent.
    const Widgets widgets = BuildTable({
        {.id = "card", .anchor = TOP, .offset = {0, -40}, .size = {600, 400}},
        {.id = "caption", .parent = "card", .kind = Kind::Label, .style = "cardTitle", .text = "Hello",
         .placement = Placement::Fill},
        {.id = "okButton", .parent = "card", .kind = Kind::Button, .anchor = BOTTOM_RIGHT, .size = {200, 100},
         .style = "playButton", .text = "OK", .action = "ok", .active = false, .pivot = Vector2{1, 0.5f}},
    });
    engine::Object& card = widgets.Object("card");
    EXPECT_EQ(card.Parent(), &root);
    const auto& cardRect = *card.GetComponent<engine::RectTransform>();
    EXPECT_EQ(cardRect.anchorMin, TOP);
    EXPECT_EQ(cardRect.pivot, TOP) << "an anchored widget pivots on its anchor";
    EXPECT_EQ(cardRect.anchoredPosition, Vector2(0, -40));
    EXPECT_EQ(cardRect.sizeDelta, Vector2(600, 400));

    const engine::Text& caption = widgets.Get<engine::Text>("caption");
    EXPECT_EQ(caption.GetObject().Parent(), &card);
    EXPECT_EQ(caption.text, "Hello");
    // The expected size is read from the style table, so restyling the title does not break this
    // test.
    EXPECT_FLOAT_EQ(caption.fontSize, FindTextStyle("cardTitle")->size);
    const auto& fill = *caption.GetObject().GetComponent<engine::RectTransform>();
    // Anchors at opposite corners make the label stretch with its parent, which is what
    // Placement::Fill stands for.
    EXPECT_EQ(fill.anchorMin, Vector2(0, 0));
    EXPECT_EQ(fill.anchorMax, Vector2(1, 1));

    engine::Object& ok = widgets.Object("okButton");
    EXPECT_FALSE(ok.ActiveSelf());
    // A pivot given in the record wins over the anchor, which set the card's pivot above.
    EXPECT_EQ(ok.GetComponent<engine::RectTransform>()->pivot, Vector2(1, 0.5f));
    // The record leaves the button switched off, so it is switched on before it is clicked.
    ok.SetActive(true);
    ok.GetComponent<engine::Button>()->Click();
    EXPECT_EQ(okClicks, 1) << "the button runs the action its record names";

    TestPanel panel;
    // The type of the member decides what is looked up: an Object pointer takes the widget's
    // object itself, a Text pointer takes that component of it.
    const FieldBinding<TestPanel> fields[] = {{"okButton", &TestPanel::okButton}, {"caption", &TestPanel::caption}};
    BindFields(panel, widgets, fields);
    EXPECT_EQ(panel.okButton, &ok);
    EXPECT_EQ(panel.caption, &caption);
}

TEST_F(LayoutBuilderTest, ATableFaultIsAnErrorNamingTheScreenTheWidgetAndTheFault) {
    const Widget box{.id = "box"};
    // Each table is wrong in one respect only, so the message can be pinned down. The button with
    // the unknown style, for instance, still names the bound action "ok".
    const struct {
        const char* fault;
        std::vector<Widget> table;
        const char* message;
    } cases[] = {
        {"an unknown style", {{.id = "title", .kind = Kind::Label, .style = "nope"}},
         "TestScreen: widget \"title\": unknown text style \"nope\""},
        {"an unknown button style", {{.id = "b", .kind = Kind::Button, .style = "nope", .action = "ok"}},
         "TestScreen: widget \"b\": unknown button style \"nope\""},
        {"an unknown parent", {{.id = "child", .parent = "missing"}},
         "TestScreen: widget \"child\": parent \"missing\" is not an earlier widget"},
        {"a parent that comes later", {{.id = "child", .parent = "box"}, box},
         "TestScreen: widget \"child\": parent \"box\" is not an earlier widget"},
        {"a duplicate id", {box, box}, "TestScreen: widget \"box\": an earlier widget has this id too"},
        {"an unbound action", {{.id = "b", .kind = Kind::Button, .style = "playButton", .action = "launch"}},
         "TestScreen: widget \"b\": no action is bound to \"launch\""},
        {"a button without an action", {{.id = "b", .kind = Kind::Button, .style = "playButton"}},
         "TestScreen: widget \"b\": no action named"},
        {"a label following no label", {box, {.id = "v", .kind = Kind::Label, .style = "boardValue", .after = "box"}},
         "TestScreen: widget \"v\": follows \"box\", which is no earlier label"},
        {"a box given a style", {{.id = "b", .style = "cardTitle"}},
         "TestScreen: widget \"b\": a box or a video takes no style, text, action or icon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // A plain try block lets the message be compared. Reaching the line after the build means
        // nothing was thrown, and an exception of another type leaves the test and is reported by
        // googletest.
        try {
            BuildTable(c.table);
            ADD_FAILURE() << "built";
        } catch (const LayoutError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST_F(LayoutBuilderTest, AFieldBoundToAWidgetTheTableLacksNamesTheScreenAndTheId) {
    // The record gives no kind and so makes a plain box: its object exists but has no Text, which
    // the second case needs.
    const Widgets widgets = BuildTable({{.id = "okButton"}});
    TestPanel panel;
    const struct {
        const char* fault;
        FieldBinding<TestPanel> field;
        const char* message;
    } cases[] = {
        {"no such widget", {"cancelButton", &TestPanel::okButton}, "TestScreen: no widget \"cancelButton\""},
        {"no such component", {"okButton", &TestPanel::caption},
         "TestScreen: widget \"okButton\": no component of the type its field is bound to"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        EXPECT_THROW(
            {
                try {
                    c.field(panel, widgets);
                } catch (const LayoutError& e) {
                    EXPECT_EQ(std::string(e.what()), c.message);
                    // The exception is passed on after its text is checked, since EXPECT_THROW
                    // would otherwise see a statement that threw nothing.
                    throw;
                }
            },
            LayoutError);
    }
}

// On a screen, the corners and sides belong to the window and the rest to the reference
// screen centred in it: in a tall window the menu's column stays together in the middle.
TEST(ScreenFrame, CornersAndSidesFollowTheWindowAndTheRestTheCentredReferenceScreen) {
    engine::Scene scene;
    engine::Object& root = scene.CreateObject("screen");
    auto& canvas = root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::RectTransform>();
    Actions actions;
    const Widget table[] = {
        {.id = "scrim", .kind = Kind::Box, .placement = Placement::Fill},
        {.id = "title", .anchor = TOP, .offset = {0, -40}, .size = {600, 100}},
        {.id = "play", .anchor = BOTTOM, .offset = {0, 100}, .size = {400, 100}},
        {.id = "card", .size = {300, 300}},
        {.id = "help", .anchor = BOTTOM_LEFT, .offset = {60, 60}, .size = {100, 100}},
        {.id = "camera", .anchor = {1, 0.62f}, .size = {100, 100}},
    };
    // Each window in pixels is paired with the canvas size expected for it. The 720 wide window is
    // widened to NARROWEST_WIDTH units, and its height grows by the same factor to keep the shape.
    const struct {
        Vector2 window;
        Vector2 canvas;
    } windows[] = {{{1920, 1080}, {1920, 1080}},
                   {{720, 1280}, {engine::Canvas::NARROWEST_WIDTH, 1280 * engine::Canvas::NARROWEST_WIDTH / 720}},
                   {{2560, 1080}, {2560, 1080}}};
    // The widgets are built once, before the first viewport is set, so each pass checks that they
    // follow a resize rather than a fresh build.
    Widgets widgets("Screen", root, Frame::Screen);
    Build({scene, nullptr, actions}, widgets, table);
    for (const auto& w : windows) {
        canvas.SetViewportPixels(w.window);
        SCOPED_TRACE(w.window.x);
        // The expectations below are worked out from this canvas size, so the test stops here if
        // it is wrong.
        ASSERT_NEAR(canvas.Size().y, w.canvas.y, 0.1f);
        const auto rect = [&widgets](const char* id) { return widgets.Get<engine::RectTransform>(id).WorldRect(); };
        // The reference screen is 1080 units high and centred, so half of the surplus height lies
        // below it. A canvas 1480 high would put its bottom at 200, and one 1080 high at 0.
        const float stageBottom = (w.canvas.y - 1080) / 2;
        // Rects are measured from their bottom left corner with y upwards, so the title's top edge
        // is its y plus its height of 100.
        EXPECT_NEAR(rect("title").y + 100, stageBottom + 1080 - 40, 0.1f) << "under the reference screen's top";
        EXPECT_NEAR(rect("play").y, stageBottom + 100, 0.1f);
        EXPECT_NEAR(rect("card").y, w.canvas.y / 2 - 150, 0.1f);
        EXPECT_NEAR(rect("title").x, w.canvas.x / 2 - 300, 0.1f);
        EXPECT_NEAR(rect("help").x, 60, 0.1f) << "in the window's corner";
        EXPECT_NEAR(rect("help").y, 60, 0.1f);
        // An anchor need not be a named corner to belong to the window: x = 1 is enough, and the
        // camera's right edge then meets the canvas's.
        EXPECT_NEAR(rect("camera").x + 100, w.canvas.x, 0.1f) << "on the window's side";
        EXPECT_NEAR(rect("scrim").height, w.canvas.y, 0.1f) << "a fill covers the window";
    }
    EXPECT_EQ(widgets.Object("help").Parent(), &root);
    EXPECT_EQ(widgets.Object("title").GetComponent<engine::RectTransform>()->anchorMin, TOP)
        << "the record keeps its own place; the stage holds it";
}

TEST(LayoutActions, ACardsOwnActionsComeFirstAndTheRestFromTheScenes) {
    // The two outer actions add different amounts, so the total tells which of them ran: 10 means
    // "play" alone, while 11 would mean that the outer "equip" ran too.
    int scene = 0, card = 0;
    Actions outer;
    outer.Bind("equip", [&scene] { ++scene; }).Bind("play", [&scene] { scene += 10; });
    Actions inner(&outer);
    inner.Bind("equip", [&card] { ++card; });
    (*inner.Find("equip"))();
    (*inner.Find("play"))();
    EXPECT_EQ(card, 1);
    EXPECT_EQ(scene, 10);
    // A name bound at neither level gives null rather than an error, so a caller of Find has to
    // check before calling.
    EXPECT_EQ(inner.Find("quit"), nullptr);
}

// The director writes its rows into the leaderboard's children, as many as it has places.
TEST(MatchBoards, TheLeaderboardHasARowForEveryPlaceTheDirectorWrites) {
    HeadlessGame game;
    const engine::Object& board = *game.Director().leaderBoard;
    ASSERT_EQ(board.transform.Children().size(), static_cast<size_t>(GameManager::LEADERBOARD_ROWS));
    for (const engine::Transform* row : board.transform.Children()) {
        ASSERT_EQ(row->Children().size(), 3u) << "highlight, score, name";
        // Score and name are reached by their position in the row, so the order of a row's
        // children matters as well as their number.
        EXPECT_NE(row->GetObject().GetChild(1)->GetComponent<engine::Text>(), nullptr);
        EXPECT_NE(row->GetObject().GetChild(2)->GetComponent<engine::Text>(), nullptr);
    }
}

}  // namespace
}  // namespace thumpyard::layout
