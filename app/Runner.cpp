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
#include "engine/backend/headless/HeadlessTarget.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Log.h"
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

std::unique_ptr<GameSession> StartSession(const CommandLine& o) {
    SessionOptions s;
    s.seed = PickSeed(o);
    s.dataDir = o.dataDir;
    s.autostart = o.autostart;
    s.autopilot = o.autopilot;
    s.width = o.width;
    s.height = o.height;
    std::string error;
    auto session = GameSession::Create(s, error);
    if (!session) std::fprintf(stderr, "thumpyard: %s\n", error.c_str());
    return session;
}

int Finish(GameSession& session, const CommandLine& o, double wallSeconds, bool screenshotOk) {
    if (!session.SavePreferences()) return 1;
    if (o.report) std::cout << BuildReport(session.GetScene(), {session.Seed(), wallSeconds}) << std::endl;
    return screenshotOk ? 0 : 1;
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
    auto session = StartSession(o);
    if (!session) return 1;
    std::unique_ptr<engine::HeadlessTarget> target;
    std::string error;
    const bool drawing = !o.screenshotPath.empty() || (script && script->Script().HasShot());
    if (drawing && !(target = engine::HeadlessTarget::Create(o.width, o.height, &error))) {
        std::fprintf(stderr, "thumpyard: cannot draw headless: %s\n", error.c_str());
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const long frames = std::max(1L, std::lround(RunLength(o, script) / FRAME));
    const engine::Vector2 viewport{static_cast<float>(o.width), static_cast<float>(o.height)};
    engine::Scene& scene = session->GetScene();
    bool shotOk = true;
    for (long f = 0; f < frames && !engine::Application::IsQuitRequested() && !scene.input.QuitRequested(); ++f) {
        scene.input.BeginFrame();
        if (script) script->Apply(scene.time.unscaledTime + FRAME, viewport, scene.input);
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
    if (script && !scene.IsPaused()) script->Apply(scene.time.unscaledTime + dt, window.Size(), scene.input);
    if (scene.input.GetKeyDown(engine::Key::F11)) window.ToggleFullscreen();
    // The pad's Back button is the phone's back key.
    if (scene.input.GetGamepadButtonDown(engine::GamepadButton::Back)) scene.input.SetKey(engine::Key::Escape, true);
}

int RunWindow(const CommandLine& o, ScriptPlayer* script) {
    // The session comes first: the window opens as the player's preference store remembers it.
    auto session = StartSession(o);
    if (!session) return 1;
    engine::Preferences& prefs = *engine::Preferences::Current();
    WindowPlacement placement;
    auto window = OpenWindow(o, prefs, placement);
    if (!window) return 1;
    WindowMemory memory(prefs, placement);
    engine::Scene& scene = session->GetScene();
    const double runLength = RunLength(o, script);
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    const double frameBudget = 1.0 / std::max(1, engine::Application::targetFrameRate);
    bool shotOk = true;
    while (!engine::Application::IsQuitRequested() && !scene.input.QuitRequested()) {
        const auto frameStart = std::chrono::steady_clock::now();
        const float dt = std::min(MAX_FRAME, std::chrono::duration<float>(frameStart - last).count());
        last = frameStart;
        ReadWindowInput(*window, scene, script, dt);
        const engine::Vector2 size = window->Size();
        session->SetViewportSize(static_cast<int>(size.x), static_cast<int>(size.y));
        if (!scene.IsPaused()) session->Step(dt);
        TrackPlacement(memory, *window);
        session->Render(window->GetPainter());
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

// The support tool: the decoded save record of a data folder, as its XML text.
int DumpSave(const CommandLine& o) {
    std::string error;
    const std::string dataDir = engine::DataDirectory::Resolve(o.dataDir);
    // Looking must not create anything: no store means no saved progress.
    if (!std::filesystem::exists(std::filesystem::path(dataDir) / engine::Preferences::FILE_NAME)) {
        std::fprintf(stderr, "thumpyard: no saved progress in %s\n", dataDir.c_str());
        return 1;
    }
    const auto prefs = engine::Preferences::Open(dataDir, &error);
    if (!prefs) {
        std::fprintf(stderr, "thumpyard: %s\n", error.c_str());
        return 1;
    }
    engine::Preferences::SetCurrent(prefs.get());
    std::optional<std::string> xml;
    try {
        Helper::LoadPassphrase(engine::AssetPaths::Root());
        xml = SaveManager::DumpStoredRecord(&error);
    } catch (const SaveError& e) {
        error = e.what();
    }
    engine::Preferences::SetCurrent(nullptr);
    if (!xml) {
        std::fprintf(stderr, "thumpyard: %s\n", error.c_str());
        return 1;
    }
    std::cout << *xml << std::endl;
    return 0;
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
            return 2;
        }
        script.emplace(std::move(*loaded.script));
    }
    ScriptPlayer* player = script ? &*script : nullptr;
    // Keep stdout for the report; the log goes to stderr.
    if (o.headless) engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    return o.headless ? RunHeadless(o, player) : RunWindow(o, player);
}

}  // namespace thumpyard
