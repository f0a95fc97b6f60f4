/*
 * Plays animations on numbered tracks and poses a skeleton from them. SetAnimation fills a track's
 * entry, Update moves the active entries on and raises their events, and Apply then writes the
 * pose at each entry's time without changing the entries. Entries are reused rather than replaced,
 * so a serial number on each one tells Update when a handler has set or cleared the track it is
 * working on.
 */
#include "engine/anim/AnimationState.h"

#include <string>
#include <utility>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"

namespace engine {

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // The usual tracks exist from the start, so that a first play in the middle of a match
    // (a death effect, say) does not allocate.
    tracks_.reserve(TRACK_RESERVE);
    while (tracks_.size() < TRACK_RESERVE) AddTrack();
}

void AnimationState::AddTrack() {
    tracks_.push_back(std::make_unique<TrackEntry>());
    tracks_.back()->track_ = static_cast<int>(tracks_.size()) - 1;
}

// Both checks come before any change, so a failed call leaves the track playing what it had. The
// entry is reused: a pointer kept from an earlier call on this track now describes the new
// animation.
TrackEntry* AnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
    if (track < 0) {
        Log::Warning("AnimationState: track numbers start at 0");
        return nullptr;
    }
    const Animation* animation = data_->FindAnimation(animationName);
    if (!animation) {
        Log::Warning("AnimationState: no animation named '" + std::string(animationName) + "'");
        return nullptr;
    }
    while (tracks_.size() <= static_cast<size_t>(track)) AddTrack();
    TrackEntry& entry = *tracks_[track];
    entry.name = animation->name;
    entry.loop = loop;
    entry.trackTime = 0.0f;
    entry.duration = animation->duration;
    entry.animation_ = animation;
    entry.playhead_.Restart(animation->duration, loop);
    entry.nextEvent_ = 0;
    entry.active_ = true;
    ++entry.serial_;
    return &entry;
}

TrackEntry* AnimationState::GetCurrent(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    TrackEntry& entry = *tracks_[track];
    return entry.active_ ? &entry : nullptr;
}

void AnimationState::ClearTrack(int track) {
    if (TrackEntry* entry = GetCurrent(track)) {
        entry->active_ = false;
        ++entry->serial_;
    }
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

void AnimationState::Update(float dt) {
    const float delta = dt * timeScale;
    // Handlers may add tracks, so the size is read again each round and the entries live behind
    // pointers that survive growth. A handler on track 0 that starts track 2 has it advanced by
    // the full delta in this same call.
    for (size_t i = 0; i < tracks_.size(); ++i) {
        TrackEntry& entry = *tracks_[i];
        if (entry.active_) Advance(entry, delta);
    }
}

void AnimationState::Advance(TrackEntry& entry, float delta) {
    entry.trackTime += delta;
    // The entry's public loop flag may have changed since SetAnimation, so the playhead takes it
    // over on each advance.
    entry.playhead_.SetLoop(entry.loop);
    // The entry's address stays the same when its track is set again, even to the same animation,
    // so only the serial shows that a handler did so.
    const uint32_t serial = entry.serial_;
    const std::vector<AnimationEvent>& events = entry.animation_->events;
    float remaining = delta;
    for (;;) {
        const float mark = entry.nextEvent_ < events.size() ? events[entry.nextEvent_].time : Playhead::NO_MARK;
        switch (entry.playhead_.Advance(remaining, mark)) {
            case PlayheadStop::None: return;
            // The index moves on before the handlers run, so a track they restart keeps its index
            // of 0.
            case PlayheadStop::Mark: onEvent.Invoke(entry, events[entry.nextEvent_++].name); break;
            case PlayheadStop::End:
                // The next loop raises its events again; an entry that holds has none left.
                if (entry.playhead_.Loops()) entry.nextEvent_ = 0;
                onComplete.Invoke(entry);
                break;
        }
        // A handler set or cleared this track: the rest of the time belongs to the new entry.
        if (entry.serial_ != serial) return;
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    skeleton.ResetPose();
    std::vector<Bone>& bones = skeleton.Bones();
    std::vector<Slot>& slots = skeleton.Slots();
    for (const auto& track : tracks_) {
        if (!track->active_) continue;
        const Animation& animation = *track->animation_;
        const float time = track->AnimationTime();
        for (const BoneTimeline& t : animation.bones) {
            Bone& bone = bones[t.bone];
            // Offsets are taken from the setup pose, not from what a lower track wrote, so tracks
            // replace each other's channels instead of adding up.
            t.pose.Apply(bone.data->setup, time, bone.pose);
        }
        for (const SlotTimeline& t : animation.slots) {
            Slot& slot = slots[t.slot];
            if (!t.color.IsEmpty()) slot.poseColor = t.color.Evaluate(time);
            if (!t.visible.IsEmpty()) slot.visible = t.visible.Evaluate(time);
        }
    }
}

}  // namespace engine
