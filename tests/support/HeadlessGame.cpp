/*
 * Builds a playable game session for tests and drives it one fixed frame at a time. The options
 * become session settings, the stored preferences follow, and the first frame runs before the
 * constructor returns. Time and input then advance through the same cycle: begin the input frame,
 * set the input, step the session, end the frame. The match helpers build on that cycle and on the
 * director. Process-wide engine state is reset at both ends of a game's life, so that games can
 * follow one another in one test program.
 */
#include "support/HeadlessGame.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/AssetPaths.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Preferences.h"
#include "game/Brain.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "game/PoolManager.h"
#include "input/ScriptPlayer.h"
#include "input/UiScript.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdk/ads/DesktopAdServer.h"
#include "engine/sdk/analytics/DesktopAnalytics.h"
#include "engine/sdk/games/DesktopGamesService.h"
#include "engine/sdk/notifications/DesktopPushService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/UIManager.h"

namespace thumpyard {

namespace {
std::string AssetsRoot() {
    // The environment variable wins over the source tree's assets, and an options' own root wins
    // over both.
    const char* env = std::getenv("THUMPYARD_ASSETS");
    return env ? env : THUMPYARD_SOURCE_ASSETS;
}
}  // namespace

engine::sdk::AdBehaviour HeadlessGameOptions::DefaultAds() {
    engine::sdk::AdBehaviour ads;
    ads.fillRate = 0.0f;
    ads.autoClose = true;
    return ads;
}

HeadlessGameOptions& HeadlessGameOptions::Ads(const std::string& settings) {
    std::string error;
    const std::optional<engine::sdk::AdBehaviour> parsed = engine::sdk::ParseAdBehaviour(settings, ads, &error);
    // The present settings are replaced only after a successful parse, so a bad string throws and
    // leaves the options as they were.
    if (!parsed) throw std::invalid_argument("bad ad settings '" + settings + "': " + error);
    ads = *parsed;
    return *this;
}

engine::sdk::GamesBehaviour HeadlessGameOptions::DefaultGames() {
    engine::sdk::GamesBehaviour games;
    games.signIn = engine::sdk::SignInAnswer::Accept;
    // No added latency, so a test need not run extra time for each answer.
    games.latencySeconds = 0.0f;
    return games;
}

HeadlessGameOptions& HeadlessGameOptions::Games(const std::string& settings) {
    std::string error;
    const std::optional<engine::sdk::GamesBehaviour> parsed = engine::sdk::ParseGamesBehaviour(settings, games, &error);
    if (!parsed) throw std::invalid_argument("bad games settings '" + settings + "': " + error);
    games = *parsed;
    return *this;
}

HeadlessGame::HeadlessGame(const HeadlessGameOptions& options) {
    engine::Application::ResetQuit();
    // Empty sources drop any clock that an earlier test in the same program put in place.
    engine::DeviceClock::SetSources({}, {});
    engine::AssetPaths::SetFallbackRoot(THUMPYARD_SOURCE_ASSETS);
    dataDir_ = options.dataDir;
    // Only a folder made here is owned and removed. One given by the caller stays on disk, so a
    // second game can be started on the first one's data.
    if (dataDir_.empty()) {
        ownedDataDir_ = std::make_unique<engine::test::TempDir>();
        dataDir_ = ownedDataDir_->Path();
    }
    SessionOptions s;
    s.seed = options.seed;
    s.dataDir = dataDir_;
    s.assetsRoot = options.assetsRoot.empty() ? AssetsRoot() : options.assetsRoot;
    s.autostart = options.autostart;
    s.autopilot = options.autopilot;
    s.ads = options.ads;
    s.consent = options.consent;
    s.games = options.games;
    s.reachability = options.offline ? engine::NetworkReachability::NotReachable
                                     : engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    s.crossPromotionUrl = options.crossPromotionUrl;
    s.settingsUrl = options.settingsUrl;
    std::string error;
    // Create reports failure by an empty result and fills in the error, which is passed on as an
    // exception: a constructed HeadlessGame has a session.
    session_ = GameSession::Create(s, error);
    if (!session_) throw std::runtime_error("the game scene did not build: " + error);
    // The preferences exist only once the session does, so they are stored after Create and before
    // the first frame. What reads them during Create does not see these values.
    if (engine::Preferences* prefs = engine::Preferences::Current()) {
        if (options.tutorialSeen) prefs->SetInt("TutorialSeen", 1);
        // Written after the tutorial flag and in order, so an explicit entry overrides that flag
        // and the last of two entries for one key wins.
        for (const auto& [key, value] : options.prefs) prefs->SetInt(key, value);
    }
    Frames(1);
}

HeadlessGame::~HeadlessGame() {
    // The session closes first, while the network override still holds and its data folder still
    // exists; the global state is put back after that.
    session_.reset();
    engine::DeviceFacts::SetReachabilityOverride(std::nullopt);
    engine::Application::ResetQuit();
}

engine::Scene& HeadlessGame::Scene() { return session_->GetScene(); }
// The director, the pools and the player are reached through global instances without a null
// check, so use them only while this game is alive.
GameManager& HeadlessGame::Director() { return *GameManager::Instance; }
PoolManager& HeadlessGame::Pools() { return *PoolManager::Instance; }
Human& HeadlessGame::Player() { return *Director().player; }

engine::sdk::DesktopAdServer& HeadlessGame::AdServer() {
    // The service is a component on some object of the scene, so it is found by walking all
    // objects until one has it. The three lookups below work the same way.
    for (const auto& o : Scene().Objects())
        if (auto* server = o->GetComponent<engine::sdk::DesktopAdServer>()) return *server;
    throw std::runtime_error("the scene has no desktop ad network");
}

engine::sdk::DesktopAnalytics& HeadlessGame::Analytics() {
    for (const auto& o : Scene().Objects())
        if (auto* analytics = o->GetComponent<engine::sdk::DesktopAnalytics>()) return *analytics;
    throw std::runtime_error("the scene has no analytics stand-ins");
}

engine::sdk::DesktopGamesService& HeadlessGame::GamesService() {
    for (const auto& o : Scene().Objects())
        if (auto* games = o->GetComponent<engine::sdk::DesktopGamesService>()) return *games;
    throw std::runtime_error("the scene has no desktop games service");
}

engine::sdk::DesktopPushService& HeadlessGame::Push() {
    for (const auto& o : Scene().Objects())
        if (auto* push = o->GetComponent<engine::sdk::DesktopPushService>()) return *push;
    throw std::runtime_error("the scene has no desktop push service");
}

std::vector<Human*> HeadlessGame::Bots() {
    std::vector<Human*> bots;
    // The result is a list of its own; bots that join later are not in it.
    for (Human* h : Director().humans)
        if (!h->IsPlayer()) bots.push_back(h);
    return bots;
}

void HeadlessGame::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        Scene().input.BeginFrame();
        session_->Step(FRAME);
        session_->EndFrame();
    }
}

