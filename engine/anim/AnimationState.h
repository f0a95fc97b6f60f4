#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/TrackEntry.h"
#include "engine/core/Event.h"

namespace engine {

class Skeleton;
class SkeletonData;

// Plays animations of one SkeletonData on numbered tracks. Each frame the skeleton starts
// from its setup pose and the tracks are applied in ascending order, so a higher track
// overrides exactly the bone channels and slots it keys and leaves the rest to the tracks
// below. With nothing on any track the skeleton shows its setup pose.
//
// A looping entry wraps; one that does not loop holds its last frame and stays current
// until it is replaced or cleared. Handlers of the events may set or clear tracks.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    float timeScale = 1.0f;
    // At the end of every loop, and once at the end of an entry that does not loop.
    Event<TrackEntry&> onComplete;
    // Named events keyed in the animation, as the play position passes them.
    Event<TrackEntry&, std::string_view> onEvent;

    // Replaces what `track` plays; null (with a warning) when the animation does not exist.
    TrackEntry* SetAnimation(int track, std::string_view animationName, bool loop);
    TrackEntry* GetCurrent(int track);
    void ClearTrack(int track);
    void ClearTracks();

    // Moves every entry on by `dt` seconds (times timeScale), raising events in time order.
    void Update(float dt);
    // Poses `skeleton` (bones and slot animation state; not the world transforms).
    void Apply(Skeleton& skeleton) const;

private:
    void AddTrack();
    static constexpr size_t TRACK_RESERVE = 4;

    void Advance(TrackEntry& entry, float dt);

    std::shared_ptr<const SkeletonData> data_;
    // One reusable entry per track number used so far.
    std::vector<std::unique_ptr<TrackEntry>> tracks_;
};

}  // namespace engine
