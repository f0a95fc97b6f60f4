/*
 * Gathers keys, mouse, gamepad and on-screen joystick into one direction per frame and writes it
 * to the virtual axes, after passing attack and skill presses straight to the player's fighter.
 * One source wins each frame and the others are not mixed in. The flag mouseMoved_ carries over
 * between frames and decides whether a resting pointer may steer.
 */
#include "input/DesktopControls.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Selectable.h"
#include "game/GameManager.h"
#include "game/Human.h"

namespace thumpyard {

using engine::Key;
using engine::Vector2;

// Returns true when the pointer is in charge, even if the fighter should stand still. It writes h
// and v only when there is a direction, so the caller must set both to 0 first.
bool DesktopControls::PointerSteering(float& h, float& v) const {
    const engine::Input& input = GetScene().input;
    const GameManager* gm = GameManager::Instance;
    const auto* render = GetScene().GetSystem<engine::RenderSystem>();
    if (!input.MousePresent() || !mouseMoved_ || !gm || !gm->player || !render) return false;
    const engine::Camera* camera = render->MainCamera();
    if (!camera) return false;
    const Vector2 viewport = render->ViewportSize();
    const Vector2 fighter = camera->WorldToScreen(gm->player->Position2D(), viewport);
    Vector2 toPointer = input.MousePosition() - fighter;
    if (toPointer.Magnitude() < POINTER_DEAD_ZONE_PIXELS) return true;  // close enough: stand still
    // Example: a pointer 30 pixels right of the fighter and 40 above gives (30, -40), whose length
    // 50 is past the dead zone. Flipped and normalized, it steers (0.6, 0.8).
    toPointer.y = -toPointer.y;  // screen y grows downward
    const Vector2 d = toPointer.Normalized();
    h = d.x;
    v = d.y;
    return true;
}

// The hit may be a label or picture inside a button, so the search climbs from the object hit
// through its parents.
bool DesktopControls::PointerOnWidget() const {
    const auto* events = GetScene().GetSystem<engine::EventSystem>();
    if (!events) return false;
    // Buttons and fields keep their clicks; a press on the joystick's zone or a board still
    // strikes (the stick takes the same press to steer).
    for (const engine::Object* o = events->Raycast(GetScene().input.MousePosition()); o; o = o->Parent())
        if (o->GetComponent<engine::Selectable>()) return true;
    return false;
}

void DesktopControls::PressButtons() {
    const engine::Input& input = GetScene().input;
    GameManager* gm = GameManager::Instance;
    // Between matches the player's object is inactive, so a click or Space in the menus neither
    // strikes nor sprints.
    if (!gm || !gm->player || !gm->player->GetObject().ActiveSelf()) return;
    using engine::GamepadButton;
    using engine::MouseButton;
    // Asked only on a click: the hit test walks the screens.
    if (input.GetKeyDown(Key::Space) || (input.GetMouseButtonDown(MouseButton::Left) && !PointerOnWidget()) ||
        input.GetGamepadButtonDown(GamepadButton::A))
        gm->player->Attack(false);
    if (input.GetKeyDown(Key::W) || (input.GetMouseButtonDown(MouseButton::Right) && !PointerOnWidget()) ||
        input.GetGamepadButtonDown(GamepadButton::B))
        gm->player->Sprint();
}

void DesktopControls::Update() {
    // Returns before the axes are written, so the values set by whatever drives the player instead
    // are left alone.
    if (!steering) return;
    PressButtons();
    engine::Input& input = GetScene().input;
    if (input.MousePosition() != lastMouse_) {
        // The pointer steers once it has moved; keys or a stick take over while used.
        mouseMoved_ = input.MousePresent();
        lastMouse_ = input.MousePosition();
    }
    float h = 0.0f, v = 0.0f;
    // Opposite keys held together cancel to 0, and with no other arrow down the stick or pointer
    // may then steer. Up and Right together give (1, 1), which is not shortened to length 1 here.
    const float keyH = (input.GetKey(Key::Right) ? 1.0f : 0.0f) - (input.GetKey(Key::Left) ? 1.0f : 0.0f);
    const float keyV = (input.GetKey(Key::Up) ? 1.0f : 0.0f) - (input.GetKey(Key::Down) ? 1.0f : 0.0f);
    const Vector2 stick = input.GamepadStick();
    if (joystick && joystick->IsHeld()) {
        h = joystick->Horizontal();
        v = joystick->Vertical();
        // Without this, letting go of the joystick would send the fighter off toward a pointer
        // that has not moved. The key and gamepad branches clear the flag for the same reason.
        mouseMoved_ = false;
    } else if (keyH != 0.0f || keyV != 0.0f) {
        h = keyH;
        v = keyV;
        mouseMoved_ = false;
    } else if (stick != Vector2{}) {
        h = stick.x;
        v = stick.y;
        mouseMoved_ = false;
    } else {
        PointerSteering(h, v);
    }
    // Written on each steering frame, zeros included; otherwise the fighter would keep the last
    // direction after the keys are released.
    input.SetAxisRaw("Horizontal", h);
    input.SetAxisRaw("Vertical", v);
}

}  // namespace thumpyard
