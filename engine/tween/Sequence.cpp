/*
 * Builds a timeline through the chained calls of a handle. Each call first asks Editable for the
 * live record, and adding a tween also needs that tween's own live record; the layout itself is
 * done in SequenceCore. A call that cannot be carried out changes nothing and still returns the
 * handle, so a chain runs on to its end.
 */
#include "engine/tween/Sequence.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"

namespace engine {

Sequence::Sequence(SequenceCore& core) : Tween(core) {}

SequenceCore* Sequence::Editable() const {
    TweenCore* core = Live();
    if (!core) return nullptr;
    if (core->IsNested() || core->HasStarted()) {
        Log::Warning("Sequence: items can only be added before the sequence plays");
        return nullptr;
    }
    return static_cast<SequenceCore*>(core);
}

template <class AddFn>
Sequence& Sequence::Take(Tween tween, AddFn add) {
    SequenceCore* sequence = Editable();
    TweenCore* core = tween.Live();
    // A stale handle on either side is passed over without a word; only a refusal by the core is
    // logged here.
    if (sequence && core && !add(*sequence, *core))
        Log::Warning("Sequence: a tween that plays already, or is in a sequence, cannot be added");
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    return Take(tween, [](SequenceCore& s, TweenCore& t) { return s.Append(t); });
}

Sequence& Sequence::Join(Tween tween) {
    return Take(tween, [](SequenceCore& s, TweenCore& t) { return s.Join(t); });
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
    return Take(tween, [seconds](SequenceCore& s, TweenCore& t) { return s.Insert(seconds, t); });
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* sequence = Editable()) sequence->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (SequenceCore* sequence = Editable()) sequence->AppendCallback(std::move(callback));
    return *this;
}

}  // namespace engine
