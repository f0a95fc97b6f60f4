#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "config/GameConfig.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/sdk/ads/AdBehaviour.h"

namespace engine {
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
};

// One running game: its player data, config, font and scene, the same for the window, the
// headless runner and the tests.
class GameSession {
public:
    // Null with `error` set (one line for the player) when the data folder, the preference
    // store or the config cannot be used.
    static std::unique_ptr<GameSession> Create(const SessionOptions& options, std::string& error);
    ~GameSession();

    engine::Scene& GetScene() { return *scene_; }
    const GameConfig& Config() const { return config_; }
    AutoStart& GetAutoStart() { return *autoStart_; }
    uint64_t Seed() const { return seed_; }

    // Steps one frame of `dt` seconds (everything but drawing).
    void Step(float dt);
    // Draws the frame: world, then the overlay (banner, toast).
    void Render(engine::Painter& painter);
    // Ends the frame after drawing (end-of-frame routines, destruction).
    void EndFrame();
    // Tells the scene how many pixels it is drawn into (visibility depends on it).
    void SetViewportSize(int width, int height);

    // Writes pending preferences; false (logged) when the store refuses.
    bool SavePreferences();

private:
    GameSession() = default;
    void DrawOverlay(engine::Painter& painter);
    void EnableAutopilot();

    std::unique_ptr<engine::Preferences> prefs_;
    GameConfig config_;
    std::shared_ptr<engine::Font> font_;
    std::unique_ptr<engine::Scene> scene_;
    AutoStart* autoStart_ = nullptr;
    uint64_t seed_ = 1;
};

}  // namespace thumpyard
