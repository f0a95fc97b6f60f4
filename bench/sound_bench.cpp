// What making the game's sounds costs at start-up: every effect and both music loops.
//
//   ./build/bench/thumpyard_bench --benchmark_filter=Sound

#include <benchmark/benchmark.h>

#include "art/Sounds.h"

namespace {

void BM_SynthesiseEverySound(benchmark::State& state) {
    size_t samples = 0;
    for (auto _ : state) {
        const std::vector<engine::Sound> sounds = thumpyard::art::MakeSounds();
        // Starts again from zero on each pass, so the counters below give the size of one full
        // set, not a sum that grows with the iteration count.
        samples = 0;
        for (const engine::Sound& s : sounds) samples += s.samples.size();
        benchmark::DoNotOptimize(samples);
    }
    state.counters["samples"] = static_cast<double>(samples);
    // Size of the raw float samples alone: 262,144 of them at 4 bytes each make 1 MiB.
    state.counters["MiB"] = static_cast<double>(samples * sizeof(float)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SynthesiseEverySound)->Unit(benchmark::kMillisecond);

void BM_SynthesiseOneEffect(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(thumpyard::art::MakeSound(thumpyard::art::SoundId::Kill));
}
BENCHMARK(BM_SynthesiseOneEffect)->Unit(benchmark::kMicrosecond);

}  // namespace
