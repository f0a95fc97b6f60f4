#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class SequenceCore;

// A handle to a sequence: tweens and callbacks laid out on one timeline that plays, loops and
// is killed as one tween. Build it in the frame it is created, before it starts playing:
//
//   tweens.CreateSequence()
//       .Append(tweens.Scale(t, 1.3f, 0.2f))
//       .Join(tweens.Fade(r, 0.0f, 0.2f))
//       .AppendInterval(0.5f)
//       .AppendCallback([&] { Despawn(); });
//
// A tween can be in one sequence only, and only before it has started.
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything so far.
    Sequence& Append(Tween tween);
    // At the same time as what was added last.
    Sequence& Join(Tween tween);
    // At `seconds` into the sequence, whatever else is there.
    Sequence& Insert(float seconds, Tween tween);
    // Leaves a gap after everything so far.
    Sequence& AppendInterval(float seconds);
    // Calls `callback` once everything added so far has played.
    Sequence& AppendCallback(std::function<void()> callback);

private:
    friend class TweenSystem;
    explicit Sequence(SequenceCore& core);

    // The sequence if it can still take items, else null (with a warning).
    SequenceCore* Editable() const;
    // Adds `tween` through `add` when both ends allow it.
    template <class AddFn>
    Sequence& Take(Tween tween, AddFn add);
};

}  // namespace engine
