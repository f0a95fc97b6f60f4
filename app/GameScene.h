#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Font;
class Scene;
}  // namespace engine

namespace thumpyard {

struct GameConfig;

// Assembles the whole game scene from the config: systems, camera rig, the long-lived
// managers, the pools with their templates, the player's fighter, the arena and its walls.
// Throws ConfigError when the config cannot make a playable arena.
void BuildGameScene(engine::Scene& scene, const GameConfig& config, std::shared_ptr<engine::Font> font);

}  // namespace thumpyard
