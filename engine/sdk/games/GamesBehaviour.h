#pragma once
// How the desktop games service answers: how its sign-in card is answered and how long each
// answer takes. `--games signin=accept|decline|fail|ask,latency=S` sets it.

#include <optional>
#include <string>
#include <string_view>

namespace engine::sdk {

enum class SignInAnswer {
    Ask,      // the card waits for the player
    Accept,   // the card is answered Sign in on the frame after it came up
    Decline,  // answered Not now the same way
    Fail,     // the service cannot be reached: no card, every sign-in fails
};
const char* SignInAnswerName(SignInAnswer answer);

struct GamesBehaviour {
    SignInAnswer signIn = SignInAnswer::Ask;
    float latencySeconds = 0.25f;  // from a call to its answer, real time (at least one frame)
};

// Reads "signin=A,latency=S" (either, in any order) over `base`; nullopt with `error` set on a
// bad part.
std::optional<GamesBehaviour> ParseGamesBehaviour(std::string_view text, const GamesBehaviour& base,
                                                  std::string* error);

}  // namespace engine::sdk
