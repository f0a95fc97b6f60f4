#pragma once

namespace engine { class Scene; }

namespace thumpyard {

struct GameConfig;

// The yard: the ground outside, the checkered lawn inside the field, its border and scattered
// tufts and flowers. Built in tiles, so that only what the camera sees is drawn.
void BuildArena(engine::Scene& scene, const GameConfig& config);

}  // namespace thumpyard
