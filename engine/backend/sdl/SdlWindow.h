#pragma once
// The desktop back end: an SDL window with an accelerated renderer (software if none), and
// the translation of SDL events into engine::Input. One per process.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL_events.h>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/render/Painter.h"

struct SDL_Window;
struct _SDL_GameController;

namespace engine {

// What PollEvents saw happen to the window's focus this frame, for Scene::SetPaused.
enum class FocusChange { None, Paused, Resumed };

class SdlWindow {
public:
    // Left-stick deflection ignored around the centre, as a fraction of full travel.
    static constexpr float STICK_DEAD_ZONE = 0.2f;

    // Null (with the reason logged and stored in `error`) when SDL cannot open a window.
    static std::unique_ptr<SdlWindow> Create(const std::string& title, int width, int height,
                                             std::string* error = nullptr);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Starts the input frame (Input::BeginFrame), drains SDL's queue into `input` and reports
    // whether focus was lost (or the window minimised) or came back. Fingers become touch
    // pointers 0, 1, ... in window pixels; the mouse events SDL makes up from touches are
    // dropped. Installs SDL's clipboard into `input` (unless it has handlers), and at the end
    // turns SDL's text input on or off to match Input::TextInputWanted.
    FocusChange PollEvents(Input& input);

    void ToggleFullscreen();
    bool IsFullscreen() const;
    // Drawable size in pixels.
    Vector2 Size() const;
    Painter& GetPainter() { return *painter_; }
    SDL_Renderer* NativeRenderer() const { return renderer_.get(); }
    SDL_Window* NativeWindow() const { return window_.get(); }
    // Shows the frame. Capture (SavePng) before presenting.
    void Present();
    // Presenting waits for the display's vertical blank, which then paces the frames: the
    // window asks for it, the display offers it (a software renderer does not truly wait) and
    // the presents do come no quicker than its refresh.
    bool IsVsynced() const { return vsynced_; }
    bool SavePng(const std::string& path, std::string* error = nullptr) const;

    // Text events arrive only while text input is on (an input field has focus).
    void StartTextInput();
    void StopTextInput();

    // Radial dead zone: inside it the stick reads zero; outside, the remaining travel is
    // rescaled to 0..1 so that small moves past the dead zone are still small.
    static Vector2 ApplyDeadZone(Vector2 stick, float deadZone);

    // Window placement, for remembering it between launches.
    // Size in window coordinates (what the player resizes; drawable pixels may be more).
    void GetWindowSize(int& width, int& height) const;
    void SetFullscreen(bool fullscreen);

private:
    struct WindowDestroy {
        void operator()(SDL_Window* w) const;
    };
    struct RendererDestroy {
        void operator()(SDL_Renderer* r) const;
    };
    struct ControllerClose {
        void operator()(_SDL_GameController* c) const;
    };
    struct Controller {
        std::unique_ptr<_SDL_GameController, ControllerClose> handle;
        int instanceId = -1;
        Vector2 stick{};  // raw left stick, +y up
    };
    // Which SDL finger holds each touch pointer id (the index).
    struct Finger {
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
        bool used = false;
        bool lifted = false;  // released this frame; the id is free from the next frame
    };

    SdlWindow() = default;
    void HandleWindowEvent(const SDL_WindowEvent& event, FocusChange& change);
    static void HandleKey(const SDL_KeyboardEvent& event, Input& input);
    void HandleFinger(const SDL_TouchFingerEvent& event, Input& input);
    // The pointer id of a finger; with `claim` a new finger takes the lowest free id. -1 when
    // the finger is unknown (or every id is taken).
    int FingerSlot(SDL_TouchID touch, SDL_FingerID finger, bool claim);
    void ReleaseLiftedFingers();
    void HandleControllerDevice(const SDL_ControllerDeviceEvent& event);
    void HandleControllerAxis(const SDL_ControllerAxisEvent& event, Input& input);
    static void HandleControllerButton(const SDL_ControllerButtonEvent& event, Input& input);
    FocusChange SetPaused(bool paused);

    // Presents in a row this much quicker than the refresh mean nothing waits for the blank.
    static constexpr int UNPACED_PRESENTS = 30;
    static constexpr int FALLBACK_REFRESH_RATE = 60;  // Hz, when the display does not say
    void CheckPacing();

    bool sdlStarted_ = false;
    bool vsynced_ = false;
    Uint64 lastPresent_ = 0;
    int quickPresents_ = 0;
    std::unique_ptr<SDL_Window, WindowDestroy> window_;
    std::unique_ptr<SDL_Renderer, RendererDestroy> renderer_;
    std::unique_ptr<Painter> painter_;
    std::vector<Controller> controllers_;
    std::array<Finger, Input::MAX_POINTERS> fingers_{};
    bool paused_ = false;
};

}  // namespace engine
