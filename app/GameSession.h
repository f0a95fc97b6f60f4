#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "config/GameConfig.h"
#include "engine/core/FrameRate.h"
#include "engine/core/Math.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/sdk/ads/AdBehaviour.h"
#include "engine/sdk/ads/ConsentCard.h"
#include "engine/sdk/games/GamesBehaviour.h"

struct SDL_Renderer;

namespace engine {
class AudioOutput;
class Font;
class Painter;
class Preferences;
class Scene;
}  // namespace engine

namespace thumpyard {

class AutoStart;
class GameManager;

struct SessionOptions {
    uint64_t seed = 1;
    std::string dataDir;     // empty: the player's default data folder
    std::string assetsRoot;  // empty: found by AssetPaths
    bool autostart = false;
    bool autopilot = false;
    int width = 1280;
    int height = 720;
    engine::sdk::AdBehaviour ads;                              // the desktop ad network (--ads)
    std::optional<engine::NetworkReachability> reachability;  // forced; else the machine's (--offline)
    engine::sdk::ConsentAnswer consent = engine::sdk::ConsentAnswer::Ask;  // how the consent card is answered
    engine::sdk::GamesBehaviour games;  // the desktop games service (--games)
    std::string crossPromotionUrl;  // instead of services.json's, when not empty (--crosspromo-url)
    std::string settingsUrl;        // instead of services.json's, when not empty (--settings-url)
    // Headless: each frame waits for the web requests in flight, and addresses the game would
    // open are written to <data dir>/opened-urls.jsonl instead.
    bool headless = true;
};

// Why a session did not start: the machine (the data folder, the preference store, the font)
// or the game's settings (the config files, the save passphrase), which whoever started the
// game can put right.
enum class StartFailure { Machine, Settings };

// One running game: its player data, config, font and scene, the same for the window, the
// headless runner and the tests.
class GameSession {
public:
    // Null with `error` set (one line for the player), and `failure` when given, when the data
    // folder, the preference store, the config or the passphrase cannot be used.
    static std::unique_ptr<GameSession> Create(const SessionOptions& options, std::string& error,
                                               StartFailure* failure = nullptr);
    ~GameSession();

    engine::Scene& GetScene() { return *scene_; }
    const GameConfig& Config() const { return config_; }
    AutoStart& GetAutoStart() { return *autoStart_; }
    uint64_t Seed() const { return seed_; }

    // Steps one frame of `dt` seconds (everything but drawing).
    void Step(float dt);
    // Draws the frame: world, then the overlay (banner, toast).
    void Render(engine::Painter& painter);
    // A window's back end hands the frame it has just drawn, before presenting it, to a
    // picture asked of this frame (a screenshot); a picture drawn off screen (a new skin's) is
    // drawn with the window's renderer into a texture, in a few milliseconds.
    void CaptureDrawnFrame(SDL_Renderer* renderer);
    // Ends the frame after drawing: a picture still asked of it is drawn off screen (headless
    // runs draw nothing else), then end-of-frame routines, destruction.
    void EndFrame();
    // Tells the scene how many pixels it is drawn into (visibility depends on it).
    void SetViewportSize(int width, int height);
    // The real time a frame took, start to start (the frame-rate readout's figures).
    void NoteFrameTime(double seconds) { frameRate_.Add(seconds); }
    // F3 shows and hides the frame-rate readout at the top of the screen.
    bool FrameRateShown() const { return frameRateShown_; }

    // Writes pending preferences; false (logged by the store) when the store refuses.
    bool SavePreferences();

    // From now on the game sounds through `output`, once every sound has been synthesised and
    // loaded into it. Without a call (headless runs) the game is silent and opens no device.
    void StartSound(std::unique_ptr<engine::AudioOutput> output);

private:
    GameSession() = default;
    void DrawOverlay(engine::Painter& painter);
    // A line of the overlay on its rounded plate, in pixel space: `pad` is the plate's margin
    // around the words, in overlay units.
    struct PlateLook {
        int points;
        engine::Vector2 pad;
        float corner;
        engine::Color fill;
        engine::Color ink;
        bool shadow;
    };
    void DrawPlateLine(engine::Painter& painter, std::string_view text, engine::Vector2 centre, float unit,
                       const PlateLook& look);
    void ServeOffScreenCaptures();
    // Draws an off-screen picture into a texture of `renderer`; false when the renderer cannot
    // draw into textures (the picture is then drawn in software at the end of the frame).
    bool DrawOffScreenCapture(SDL_Renderer* renderer);
    void EnableAutopilot();

    std::unique_ptr<engine::Preferences> prefs_;
    GameConfig config_;
    std::shared_ptr<engine::Font> font_;
    engine::FrameRate frameRate_;
    bool frameRateShown_ = false;
    std::unique_ptr<engine::Scene> scene_;
    AutoStart* autoStart_ = nullptr;
    uint64_t seed_ = 1;
};

}  // namespace thumpyard
