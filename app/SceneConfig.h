#pragma once
// The config's values put where the scene's components read them.

#include <string>

#include "config/GameConfig.h"

namespace thumpyard {

struct TutorialTuning;
class GameManager;
class SkinController;

// The pools this scene fills, each with the fewest pieces that hold its population.
GameConfig::PoolMinimums ScenePoolMinimums();
// Reads the game's config under `configDir` (assets/config), with the pools this scene
// fills; throws engine::ConfigError.
GameConfig LoadGameConfig(const std::string& configDir);

// Copies the director's tuning values and palettes.
void ApplyTuning(const GameConfig& config, GameManager& gm);
// Sets a catalogue card up from its definition; every skin but the default starts locked.
void ApplySkin(const SkinDefinition& def, SkinController& skin);
// The tutorial clip's tuning: the config's sizes and speeds and the match's own rules, so
// that the clip shows the strike and the sprint as they are played.
TutorialTuning TutorialTuningFor(const GameConfig& config);

}  // namespace thumpyard
