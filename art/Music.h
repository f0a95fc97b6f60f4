#pragma once
// The two music loops: a calm one for the menus and a livelier one for the match, in the same
// key as the combo's chimes.

#include "engine/audio/Sound.h"

namespace thumpyard::art {

engine::Sound MakeMenuMusic();
engine::Sound MakeMatchMusic();

}  // namespace thumpyard::art