// Adding a half rounds to the nearest frame, since the cast alone cuts off: 0.2 s over 1/60 may
// come out just under 12 and would run 11 frames. Less than half a frame runs none.
void HeadlessGame::Seconds(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f)); }

void HeadlessGame::TapKey(engine::Key k) {
    Scene().input.BeginFrame();
    Scene().input.SetKey(k, true);
    session_->Step(FRAME);
    session_->EndFrame();
    // The release needs an input frame of its own, so that the game sees the key go down in one
    // step and up in the next.
    Scene().input.BeginFrame();
    Scene().input.SetKey(k, false);
    session_->Step(FRAME);
    session_->EndFrame();
}

void HeadlessGame::ClickAt(engine::Vector2 pixel) {
    engine::Input& input = Scene().input;
    for (const bool down : {true, false}) {
        input.BeginFrame();
        // The position is set before the button in both frames, so press and release land on the
        // same pixel.
        input.SetMousePosition(pixel);
        input.SetMouseButton(engine::MouseButton::Left, down);
        session_->Step(FRAME);
        session_->EndFrame();
    }
}

engine::Vector2 HeadlessGame::PixelOf(const engine::Object& widget) {
    const auto* rect = widget.GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = UIManager::Instance ? UIManager::Instance->GetObject().GetComponent<engine::Canvas>() : nullptr;
    if (!rect || !canvas) throw std::runtime_error("not a widget on the screens' canvas: " + widget.name);
    const engine::Rect r = rect->WorldRect();
    const engine::Affine2 toCanvas = rect->LayoutToCanvas();
    // The centre is taken in layout space and then carried to the canvas and on to the pixel. A
    // widget at x 100 with width 50 gives 125 before the two conversions.
    return canvas->CanvasToPixel(toCanvas.Apply({r.x + r.width / 2, r.y + r.height / 2}));
}

