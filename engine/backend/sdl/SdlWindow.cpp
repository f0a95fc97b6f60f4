#include "engine/backend/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Capture.h"

namespace engine {

namespace {

constexpr Uint32 SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
// SDL reports stick axes in -32768..32767.
constexpr float AXIS_RANGE = 32767.0f;

Key KeyFromSdl(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_SPACE: return Key::Space;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_w: return Key::W;
        case SDLK_a: return Key::A;
        case SDLK_s: return Key::S;
        case SDLK_d: return Key::D;
        case SDLK_F11: return Key::F11;
        default: return Key::Unknown;
    }
}

bool MouseFromSdl(Uint8 button, MouseButton& out) {
    switch (button) {
        case SDL_BUTTON_LEFT: out = MouseButton::Left; return true;
        case SDL_BUTTON_RIGHT: out = MouseButton::Right; return true;
        case SDL_BUTTON_MIDDLE: out = MouseButton::Middle; return true;
        default: return false;
    }
}

bool PadFromSdl(Uint8 button, GamepadButton& out) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::A; return true;
        case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::B; return true;
        case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
        case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
        default: return false;
    }
}

}  // namespace

void SdlWindow::WindowDestroy::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
void SdlWindow::RendererDestroy::operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
void SdlWindow::ControllerClose::operator()(_SDL_GameController* c) const { SDL_GameControllerClose(c); }

std::unique_ptr<SdlWindow> SdlWindow::Create(const std::string& title, int width, int height, std::string* error) {
    auto fail = [error](const std::string& message) {
        Log::Error(message);
        if (error) *error = message;
        return nullptr;
    };
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    if (SDL_InitSubSystem(SUBSYSTEMS) != 0) return fail(std::string("window: SDL_Init failed: ") + SDL_GetError());
    w->sdlStarted_ = true;
    w->window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_RESIZABLE));
    if (!w->window_) return fail(std::string("window: cannot create window: ") + SDL_GetError());
    // The game caps its own frame rate, so presenting must not wait for the display.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!w->renderer_) {
        Log::Warning(std::string("window: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!w->renderer_) return fail(std::string("window: cannot create renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(w->renderer_.get(), SDL_BLENDMODE_BLEND);
    w->painter_ = std::make_unique<Painter>(w->renderer_.get());
    // SDL starts with text input on; the game turns it on only for focused input fields.
    SDL_StopTextInput();
    return w;
}

SdlWindow::~SdlWindow() {
    // SDL objects go before the subsystems that made them.
    controllers_.clear();
    painter_.reset();
    renderer_.reset();
    window_.reset();
    if (sdlStarted_) SDL_QuitSubSystem(SUBSYSTEMS);
}

FocusChange SdlWindow::PollEvents(Input& input) {
    input.BeginFrame();
    FocusChange change = FocusChange::None;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: input.RequestQuit(); break;
            case SDL_WINDOWEVENT: HandleWindowEvent(e.window, change); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: HandleKey(e.key, input); break;
            case SDL_TEXTINPUT: input.AppendText(e.text.text); break;
            case SDL_MOUSEMOTION:
                input.SetMousePosition({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                input.SetMousePosition({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                MouseButton button;
                if (MouseFromSdl(e.button.button, button)) input.SetMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED: HandleControllerDevice(e.cdevice); break;
            case SDL_CONTROLLERAXISMOTION: HandleControllerAxis(e.caxis, input); break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: HandleControllerButton(e.cbutton, input); break;
            default: break;
        }
    }
    return change;
}

void SdlWindow::HandleWindowEvent(const SDL_WindowEvent& event, FocusChange& change) {
    bool paused = false;
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: paused = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: paused = false; break;
        default: return;
    }
    // Only real changes are reported; the last one of the frame wins.
    if (const FocusChange c = SetPaused(paused); c != FocusChange::None) change = c;
}

FocusChange SdlWindow::SetPaused(bool paused) {
    if (paused == paused_) return FocusChange::None;
    paused_ = paused;
    return paused ? FocusChange::Paused : FocusChange::Resumed;
}

void SdlWindow::HandleKey(const SDL_KeyboardEvent& event, Input& input) {
    if (event.repeat) return;
    const Key key = KeyFromSdl(event.keysym.sym);
    if (key != Key::Unknown) input.SetKey(key, event.type == SDL_KEYDOWN);
}

void SdlWindow::HandleControllerDevice(const SDL_ControllerDeviceEvent& event) {
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        std::erase_if(controllers_, [&](const Controller& c) { return c.instanceId == event.which; });
        return;
    }
    // For an added device `which` is the device index, not yet an instance id.
    SDL_GameController* pad = SDL_GameControllerOpen(event.which);
    if (!pad) {
        Log::Warning(std::string("window: cannot open game controller: ") + SDL_GetError());
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (std::any_of(controllers_.begin(), controllers_.end(), [&](const Controller& c) { return c.instanceId == id; })) {
        SDL_GameControllerClose(pad);  // already open: Open only added a reference
        return;
    }
    controllers_.push_back({std::unique_ptr<SDL_GameController, ControllerClose>(pad), id, {}});
}

void SdlWindow::HandleControllerAxis(const SDL_ControllerAxisEvent& event, Input& input) {
    const auto pad = std::find_if(controllers_.begin(), controllers_.end(),
                                  [&](const Controller& c) { return c.instanceId == event.which; });
    if (pad == controllers_.end()) return;
    const float value = Clamp(static_cast<float>(event.value) / AXIS_RANGE, -1.0f, 1.0f);
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) pad->stick.x = value;
    else if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) pad->stick.y = -value;  // SDL's +y is down
    else return;
    input.SetGamepadStick(ApplyDeadZone(pad->stick, STICK_DEAD_ZONE));
}

void SdlWindow::HandleControllerButton(const SDL_ControllerButtonEvent& event, Input& input) {
    GamepadButton button;
    if (PadFromSdl(event.button, button)) input.SetGamepadButton(button, event.type == SDL_CONTROLLERBUTTONDOWN);
}

Vector2 SdlWindow::ApplyDeadZone(Vector2 stick, float deadZone) {
    const float length = stick.Magnitude();
    if (length <= deadZone) return {};
    const float scaled = Clamp01((length - deadZone) / (1.0f - deadZone));
    return stick * (scaled / length);
}

void SdlWindow::ToggleFullscreen() {
    SDL_SetWindowFullscreen(window_.get(), IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

Vector2 SdlWindow::Size() const { return painter_->ViewportSize(); }

void SdlWindow::Present() { SDL_RenderPresent(renderer_.get()); }

bool SdlWindow::SavePng(const std::string& path, std::string* error) const {
    return engine::SavePng(renderer_.get(), path, error);
}

void SdlWindow::StartTextInput() { SDL_StartTextInput(); }
void SdlWindow::StopTextInput() { SDL_StopTextInput(); }

}  // namespace engine
