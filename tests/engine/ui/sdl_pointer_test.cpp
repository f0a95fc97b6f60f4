/*
 * Pushes hand-made SDL events into SDL's queue, lets the window poll them into an Input, and
 * checks the pointers, keys, text input state and clipboard that result. Each PollEvents call
 * stands for one frame: press and release flags hold for that frame only, so tests poll between
 * steps they want to tell apart. SDL's queue and clipboard belong to the whole process, not to one
 * test.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/backend/sdl/SdlWindow.h"

using namespace engine;

namespace {

// What the SDL back end makes of touches, keys, text input and the clipboard, on SDL's dummy
// video driver (a real window object without a display).
class SdlPointerTest : public testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so the tests may use the window without
    // checking it for null.
    void SetUp() override {
        window = SdlWindow::Create("test", 320, 200, &error);
        if (!window) GTEST_SKIP() << "no video driver: " << error;
    }
    // Events a test left unpolled would otherwise turn up in the next test's first poll.
    void TearDown() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }
    // SDL_PushEvent copies the event, so a local is enough. It returns 1 when the event was
    // queued, 0 when a filter dropped it and a negative number on error.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // SDL gives finger positions as fractions of the window, 0 to 1, while mouse events carry
    // pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event MouseButton(bool down, Uint32 which, Sint32 x, Sint32 y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Key(SDL_Keycode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }

    std::string error;
    std::unique_ptr<SdlWindow> window;
    Input input;
};

// In the 320x200 window, (0.5, 0.25) becomes (160, 50). SDL's finger ids are arbitrary numbers;
// the input's pointer ids are small ones, handed out from 0.
TEST_F(SdlPointerTest, FingersBecomeTouchPointersInWindowPixels) {
    Push(Finger(SDL_FINGERDOWN, 1001, 0.5f, 0.25f));
    window->PollEvents(input);
    const Pointer* first = input.FindPointer(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->position, (Vector2{160, 50}));
    EXPECT_TRUE(first->down);

    Push(Finger(SDL_FINGERDOWN, 2002, 0.1f, 0.5f));
    Push(Finger(SDL_FINGERMOTION, 1001, 0.75f, 0.5f));
    window->PollEvents(input);
    ASSERT_NE(input.FindPointer(1), nullptr) << "the second finger takes the next id";
    EXPECT_EQ(input.FindPointer(1)->position, (Vector2{32, 100}));
    EXPECT_EQ(input.FindPointer(0)->position, (Vector2{240, 100}));
    // The finger is still on the glass, but its press belonged to the previous poll.
    EXPECT_FALSE(input.FindPointer(0)->down);

    // The first finger lifts and a new one lands in the same frame: it must not pass for the first.
    Push(Finger(SDL_FINGERUP, 1001, 0.75f, 0.5f));
    // Id 0 is still taken by the lifting finger, which has to report its release this frame, and
    // id 1 by the second finger, so the new one gets 2.
    Push(Finger(SDL_FINGERDOWN, 3003, 0.9f, 0.9f));
    window->PollEvents(input);
    EXPECT_TRUE(input.FindPointer(0)->up);
    ASSERT_NE(input.FindPointer(2), nullptr);
    EXPECT_TRUE(input.FindPointer(2)->down);

    Push(Finger(SDL_FINGERDOWN, 4004, 0.0f, 0.0f));
    window->PollEvents(input);
    EXPECT_EQ(input.FindPointer(0)->position, (Vector2{0, 0})) << "a lifted finger's id is free the frame after";
    EXPECT_FALSE(input.FindPointer(Input::MOUSE_POINTER_ID)) << "fingers are not the mouse";
}

// SDL can mirror touches as mouse events and the mouse as touches, marking them with these two
// special ids. Taking both the real event and its mirror would make two pointers out of one press.
TEST_F(SdlPointerTest, TheMouseThatSdlMakesUpFromTouchesIsIgnored) {
    Push(MouseButton(true, SDL_TOUCH_MOUSEID, 30, 40));
    Push(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));  // and touches made up from the mouse
    window->PollEvents(input);
    EXPECT_FALSE(input.GetMouseButton(engine::MouseButton::Left));
    EXPECT_TRUE(input.Pointers().empty());

    // The same button and position with an ordinary mouse id does count, so it is the id that
    // decides.
    Push(MouseButton(true, 0, 30, 40));
    window->PollEvents(input);
    const Pointer* mouse = input.FindPointer(Input::MOUSE_POINTER_ID);
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->position, (Vector2{30, 40}));
    Push(MouseButton(false, 0, 31, 41));
    window->PollEvents(input);
    EXPECT_TRUE(input.FindPointer(Input::MOUSE_POINTER_ID)->up);
}

TEST_F(SdlPointerTest, EditingKeysAndRepeatsReachTheInput) {
    const struct {
        SDL_Keycode code;
        // Qualified because Key alone names the fixture's helper function here. In front of ::
        // only types and namespaces are looked up, so Key::C in the rows still finds the enum.
        engine::Key key;
    } cases[] = {
        {SDLK_LSHIFT, Key::LeftShift}, {SDLK_RSHIFT, Key::RightShift}, {SDLK_LCTRL, Key::LeftCtrl},
        {SDLK_RCTRL, Key::RightCtrl},  {SDLK_c, Key::C},               {SDLK_v, Key::V},
        {SDLK_x, Key::X},              {SDLK_z, Key::Z},               {SDLK_b, Key::B},
        {SDLK_5, Key::Digit5},         {SDLK_F1, Key::F1},             {SDLK_F12, Key::F12},
        {SDLK_KP_ENTER, Key::KeypadEnter}, {SDLK_PAGEUP, Key::PageUp},
        // The volume keys.
        {SDLK_MINUS, Key::Minus},      {SDLK_EQUALS, Key::Equals},     {SDLK_LEFTBRACKET, Key::LeftBracket},
        {SDLK_RIGHTBRACKET, Key::RightBracket}, {SDLK_KP_MINUS, Key::KeypadMinus}, {SDLK_KP_PLUS, Key::KeypadPlus},
    };
    for (const auto& c : cases) {
        Push(Key(c.code, true));
        window->PollEvents(input);
        EXPECT_TRUE(input.GetKeyDown(c.key)) << SDL_GetKeyName(c.code);
        // The same key goes down again with the repeat flag set, as when it is held: GetKeyDown
        // must ignore this, GetKeyDownOrRepeat must not.
        Push(Key(c.code, true, true));
        window->PollEvents(input);
        EXPECT_FALSE(input.GetKeyDown(c.key)) << "a repeat is no new press";
        EXPECT_TRUE(input.GetKeyDownOrRepeat(c.key)) << SDL_GetKeyName(c.code);
        Push(Key(c.code, false));
        window->PollEvents(input);
        EXPECT_TRUE(input.GetKeyUp(c.key)) << SDL_GetKeyName(c.code);
    }
    // The loop released this key, so this is a fresh press. It counts as KeypadEnter, as the table
    // checks, and as Return.
    Push(Key(SDLK_KP_ENTER, true));
    window->PollEvents(input);
    EXPECT_TRUE(input.GetKeyDown(engine::Key::Return)) << "the keypad's Enter is an Enter too";
}

TEST_F(SdlPointerTest, TextInputFollowsWhatTheInputWants) {
    // Two rounds, so that switching back on after an off is covered as well.
    for (const bool wanted : {true, false, true, false}) {
        input.SetTextInputWanted(wanted);
        window->PollEvents(input);
        EXPECT_EQ(SDL_IsTextInputActive() == SDL_TRUE, wanted);
    }
}

TEST_F(SdlPointerTest, TheInputUsesSdlsClipboard) {
    // The clipboard handlers are expected to be in place after the first poll, so this must come
    // before the clipboard is used.
    window->PollEvents(input);
    ASSERT_TRUE(input.HasClipboardHandlers());
    input.SetClipboardText("gr\xC3\xBC\xC3\x9F");
    char* text = SDL_GetClipboardText();
    // SDL hands out a copy that the caller must free, so the text is taken over first. The null
    // check matters because a std::string can't be built from a null pointer.
    const std::string seen = text ? text : "";
    SDL_free(text);
    EXPECT_EQ(seen, "gr\xC3\xBC\xC3\x9F");
    SDL_SetClipboardText("from SDL");
    EXPECT_EQ(input.GetClipboardText(), "from SDL");
}

}  // namespace
