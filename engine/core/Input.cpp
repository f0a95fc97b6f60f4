#include "engine/core/Input.h"

namespace engine {

void Input::BeginFrame() {
    for (auto& k : keys_) k.down = k.up = false;
    for (auto& m : mouse_) m.down = m.up = false;
    for (auto& p : pad_) p.down = p.up = false;
    text_.clear();
}

void Input::Set(ButtonState& s, bool down) {
    if (down && !s.held) s.down = true;
    if (!down && s.held) s.up = true;
    s.held = down;
}

void Input::SetKey(Key key, bool down) { Set(keys_[Index(key)], down); }
void Input::SetMouseButton(MouseButton button, bool down) { Set(mouse_[Index(button)], down); }
void Input::SetGamepadButton(GamepadButton button, bool down) { Set(pad_[Index(button)], down); }

void Input::SetAxisRaw(std::string_view name, float value) {
    value = Clamp(value, -1.0f, 1.0f);
    if (name == "Horizontal") horizontal_ = value;
    else if (name == "Vertical") vertical_ = value;
}

float Input::GetAxisRaw(std::string_view name) const {
    if (name == "Horizontal") return horizontal_;
    if (name == "Vertical") return vertical_;
    return 0.0f;
}

}  // namespace engine
