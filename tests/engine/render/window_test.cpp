/*
 * Checks how the SDL window turns native events into the engine's input and focus state. The tests
 * push made-up events into SDL's queue, and one PollEvents call takes them in as a single frame,
 * writing to Input and returning the focus change. Key edges and the focus state carry over from
 * one poll to the next, so the order of polls matters. The remaining tests cover the stick's dead
 * zone and whether the renderer counts as paced by the display.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>

#include "engine/backend/sdl/SdlWindow.h"

using namespace engine;

namespace {
// The tests run on SDL's dummy video driver: a real window object without a display.
class WindowTest : public testing::Test {
protected:
    // Skipping here keeps the test body from running, so the bodies may use window without a null
    // check.
    void SetUp() override {
        window = SdlWindow::Create("test", 320, 200, &error);
        if (!window) GTEST_SKIP() << "no video driver: " << error;
    }
    // SDL copies the event into its queue, so a local one will do. A failed assertion is recorded
    // but leaves just this helper, not the calling test.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Everything but the type and keycode stays zero, so the mapping has to work from the keycode
    // and not from the scancode.
    static SDL_Event KeyEvent(SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        return e;
    }
    static SDL_Event WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    std::string error;
    std::unique_ptr<SdlWindow> window;
    Input input;
};
}  // namespace

TEST_F(WindowTest, HasItsSizeAndAPainterOnItsRenderer) {
    EXPECT_EQ(window->Size(), (Vector2{320, 200}));
    // SDL textures belong to the renderer that made them, so the painter has to draw on the
    // window's own.
    EXPECT_EQ(window->GetPainter().NativeRenderer(), window->NativeRenderer());
    EXPECT_FALSE(window->IsFullscreen());
}

TEST_F(WindowTest, KeysMapOntoTheGameKeys) {
    const struct {
        SDL_Keycode code;
        Key key;
    } cases[] = {
        {SDLK_ESCAPE, Key::Escape}, {SDLK_RETURN, Key::Return}, {SDLK_KP_ENTER, Key::Return},
        {SDLK_SPACE, Key::Space},   {SDLK_BACKSPACE, Key::Backspace}, {SDLK_TAB, Key::Tab},
        {SDLK_DELETE, Key::Delete}, {SDLK_LEFT, Key::Left},   {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},   {SDLK_HOME, Key::Home},
        {SDLK_END, Key::End},       {SDLK_w, Key::W},         {SDLK_a, Key::A},
        {SDLK_s, Key::S},           {SDLK_d, Key::D},         {SDLK_F11, Key::F11},
    };
    // Return and keypad Enter share one game key. Each pass ends with a release, because a key
    // still held from the row before would give no new down edge.
    for (const auto& c : cases) {
        Push(KeyEvent(c.code, true));
        window->PollEvents(input);
        EXPECT_TRUE(input.GetKeyDown(c.key)) << SDL_GetKeyName(c.code);
        // Nothing is queued here, yet the poll still starts a new frame and so ends the edge.
        window->PollEvents(input);
        EXPECT_FALSE(input.GetKeyDown(c.key)) << "the edge lasts one frame";
        EXPECT_TRUE(input.GetKey(c.key)) << "held until released";
        Push(KeyEvent(c.code, false));
        window->PollEvents(input);
        EXPECT_TRUE(input.GetKeyUp(c.key)) << SDL_GetKeyName(c.code);
    }
}

TEST_F(WindowTest, MouseTextAndQuitReachTheInput) {
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_RIGHT;
    click.button.x = 40;
    click.button.y = 25;
    Push(click);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL's text field is a small fixed array; these five bytes and their terminator fit.
    std::strcpy(text.text.text, "\xC3\xA9t\xC3\xA9");
    Push(text);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // One poll has to deliver all three events. No motion event was sent, so the mouse position
    // can come from the click alone.
    window->PollEvents(input);
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Right));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
    EXPECT_EQ(input.MousePosition(), (Vector2{40, 25}));
    EXPECT_EQ(input.TextThisFrame(), "\xC3\xA9t\xC3\xA9");
    EXPECT_TRUE(input.QuitRequested());
}

TEST_F(WindowTest, FocusChangesAreReportedOncePerChange) {
    // The rows run in order on one window, and each starts from the focus state the previous one
    // left.
    const struct {
        std::vector<Uint8> events;
        FocusChange expected;
    } frames[] = {
        {{SDL_WINDOWEVENT_FOCUS_LOST}, FocusChange::Paused},
        {{SDL_WINDOWEVENT_MINIMIZED}, FocusChange::None},  // already paused
        {{SDL_WINDOWEVENT_RESTORED}, FocusChange::Resumed},
        {{SDL_WINDOWEVENT_FOCUS_GAINED}, FocusChange::None},
        {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, FocusChange::Resumed},  // the last wins
        {{}, FocusChange::None},
    };
    // All events of a row are queued before the single poll. Minimized and restored together
    // therefore give one answer, Resumed, even though the window was not paused before.
    for (const auto& f : frames) {
        for (const Uint8 e : f.events) Push(WindowEvent(e));
        EXPECT_EQ(window->PollEvents(input), f.expected);
    }
}

TEST(StickDeadZone, IgnoresSmallDeflectionAndRescalesTheRest) {
    const struct {
        Vector2 raw;
        Vector2 expected;
    } cases[] = {
        {{0.15f, 0.1f}, {0, 0}},
        {{0.6f, 0}, {0.5f, 0}},
        {{0, -1}, {0, -1}},
        {{0.6f, 0.8f}, {0.6f, 0.8f}},     // full travel stays full, direction kept
        {{0.36f, 0.48f}, {0.3f, 0.4f}},   // 0.6 long: half the live travel
    };
    for (const auto& c : cases) {
        // The zone applies to the length of the stick vector, not to each axis. (0.36, 0.48) is
        // 0.6 long, and (0.6 - 0.2) / (1 - 0.2) = 0.5 along the same direction gives (0.3, 0.4).
        // (0.15, 0.1) is about 0.18 long and falls inside the zone.
        const Vector2 v = SdlWindow::ApplyDeadZone(c.raw, 0.2f);
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
    }
}

// The dummy display draws in software, which presents at once: the frames are not paced by
// the display, and the runner's frame-rate cap must do it.
TEST_F(WindowTest, ASoftwareRendererIsNotTakenForVerticalSync) {
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(window->NativeRenderer(), &info), 0) << SDL_GetError();
    // Makes sure of the premise: with any other renderer the next check would prove nothing about
    // software drawing.
    ASSERT_TRUE(info.flags & SDL_RENDERER_SOFTWARE) << "the dummy driver draws in software";
    EXPECT_FALSE(window->IsVsynced());
}