void HeadlessGame::Click(const engine::Object& widget) { ClickAt(PixelOf(widget)); }

void HeadlessGame::Type(const std::string& utf8) {
    engine::Input& input = Scene().input;
    input.BeginFrame();
    input.AppendText(utf8);
    // The text is there for this single step; the next input frame starts afresh.
    session_->Step(FRAME);
    session_->EndFrame();
}

void HeadlessGame::PlayScript(const std::string& text, float seconds) {
    UiScriptResult parsed = ParseUiScript(text, "test script");
    if (!parsed.script) throw std::runtime_error(parsed.error);
    ScriptPlayer player(std::move(*parsed.script));
    engine::Scene& scene = Scene();
    const auto* render = scene.GetSystem<engine::RenderSystem>();
    // The script's player needs a window size, and without a render system it gets 1280 by 720.
    const engine::Vector2 viewport = render ? render->ViewportSize() : engine::Vector2{1280, 720};
    // The limit is a point on the run's clock, not a length: called at 1 s with a limit of 3, it
    // plays about 2 s, and none if the limit has passed. A frame that would end beyond it is not
    // run.
    while (scene.time.unscaledTime + FRAME <= seconds) {
        scene.input.BeginFrame();
        // The script is asked for the time this frame will reach, not the one it starts from.
        player.Apply(scene.time.unscaledTime + FRAME, viewport, scene.input);
        player.PlayBackgroundStays(scene);
        session_->Step(FRAME);
        session_->EndFrame();
    }
}

void HeadlessGame::EndMatch(int kills, int score, float seconds, int combo) {
    StartMatch();
    ClearField();
    GameManager& gm = Director();
    // The results are set after the start and right before the death, with no frame in between in
    // which play could change them.
    gm.playerKillCount = kills;
    gm.playerScore = score;
    gm.playerDieTime = seconds;
    gm.playerMaxCombo = combo;
    Player().Die({0, 0, 0}, "Rex");
    Seconds(2.5f);
}

void HeadlessGame::ClearField(std::initializer_list<Human*> staged) {
    for (Human* bot : Bots()) {
        // A bot that is not staged is switched off as a whole object. A staged one stays on the
        // field and loses only its brain, if it has one.
        if (std::find(staged.begin(), staged.end(), bot) == staged.end()) bot->GetObject().SetActive(false);
        else if (bot->brain) bot->brain->SetEnabled(false);
    }
    // Pieces are put back as inactive pool objects, not destroyed, so the pool can hand them out
    // again.
    for (engine::Object* piece : Pools().GetObjectPool("Piece")->objectList) piece->SetActive(false);
}

void HeadlessGame::StartMatch() {
    Director().ClickedPlayButton("test");
    // One frame lets the start take effect before a test looks at the match.
    Frames(1);
}

}  // namespace thumpyard
