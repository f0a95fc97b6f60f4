#pragma once
// The command line's stand-in settings, "name=value,name=value": each part applied in turn.

#include <optional>
#include <string>
#include <string_view>

namespace engine::sdk {

// Applies each comma-separated part of `text` to `b` with `apply` (which gives the reason a part
// cannot be taken, or empty); nullopt, with `error` set to the first such reason, when one fails.
template <typename Behaviour, typename Apply>
std::optional<Behaviour> ApplySettingsList(std::string_view text, Behaviour b, Apply apply, std::string* error) {
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string why = apply(text.substr(0, comma), b);
        if (!why.empty()) {
            if (error) *error = why;
            return std::nullopt;
        }
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
    }
    return b;
}

}  // namespace engine::sdk
