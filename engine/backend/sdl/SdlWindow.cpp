/*
 * Opens a window with a renderer and turns SDL's event queue into calls on an Input. Polling once
 * a frame drains the whole queue: keys, mouse, fingers and pads go to their handlers, and window
 * events are boiled down to a single focus change for the caller. Finger slots and opened pads are
 * kept between frames, because later events name them only by id. Presenting also times the
 * frames, and withdraws the claim of being synced when the display does not hold them back.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Capture.h"

namespace engine {

namespace {

// Shared by the start and the quit, so that the destructor gives back exactly what Create took;
// SDL counts the users of each subsystem.
constexpr Uint32 SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
// SDL reports stick axes in -32768..32767.
constexpr float AXIS_RANGE = 32767.0f;

// Goes by keycode, the symbol the keyboard layout yields, not by the key's position. On a layout
// that moves W, Key::W moves with it.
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
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_MINUS: return Key::Minus;
        case SDLK_EQUALS: return Key::Equals;
        case SDLK_LEFTBRACKET: return Key::LeftBracket;
        case SDLK_RIGHTBRACKET: return Key::RightBracket;
        case SDLK_KP_MINUS: return Key::KeypadMinus;
        case SDLK_KP_PLUS: return Key::KeypadPlus;
        default: break;
    }
    // Letters, digits and function keys go by the names they share with SDL.
    const bool letter = code >= SDLK_a && code <= SDLK_z;
    const bool digit = code >= SDLK_0 && code <= SDLK_9;
    const bool function = code >= SDLK_F1 && code <= SDLK_F12;
    // SDL names these keys "Q", "7" or "F5", so KeyFromName has to know the same spelling for the
    // key to be recognised.
    return letter || digit || function ? KeyFromName(SDL_GetKeyName(code)) : Key::Unknown;
}

// The keypad's Enter also reads as Return, so that whatever listens for Return (a screen's
// default button) hears both Enter keys; an input field listens for either.
Key SecondKeyFromSdl(SDL_Keycode code) { return code == SDLK_KP_ENTER ? Key::KeypadEnter : Key::Unknown; }

std::string ReadSdlClipboard() {
    char* text = SDL_GetClipboardText();
    // The text belongs to SDL until it is freed, so it is copied first. A null result reads as an
    // empty clipboard.
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

void WriteSdlClipboard(const std::string& utf8) { SDL_SetClipboardText(utf8.c_str()); }

// False for further buttons, such as the side ones, with `out` left unset; the caller must not
// read it then.
bool MouseFromSdl(Uint8 button, MouseButton& out) {
    switch (button) {
        case SDL_BUTTON_LEFT: out = MouseButton::Left; return true;
        case SDL_BUTTON_RIGHT: out = MouseButton::Right; return true;
        case SDL_BUTTON_MIDDLE: out = MouseButton::Middle; return true;
        default: return false;
    }
}

// Same contract as for the mouse: `out` is set only when the result is true.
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
    // Set only after a successful start, so that the destructor of a half-built window does not
    // quit subsystems it never got.
    w->sdlStarted_ = true;
    w->window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_RESIZABLE));
    if (!w->window_) return fail(std::string("window: cannot create window: ") + SDL_GetError());
    // Frames presented in step with the display neither tear nor come unevenly.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    // The index -1 lets SDL pick the first driver that supports the requested flags.
    w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!w->renderer_) {
        Log::Warning(std::string("window: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!w->renderer_) return fail(std::string("window: cannot create renderer: ") + SDL_GetError());
    SDL_RendererInfo info;
    // Vsync is a request that the driver may turn down, so the flags the renderer really got
    // decide. If they cannot be read, the window counts as not synced.
    if (SDL_GetRendererInfo(w->renderer_.get(), &info) == 0)
        w->vsynced_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) && !(info.flags & SDL_RENDERER_SOFTWARE);
    SDL_SetRenderDrawBlendMode(w->renderer_.get(), SDL_BLENDMODE_BLEND);
    w->painter_ = std::make_unique<Painter>(w->renderer_.get());
    // SDL starts with text input on; the game turns it on only for focused input fields.
    SDL_StopTextInput();
    return w;
}

SdlWindow::~SdlWindow() {
    // SDL objects go before the subsystems that made them.
    controllers_.clear();
    // Written out because members are destroyed only after this body, which would be after the
    // subsystems have quit. The painter goes before the renderer it draws with, and the renderer
    // before its window.
    painter_.reset();
    renderer_.reset();
    window_.reset();
    if (sdlStarted_) SDL_QuitSubSystem(SUBSYSTEMS);
}

FocusChange SdlWindow::PollEvents(Input& input) {
    input.BeginFrame();
    if (!input.HasClipboardHandlers()) input.SetClipboardHandlers(ReadSdlClipboard, WriteSdlClipboard);
    ReleaseLiftedFingers();
    FocusChange change = FocusChange::None;
    SDL_Event e;
    // Everything waiting is handled in this one call, in order of arrival, so a press and its
    // release can both fall within one frame.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: input.RequestQuit(); break;
            case SDL_WINDOWEVENT: HandleWindowEvent(e.window, change); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: HandleKey(e.key, input); break;
            case SDL_TEXTINPUT: input.AppendText(e.text.text); break;
            case SDL_MOUSEMOTION:
                // SDL also reports every touch as a mouse; the fingers already are pointers.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                input.SetMousePosition({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // The position goes in before the button, so that a click counts where it happened
                // even if no motion event came first. A button without a mapping still moves the
                // pointer.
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
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: HandleFinger(e.tfinger, input); break;
            default: break;
        }
    }
    // Text events (and the on-screen keyboard) only while something wants typed text.
    if (input.TextInputWanted() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        // Compared with SDL's own state, so the switch is made only when the two differ and not in
        // every frame.
        if (input.TextInputWanted()) StartTextInput();
        else StopTextInput();
    }
    return change;
}

// Reduces four window events to paused or not; others leave `change` alone. Focus lost and
// regained within one frame therefore ends as Resumed.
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
    // One action can bring two events, as when minimising also takes the focus; the second finds
    // the state already set and reports nothing. A new window counts as not paused, so its first
    // focus is no Resumed either.
    if (paused == paused_) return FocusChange::None;
    paused_ = paused;
    return paused ? FocusChange::Paused : FocusChange::Resumed;
}

void SdlWindow::HandleKey(const SDL_KeyboardEvent& event, Input& input) {
    // Most keys give one engine key and an Unknown that is skipped. The keypad's Enter gives two,
    // Return and KeypadEnter, which are pressed, repeated and released together.
    for (const Key key : {KeyFromSdl(event.keysym.sym), SecondKeyFromSdl(event.keysym.sym)}) {
        if (key == Key::Unknown) continue;
        // Auto-repeat is not a new press, but editing keys act on it.
        if (event.repeat) input.RepeatKey(key);
        else input.SetKey(key, event.type == SDL_KEYDOWN);
    }
}

void SdlWindow::HandleFinger(const SDL_TouchFingerEvent& event, Input& input) {
    // Touches that SDL makes up from the mouse: the mouse already is a pointer.
    if (event.touchId == SDL_MOUSE_TOUCHID) return;
    // Motion counts as down, since a finger that moves is still touching.
    const bool down = event.type != SDL_FINGERUP;
    // Only a touch-down may claim a slot. Motion or release of a finger that got none, because all
    // were taken, yields -1 and is dropped.
    const int id = FingerSlot(event.touchId, event.fingerId, event.type == SDL_FINGERDOWN);
    if (id < 0) return;
    // Scaled by the window size, not the drawable size, to share the coordinates of the mouse: 0.5
    // across a window 1280 wide gives 640.
    int width = 0, height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    // SDL gives finger positions as fractions of the window.
    input.SetTouch(id, {event.x * static_cast<float>(width), event.y * static_cast<float>(height)}, down);
    // Only marked here; the slot is emptied at the start of the next poll.
    if (!down) fingers_[static_cast<size_t>(id)].lifted = true;
}

int SdlWindow::FingerSlot(SDL_TouchID touch, SDL_FingerID finger, bool claim) {
    int free = -1;
    // The search runs through all slots before claiming one, because a finger may sit behind a
    // free slot: with slot 0 free and its finger in slot 1, the answer is 1. A lifted slot no
    // longer matches, so the same finger landing again in that frame gets another id.
    for (size_t i = 0; i < fingers_.size(); ++i) {
        const Finger& f = fingers_[i];
        if (f.used && f.touch == touch && f.finger == finger && !f.lifted) return static_cast<int>(i);
        if (!f.used && free < 0) free = static_cast<int>(i);
    }
    if (!claim || free < 0) return -1;
    // Filled in the order touch, finger, used, lifted.
    fingers_[static_cast<size_t>(free)] = {touch, finger, true, false};
    return free;
}

void SdlWindow::ReleaseLiftedFingers() {
    // A lifted finger's id stays taken through the frame that reports its release, so that a
    // new finger in that frame cannot be mistaken for it.
    for (Finger& f : fingers_)
        if (f.lifted) f = Finger{};
}

void SdlWindow::HandleControllerDevice(const SDL_ControllerDeviceEvent& event) {
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // Erasing the entry also closes the pad, through the deleter of its handle.
        std::erase_if(controllers_, [&](const Controller& c) { return c.instanceId == event.which; });
        return;
    }
    // For an added device `which` is the device index, not yet an instance id.
    SDL_GameController* pad = SDL_GameControllerOpen(event.which);
    if (!pad) {
        Log::Warning(std::string("window: cannot open game controller: ") + SDL_GetError());
        return;
    }
    // Later axis and removal events carry this instance id, so it is the key by which the pad is
    // found again.
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (std::any_of(controllers_.begin(), controllers_.end(), [&](const Controller& c) { return c.instanceId == id; })) {
        SDL_GameControllerClose(pad);  // already open: Open only added a reference
        return;
    }
    // From here the list owns the pad; the early return above had to close it by hand.
    controllers_.push_back({std::unique_ptr<SDL_GameController, ControllerClose>(pad), id, {}});
}

void SdlWindow::HandleControllerAxis(const SDL_ControllerAxisEvent& event, Input& input) {
    const auto pad = std::find_if(controllers_.begin(), controllers_.end(),
                                  [&](const Controller& c) { return c.instanceId == event.which; });
    // Events from a pad that could not be opened, or is already gone, are ignored.
    if (pad == controllers_.end()) return;
    // The negative end reaches one step further than the positive, so -32768 would come out just
    // below -1 without the clamp.
    const float value = Clamp(static_cast<float>(event.value) / AXIS_RANGE, -1.0f, 1.0f);
    // SDL reports one axis per event, so the raw pair is kept with the pad and the other half is
    // still there when one changes. Other axes, such as the right stick and the triggers, end in
    // the return below.
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) pad->stick.x = value;
    else if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) pad->stick.y = -value;  // SDL's +y is down
    else return;
    // The dead zone is applied to a copy of the whole pair; storing the result would feed rescaled
    // values into the next event. No pad id is passed on, so the pads share one stick.
    input.SetGamepadStick(ApplyDeadZone(pad->stick, STICK_DEAD_ZONE));
}

void SdlWindow::HandleControllerButton(const SDL_ControllerButtonEvent& event, Input& input) {
    GamepadButton button;
    if (PadFromSdl(event.button, button)) input.SetGamepadButton(button, event.type == SDL_CONTROLLERBUTTONDOWN);
}

Vector2 SdlWindow::ApplyDeadZone(Vector2 stick, float deadZone) {
    const float length = stick.Magnitude();
    // Also covers a stick at exactly zero, which would otherwise divide by zero below when the
    // dead zone is 0.
    if (length <= deadZone) return {};
    // With a dead zone of 0.2, a length of 0.6 becomes 0.4 / 0.8 = 0.5, and the direction stays. A
    // corner position can be longer than 1 and is capped at 1. The dead zone must be below 1.
    const float scaled = Clamp01((length - deadZone) / (1.0f - deadZone));
    return stick * (scaled / length);
}

void SdlWindow::ToggleFullscreen() {
    // The desktop kind covers the screen at its present resolution instead of switching the
    // display mode.
    SDL_SetWindowFullscreen(window_.get(), IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

Vector2 SdlWindow::Size() const { return painter_->ViewportSize(); }

void SdlWindow::Present() {
    SDL_RenderPresent(renderer_.get());
    // Once the check has cleared the flag it is not run again, and the window stays unsynced for
    // the rest of its life.
    if (vsynced_) CheckPacing();
}

void SdlWindow::CheckPacing() {
    // A display that takes the vertical sync but never waits for a blank (a virtual one)
    // would leave the frames unpaced: after a run of presents far quicker than its refresh,
    // the window stops saying it is synced and the runner's cap takes over.
    const Uint64 now = SDL_GetPerformanceCounter();
    // Measured from one present to the next, so it includes the frame's own work and not just the
    // wait.
    const double seconds = static_cast<double>(now - lastPresent_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastPresent_ = now;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    // Asked anew each time, because the window may have moved to a display with another refresh
    // rate. The fallback also keeps the division below away from zero.
    const int refresh = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                            ? mode.refresh_rate
                            : FALLBACK_REFRESH_RATE;
    // Quick means under half a refresh period: about 8.3 ms at 60 Hz, 3.5 ms at 144 Hz. A single
    // slower present starts the count again, so a few hurried frames do not turn the sync off.
    quickPresents_ = seconds < 0.5 / refresh ? quickPresents_ + 1 : 0;
    if (quickPresents_ < UNPACED_PRESENTS) return;
    vsynced_ = false;
    Log::Info("window: the display does not pace the frames; capping the frame rate instead");
}

bool SdlWindow::SavePng(const std::string& path, std::string* error) const {
    // Reads the frame back from the renderer, whose contents SDL does not promise to keep after a
    // present.
    return engine::SavePng(renderer_.get(), path, error);
}

void SdlWindow::StartTextInput() { SDL_StartTextInput(); }
void SdlWindow::StopTextInput() { SDL_StopTextInput(); }

// Window placement.

void SdlWindow::GetWindowSize(int& width, int& height) const { SDL_GetWindowSize(window_.get(), &width, &height); }

void SdlWindow::SetFullscreen(bool fullscreen) {
    // The toggle only flips the state, so asking for the state the window already has must do
    // nothing.
    if (fullscreen != IsFullscreen()) ToggleFullscreen();
}

}  // namespace engine
