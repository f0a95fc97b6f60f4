#pragma once
#include <cstdint>
#include <string>

namespace engine { class Scene; }

namespace thumpyard {

struct RunFacts {
    uint64_t seed = 0;
    double wallSeconds = 0.0;
};

// The --report summary of a run: one JSON object (pretty-printed, keys stable).
std::string BuildReport(const engine::Scene& scene, const RunFacts& facts);

}  // namespace thumpyard
