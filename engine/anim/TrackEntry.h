#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/anim/Playhead.h"

namespace engine {

// An animation playing on one track of an AnimationState. Entries are reused: once the
// track gets another animation, or is cleared, a pointer kept from before describes what
// the track plays now.
class TrackEntry {
public:
    std::string_view name;   // of the animation
    bool loop = false;       // may be changed while it plays
    float trackTime = 0.0f;  // seconds played since it was set, every loop included (written by the state)
    float duration = 0.0f;   // of the animation, seconds

    // Played to its end at least once (a looping entry after its first loop).
    bool IsComplete() const { return playhead_.ReachedEnd(); }
    // Seconds into the current loop: the time the pose is taken at.
    float AnimationTime() const { return playhead_.Time(); }
    int TrackIndex() const { return track_; }
    const Animation& GetAnimation() const { return *animation_; }

private:
    friend class AnimationState;

    const Animation* animation_ = nullptr;
    Playhead playhead_;
    size_t nextEvent_ = 0;  // first event of the current loop not raised yet
    uint32_t serial_ = 0;   // changes whenever the entry is set or cleared
    int track_ = 0;
    bool active_ = false;
};

}  // namespace engine
