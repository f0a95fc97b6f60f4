// Frame cost of the full headless game against a bare Box2D step of the same world.
//
//   ./build/bench/thumpyard_bench --benchmark_repetitions=5
//
// Heap allocations are counted by the replaced global operator new of support/HeapCounter.h
// and reported per iteration as "allocs/frame".

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/backend/headless/HeadlessTarget.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "game/PoolManager.h"
#include "input/AutoStart.h"
#include "support/HeadlessGame.h"
#include "support/HeapCounter.h"
#include "support/TempDir.h"

namespace {

using thumpyard::HeadlessGame;
using thumpyard::HeadlessGameOptions;

constexpr float WARM_UP_SECONDS = 20.0f;
constexpr int BUSY_PIECES = 200;
// Frames a steady-frame benchmark runs: the same ones for the game and for the bare step.
constexpr int STEADY_FRAMES = 2000;
constexpr float DT = HeadlessGame::FRAME;

void Quiet() { engine::Log::SetMinimumLevel(engine::LogLevel::Error); }

// A layer no other layer touches.
constexpr int GHOST_LAYER = 31;

// A match that runs on steadily: once it has begun, the player's body is put where nothing
// touches it, so that no match end (its save, its screens) falls into the measured frames;
// then the match warms up.
void SteadyMatch(HeadlessGame& game) {
    game.Seconds(1.0f);
    game.Player().bodyCollider->GetObject().SetLayer(GHOST_LAYER);
}

void ReportAllocations(benchmark::State& state, long allocations) {
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// The game's assets with a "Human" pool of `bots` copies. The director spawns its own cast
// from the pool; the rest of the copies are sent onto the field as bots too.
class CrowdedAssets {
public:
    explicit CrowdedAssets(int bots) {
        std::filesystem::copy(THUMPYARD_SOURCE_ASSETS, dir_.Path(), std::filesystem::copy_options::recursive);
        const std::string path = dir_.File("config/game.json");
        nlohmann::json config = nlohmann::json::parse(std::ifstream(path));
        config["pools"]["Human"] = bots;
        std::ofstream(path) << config.dump(2);
    }
    const std::string& Root() const { return dir_.Path(); }

private:
    engine::test::TempDir dir_;
};

// A steady match of the game's own cast, or with the "Human" pool made `bots` large and every
// copy sent onto the field.
class SteadyGame {
public:
    explicit SteadyGame(int bots = thumpyard::GameManager::NUMBER_OF_HUMANS)
        : assets_(bots), game_(HeadlessGameOptions().Seed(1).Autostart().AssetsRoot(assets_.Root())) {
        SteadyMatch(game_);  // and the director's bots are out
        while (game_.Pools().ActiveCount("Human") < bots && game_.Pools().Spawn("Human")) {
        }
        game_.Seconds(WARM_UP_SECONDS);
    }
    HeadlessGame& Game() { return game_; }

private:
    CrowdedAssets assets_;
    HeadlessGame game_;
};

// One frame of the whole game during a match (the player on the field, all bots, worms, moles).
void BM_FullSceneFrame(benchmark::State& state) {
    Quiet();
    SteadyGame steady;
    HeadlessGame& game = steady.Game();
    long allocations = 0;
    for (auto _ : state) allocations += CountAllocations([&] { game.Frames(1); });
    ReportAllocations(state, allocations);
}
BENCHMARK(BM_FullSceneFrame)->Unit(benchmark::kMicrosecond)->Iterations(STEADY_FRAMES);

// Box2D alone, on the same frames as BM_FullSceneFrame (or BM_FrameWithBots): each frame's
// world is cloned bare (bodies, fixtures, sleep and the layer matrix, none of the game),
// stepped once to make its contacts, and the next step is timed.
void BM_BareBox2DStep(benchmark::State& state) {
    Quiet();
    SteadyGame steady(static_cast<int>(state.range(0)));
    HeadlessGame& game = steady.Game();
    const engine::Physics2D& physics = *game.Scene().GetSystem<engine::Physics2D>();
    int bodies = 0, awake = 0, contacts = 0;
    for (auto _ : state) {
        game.Frames(1);
        engine::Physics2D::BareWorld bare = physics.CloneBareWorld();
        b2World& world = bare.World();
        world.Step(DT, engine::Physics2D::VELOCITY_ITERATIONS, engine::Physics2D::POSITION_ITERATIONS);
        const auto start = std::chrono::steady_clock::now();
        world.Step(DT, engine::Physics2D::VELOCITY_ITERATIONS, engine::Physics2D::POSITION_ITERATIONS);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        bodies += world.GetBodyCount();
        contacts += world.GetContactCount();
        for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) awake += b->IsAwake() ? 1 : 0;
    }
    const auto perFrame = benchmark::Counter::kAvgIterations;
    state.counters["bodies"] = benchmark::Counter(bodies, perFrame);
    state.counters["awake"] = benchmark::Counter(awake, perFrame);
    state.counters["contacts"] = benchmark::Counter(contacts, perFrame);
}
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMicrosecond)->Arg(25)->Arg(400)->Iterations(STEADY_FRAMES)->UseManualTime();

