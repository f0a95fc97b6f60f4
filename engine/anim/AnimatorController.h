#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType {
    Bool,
    Trigger,  // set until a transition that tests it is taken, or until reset
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool initial = false;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    bool loop = true;
    float speed = 1.0f;  // clip seconds per second of game time
};

// A bool parameter equal to `value`, or a trigger that is set (`value` unused).
struct AnimatorCondition {
    int parameter = 0;
    bool value = true;
};

struct AnimatorTransition {
    int from = -1;  // a state index, or ANY_STATE
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool exitTime = false;                      // only once the clip has played to its end
};

// The shared, immutable description of an animator's state machine: parameters, states
// (the first added is where the animator starts) and transitions. Built in code:
//
//   auto fsm = std::make_shared<AnimatorController>();
//   fsm->AddTrigger("attack").AddBool("moving");
//   fsm->AddState("idle", idleClip).AddState("walk", walkClip).AddState("attack", attackClip, false);
//   fsm->AddTransition("idle", "walk", {.conditions = {{"moving", true}}});
//   fsm->AddTransition("walk", "idle", {.conditions = {{"moving", false}}});
//   fsm->AddAnyStateTransition("attack", {.conditions = {{"attack"}}});
//   fsm->AddTransition("attack", "idle", {.exitTime = true});
//
// Names that do not exist throw std::invalid_argument, as a misspelt state is a bug.
class AnimatorController {
public:
    static constexpr int ANY_STATE = -1;

    // A transition as written by hand, with parameters by name.
    struct When {
        struct Condition {
            std::string_view parameter;
            bool value = true;
        };
        std::vector<Condition> conditions{};
        bool exitTime = false;
    };

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    // Tried in the order added, those from any state first.
    std::vector<AnimatorTransition> transitions;

    AnimatorController& AddBool(std::string name, bool initial = false);
    AnimatorController& AddTrigger(std::string name);
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, bool loop = true,
                                 float speed = 1.0f);
    AnimatorController& AddTransition(std::string_view from, std::string_view to, const When& when);
    // Taken from whichever state the animator is in, except from `to` itself.
    AnimatorController& AddAnyStateTransition(std::string_view to, const When& when);

    // Index, or -1.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

private:
    AnimatorController& Add(int from, std::string_view to, const When& when);
    int StateIndex(std::string_view name) const;
};

}  // namespace engine
