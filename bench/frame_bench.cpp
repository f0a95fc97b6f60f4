// Frame cost of the full headless game against a bare Box2D step of the same world.
//
//   ./build/bench/thumpyard_bench
//
// Heap allocations are counted by the replaced global operator new of support/HeapCounter.h
// and reported per iteration as "allocs/frame".

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

#include "engine/backend/headless/HeadlessTarget.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "game/Human.h"
#include "game/PoolManager.h"
#include "input/AutoStart.h"
#include "support/HeadlessGame.h"
#include "support/HeapCounter.h"



namespace {

using thumpyard::HeadlessGame;
using thumpyard::HeadlessGameOptions;

constexpr float WARM_UP_SECONDS = 20.0f;
constexpr int BUSY_PIECES = 200;

// One frame of the whole game during a match (the player in play, all bots, worms, moles).
void BM_FullSceneFrame(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    HeadlessGame game(HeadlessGameOptions().Seed(1).Autostart());
    game.Seconds(WARM_UP_SECONDS);
    long allocations = 0;
    for (auto _ : state) allocations += CountAllocations([&] { game.Frames(1); });
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
// Five runs each, reported as mean, median and spread.
BENCHMARK(BM_FullSceneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A frame in the thick of a match: the autopilot fights, bots strike and respawn, and the
// field is kept littered with score pieces (topped up outside the timing).
void BM_BusyMatchFrame(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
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
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["pieces"] = game.Pools().ActiveCount("Piece");
}
BENCHMARK(BM_BusyMatchFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Box2D alone: a plain world with the same bodies and fixtures, stepped as the game steps.
void BM_BareBox2DStep(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    HeadlessGame game(HeadlessGameOptions().Seed(1).Autostart());
    game.Seconds(WARM_UP_SECONDS);
    std::unique_ptr<b2World> world = game.Scene().GetSystem<engine::Physics2D>()->CloneBareWorld();
    state.counters["bodies"] = world->GetBodyCount();
    long allocations = 0;
    for (auto _ : state) allocations += CountAllocations([&] { world->Step(1.0f / 60.0f, 8, 3); });
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A frame stepped and drawn headless: the world, then the screens over it. `menu` picks the
// dead panel with the match going on behind it, else the match HUD. The target is 320x180,
// which the headless back end draws 4x supersampled: as many pixels as a 1280x720 window
// drawn by SDL's software renderer (what a machine without a GPU, such as Xvfb, gets).
void DrawnFrame(benchmark::State& state, bool menu) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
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
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
void BM_DrawnMatchFrame(benchmark::State& state) { DrawnFrame(state, false); }
void BM_DrawnMenuFrame(benchmark::State& state) { DrawnFrame(state, true); }
BENCHMARK(BM_DrawnMatchFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawnMenuFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
