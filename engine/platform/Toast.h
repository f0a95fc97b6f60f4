#pragma once
// The desktop stand-in for Android's short toast: a one-line message the app's overlay draws
// for TOAST_LIFE_SECONDS. A newer toast replaces the one on screen. Times are the caller's
// clock in seconds (the frame's unscaled time), so that a paused game still shows toasts.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Toast {
public:
    // Android's LENGTH_SHORT.
    static constexpr double TOAST_LIFE_SECONDS = 2.0;

    Toast() = delete;

    // Logs the text and makes it the current message from `nowSeconds` on.
    static void Show(std::string_view text, double nowSeconds);
    // The message still showing at `nowSeconds`, if any.
    static std::optional<std::string> Current(double nowSeconds);
    // Toasts shown since start (or since Reset).
    static int ShownCount();
    // Forgets the current message and the count; for tests.
    static void Reset();
};

}  // namespace engine
