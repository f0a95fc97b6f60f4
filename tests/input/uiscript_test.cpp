/*
 * Checks UI scripts from text to effect, in three layers. Parsing turns lines such as "at 1 click
 * 5 6" into ScriptActions or a one-line error with file and line number. The Replay fixture then
 * plays parsed scripts through a ScriptPlayer into an Input, one frame at a time, with points
 * mapped from the 1920x1080 reference layout to window pixels. Last, the ScriptedProgram fixture
 * writes scripts to a temporary folder, runs the headless program on them and reads its exit
 * status, JSON report, pictures and ad diary.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/DeviceClock.h"
#include "input/ScriptPlayer.h"
#include "input/UiScript.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace thumpyard {
namespace {

namespace fs = std::filesystem;
using Kind = ScriptActionKind;
using engine::Key;
using engine::MouseButton;
using engine::Vector2;

// ---- parsing ----

struct GoodLine {
    const char* line;
    // Compared field by field, so fields that the action does not use must be left at their
    // defaults by the parser too.
    ScriptAction expected;
};

// Serves the actions with a single point, which is kept in from; to stays at its default.
ScriptAction Pointer(double at, Kind kind, Vector2 p) {
    ScriptAction a;
    a.at = at;
    a.kind = kind;
    a.from = p;
    return a;
}

ScriptAction Drag(double at, Vector2 from, Vector2 to, double duration) {
    ScriptAction a = Pointer(at, Kind::Drag, from);
    a.to = to;
    a.duration = duration;
    return a;
}

ScriptAction WithKey(double at, Key key) {
    ScriptAction a;
    a.at = at;
    a.kind = Kind::Key;
    a.key = key;
    return a;
}

// The text field holds what is typed or the file name of a shot. Quit uses it with an empty
// string, as it has no argument.
ScriptAction WithText(double at, Kind kind, std::string text) {
    ScriptAction a;
    a.at = at;
    a.kind = kind;
    a.text = std::move(text);
    return a;
}

// A background stay shares the duration field with drags, here as the seconds spent away.
ScriptAction Stay(double at, double seconds) {
    ScriptAction a;
    a.at = at;
    a.kind = Kind::Background;
    a.duration = seconds;
    return a;
}

// The script line is added to each message, because the table loop would otherwise not tell which
// case failed.
void ExpectSameAction(const ScriptAction& got, const ScriptAction& want, const std::string& line) {
    EXPECT_DOUBLE_EQ(got.at, want.at) << line;
    EXPECT_EQ(got.kind, want.kind) << line;
    EXPECT_EQ(got.from, want.from) << line;
    EXPECT_EQ(got.to, want.to) << line;
    EXPECT_DOUBLE_EQ(got.duration, want.duration) << line;
    EXPECT_EQ(got.key, want.key) << line;
    EXPECT_EQ(got.text, want.text) << line;
}

TEST(UiScriptParse, EveryActionReadsItsArguments) {
    // Besides plain use, the cases fix how whitespace is treated: blanks and tabs between words
    // are skipped, and so is a trailing CR, but the text of type keeps its double and trailing
    // spaces. A key name takes the rest of the line, less the spaces at its end.
    const GoodLine cases[] = {
        {"at 1.5 click 960 540", Pointer(1.5, Kind::Click, {960, 540})},
        {"at 2.0 down 300 800", Pointer(2.0, Kind::Down, {300, 800})},
        {"at 2.2 move 500.5 -20", Pointer(2.2, Kind::Move, {500.5f, -20})},
        {"at 2.4 up 500 800", Pointer(2.4, Kind::Up, {500, 800})},
        {"at 2.5 drag 300 800 700 810 0.5", Drag(2.5, {300, 800}, {700, 810}, 0.5)},
        {"at 3 key Escape", WithKey(3, Key::Escape)},
        {"at 3 key Return", WithKey(3, Key::Return)},
        {"at 3 key f11", WithKey(3, Key::F11)},  // SDL's names match in any case
        {"at 3 key w", WithKey(3, Key::W)},
        {"at 3 key Left Shift", WithKey(3, Key::LeftShift)},  // SDL's names can have spaces
        {"at 3 key Keypad Enter ", WithKey(3, Key::KeypadEnter)},
        {"at 3.2 type Alice Smith", WithText(3.2, Kind::Type, "Alice Smith")},
        {"at 3.2 type Zoë  Ünal ", WithText(3.2, Kind::Type, "Zoë  Ünal ")},
        {"at 4.0 shot menu.png", WithText(4.0, Kind::Shot, "menu.png")},
        {"at 4.0 shot out/Menu.PNG", WithText(4.0, Kind::Shot, "out/Menu.PNG")},
        {"at 9 quit", WithText(9, Kind::Quit, "")},
        {"at 5 background 61", Stay(5, 61)},
        {"at 5 background 0.5", Stay(5, 0.5)},
        {"\t at 0   click\t1 2  ", Pointer(0, Kind::Click, {1, 2})},
        {"at 1 click 1 2\r", Pointer(1, Kind::Click, {1, 2})},  // saved with CR LF
        // The bounds themselves: a week of the clock, an hour's drag, 10000 units off the axes.
        {"at 604800 click -10000 10000", Pointer(604800, Kind::Click, {-10000, 10000})},
        {"at 1e3 drag 0 0 1 1 3600", Drag(1000, {0, 0}, {1, 1}, 3600)},
    };
    for (const GoodLine& c : cases) {
        // Comments and blank lines around a line change nothing.
        const std::string text = std::string("# a flow\n\n   \n") + c.line + "\n# done\n";
        const UiScriptResult r = ParseUiScript(text, "flow.txt");
        // Stops here on failure, since the lines below dereference the script.
        ASSERT_TRUE(r.script) << c.line << ": " << r.error;
        ASSERT_EQ(r.script->actions.size(), 1u) << c.line;
        ExpectSameAction(r.script->actions[0], c.expected, c.line);
    }
}

TEST(UiScriptParse, ActionsAtOneTimeKeepFileOrder) {
    // The last line has no newline and must still be read. Equal times are allowed; only going
    // back is an error.
    const UiScriptResult r = ParseUiScript("at 1 down 10 10\nat 1 move 20 20\nat 1 up 30 30\nat 2 quit", "f.txt");
    ASSERT_TRUE(r.script) << r.error;
    ASSERT_EQ(r.script->actions.size(), 4u);
    EXPECT_EQ(r.script->actions[0].kind, Kind::Down);
    EXPECT_EQ(r.script->actions[1].kind, Kind::Move);
    EXPECT_EQ(r.script->actions[2].kind, Kind::Up);
    EXPECT_EQ(r.script->actions[3].kind, Kind::Quit);
}

TEST(UiScriptParse, BadLinesNameTheFileAndLine) {
    // Only a telling part of the message is compared. Refused forms such as nan, inf, 0x10 and +1
    // are ones the C library's strtod accepts, so a change of number parser would show up here.
    // Several cases sit just beyond a bound, such as 604800.5 and 3600.5, whose last valid values
    // are in the table of good lines.
    const struct {
        const char* line;
        const char* mentions;
    } cases[] = {
        {"at 1 jump 3 4", "unknown action 'jump'"},
        {"at 1 Click 3 4", "unknown action 'Click'"},
        {"at 1 ju\rmp\x01 3 4", "unknown action 'ju\\x0Dmp\\x01'"},  // control characters stay off the line
        {"click 1 2", "start with 'at"},
        {"at", "time ''"},
        {"at x click 1 2", "time 'x'"},
        {"at -1 click 1 2", "time '-1'"},
        {"at nan click 1 2", "time 'nan'"},
        {"at inf click 1 2", "time 'inf'"},
        {"at 1s click 1 2", "time '1s'"},
        {"at 1e30 click 1 2", "time '1e30' is not a number of seconds from 0 to 604800"},
        {"at 604800.5 click 1 2", "time '604800.5'"},
        {"at 0x10 click 1 2", "time '0x10'"},
        {"at +1 click 1 2", "time '+1'"},
        {"at 1e999 click 1 2", "time '1e999'"},
        {"at 1", "an action must follow"},
        {"at 1 click 5", "'click' needs X Y"},
        {"at 1 down", "'down' needs X Y"},
        {"at 1 move 5 y", "bad number 'y'"},
        {"at 1 up 5,6 7", "bad number '5,6'"},
        {"at 1 click 1e9 7", "bad number '1e9' (points are numbers from -10000 to 10000)"},
        {"at 1 click 5 -10000.5", "bad number '-10000.5'"},
        {"at 1 click 0x10 7", "bad number '0x10'"},
        {"at 1 click +5 7", "bad number '+5'"},
        {"at 1 click 5 inf", "bad number 'inf'"},
        {"at 1 drag 1 2 3 4e9 1", "bad number '4e9'"},
        {"at 1 click 5 6 7", "extra argument '7'"},
        {"at 1 drag 1 2 3 4", "'drag' needs X1 Y1 X2 Y2 SECONDS"},
        {"at 1 drag 1 2 3", "'drag' needs X1 Y1 X2 Y2 SECONDS"},
        {"at 1 drag 1 2 3 4 0", "duration above 0"},
        {"at 1 drag 1 2 3 4 -1", "duration above 0"},
        {"at 1 drag 1 2 3 4 3600.5", "duration above 0 and at most 3600 seconds, not '3600.5'"},
        {"at 1 drag 1 2 3 4 1e30", "duration above 0 and at most 3600"},
        {"at 1 drag 1 2 3 4 0.5 9", "extra argument '9'"},
        {"at 1 key", "'key' needs a key name"},
        {"at 1 key F13", "unknown key 'F13'"},
        {"at 1 key Return Escape", "unknown key 'Return Escape'"},
        {"at 1 type", "'type' needs the text"},
        {"at 1 type    ", "'type' needs the text"},
        {"at 1 shot", "'shot' needs a file name ending in .png"},
        {"at 1 shot menu.jpg", "'shot' needs a file name ending in .png"},
        {"at 1 shot .png", "'shot' needs a file name ending in .png"},
        {"at 1 shot a.png b.png", "extra argument 'b.png'"},
        {"at 1 quit now", "extra argument 'now'"},
        {"at 1 background", "'background' needs SECONDS"},
        {"at 1 background 0", "'background' needs seconds above 0"},
        {"at 1 background soon", "'background' needs seconds above 0 and at most 604800, not 'soon'"},
        {"at 1 background 1e9", "'background' needs seconds above 0 and at most 604800, not '1e9'"},
        {"at 1 background 61 62", "extra argument '62'"},
    };
    for (const auto& c : cases) {
        // The bad line is the fourth: comments and blank lines count as lines.
        const std::string text = std::string("# flow\n\nat 0.5 move 1 1\n") + c.line + "\nat 2 quit\n";
        const UiScriptResult r = ParseUiScript(text, "flows/menu.txt");
        EXPECT_FALSE(r.script) << c.line;
        EXPECT_NE(r.error.find("flows/menu.txt:4: "), std::string::npos) << c.line << " -> " << r.error;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.line << " -> " << r.error;
        // Errors must stay on one line, even when the bad input itself holds control characters.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line: " << r.error;
    }
}

TEST(UiScriptParse, TimesMustNotGoBackwards) {
    const UiScriptResult r = ParseUiScript("at 1 click 1 1\nat 2 key Return\n\nat 1.5 quit\n", "back.txt");
    EXPECT_FALSE(r.script);
    EXPECT_NE(r.error.find("back.txt:4: "), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("backwards"), std::string::npos) << r.error;
}

TEST(UiScriptParse, EndTimeIsTheLastMomentAnyActionActs) {
    // A drag ends at its start plus its duration: 1 + 4 = 5 outlasts the shot at 2, while 1 + 0.5
    // = 1.5 does not outlast the quit at 2. An empty script is valid and ends at 0.
    const struct {
        const char* text;
        double end;
        bool shot;
    } cases[] = {
        {"", 0.0, false},
        {"# nothing but a comment\n", 0.0, false},
        {"at 1 click 1 1\nat 3 key Return", 3.0, false},
        // A drag outlasts an action that starts after it.
        {"at 1 drag 0 0 10 10 4\nat 2 shot a.png", 5.0, true},
        {"at 1 drag 0 0 10 10 0.5\nat 2 quit", 2.0, false},
    };
    for (const auto& c : cases) {
        const UiScriptResult r = ParseUiScript(c.text, "t.txt");
        ASSERT_TRUE(r.script) << c.text << ": " << r.error;
        EXPECT_DOUBLE_EQ(r.script->EndTime(), c.end) << c.text;
        EXPECT_EQ(r.script->HasShot(), c.shot) << c.text;
    }
}

TEST(UiScriptLoad, UnreadableFilesAreNamed) {
    engine::test::TempDir dir;
    // The second path is a folder. On Linux opening one for reading can succeed and only the read
    // fails, so checking the open alone is not enough.
    for (const std::string& path : {dir.File("missing.txt"), dir.Path()}) {
        const UiScriptResult r = LoadUiScript(path);
        EXPECT_FALSE(r.script) << path;
        EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    }
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(dir.File("ok.txt")) << "at 0.25 key Space\nat 7 quit\n";
    const UiScriptResult ok = LoadUiScript(dir.File("ok.txt"));
    ASSERT_TRUE(ok.script) << ok.error;
    EXPECT_EQ(ok.script->actions.size(), 2u);
}

// ---- reference layout to window pixels ----

TEST(UiScriptPixels, ReferencePointsLandOnTheReferenceScreenCentredInTheWindow) {
    // One scale serves both axes. At 1280x720 it is 2/3, taking (300, 900) to (200, 600). At
    // 2560x1080 it is 1, and the spare 640 pixels are split, which puts reference x 0 at pixel
    // 320. Results may be negative or beyond the window, as the reference screen is not always
    // fully visible.
    const struct {
        Vector2 window;
        Vector2 reference;
        Vector2 pixel;
    } cases[] = {
        {{1920, 1080}, {960, 540}, {960, 540}},
        {{1920, 1080}, {0, 0}, {0, 0}},
        {{960, 540}, {960, 780}, {480, 390}},  // the menu's Play button
        {{960, 540}, {960, 970}, {480, 485}},  // the tutorial's close button
        {{960, 540}, {1920, 1080}, {960, 540}},
        {{1280, 720}, {300, 900}, {200, 600}},
        // A wider window keeps the canvas's height and centres the reference screen in it.
        {{2560, 1080}, {960, 540}, {1280, 540}},
        {{2560, 1080}, {0, 0}, {320, 0}},
        // A taller one is 1320 units wide: the reference screen sits halfway down, its middle
        // 1320 units across the window and its sides beyond the window's edges.
        {{720, 1280}, {960, 780}, {360, 640 + 240 * 720.0f / 1320}},
        {{720, 1280}, {0, 0}, {-300 * 720.0f / 1320, 640 - 540 * 720.0f / 1320}},
        {{720, 1280}, {300, 540}, {0, 640}},  // the left edge of the middle 1320 units
        // 4:3 keeps the height, and the reference screen's sides fall outside the window.
        {{800, 600}, {1920, 1080}, {400 + 960 * 600.0f / 1080, 600}},
        {{800, 600}, {960 - 720, 540}, {0, 300}},
    };
    for (const auto& c : cases) {
        const Vector2 p = ReferenceToPixels(c.reference, c.window);
        // The mapping is done in floats and the scales are often not exact, such as 600 / 1080, so
        // a thousandth of a pixel is allowed.
        EXPECT_NEAR(p.x, c.pixel.x, 1e-3) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(p.y, c.pixel.y, 1e-3) << c.window.x << "x" << c.window.y;
    }
}

// ---- replay, frame by frame ----

constexpr float FRAME = 1.0f / 60.0f;

// Steps a script through an Input the way the runner does: begin the frame, then play what
// is due by the frame's time, with the clock advancing in float 1/60 s steps like the scene's.
class Replay : public ::testing::Test {
protected:
    // Returns void because ASSERT_TRUE can only be used in functions that do. It leaves the clock
    // alone, so a script is loaded before any frame is played.
    void Load(const char* text, Vector2 viewport = {1920, 1080}) {
        UiScriptResult r = ParseUiScript(text, "replay.txt");
        ASSERT_TRUE(r.script) << r.error;
        player_.emplace(std::move(*r.script));
        viewport_ = viewport;
    }
    // Plays one frame; returns the frame's time.
    double Frame() {
        // BeginFrame must come before Apply: it ends the previous frame's presses, releases and
        // text, and after Apply it would wipe what the script has just put in.
        input.BeginFrame();
        const double t = clock_ + FRAME;
        player_->Apply(t, viewport_, input);
        // The clock holds the time of the last frame played, and RunTo looks one FRAME ahead of it
        // to stop just short of a time. The next Frame call is then the one on which the action is
        // due.
        clock_ = t;
        return t;
    }
    // Plays every frame before the first one that reaches `time`.
    void RunTo(double time) {
        while (clock_ + FRAME < time - 1e-9) Frame();
    }

    engine::Input input;
    // Optional because a player can only be built from a parsed script, which Load supplies.
    std::optional<ScriptPlayer> player_;

private:
    Vector2 viewport_{};
    double clock_ = 0.0;
};

TEST_F(Replay, AClickPressesOnItsFrameAndReleasesOnTheNext) {
    // The window is half the reference size, so (960, 540) must arrive as (480, 270).
    Load("at 0.5 click 960 540", {960, 540});
    RunTo(0.5);
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left)) << "nothing before its time";
    const double t = Frame();
    // Sums of float steps need not hit 0.5 exactly, so the frame may come a hair early and still
    // count as due.
    EXPECT_GE(t, 0.5 - 1e-6);
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(input.MousePosition(), Vector2(480, 270));
    EXPECT_TRUE(input.MousePresent());
    // The release waits for the next frame; press and release in one frame would leave no frame on
    // which the button is seen held.
    Frame();
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
    EXPECT_EQ(input.MousePosition(), Vector2(480, 270)) << "released where it was pressed";
    Frame();
    EXPECT_FALSE(input.GetMouseButtonUp(MouseButton::Left)) << "one release only";
}

TEST_F(Replay, AKeyIsPressedForOneFrame) {
    // Two keys due at once must share the frame, so one is not queued behind the other.
    Load("at 1 key Return\nat 1 key Space");
    RunTo(1.0);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::Return));
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    Frame();
    EXPECT_TRUE(input.GetKeyUp(Key::Return));
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::Return));
}

TEST_F(Replay, DownMoveUpHoldTheButtonBetween) {
    Load("at 0.1 down 300 800\nat 0.2 move 500 800\nat 0.3 up 600 700");
    RunTo(0.1);
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    RunTo(0.2);
    // The move carries no button of its own; the button stays held from the earlier down.
    Frame();
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Left));
    EXPECT_EQ(input.MousePosition(), Vector2(500, 800));
    RunTo(0.3);
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Left)) << "held until the up";
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
    EXPECT_EQ(input.MousePosition(), Vector2(600, 700));
}

TEST_F(Replay, ADragMovesLinearlyAndReleasesAtItsEnd) {
    // In this half-size window the path runs from (0, 50) to (600, 350).
    Load("at 1 drag 0 100 1200 700 1", {960, 540});
    RunTo(1.0);
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(input.MousePosition(), Vector2(0, 50));
    RunTo(1.5);
    const double t = Frame();
    // The drag lasts 1 s, so the seconds since its start are also the fraction done: halfway, the
    // pointer is at (300, 200). The frame's real time is used because it may not be exactly 1.5.
    const float u = static_cast<float>(t - 1.0);
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Left));
    EXPECT_NEAR(input.MousePosition().x, 600 * u, 0.1);
    EXPECT_NEAR(input.MousePosition().y, 50 + 300 * u, 0.1);
    RunTo(2.0);
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Left)) << "still held before the end";
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
    EXPECT_EQ(input.MousePosition(), Vector2(600, 350));
}

TEST_F(Replay, ADragShorterThanAFrameStillTakesTwoFrames) {
    // The drag's end has passed before the first frame after its start, yet the release must still
    // wait for a frame of its own.
    Load("at 1 drag 10 10 20 20 0.001");
    RunTo(1.0);
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_FALSE(input.GetMouseButtonUp(MouseButton::Left));
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
    EXPECT_EQ(input.MousePosition(), Vector2(20, 20));
}

TEST_F(Replay, TextShotsAndQuitBelongToTheirFrameOnly) {
    Load("at 0.5 type Alice Smith\nat 0.5 shot a.png\nat 0.5 shot b.png\nat 1 quit");
    RunTo(0.5);
    // The list is empty before the first shot is due, so a caller can read it after any frame.
    EXPECT_TRUE(player_->ShotsDue().empty());
    Frame();
    EXPECT_EQ(input.TextThisFrame(), "Alice Smith");
    ASSERT_EQ(player_->ShotsDue().size(), 2u);
    EXPECT_EQ(player_->ShotsDue()[0], "a.png");
    EXPECT_EQ(player_->ShotsDue()[1], "b.png");
    // Nothing is due on this frame, yet playing it must empty the text and the shot list, or the
    // same picture would be taken again.
    Frame();
    EXPECT_EQ(input.TextThisFrame(), "");
    EXPECT_TRUE(player_->ShotsDue().empty());
    RunTo(1.0);
    EXPECT_FALSE(input.QuitRequested());
    Frame();
    EXPECT_TRUE(input.QuitRequested());
}

// Hears the application's pause and resume.
struct PauseLog : engine::Component {
    // The order is kept, so that a resume before the pause would show.
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

TEST_F(Replay, ABackgroundStayPausesMovesTheDevicesClocksAndResumes) {
    Load("at 0.5 background 61");
    engine::Scene scene;
    auto& log = scene.CreateObject("log").AddComponent<PauseLog>();
    // The device clock is static and shared by all tests in the process, so its sources are set to
    // empty ones here and again at the end.
    engine::DeviceClock::SetSources({}, {});
    const auto wall = engine::DeviceClock::WallNow();
    const auto steady = engine::DeviceClock::SteadyNow();
    RunTo(0.5);
    EXPECT_TRUE(player_->BackgroundStaysDue().empty());
    Frame();
    // Apply only lists the stay as due. The pause, the clock jump and the resume happen when
    // PlayBackgroundStays is called with the scene, which the caller does after the frame.
    ASSERT_EQ(player_->BackgroundStaysDue(), std::vector<double>{61.0});
    player_->PlayBackgroundStays(scene);
    EXPECT_EQ(log.calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(scene.IsPaused());
    // At least 61 s and not exactly, because some real time may also pass between the two
    // readings.
    EXPECT_GE(engine::DeviceClock::WallNow() - wall, std::chrono::seconds(61));
    EXPECT_GE(engine::DeviceClock::SteadyNow() - steady, std::chrono::seconds(61));
    Frame();
    EXPECT_TRUE(player_->BackgroundStaysDue().empty());
    engine::DeviceClock::SetSources({}, {});
}

TEST_F(Replay, ActionsThatFallBetweenFramesRunOnTheNextOne) {
    // Three actions inside one frame's span all land on that frame, in file order.
    Load("at 0.101 down 10 10\nat 0.102 move 20 20\nat 0.103 move 30 30");
    RunTo(0.101);
    const double t = Frame();
    // Frames fall near 0.1 and 0.1167, so all three times lie between two frames. The later move
    // overwrites the earlier one, and only (30, 30) can be seen.
    EXPECT_GE(t, 0.103);
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(input.MousePosition(), Vector2(30, 30));
}

// ---- through the real program ----

class ScriptedProgram : public ::testing::Test {
protected:
    std::string WriteScript(const std::string& name, const std::string& text) const {
        const std::string path = temp_.File(name);
        // The stream closes at the end of the statement, so the program finds the whole script.
        // Writing the same name again replaces the text, which the loop over background stays
        // relies on.
        std::ofstream(path) << text;
        return path;
    }

    // Runs the real headless program on a fresh data folder.
    test::ProgramRun Run(const std::string& args) {
        // The counter gives a new folder for each run, data-0, data-1 and so on, so a second run
        // in the same test is a first launch again. The path is kept for MediationLoads.
        lastDataDir_ = temp_.File("data-" + std::to_string(runs_++));
        return test::RunProgram("--headless " + args + " --data-dir " + lastDataDir_, temp_.File("err.txt"));
    }
    // The ad network's diary lines of the last run that load `format` through the mediation SDK.
    int MediationLoads(const std::string& format) const {
        std::ifstream in(lastDataDir_ + "/sdk/ads.jsonl");
        int loads = 0;
        // The diary holds one JSON object per line. If the file cannot be opened, the loop does
        // not run and the count is 0.
        for (std::string line; std::getline(in, line);) {
            const auto j = nlohmann::json::parse(line);
            // The comparison adds 1 or 0. Its order matters: format is looked up only on the
            // mediation SDK's load lines, because a const json must not be indexed with a key it
            // lacks.
            loads += j["sdk"] == "mediation" && j["call"] == "load" && j["format"] == format;
        }
        return loads;
    }

    engine::test::TempDir temp_;

private:
    int runs_ = 0;
    std::string lastDataDir_;
};

TEST_F(ScriptedProgram, TwoShotsWriteTwoPicturesAndTheRunEndsASecondAfterTheLastAction) {
    const std::string a = temp_.File("menu.png"), b = temp_.File("later.png");
    const std::string script = WriteScript("shots.txt", "# two pictures\nat 0.5 shot " + a + "\nat 1.25 shot " + b + "\n");
    // No --seconds is given, so the script sets the length: the last shot at 1.25 plus one second
    // makes the 2.25 expected below.
    const test::ProgramRun r = Run("--seed 4 --size 480x270 --report --ui-script " + script);
    ASSERT_EQ(r.status, 0) << r.err;
    // A blank or single-coloured picture has very few colours, so more than 64 shows that a scene
    // was drawn.
    for (const std::string& shot : {a, b}) EXPECT_GT(test::DistinctColours(shot, 480, 270), 64) << shot;
    const auto report = nlohmann::json::parse(r.out);
    EXPECT_NEAR(report["sim_seconds"].get<double>(), 2.25, 1e-3);
}

TEST_F(ScriptedProgram, AScriptedKeyStartsTheMatch) {
    // Return presses the menu's Play; on a first launch the tutorial opens, and Return closes
    // it too. The same run without the keys never leaves the menu.
    const std::string keys = WriteScript("keys.txt", "at 0.5 key Return\nat 2.0 key Return\n");
    // The idle script acts at the same times but only moves the pointer, so the keys are the only
    // difference between the runs.
    const std::string idle = WriteScript("idle.txt", "at 0.5 move 960 540\nat 2.0 move 100 100\n");
    const test::ProgramRun played = Run("--seed 5 --seconds 6 --report --ui-script " + keys);
    const test::ProgramRun stayed = Run("--seed 5 --seconds 6 --report --ui-script " + idle);
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_EQ(stayed.status, 0) << stayed.err;
    EXPECT_GT(nlohmann::json::parse(played.out)["player_alive_seconds"].get<double>(), 0.0);
    // Exactly zero is expected, as time alive is not counted before a match begins.
    EXPECT_EQ(nlohmann::json::parse(stayed.out)["player_alive_seconds"].get<double>(), 0.0);
}

TEST_F(ScriptedProgram, ScriptedClicksFindTheButtonsAtAnyWindowSize) {
    // A first launch: Play on the menu (reference 960, 780), then the tutorial's close button
    // (reference 960, 970). The same points must hit them whatever the picture's size.
    const std::string buttons = WriteScript("buttons.txt", "at 1 click 960 780\nat 2.5 click 960 970\n");
    // The control clicks at the same times but beside the buttons, which shows that the place of a
    // click matters and not just any click.
    const std::string beside = WriteScript("beside.txt", "at 1 click 200 200\nat 2.5 click 200 200\n");
    // The scales are 1/2, 2/3 and 5/6, so Play is clicked at (480, 390), (640, 520) and (800,
    // 650).
    for (const char* size : {"960x540", "1280x720", "1600x900"}) {
        const test::ProgramRun hit = Run(std::string("--seed 6 --seconds 5 --report --size ") + size + " --ui-script " + buttons);
        const test::ProgramRun missed =
            Run(std::string("--seed 6 --seconds 5 --report --size ") + size + " --ui-script " + beside);
        ASSERT_EQ(hit.status, 0) << hit.err;
        ASSERT_EQ(missed.status, 0) << missed.err;
        EXPECT_GT(nlohmann::json::parse(hit.out)["player_alive_seconds"].get<double>(), 0.0) << size;
        EXPECT_EQ(nlohmann::json::parse(missed.out)["player_alive_seconds"].get<double>(), 0.0) << size;
    }
}

TEST_F(ScriptedProgram, AMinuteInTheBackgroundBeginsASessionThatForgetsTheLoadedAds) {
    // The ads load at once; the stay comes before the 6 s requests after launch, which load
    // again only what the new session's restart forgot.
    const struct {
        int seconds;
        // Stays of 59 and 61 s lie on either side of the minute. The shorter keeps the one session
        // and its loaded ad, the longer makes a second session and a second interstitial load.
        int sessions, interstitialLoads;
    } cases[] = {{59, 1, 1}, {61, 2, 2}};
    for (const auto& c : cases) {
        const std::string script = WriteScript("away.txt", "at 3 background " + std::to_string(c.seconds) + "\n");
        // Nine seconds reach past the requests made 6 s after launch, so a forgotten ad has been
        // asked for again by the end.
        const test::ProgramRun r = Run("--seed 8 --seconds 9 --report --ads fill=1,latency=1 --ui-script " + script);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(nlohmann::json::parse(r.out)["session_count"], c.sessions) << c.seconds;
        EXPECT_EQ(MediationLoads("interstitial"), c.interstitialLoads) << c.seconds;
    }
}

TEST_F(ScriptedProgram, AQuitActionEndsTheRunAndStillReports) {
    const std::string script = WriteScript("quit.txt", "at 1.5 quit\nat 30 key Return\n");
    // The run may last 20 s, so ending near 1.5 s is the work of the quit; the key at 30 s must
    // not keep the run going.
    const test::ProgramRun r = Run("--seconds 20 --report --ui-script " + script);
    ASSERT_EQ(r.status, 0) << r.err;
    // The quit acts on the first frame at or after 1.5 s, so the end may be off by one frame of
    // 1/60 s.
    EXPECT_NEAR(nlohmann::json::parse(r.out)["sim_seconds"].get<double>(), 1.5, 1.0 / 60.0 + 1e-3);
}

TEST_F(ScriptedProgram, BadScriptsExitWithStatusTwoAndOneLine) {
    // The scripts are written while the table is built. They cover a time going backwards, whose
    // line number counts the blank line, a misspelt action and a file that does not exist.
    const struct {
        std::string script;
        std::string mentions;
    } cases[] = {
        {WriteScript("bad.txt", "at 1 click 1 1\n\nat 0.5 key Return\n"), "bad.txt:3: "},
        {WriteScript("typo.txt", "at 1 clik 1 1\n"), "typo.txt:1: "},
        {temp_.File("absent.txt"), "absent.txt"},
    };
    for (const auto& c : cases) {
        // A report and a picture are both asked for, so that their absence below means the program
        // stopped before the run.
        const test::ProgramRun r = Run("--report --screenshot " + temp_.File("never.png") + " --ui-script " + c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        // Exactly one newline means one complete line: no second message and no missing line end.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty()) << "no report for a run that never started";
        EXPECT_FALSE(fs::exists(temp_.File("never.png")));
    }
}

}  // namespace
}  // namespace thumpyard
