#pragma once
// The game's sounds and music, synthesised from the project's own voices when the game starts:
// nothing is read from a file.

#include <array>
#include <vector>

#include "engine/audio/Sound.h"

namespace thumpyard::art {

// The sounds by number. The steps of a combo follow the last named sound.
enum class SoundId : int {
    Swing,
    Hit,
    Kill,
    PickUp,
    Sprint,
    MoleWarning,
    MoleSurface,
    WormPop,
    Click,
    NewSkin,
    GameOver,
    MenuMusic,
    MatchMusic,
    ComboFirst,
};

// A combo rings one step higher with every kill, up a major scale from C6 (semitones from A4).
inline constexpr float COMBO_ROOT = 15.0f;
inline constexpr std::array<float, 8> COMBO_SEMITONES = {0, 2, 4, 5, 7, 9, 11, 12};
inline constexpr int COMBO_STEPS = static_cast<int>(COMBO_SEMITONES.size());
inline constexpr int SOUND_COUNT = static_cast<int>(SoundId::ComboFirst) + COMBO_STEPS;

// The step of a combo of `kills` kills: the first step at two, the last one from then on.
SoundId ComboSound(int kills);

// One sound; the music comes as a seamless loop.
engine::Sound MakeSound(SoundId id);
// Every sound, each at the index of its number.
std::vector<engine::Sound> MakeSounds();

}  // namespace thumpyard::art
