// The UI-script parser, and the replay of every script it accepts: each action's time is
// played as a frame, then the frame after the script's end. An accepted script keeps its
// times in order and within bounds; a refused one is said on one line.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "engine/core/Input.h"
#include "input/ScriptPlayer.h"
#include "input/UiScript.h"

namespace {

using thumpyard::UiScript;
using thumpyard::fuzz::Require;

void CheckTimes(const UiScript& script) {
    double previous = 0.0;
    for (const thumpyard::ScriptAction& action : script.actions) {
        Require(action.at >= previous && action.at <= UiScript::MAX_TIME, "times are in order and within a week");
        Require(action.duration >= 0.0 && action.duration <= UiScript::MAX_DRAG_SECONDS, "drags are bounded");
        previous = action.at;
    }
    Require(script.EndTime() <= UiScript::MAX_TIME + UiScript::MAX_DRAG_SECONDS, "the script ends within bounds");
}

void Replay(UiScript script) {
    std::vector<double> frames;
    for (const thumpyard::ScriptAction& action : script.actions) frames.push_back(action.at);
    frames.push_back(script.EndTime() + 1.0);
    thumpyard::ScriptPlayer player(std::move(script));
    engine::Input input;
    for (const double time : frames) {
        input.BeginFrame();
        player.Apply(time, {1280, 720}, input);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    thumpyard::UiScriptResult result = thumpyard::ParseUiScript({reinterpret_cast<const char*>(data), size}, "fuzz.txt");
    if (!result.script) {
        Require(thumpyard::fuzz::IsOneLine(result.error), "a script error is one line");
        return 0;
    }
    CheckTimes(*result.script);
    Replay(std::move(*result.script));
    return 0;
}
