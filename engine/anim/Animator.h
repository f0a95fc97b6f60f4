#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/LocalPose.h"
#include "engine/anim/Playhead.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Renderer;
class Transform;

// Runs an AnimatorController on its object: plays the current state's clip on the object
// and its named descendants, and follows the first transition whose conditions hold.
//
// Each frame (while the component is enabled): the clip advances by the scaled frame time
// times the state's speed, raising onStateEnd at each clip end; then the transitions are
// tried, those from any state first, and at most one is taken; then the clip is applied.
// A trigger is consumed by the transition that takes it. A state without a clip has no
// end: only conditions lead out of it.
//
// Clips key offsets from each part's rest pose, its local pose when the animator first
// animated it, and write only the channels they key. Leaving a state puts the channels and
// alphas its clip keyed back to rest, so that the next state starts from a known pose. The
// animated parts must outlive the animator.
class Animator : public Component {
public:
    // At each end of the current state's clip (every loop of a looping one), with the state's name.
    Event<std::string_view> onStateEnd;

    // Starts the machine in its first state, with every parameter at its initial value.
    // The animated hierarchy must exist by then.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Enters the state now, from the start of its clip.
    void Play(std::string_view stateName);
    // "" before a controller is set.
    std::string_view CurrentStateName() const;
    // Seconds into the current loop of the state's clip.
    float StateTime() const { return playhead_.Time(); }

    void Update() override;

private:
    struct Binding {
        Transform* transform = nullptr;
        Renderer* renderer = nullptr;  // for alpha tracks; may be null
        LocalPose rest;
        float restAlpha = 1.0f;
    };
    static constexpr size_t BINDING_RESERVE = 8;

    int Parameter(std::string_view name, AnimatorParameterType type) const;
    void SetParameter(std::string_view name, AnimatorParameterType type, bool value);
    bool Holds(const AnimatorTransition& transition) const;
    bool TryTransitions();
    void Enter(int state);
    const AnimationClip* Clip() const;
    Transform* Resolve(std::string_view path) const;
    int BindingFor(std::string_view path);
    void ApplyClip();
    void RestoreRest();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<uint8_t> values_;  // per parameter: the bool, or whether the trigger is set
    std::vector<Binding> bindings_;
    std::vector<int> trackBindings_;  // per track of the current clip, index in bindings_ or -1
    Playhead playhead_;
    int current_ = -1;
    uint32_t entries_ = 0;  // counts state entries, so that handlers that change state are noticed
};

}  // namespace engine
