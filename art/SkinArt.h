#pragma once
// The unlockable fighter skins: each one's head-wear and, for the skins whose hammer the game
// leaves untinted, its own hammer, handle and hands in their real colours.

namespace engine {
class SkeletonData;
}

namespace thumpyard::art {

// Adds the "hat" slot (on the torso, drawn above every other slot) and every skin's looks to
// a fighter skeleton that already has its default parts.
void AddSkinLooks(engine::SkeletonData& data);

}  // namespace thumpyard::art
