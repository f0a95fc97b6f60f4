#include "app/Runner.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <iostream>
#include <optional>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/Report.h"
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

bool SaveShot(bool ok, const std::string& error, const std::string& path) {
    if (!ok) std::fprintf(stderr, "thumpyard: could not write %s: %s\n", path.c_str(), error.c_str());
    return ok;
}

int RunHeadless(const CommandLine& o) {
    auto session = StartSession(o);
    if (!session) return 1;
    std::unique_ptr<engine::HeadlessTarget> target;
    std::string error;
    if (!o.screenshotPath.empty() && !(target = engine::HeadlessTarget::Create(o.width, o.height, &error))) {
        std::fprintf(stderr, "thumpyard: cannot draw headless: %s\n", error.c_str());
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const long frames = std::max(1L, std::lround(o.seconds / FRAME));
    engine::Scene& scene = session->GetScene();
    for (long f = 0; f < frames && !engine::Application::IsQuitRequested(); ++f) {
        scene.input.BeginFrame();
        session->Step(FRAME);
        session->EndFrame();
    }
    bool shotOk = true;
    if (target) {
        // Only the last frame is asked for, so only the last frame is drawn.
        session->Render(target->GetPainter());
        shotOk = SaveShot(target->SavePng(o.screenshotPath, &error), error, o.screenshotPath);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return Finish(*session, o, wall, shotOk);
}

int RunWindow(const CommandLine& o) {
    std::string error;
    auto window = engine::SdlWindow::Create("Thumpyard", o.width, o.height, &error);
    if (!window) {
        std::fprintf(stderr, "thumpyard: cannot open a window: %s (try --headless)\n", error.c_str());
        return 1;
    }
    auto session = StartSession(o);
    if (!session) return 1;
    engine::Scene& scene = session->GetScene();
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    const double frameBudget = 1.0 / std::max(1, engine::Application::targetFrameRate);
    while (!engine::Application::IsQuitRequested() && !scene.input.QuitRequested()) {
        const auto frameStart = std::chrono::steady_clock::now();
        const engine::FocusChange focus = window->PollEvents(scene.input);
        if (focus == engine::FocusChange::Paused) scene.SetPaused(true);
        if (focus == engine::FocusChange::Resumed) scene.SetPaused(false);
        if (scene.input.GetKeyDown(engine::Key::F11)) window->ToggleFullscreen();
        // The pad's Back button is the phone's back key.
        if (scene.input.GetGamepadButtonDown(engine::GamepadButton::Back)) scene.input.SetKey(engine::Key::Escape, true);

        const float dt = std::min(MAX_FRAME, std::chrono::duration<float>(frameStart - last).count());
        last = frameStart;
        const engine::Vector2 size = window->Size();
        session->SetViewportSize(static_cast<int>(size.x), static_cast<int>(size.y));
        if (!scene.IsPaused()) session->Step(dt);
        session->Render(window->GetPainter());
        const bool lastFrame = o.seconds > 0.0f && scene.time.time >= o.seconds;
        if (lastFrame) break;
        window->Present();
        session->EndFrame();

        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
        if (spent < frameBudget) SDL_Delay(static_cast<Uint32>((frameBudget - spent) * 1000.0));
    }
    bool shotOk = true;
    if (!o.screenshotPath.empty()) {
        session->Render(window->GetPainter());
        shotOk = SaveShot(window->SavePng(o.screenshotPath, &error), error, o.screenshotPath);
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
    // Keep stdout for the report; the log goes to stderr.
    if (o.headless) engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    return o.headless ? RunHeadless(o) : RunWindow(o);
}

}  // namespace thumpyard
