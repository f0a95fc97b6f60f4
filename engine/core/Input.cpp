/*
 * Turns a back end's press and release reports into held state plus one-frame edges. BeginFrame
 * has to run before a frame's reports, because it wipes the edges they set. Keys, mouse and
 * gamepad buttons share Set; the left mouse button and touches reach the pointer list through
 * PointerSlot and SetPointerHeld.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace engine {

namespace {

constexpr size_t KEY_COUNT = static_cast<size_t>(Key::Count);

// In the order of engine::Key; the names are SDL's.
constexpr std::array<const char*, KEY_COUNT> KEY_NAMES = {
    "Unknown", "Escape", "Return", "Space", "Backspace", "Tab", "Delete", "Left", "Right", "Up", "Down",
    "Home", "End", "W", "A", "S", "D", "F11",
    "Keypad Enter", "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt",
    "PageUp", "PageDown",
    "B", "C", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "T", "U", "V", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F12",
    "-", "=", "[", "]", "Keypad -", "Keypad +",
};
// std::array fills missing initialisers with null, so a key added to the enum without a name here
// leaves the last entry null and stops the build.
static_assert(KEY_NAMES.back() != nullptr, "every key needs a name");

// Equal when they match letter for letter, ignoring ASCII case and spaces.
bool SameKeyName(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    for (;;) {
        while (i < a.size() && a[i] == ' ') ++i;
        while (j < b.size() && b[j] == ' ') ++j;
        // Both names must run out together. For "Left" against "Left Shift", i stops at 4 of 4 but
        // j, past the space, at 5 of 10, so they differ.
        if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[j])))
            return false;
        ++i;
        ++j;
    }
}

}  // namespace

const char* KeyName(Key key) {
    const auto index = static_cast<size_t>(key);
    return index < KEY_COUNT ? KEY_NAMES[index] : KEY_NAMES[0];
}

Key KeyFromName(std::string_view name) {
    for (size_t i = 1; i < KEY_COUNT; ++i)
        if (SameKeyName(name, KEY_NAMES[i])) return static_cast<Key>(i);
    return Key::Unknown;
}

void Input::BeginFrame() {
    for (auto& k : keys_) k.down = k.up = k.repeated = false;
    for (auto& m : mouse_) m.down = m.up = false;
    for (auto& p : pad_) p.down = p.up = false;
    // Pointers released last frame have been seen with their up edge: drop them.
    const auto released = std::remove_if(pointers_.begin(), pointers_.begin() + static_cast<long>(pointerCount_),
                                         [](const Pointer& p) { return !p.held; });
    // Held pointers slide forward in order, so an address got from FindPointer before this call
    // may hold another pointer afterwards.
    pointerCount_ = static_cast<size_t>(released - pointers_.begin());
    for (size_t i = 0; i < pointerCount_; ++i) pointers_[i].down = pointers_[i].up = false;
    text_.clear();
}

void Input::Set(ButtonState& s, bool down) {
    // Only a change of held makes an edge, so a repeated down report adds none. A press and
    // release within one frame leave both edges set and held false.
    if (down && !s.held) s.down = true;
    if (!down && s.held) s.up = true;
    s.held = down;
}

void Input::SetKey(Key key, bool down) { Set(keys_[Index(key)], down); }

void Input::RepeatKey(Key key) {
    ButtonState& s = keys_[Index(key)];
    // A repeat for a key that is not held is ignored.
    if (s.held) s.repeated = true;
}

void Input::ConsumeKey(Key key) {
    ButtonState& s = keys_[Index(key)];
    s.down = s.repeated = false;
}

void Input::SetMouseButton(MouseButton button, bool down) {
    Set(mouse_[Index(button)], down);
    if (button != MouseButton::Left) return;
    // A press adds the pointer at the last known mouse position; a release without a pointer adds
    // nothing.
    if (Pointer* p = PointerSlot(MOUSE_POINTER_ID, mousePosition_, down)) SetPointerHeld(*p, down);
}

void Input::SetMousePosition(Vector2 p) {
    mousePosition_ = p;
    mousePresent_ = true;
    // Passing false keeps plain hovering from creating a pointer; only an existing one follows the
    // mouse.
    if (Pointer* mouse = PointerSlot(MOUSE_POINTER_ID, p, false)) mouse->position = p;
}

void Input::SetTouch(int id, Vector2 pixel, bool down) {
    // Negative ids are refused because -1 is the mouse's pointer.
    if (id < 0) return;
    Pointer* p = PointerSlot(id, pixel, down);
    if (!p) return;
    p->position = pixel;
    SetPointerHeld(*p, down);
}

void Input::EndTouch(int id) {
    // A finger that never got a slot has no position to end at, so nothing happens.
    if (const Pointer* p = FindPointer(id); p && id >= 0) SetTouch(id, p->position, false);
}

void Input::SetPointerHeld(Pointer& p, bool down) {
    if (down && !p.held) p.down = true;
    if (!down && p.held) p.up = true;
    p.held = down;
}

const Pointer* Input::FindPointer(int id) const {
    for (size_t i = 0; i < pointerCount_; ++i)
        if (pointers_[i].id == id) return &pointers_[i];
    return nullptr;
}

Pointer* Input::PointerSlot(int id, Vector2 pixel, bool add) {
    if (const Pointer* found = FindPointer(id)) return &pointers_[static_cast<size_t>(found - pointers_.data())];
    if (!add || pointerCount_ == MAX_POINTERS) return nullptr;
    Pointer& p = pointers_[pointerCount_++];
    // Overwrites whatever a dropped pointer left in the slot. It starts as not held, so that the
    // SetPointerHeld call that follows sees a change and records the down edge.
    p = Pointer{id, pixel, false, false, false};
    return &p;
}

void Input::SetGamepadButton(GamepadButton button, bool down) { Set(pad_[Index(button)], down); }

void Input::SetAxisRaw(std::string_view name, float value) {
    value = Clamp(value, -1.0f, 1.0f);
    // The value is already clamped; any other axis name is ignored.
    if (name == "Horizontal") horizontal_ = value;
    else if (name == "Vertical") vertical_ = value;
}

float Input::GetAxisRaw(std::string_view name) const {
    if (name == "Horizontal") return horizontal_;
    if (name == "Vertical") return vertical_;
    return 0.0f;
}

void Input::SetClipboardHandlers(std::function<std::string()> get, std::function<void(const std::string&)> set) {
    getClipboard_ = std::move(get);
    setClipboard_ = std::move(set);
}

std::string Input::GetClipboardText() const { return getClipboard_ ? getClipboard_() : clipboard_; }

void Input::SetClipboardText(const std::string& utf8) {
    if (setClipboard_) setClipboard_(utf8);
    else clipboard_ = utf8;
}

}  // namespace engine
