/*
 * Runs a state machine whose states play clips on an object and its descendants. Each Update
 * advances the current clip, reports its ends, then either takes one transition or poses the
 * objects at the new time. Enter is the one way into a state: it puts back what the old clip
 * moved, binds the new clip's tracks to objects and poses them at once. Bindings keep each
 * object's rest pose and alpha until the controller is replaced, and clip offsets are measured
 * from that rest.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

LocalPose PoseOf(const Transform& t) {
    return {t.LocalPosition().x, t.LocalPosition().y, t.LocalRotation(), t.LocalScale().x, t.LocalScale().y};
}

void SetPose(Transform& t, const LocalPose& pose) {
    t.SetLocalPosition({pose.x, pose.y, t.LocalPosition().z});
    t.SetLocalRotation(pose.rotation);
    t.SetLocalScale({pose.scaleX, pose.scaleY, t.LocalScale().z});
}

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Must run while the old controller, state and bindings are still in place, since they tell
    // which channels to put back. The new bindings then record clean rest poses.
    RestoreRest();
    controller_ = std::move(controller);
    values_.clear();
    for (const AnimatorParameter& p : controller_->parameters) values_.push_back(p.initial ? 1 : 0);
    bindings_.clear();
    bindings_.reserve(BINDING_RESERVE);
    trackBindings_.clear();
    // Room for the largest clip, so that entering a state mid-match does not allocate.
    size_t mostTracks = 0;
    for (const AnimatorState& st : controller_->states)
        if (st.clip) mostTracks = std::max(mostTracks, st.clip->tracks.size());
    trackBindings_.reserve(mostTracks);
    // With no current state, the RestoreRest inside Enter does nothing; the old state index would
    // be looked up in the new controller.
    current_ = -1;
    if (!controller_->states.empty()) Enter(0);
}

int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    const int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i < 0 || controller_->parameters[i].type != type) {
        const char* kind = type == AnimatorParameterType::Bool ? "bool" : "trigger";
        Log::Warning("Animator: no " + std::string(kind) + " parameter named '" + std::string(name) + "'");
        return -1;
    }
    return i;
}

void Animator::SetParameter(std::string_view name, AnimatorParameterType type, bool value) {
    const int i = Parameter(name, type);
    if (i >= 0) values_[i] = value ? 1 : 0;
}

void Animator::SetBool(std::string_view name, bool value) { SetParameter(name, AnimatorParameterType::Bool, value); }
void Animator::SetTrigger(std::string_view name) { SetParameter(name, AnimatorParameterType::Trigger, true); }
void Animator::ResetTrigger(std::string_view name) { SetParameter(name, AnimatorParameterType::Trigger, false); }

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[i] != 0;
}

void Animator::Play(std::string_view stateName) {
    const int state = controller_ ? controller_->FindState(stateName) : -1;
    if (state < 0) {
        Log::Warning("Animator: no state named '" + std::string(stateName) + "'");
        return;
    }
    Enter(state);
}

std::string_view Animator::CurrentStateName() const {
    // The view points into the controller's own state name, so it must not outlive that
    // controller.
    return current_ < 0 ? std::string_view() : std::string_view(controller_->states[current_].name);
}

const AnimationClip* Animator::Clip() const {
    return current_ < 0 ? nullptr : controller_->states[current_].clip.get();
}

void Animator::Update() {
    if (current_ < 0) return;
    // A state without a clip has no end: it waits for a condition.
    if (Clip()) {
        const AnimatorState& state = controller_->states[current_];
        const uint32_t entry = entries_;
        // A negative speed holds the clip still instead of playing it backwards.
        float remaining = std::max(GetScene().time.deltaTime * state.speed, 0.0f);
        while (playhead_.Advance(remaining) == PlayheadStop::End) {
            onStateEnd.Invoke(state.name);
            if (entries_ != entry) return;  // a handler changed the state, which is posed already
        }
    }
    // A transition taken here has already posed the new state at its start, so the clip is applied
    // only when none is. At most one is taken per Update.
    if (!TryTransitions()) ApplyClip();
}

// With no conditions, all_of is true, so a transition with only exitTime fires once the end is
// reached. For a trigger, the condition's own value is ignored: it holds only while the trigger is
// set.
bool Animator::Holds(const AnimatorTransition& transition) const {
    if (transition.exitTime && !playhead_.ReachedEnd()) return false;
    return std::all_of(transition.conditions.begin(), transition.conditions.end(), [this](const AnimatorCondition& c) {
        const bool isTrigger = controller_->parameters[c.parameter].type == AnimatorParameterType::Trigger;
        const bool value = values_[c.parameter] != 0;
        return isTrigger ? value : value == c.value;
    });
}

bool Animator::TryTransitions() {
    // List order is priority: the first transition that holds wins.
    for (const AnimatorTransition& t : controller_->transitions) {
        // An any-state transition skips the state already current, or a bool that stays true would
        // restart it every frame. One that names its from state may lead back to itself.
        const bool applies = t.from == AnimatorController::ANY_STATE ? t.to != current_ : t.from == current_;
        if (!applies || !Holds(t)) continue;
        // Only the triggers of the transition taken are used up; others stay set until a
        // transition uses them or ResetTrigger clears them.
        for (const AnimatorCondition& c : t.conditions)
            if (controller_->parameters[c.parameter].type == AnimatorParameterType::Trigger) values_[c.parameter] = 0;
        Enter(t.to);
        return true;
    }
    return false;
}

void Animator::Enter(int state) {
    // Has to come before current_ and trackBindings_ change, because it reads both to find what
    // the old clip touched.
    RestoreRest();
    current_ = state;
    ++entries_;
    const AnimatorState& s = controller_->states[state];
    const AnimationClip* clip = Clip();
    playhead_.Restart(clip ? clip->duration : 0.0f, s.loop);
    trackBindings_.clear();
    if (clip)
        for (const ClipTrack& track : clip->tracks) trackBindings_.push_back(BindingFor(track.path));
    ApplyClip();
}

// Takes one name per round: "arm/hand" finds "arm", then "hand" below it, then stops on the empty
// rest. Gives null as soon as a child is missing.
Transform* Animator::Resolve(std::string_view path) const {
    Transform* t = &GetTransform();
    while (!path.empty() && t) {
        const size_t slash = path.find('/');
        Object* child = t->GetObject().FindChild(path.substr(0, slash));
        t = child ? &child->transform : nullptr;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return t;
}

// Returns an index, which stays good when bindings_ grows, or -1 for a path that leads nowhere,
// whose track is then skipped until the state is entered again. An object already bound keeps its
// first rest pose, so clips cannot shift it over time.
int Animator::BindingFor(std::string_view path) {
    Transform* t = Resolve(path);
    if (!t) return -1;
    for (size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].transform == t) return static_cast<int>(i);
    Renderer* renderer = t->GetObject().GetComponent<Renderer>();
    bindings_.push_back({t, renderer, PoseOf(*t), renderer ? renderer->color.a : 1.0f});
    return static_cast<int>(bindings_.size()) - 1;
}

void Animator::ApplyClip() {
    const AnimationClip* clip = Clip();
    if (!clip) return;
    const float time = playhead_.Time();
    for (size_t i = 0; i < clip->tracks.size(); ++i) {
        if (trackBindings_[i] < 0) continue;
        const ClipTrack& track = clip->tracks[i];
        Binding& b = bindings_[trackBindings_[i]];
        if (!track.pose.IsEmpty()) {
            // Starting from the present pose leaves unkeyed channels alone, so one track can turn
            // an object and the next scale it.
            LocalPose pose = PoseOf(*b.transform);
            track.pose.Apply(b.rest, time, pose);
            SetPose(*b.transform, pose);
        }
        if (!track.alpha.IsEmpty() && b.renderer) b.renderer->color.a = track.alpha.Evaluate(time);
    }
}

void Animator::RestoreRest() {
    const AnimationClip* clip = Clip();
    if (!clip) return;
    for (size_t i = 0; i < clip->tracks.size(); ++i) {
        if (trackBindings_[i] < 0) continue;
        const ClipTrack& track = clip->tracks[i];
        const Binding& b = bindings_[trackBindings_[i]];
        LocalPose pose = PoseOf(*b.transform);
        // Only channels the clip keyed go back to rest, so movement by other code on the rest
        // survives. A track with alpha alone has mask 0 and copies nothing.
        pose.CopyChannels(b.rest, track.pose.IsEmpty() ? 0 : track.pose.Channels());
        SetPose(*b.transform, pose);
        if (!track.alpha.IsEmpty() && b.renderer) b.renderer->color.a = b.restAlpha;
    }
}

}  // namespace engine
