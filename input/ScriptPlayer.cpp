#include "input/ScriptPlayer.h"

#include <utility>

#include "engine/core/Scene.h"
#include "engine/platform/DeviceClock.h"

namespace thumpyard {

namespace {

using Kind = ScriptActionKind;
using engine::MouseButton;

// The headless clock adds 1/60 s as a float each frame, so a frame meant to land on a whole
// time can land a hair before it; an action that close to the frame's time is due.
constexpr double TIME_TOLERANCE = 1e-6;

}  // namespace

ScriptPlayer::ScriptPlayer(UiScript script) : script_(std::move(script)) {
    // Every list is as long as it can get, so that playing never allocates mid-run.
    const size_t n = script_.actions.size();
    keysOwed_.reserve(n);
    drags_.reserve(n);
    shots_.reserve(n);
    stays_.reserve(n);
}

void ScriptPlayer::Apply(double frameTime, engine::Vector2 viewportPixels, engine::Input& input) {
    shots_.clear();
    stays_.clear();
    ReleaseOwed(input);
    AdvanceDrags(frameTime, viewportPixels, input);
    for (; next_ < script_.actions.size() && script_.actions[next_].at <= frameTime + TIME_TOLERANCE; ++next_)
        Play(script_.actions[next_], viewportPixels, input);
}

void ScriptPlayer::ReleaseOwed(engine::Input& input) {
    for (const engine::Key key : keysOwed_) input.SetKey(key, false);
    keysOwed_.clear();
    if (std::exchange(buttonOwed_, false)) input.SetMouseButton(MouseButton::Left, false);
}

void ScriptPlayer::AdvanceDrags(double frameTime, engine::Vector2 viewportPixels, engine::Input& input) {
    // A drag pressed on an earlier frame; it is released on the first frame at or past its end.
    std::erase_if(drags_, [&](const ScriptAction* drag) {
        const bool ended = frameTime + TIME_TOLERANCE >= drag->EndTime();
        const float t = ended ? 1.0f : static_cast<float>((frameTime - drag->at) / drag->duration);
        input.SetMousePosition(ReferenceToPixels(engine::Vector2::Lerp(drag->from, drag->to, t), viewportPixels));
        if (ended) input.SetMouseButton(MouseButton::Left, false);
        return ended;
    });
}

void ScriptPlayer::Play(const ScriptAction& action, engine::Vector2 viewportPixels, engine::Input& input) {
    const auto point = [&] { input.SetMousePosition(ReferenceToPixels(action.from, viewportPixels)); };
    switch (action.kind) {
        case Kind::Click:
            point();
            input.SetMouseButton(MouseButton::Left, true);
            buttonOwed_ = true;
            break;
        case Kind::Down:
            point();
            input.SetMouseButton(MouseButton::Left, true);
            break;
        case Kind::Move: point(); break;
        case Kind::Up:
            point();
            input.SetMouseButton(MouseButton::Left, false);
            break;
        case Kind::Drag:
            point();
            input.SetMouseButton(MouseButton::Left, true);
            drags_.push_back(&action);
            break;
        case Kind::Key:
            input.SetKey(action.key, true);
            keysOwed_.push_back(action.key);
            break;
        case Kind::Type: input.AppendText(action.text); break;
        case Kind::Shot: shots_.push_back(action.text); break;
        case Kind::Quit: input.RequestQuit(); break;
        case Kind::Background: stays_.push_back(action.duration); break;
    }
}

void ScriptPlayer::PlayBackgroundStays(engine::Scene& scene) const {
    for (const double seconds : stays_) {
        scene.SetPaused(true);
        engine::DeviceClock::PassTime(seconds);
        scene.SetPaused(false);
    }
}

}  // namespace thumpyard
