/*
 * Builds a state machine by name and stores it by index. The Add calls append to the public
 * vectors and return the controller for chaining, and both transition calls end in Add, which
 * turns names into indices on the spot. States and parameters therefore have to be added before a
 * transition that names them, and must keep their positions afterwards.
 */
#include "engine/anim/AnimatorController.h"

#include <utility>

#include "engine/anim/NameLookup.h"

namespace engine {

// The first match wins, so a later parameter with the same name cannot be reached by name.
int AnimatorController::FindParameter(std::string_view name) const { return IndexByName(parameters, name); }
int AnimatorController::FindState(std::string_view name) const { return IndexByName(states, name); }

int AnimatorController::StateIndex(std::string_view name) const {
    const int i = FindState(name);
    if (i < 0) ThrowMissingName("AnimatorController", "state", name);
    return i;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool initial) {
    parameters.push_back({std::move(name), AnimatorParameterType::Bool, initial});
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    parameters.push_back({std::move(name), AnimatorParameterType::Trigger, false});
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 bool loop, float speed) {
    states.push_back({std::move(name), std::move(clip), loop, speed});
    return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string_view from, std::string_view to, const When& when) {
    return Add(StateIndex(from), to, when);
}

AnimatorController& AnimatorController::AddAnyStateTransition(std::string_view to, const When& when) {
    return Add(ANY_STATE, to, when);
}

AnimatorController& AnimatorController::Add(int from, std::string_view to, const When& when) {
    // Every name is resolved before the insert, so an unknown one throws and leaves `transitions`
    // as it was.
    AnimatorTransition transition{from, StateIndex(to), {}, when.exitTime};
    for (const When::Condition& c : when.conditions) {
        const int parameter = FindParameter(c.parameter);
        if (parameter < 0) ThrowMissingName("AnimatorController", "parameter", c.parameter);
        transition.conditions.push_back({parameter, c.value});
    }
    // Any-state transitions go before the others: they are tried first.
    auto at = transitions.end();
    if (from == ANY_STATE) {
        // Goes past the any-state entries already there to keep the order they were added in: with
        // two of them ahead of one ordinary transition, a third is inserted at index 2.
        at = transitions.begin();
        while (at != transitions.end() && at->from == ANY_STATE) ++at;
    }
    transitions.insert(at, std::move(transition));
    return *this;
}

}  // namespace engine
