#pragma once
// Input state of one frame, filled by a back end (SDL window, headless script) before the
// scene steps. Keys and buttons keep "held" state plus the edges of this frame.
//
// Pointers are the one path the UI reads: the mouse's left button is pointer MOUSE_POINTER_ID
// and each finger on a touch screen is a pointer with a small id of its own (0, 1, ...), so a
// tap with the mouse and a tap with a finger reach the widgets the same way.

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// Keys the game and its widgets listen to. The first names are the original set; new keys
// are appended so that the values of the old ones never change.
enum class Key {
    Unknown, Escape, Return, Space, Backspace, Tab, Delete, Left, Right, Up, Down,
    Home, End, W, A, S, D, F11,
    KeypadEnter, LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt, PageUp, PageDown,
    B, C, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, T, U, V, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F12,
    Minus, Equals, LeftBracket, RightBracket, KeypadMinus, KeypadPlus,
    Count
};

// SDL's name of a key ("Escape", "Return", "Left Shift", "Keypad Enter", "A", "0", "F11").
// Unknown (and Count) read "Unknown".
const char* KeyName(Key key);
// The key with that name, ignoring case and spaces ("left shift" and "LeftShift" both name
// Key::LeftShift); Key::Unknown for a name that is none of ours.
Key KeyFromName(std::string_view name);

enum class MouseButton { Left, Right, Middle, Count };

enum class GamepadButton { A, B, Start, Back, Count };

// One pointer of this frame: the mouse's left button or a finger.
struct Pointer {
    int id = 0;
    Vector2 position{};  // window pixels, origin top-left, y down
    bool held = false;   // pressed now
    bool down = false;   // went down this frame
    bool up = false;     // went up this frame (a tap that began and ended in one frame has both edges)
};

class Input {
public:
    static constexpr int MOUSE_POINTER_ID = -1;
    // The mouse plus ten fingers; more simultaneous fingers are ignored.
    static constexpr size_t MAX_POINTERS = 11;

    // Forgets this frame's edges, text and consumed keys, and the pointers released in the
    // frame before; held state stays.
    void BeginFrame();

    void SetKey(Key key, bool down);
    // The operating system repeated a held key (auto-repeat): editing keys act again.
    void RepeatKey(Key key);
    bool GetKey(Key key) const { return keys_[Index(key)].held; }
    bool GetKeyDown(Key key) const { return keys_[Index(key)].down; }
    bool GetKeyUp(Key key) const { return keys_[Index(key)].up; }
    // Went down or was repeated this frame.
    bool GetKeyDownOrRepeat(Key key) const { return keys_[Index(key)].down || keys_[Index(key)].repeated; }
    // A reader that acted on the key's press this frame (an input field ending its edit on
    // Escape) hides the press from every later reader of the frame; held state stays.
    void ConsumeKey(Key key);
    bool ShiftHeld() const { return GetKey(Key::LeftShift) || GetKey(Key::RightShift); }
    bool CtrlHeld() const { return GetKey(Key::LeftCtrl) || GetKey(Key::RightCtrl); }

    void SetMouseButton(MouseButton button, bool down);
    bool GetMouseButton(MouseButton b) const { return mouse_[Index(b)].held; }
    bool GetMouseButtonDown(MouseButton b) const { return mouse_[Index(b)].down; }
    bool GetMouseButtonUp(MouseButton b) const { return mouse_[Index(b)].up; }
    // Pointer position in window pixels, origin top-left.
    void SetMousePosition(Vector2 p);
    Vector2 MousePosition() const { return mousePosition_; }
    bool MousePresent() const { return mousePresent_; }
    void SetMousePresent(bool present) { mousePresent_ = present; }

    // A finger touches (down = true: pressed or moved) or leaves (false) the screen at
    // `pixel` (window pixels, origin top-left). Ids are small and >= 0.
    void SetTouch(int id, Vector2 pixel, bool down);
    // The finger leaves the screen where it last was.
    void EndTouch(int id);

    // The pointers of this frame, held or with an edge, in the order they went down.
    std::span<const Pointer> Pointers() const { return {pointers_.data(), pointerCount_}; }
    const Pointer* FindPointer(int id) const;

    void SetGamepadButton(GamepadButton button, bool down);
    bool GetGamepadButton(GamepadButton b) const { return pad_[Index(b)].held; }
    bool GetGamepadButtonDown(GamepadButton b) const { return pad_[Index(b)].down; }
    // Left stick, each axis in [-1, 1], +y up.
    void SetGamepadStick(Vector2 v) { padStick_ = v; }
    Vector2 GamepadStick() const { return padStick_; }

    // Virtual axes read by the game ("Horizontal", "Vertical"), each in [-1, 1]. Unknown
    // names read 0.
    void SetAxisRaw(std::string_view name, float value);
    float GetAxisRaw(std::string_view name) const;

    void AppendText(std::string_view utf8) { text_ += utf8; }
    const std::string& TextThisFrame() const { return text_; }
    // Whether something (a focused input field) wants typed text; the back end turns the
    // platform's text input (and its on-screen keyboard) on and off to match.
    void SetTextInputWanted(bool wanted) { textInputWanted_ = wanted; }
    bool TextInputWanted() const { return textInputWanted_; }

    // The system clipboard when a back end installs its handlers; otherwise one string kept
    // here, so that copy and paste work headless and in tests.
    void SetClipboardHandlers(std::function<std::string()> get, std::function<void(const std::string&)> set);
    bool HasClipboardHandlers() const { return static_cast<bool>(getClipboard_); }
    std::string GetClipboardText() const;
    void SetClipboardText(const std::string& utf8);

    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

private:
    struct ButtonState {
        bool held = false;
        bool down = false;
        bool up = false;
        bool repeated = false;
    };
    template <class E>
    static size_t Index(E e) { return static_cast<size_t>(e); }
    static void Set(ButtonState& s, bool down);
    static void SetPointerHeld(Pointer& p, bool down);
    // The pointer with this id, added (at `pixel`) when absent and `add` is set; null when
    // absent and not added, or when every slot is taken.
    Pointer* PointerSlot(int id, Vector2 pixel, bool add);

    std::array<ButtonState, static_cast<size_t>(Key::Count)> keys_{};
    std::array<ButtonState, static_cast<size_t>(MouseButton::Count)> mouse_{};
    std::array<ButtonState, static_cast<size_t>(GamepadButton::Count)> pad_{};
    std::array<Pointer, MAX_POINTERS> pointers_{};
    size_t pointerCount_ = 0;
    Vector2 mousePosition_{};
    bool mousePresent_ = false;
    Vector2 padStick_{};
    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
    std::string text_;
    bool textInputWanted_ = false;
    std::function<std::string()> getClipboard_;
    std::function<void(const std::string&)> setClipboard_;
    std::string clipboard_;
    bool quitRequested_ = false;
};

}  // namespace engine
