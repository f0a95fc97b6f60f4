#pragma once
// Input state of one frame, filled by a back end (SDL window, headless script) before the
// scene steps. Keys and buttons keep "held" state plus the edges of this frame.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

enum class Key {
    Unknown, Escape, Return, Space, Backspace, Tab, Delete, Left, Right, Up, Down,
    Home, End, W, A, S, D, F11, Count
};

enum class MouseButton { Left, Right, Middle, Count };

enum class GamepadButton { A, B, Start, Back, Count };

class Input {
public:
    // Forgets this frame's edges and text; held state stays.
    void BeginFrame();

    void SetKey(Key key, bool down);
    bool GetKey(Key key) const { return keys_[Index(key)].held; }
    bool GetKeyDown(Key key) const { return keys_[Index(key)].down; }
    bool GetKeyUp(Key key) const { return keys_[Index(key)].up; }

    void SetMouseButton(MouseButton button, bool down);
    bool GetMouseButton(MouseButton b) const { return mouse_[Index(b)].held; }
    bool GetMouseButtonDown(MouseButton b) const { return mouse_[Index(b)].down; }
    bool GetMouseButtonUp(MouseButton b) const { return mouse_[Index(b)].up; }
    // Pointer position in window pixels, origin top-left.
    void SetMousePosition(Vector2 p) { mousePosition_ = p; mousePresent_ = true; }
    Vector2 MousePosition() const { return mousePosition_; }
    bool MousePresent() const { return mousePresent_; }
    void SetMousePresent(bool present) { mousePresent_ = present; }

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

    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

private:
    struct ButtonState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    template <class E>
    static size_t Index(E e) { return static_cast<size_t>(e); }
    static void Set(ButtonState& s, bool down);

    std::array<ButtonState, static_cast<size_t>(Key::Count)> keys_{};
    std::array<ButtonState, static_cast<size_t>(MouseButton::Count)> mouse_{};
    std::array<ButtonState, static_cast<size_t>(GamepadButton::Count)> pad_{};
    Vector2 mousePosition_{};
    bool mousePresent_ = false;
    Vector2 padStick_{};
    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
    std::string text_;
    bool quitRequested_ = false;
};

}  // namespace engine