// A frame in the thick of a match: the autopilot fights, bots strike and respawn, and the
// field is kept littered with score pieces (topped up outside the timing).
void BM_BusyMatchFrame(benchmark::State& state) {
    Quiet();
    HeadlessGame game(HeadlessGameOptions().Seed(3).Autostart().Autopilot());
    game.Seconds(60.0f);
    auto litter = [&game] {
        while (game.Pools().ActiveCount("Piece") < BUSY_PIECES && game.Pools().Spawn("Piece")) {
        }
    };
    litter();
    game.Seconds(1.0f);  // the new pieces' first frames warm their buffers
    long allocations = 0;
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 300 == 0) {
            state.PauseTiming();
            litter();
            state.ResumeTiming();
        }
        allocations += CountAllocations([&] { game.Frames(1); });
    }
    ReportAllocations(state, allocations);
    state.counters["pieces"] = game.Pools().ActiveCount("Piece");
}
BENCHMARK(BM_BusyMatchFrame)->Unit(benchmark::kMicrosecond);

// A steady frame with more bots than the game has: their cost against the number of fighters.
void BM_FrameWithBots(benchmark::State& state) {
    Quiet();
    SteadyGame steady(static_cast<int>(state.range(0)));
    HeadlessGame& game = steady.Game();
    long allocations = 0;
    for (auto _ : state) allocations += CountAllocations([&] { game.Frames(1); });
    ReportAllocations(state, allocations);
    state.counters["bots"] = game.Pools().ActiveCount("Human");
}
BENCHMARK(BM_FrameWithBots)->Unit(benchmark::kMicrosecond)->Arg(25)->Arg(100)->Arg(400)->Iterations(STEADY_FRAMES);

// A frame stepped and drawn headless: the world, then the screens over it. `menu` picks the
// dead panel with the match going on behind it, else the match HUD. The target is 320x180,
// which the headless back end draws 4x supersampled: as many pixels as a 1280x720 window
// drawn by SDL's software renderer (what a machine without a GPU, such as Xvfb, gets).
void DrawnFrame(benchmark::State& state, bool menu) {
    Quiet();
    HeadlessGame game(HeadlessGameOptions().Seed(1).Autostart());
    game.Seconds(WARM_UP_SECONDS);
    if (menu) {
        game.Player().Die({0, 0, 0}, "Rex");
        game.Seconds(2.5f);
        game.Session().GetAutoStart().enabled = false;
    }
    std::string error;
    auto target = engine::HeadlessTarget::Create(320, 180, &error);
    if (!target) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto frame = [&] {
        game.Frames(1);
        game.Session().Render(target->GetPainter());
    };
    for (int i = 0; i < 30; ++i) frame();  // glyphs and textures of the screens are cached now
    long allocations = 0;
    for (auto _ : state) allocations += CountAllocations(frame);
    ReportAllocations(state, allocations);
}
void BM_DrawnMatchFrame(benchmark::State& state) { DrawnFrame(state, false); }
void BM_DrawnMenuFrame(benchmark::State& state) { DrawnFrame(state, true); }
BENCHMARK(BM_DrawnMatchFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawnMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
