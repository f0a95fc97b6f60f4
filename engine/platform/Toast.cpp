/*
 * Keeps one message with its start time and a running count in a function-local static shared by
 * the calls; expiry is worked out when the message is read, not by a timer.
 */
#include "engine/platform/Toast.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
struct ToastState {
    std::optional<std::string> text;
    double shownAt = 0.0;  // seconds, the caller's clock
    int shownCount = 0;
};

ToastState& State() {
    static ToastState state;
    return state;
}
}  // namespace

void Toast::Show(std::string_view text, double nowSeconds) {
    Log::Info("toast: " + std::string(text));
    ToastState& state = State();
    state.text = std::string(text);
    state.shownAt = nowSeconds;
    ++state.shownCount;
}

std::optional<std::string> Toast::Current(double nowSeconds) {
    const ToastState& state = State();
    // Shown at 10.0, a toast is returned at 11.9 and gone at 12.0.
    if (nowSeconds - state.shownAt >= TOAST_LIFE_SECONDS) return std::nullopt;
    return state.text;
}

int Toast::ShownCount() { return State().shownCount; }

void Toast::Reset() { State() = ToastState{}; }

}  // namespace engine
