#pragma once
// The real game scene, built from the real config with a seed, stepped in fixed 1/60 s frames
// without a window. Each fixture gets its own temporary data folder.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/Input.h"
#include "engine/sdk/ads/AdBehaviour.h"
#include "engine/sdk/ads/ConsentCard.h"
#include "engine/sdk/games/GamesBehaviour.h"
#include "support/TempDir.h"

namespace engine {
class Object;
class Scene;
}
namespace engine::sdk {
class DesktopAdServer;
class DesktopAnalytics;
class DesktopGamesService;
class DesktopPushService;
}  // namespace engine::sdk

namespace thumpyard {

class GameManager;
class Human;
class PoolManager;

struct HeadlessGameOptions {
    uint64_t seed = 1;
    bool autostart = false;
    bool autopilot = false;
    bool tutorialSeen = true;  // most tests want Play to start a match at once
    std::string dataDir;       // empty: a fresh temporary folder, removed afterwards
    std::string assetsRoot;    // empty: THUMPYARD_ASSETS, else the source tree's assets
    std::vector<std::pair<std::string, int>> prefs;  // stored before the first frame
    // The desktop ad network, its cards closing themselves as in a headless run. No load fills
    // unless a test asks for a fill rate, so that a death leads straight to the dead panel, as
    // it does for a player whose network has no ad.
    engine::sdk::AdBehaviour ads = DefaultAds();
    bool offline = false;  // otherwise the network is up, whatever the machine says
    // The consent card answers itself, as in a headless run.
    engine::sdk::ConsentAnswer consent = engine::sdk::ConsentAnswer::Accept;
    std::string crossPromotionUrl;  // the cross-promotion server (none: no campaign is asked for)
    std::string settingsUrl;        // where remote settings come from (none: the data folder's file)
    // The desktop games service: its sign-in card answers itself (accepted), a frame later.
    engine::sdk::GamesBehaviour games = DefaultGames();

    HeadlessGameOptions& Seed(uint64_t s) { seed = s; return *this; }
    HeadlessGameOptions& FirstLaunch() { tutorialSeen = false; return *this; }
    HeadlessGameOptions& Autostart() { autostart = true; return *this; }
    HeadlessGameOptions& Autopilot() { autopilot = true; return *this; }
    HeadlessGameOptions& DataDir(std::string dir) { dataDir = std::move(dir); return *this; }
    HeadlessGameOptions& AssetsRoot(std::string dir) { assetsRoot = std::move(dir); return *this; }
    HeadlessGameOptions& Pref(std::string key, int value) { prefs.emplace_back(std::move(key), value); return *this; }
    // "fill=F,latency=S,watch=W" as on the command line; throws on a bad setting.
    HeadlessGameOptions& Ads(const std::string& settings);
    HeadlessGameOptions& Offline() { offline = true; return *this; }
    HeadlessGameOptions& Consent(engine::sdk::ConsentAnswer answer) { consent = answer; return *this; }
    HeadlessGameOptions& CrossPromotion(std::string url) { crossPromotionUrl = std::move(url); return *this; }
    HeadlessGameOptions& Settings(std::string url) { settingsUrl = std::move(url); return *this; }
    // "signin=A,latency=S" as on the command line; throws on a bad setting.
    HeadlessGameOptions& Games(const std::string& settings);

    static engine::sdk::AdBehaviour DefaultAds();
    static engine::sdk::GamesBehaviour DefaultGames();
};

class HeadlessGame {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    // Builds the scene and runs its first frame, which spawns the population.
    explicit HeadlessGame(const HeadlessGameOptions& options = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::Scene& Scene();
    GameSession& Session() { return *session_; }
    GameManager& Director();
    PoolManager& Pools();
    // The desktop ad network the services run on.
    engine::sdk::DesktopAdServer& AdServer();
    // The desktop stand-ins of the analytics services.
    engine::sdk::DesktopAnalytics& Analytics();
    // The desktop games service and push service.
    engine::sdk::DesktopGamesService& GamesService();
    engine::sdk::DesktopPushService& Push();
    Human& Player();
    std::vector<Human*> Bots();
    const std::string& DataDir() const { return dataDir_; }

    // Steps whole frames; the frame's input edges are cleared first, as a back end would.
    void Frames(int count);
    void Seconds(float seconds);
    // Holds `key` down for one frame and releases it.
    void TapKey(engine::Key key);
    // A left click as a mouse makes it: press on one frame, release on the next, at a window
    // pixel (origin top-left) or at the centre of a widget as it is laid out now.
    void ClickAt(engine::Vector2 pixel);
    void Click(const engine::Object& widget);
    // Where a widget's centre is in window pixels.
    engine::Vector2 PixelOf(const engine::Object& widget);
    // Typed text for one frame, as the window's text input delivers it.
    void Type(const std::string& utf8);
    // Replays a UI script (the --ui-script format) from now on, frame by frame, until `seconds`
    // of the run's clock; its times count from the start of the run. Throws on a bad script.
    void PlayScript(const std::string& text, float seconds);
    // Starts a match through the director's Play operation and runs its first frame.
    void StartMatch();
    // Takes every bot but the staged ones out of play, stills the staged ones' brains and puts
    // away every score piece, so that nothing but the rule under test moves or scores.
    void ClearField(std::initializer_list<Human*> staged = {});
    // Plays a match on a cleared field to its end with these results (the player struck down
    // by "Rex"), and on for the match end's 2.5 s: with no video loaded, the death screen follows.
    void EndMatch(int kills, int score, float seconds, int combo);

private:
    std::unique_ptr<engine::test::TempDir> ownedDataDir_;  // removed after the session closes
    std::string dataDir_;
    std::unique_ptr<GameSession> session_;
};

}  // namespace thumpyard
