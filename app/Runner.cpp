#include "app/Runner.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string_view>
#include <utility>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/Report.h"
#include "input/ScriptPlayer.h"
#include "input/UiScript.h"
#include "app/WindowMemory.h"
#include "engine/audio/MixerOutput.h"
#include "engine/backend/headless/HeadlessTarget.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/core/OneLine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/AssetPaths.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "progress/Helper.h"
#include "progress/SaveManager.h"

namespace thumpyard {

namespace {

constexpr float FRAME = 1.0f / 60.0f;
// A frame longer than this (a breakpoint, a dragged window) is taken as this long.
constexpr float MAX_FRAME = 0.1f;

uint64_t PickSeed(const CommandLine& o) {
    if (o.seedGiven) return o.seed;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Exit statuses: a run that ends as asked, one the machine stopped (a folder, a store, a
// picture that cannot be written), and one refused for its input (the command line, a
// script, the config).
constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_BAD_INPUT = 2;

// The session, or null with the exit status that says why it did not start.
std::unique_ptr<GameSession> StartSession(const CommandLine& o, int& failedStatus) {
    SessionOptions s;
    s.seed = PickSeed(o);
    s.dataDir = o.dataDir;
    s.autostart = o.autostart;
    s.autopilot = o.autopilot;
    s.width = o.width;
    s.height = o.height;
    s.ads = o.ads;
    s.ads.autoClose = o.headless;  // nobody is there to close an ad card
    if (o.offline) s.reachability = engine::NetworkReachability::NotReachable;
    // Nobody is there to answer the consent card either: headless runs accept unless told.
    s.consent = o.consent.value_or(o.headless ? engine::sdk::ConsentAnswer::Accept : engine::sdk::ConsentAnswer::Ask);
    s.games = o.games;
    // And the games service's sign-in card, the same way.
    if (!o.gamesSignInGiven)
        s.games.signIn = o.headless ? engine::sdk::SignInAnswer::Accept : engine::sdk::SignInAnswer::Ask;
    s.crossPromotionUrl = o.crossPromotionUrl;
    s.settingsUrl = o.settingsUrl;
    s.headless = o.headless;
    std::string error;
    StartFailure failure = StartFailure::Machine;
    auto session = GameSession::Create(s, error, &failure);
    if (session) return session;
    std::fprintf(stderr, "thumpyard: %s\n", error.c_str());
    failedStatus = failure == StartFailure::Settings ? EXIT_BAD_INPUT : EXIT_FAILED;
    return nullptr;
}

int Finish(GameSession& session, const CommandLine& o, double wallSeconds, bool screenshotOk) {
    if (!session.SavePreferences()) return EXIT_FAILED;
    if (o.report) std::cout << BuildReport(session.GetScene(), {session.Seed(), wallSeconds}) << std::endl;
    return screenshotOk ? EXIT_OK : EXIT_FAILED;
}

// Writes what `target` (a window or a headless target) drew last; false (said on stderr)
// when the file cannot be written.
template <class Target>
bool SaveShot(const Target& target, const std::string& path) {
    std::string error;
    if (target.SavePng(path, &error)) return true;
    std::fprintf(stderr, "thumpyard: could not write %s: %s\n", path.c_str(), error.c_str());
    return false;
}

// The pictures a script asks of this frame, once it is drawn.
template <class Target>
bool SaveScriptShots(const ScriptPlayer* script, const Target& target) {
    bool ok = true;
    if (script)
        for (const std::string_view path : script->ShotsDue()) ok = SaveShot(target, std::string(path)) && ok;
    return ok;
}

// Seconds of the run's clock after which the run ends; 0 runs until quit. A headless script
// run without --seconds lasts until a second after the script's last action.
double RunLength(const CommandLine& o, const ScriptPlayer* script) {
    if (o.headless && script && !o.secondsGiven) return script->Script().EndTime() + 1.0;
    return o.seconds;
}

int RunHeadless(const CommandLine& o, ScriptPlayer* script) {
    int failedStatus = EXIT_FAILED;
    auto session = StartSession(o, failedStatus);
    if (!session) return failedStatus;
    std::unique_ptr<engine::HeadlessTarget> target;
    std::string error;
    const bool drawing = !o.screenshotPath.empty() || (script && script->Script().HasShot());
    if (drawing && !(target = engine::HeadlessTarget::Create(o.width, o.height, &error))) {
        std::fprintf(stderr, "thumpyard: cannot draw headless: %s\n", error.c_str());
        return EXIT_FAILED;
    }
    const auto start = std::chrono::steady_clock::now();
    const long frames = std::max(1L, std::lround(RunLength(o, script) / FRAME));
    const engine::Vector2 viewport{static_cast<float>(o.width), static_cast<float>(o.height)};
    engine::Scene& scene = session->GetScene();
    bool shotOk = true;
    auto frameStart = start;
    for (long f = 0; f < frames && !engine::Application::IsQuitRequested() && !scene.input.QuitRequested(); ++f) {
        // A headless readout tells how fast frames are worked out, as fast as the CPU goes.
        const auto now = std::chrono::steady_clock::now();
        if (f > 0) session->NoteFrameTime(std::chrono::duration<double>(now - frameStart).count());
        frameStart = now;
        scene.input.BeginFrame();
        if (script) script->Apply(scene.time.unscaledTime + FRAME, viewport, scene.input);
        if (script) script->PlayBackgroundStays(scene);
        session->Step(FRAME);
        if (script && !script->ShotsDue().empty()) {
            session->Render(target->GetPainter());
            shotOk = SaveScriptShots(script, *target) && shotOk;
        }
        session->EndFrame();
    }
    if (!o.screenshotPath.empty()) {
        // Only the last frame is asked for, so only the last frame is drawn.
        session->Render(target->GetPainter());
        shotOk = SaveShot(*target, o.screenshotPath) && shotOk;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return Finish(*session, o, wall, shotOk);
}

// Opens the window as the player left it, unless the command line gave a size.
std::unique_ptr<engine::SdlWindow> OpenWindow(const CommandLine& o, const engine::Preferences& prefs,
                                              WindowPlacement& placement) {
    std::optional<WindowPlacement> given;
    if (o.sizeGiven) given = WindowPlacement{o.width, o.height, false};
    placement = WindowMemory::Choose(prefs, given, {o.width, o.height, false});
    std::string error;
    auto window = engine::SdlWindow::Create("Thumpyard", placement.width, placement.height, &error);
    if (!window) {
        std::fprintf(stderr, "thumpyard: cannot open a window: %s (try --headless)\n", error.c_str());
        return nullptr;
    }
    window->SetFullscreen(placement.fullscreen);
    return window;
}

void TrackPlacement(WindowMemory& memory, const engine::SdlWindow& window) {
    int width = 0, height = 0;
    window.GetWindowSize(width, height);
    memory.Track(width, height, window.IsFullscreen());
}

// The frame's input: the window's events, then the script's actions (as if they had come
// from the window), then the keys the desktop handles itself. `dt` is the frame's length.
void ReadWindowInput(engine::SdlWindow& window, engine::Scene& scene, ScriptPlayer* script, float dt) {
    const engine::FocusChange focus = window.PollEvents(scene.input);
    if (focus == engine::FocusChange::Paused) scene.SetPaused(true);
    if (focus == engine::FocusChange::Resumed) scene.SetPaused(false);
    // The script plays on the run's clock, which stands still while the game is paused.
    if (script && !scene.IsPaused()) {
        script->Apply(scene.time.unscaledTime + dt, window.Size(), scene.input);
        script->PlayBackgroundStays(scene);
    }
    if (scene.input.GetKeyDown(engine::Key::F11)) window.ToggleFullscreen();
    // The pad's Back button is the phone's back key.
    if (scene.input.GetGamepadButtonDown(engine::GamepadButton::Back)) scene.input.SetKey(engine::Key::Escape, true);
}

// The window's sound. A machine without an audio device plays silently, and says so once.
void OpenSound(GameSession& session) {
    std::string error;
    if (auto output = engine::MixerOutput::Open(&error)) session.StartSound(std::move(output));
    else engine::Log::Warning("sound: no audio device (" + error + "), playing silently");
}

int RunWindow(const CommandLine& o, ScriptPlayer* script) {
    // The session comes first: the window opens as the player's preference store remembers it.
    int failedStatus = EXIT_FAILED;
    auto session = StartSession(o, failedStatus);
    if (!session) return failedStatus;
    engine::Preferences& prefs = *engine::Preferences::Current();
    WindowPlacement placement;
    auto window = OpenWindow(o, prefs, placement);
    if (!window) return EXIT_FAILED;
    OpenSound(*session);
    WindowMemory memory(prefs, placement);
    engine::Scene& scene = session->GetScene();
    const double runLength = RunLength(o, script);
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    const double frameBudget = 1.0 / std::max(1, engine::Application::targetFrameRate);
    bool shotOk = true;
    while (!engine::Application::IsQuitRequested() && !scene.input.QuitRequested()) {
        const auto frameStart = std::chrono::steady_clock::now();
        const double frameTime = std::chrono::duration<double>(frameStart - last).count();
        const float dt = std::min(MAX_FRAME, static_cast<float>(frameTime));
        last = frameStart;
        session->NoteFrameTime(frameTime);
        ReadWindowInput(*window, scene, script, dt);
        const engine::Vector2 size = window->Size();
        session->SetViewportSize(static_cast<int>(size.x), static_cast<int>(size.y));
        if (!scene.IsPaused()) session->Step(dt);
        TrackPlacement(memory, *window);
        session->Render(window->GetPainter());
        session->CaptureDrawnFrame(window->NativeRenderer());
        if (script && !scene.IsPaused()) shotOk = SaveScriptShots(script, *window) && shotOk;
        if (runLength > 0.0 && scene.time.unscaledTime >= runLength) break;  // drawn, kept for --screenshot
        window->Present();
        session->EndFrame();

        // Where presenting waited for the display, the display paced the frame; elsewhere a sleep does.
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
        if (!window->IsVsynced() && spent < frameBudget) SDL_Delay(static_cast<Uint32>((frameBudget - spent) * 1000.0));
    }
    TrackPlacement(memory, *window);
    if (!o.screenshotPath.empty()) {
        session->Render(window->GetPainter());
        shotOk = SaveShot(*window, o.screenshotPath) && shotOk;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return Finish(*session, o, wall, shotOk);
}

// Makes a store the one the game code reads for the scope of a look at it.
class CurrentPreferences {
public:
    explicit CurrentPreferences(engine::Preferences& preferences) { engine::Preferences::SetCurrent(&preferences); }
    CurrentPreferences(const CurrentPreferences&) = delete;
    CurrentPreferences& operator=(const CurrentPreferences&) = delete;
    ~CurrentPreferences() { engine::Preferences::SetCurrent(nullptr); }
};

// The XML text of the record stored in `dataDir`, read as the game reads it; nullopt with
// `error` saying why. Looking creates nothing: no store means no saved progress.
std::optional<std::string> ReadStoredRecord(const std::string& dataDir, std::string& error) {
    std::error_code failure;
    const std::filesystem::path storePath = std::filesystem::path(dataDir) / engine::Preferences::FILE_NAME;
    const std::filesystem::file_status status = std::filesystem::status(storePath, failure);
    if (status.type() == std::filesystem::file_type::not_found) {
        error = "no saved progress in " + dataDir;
        return std::nullopt;
    }
    if (failure) {
        error = "cannot look into " + dataDir + ": " + failure.message();
        return std::nullopt;
    }
    const auto prefs = engine::Preferences::Open(dataDir, &error);
    if (!prefs) return std::nullopt;
    const CurrentPreferences current(*prefs);
    Helper::LoadPassphrase(engine::AssetPaths::Root());
    std::optional<std::string> xml = SaveManager::DumpStoredRecord(&error);
    if (!xml) return std::nullopt;
    try {
        // The game refuses a record it cannot parse (and starts afresh); so does the dump.
        Helper::Deserialize<SaveState>(*xml);
    } catch (const SaveRecordError& e) {
        error = "the save record in " + prefs->FilePath() + " cannot be read: " + e.what();
        return std::nullopt;
    }
    return xml;
}

// The support tool: the decoded save record of a data folder, as its XML text.
int DumpSave(const CommandLine& o) {
    std::string error;
    std::optional<std::string> xml;
    try {
        xml = ReadStoredRecord(engine::DataDirectory::Resolve(o.dataDir), error);
    } catch (const std::exception& e) {
        // Anything else that stops the look (a passphrase setting, the file system) is said
        // the same way.
        error = e.what();
    }
    if (!xml) {
        std::fprintf(stderr, "thumpyard: %s\n", engine::OneLine(error).c_str());
        return EXIT_FAILED;
    }
    std::cout << *xml << std::endl;
    return EXIT_OK;
}

}  // namespace

int RunGame(const CommandLine& o) {
    if (o.dumpSave) return DumpSave(o);
    // A bad script is refused before anything opens, like a bad option.
    std::optional<ScriptPlayer> script;
    if (!o.uiScriptPath.empty()) {
        UiScriptResult loaded = LoadUiScript(o.uiScriptPath);
        if (!loaded.script) {
            std::fprintf(stderr, "%s\n", loaded.error.c_str());
            return EXIT_BAD_INPUT;
        }
        script.emplace(std::move(*loaded.script));
    }
    ScriptPlayer* player = script ? &*script : nullptr;
    // Keep stdout for the report; the log goes to stderr.
    if (o.headless) engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    return o.headless ? RunHeadless(o, player) : RunWindow(o, player);
}

}  // namespace thumpyard
