/*
 * Turns settings text such as "signin=accept,latency=0.5" into a GamesBehaviour, starting from a
 * given base. ParseGamesBehaviour refuses empty text itself and hands the rest to
 * ApplySettingsList with ApplyPart, which changes one field for one part and returns an empty
 * string or the reason it could not. SignInAnswerName holds the spellings, so reading and printing
 * an answer use the same words.
 */
#include "engine/sdk/games/GamesBehaviour.h"

#include <charconv>
#include <cmath>

#include "engine/sdk/SettingsList.h"

namespace engine::sdk {

namespace {

constexpr SignInAnswer ANSWERS[] = {SignInAnswer::Ask, SignInAnswer::Accept, SignInAnswer::Decline,
                                    SignInAnswer::Fail};

// Applies one "name=value"; the reason it cannot, or empty.
std::string ApplyPart(std::string_view part, GamesBehaviour& b) {
    // Without a '=', the name is the whole part and the value is empty, so a bare "latency" gets
    // the latency message rather than "unknown setting".
    const size_t eq = part.find('=');
    const std::string_view name = part.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view{} : part.substr(eq + 1);
    if (name == "signin") {
        for (const SignInAnswer a : ANSWERS)
            if (value == SignInAnswerName(a)) {
                b.signIn = a;
                return {};
            }
        return "signin needs accept, decline, fail or ask";
    }
    if (name == "latency") {
        float seconds = 0.0f;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
        // from_chars stops at the first character it cannot use, so the end check is what refuses
        // "0.5s". It also reads "nan", which passes both range comparisons and needs the isfinite
        // test.
        if (value.empty() || ec != std::errc{} || end != value.data() + value.size() || !std::isfinite(seconds) ||
            seconds < 0.0f || seconds > 60.0f)
            return "latency needs seconds from 0 to 60";
        b.latencySeconds = seconds;
        return {};
    }
    return "unknown setting '" + std::string(name) + "' (signin, latency)";
}

}  // namespace

const char* SignInAnswerName(SignInAnswer answer) {
    switch (answer) {
        case SignInAnswer::Ask: return "ask";
        case SignInAnswer::Accept: return "accept";
        case SignInAnswer::Decline: return "decline";
        case SignInAnswer::Fail: return "fail";
    }
    return "ask";
}

std::optional<GamesBehaviour> ParseGamesBehaviour(std::string_view text, const GamesBehaviour& base,
                                                  std::string* error) {
    if (text.empty()) {
        if (error) *error = "needs settings";
        return std::nullopt;
    }
    return ApplySettingsList(text, base, ApplyPart, error);
}

}  // namespace engine::sdk
