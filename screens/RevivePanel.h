#pragma once
#include "engine/core/Event.h"
#include "engine/tween/Sequence.h"
#include "screens/Panel.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

namespace thumpyard {

// The revive prompt: the score, kills and best combo just lost, a beating heart in a ring that
// drains over the countdown, and Yes (watch a rewarded ad) and No. Its clock runs on real time.
class RevivePanel : public Panel {
public:
    static constexpr float COUNTDOWN_SECONDS = 7.5f;
    // One beat: a rest, then two swells of the heart.
    static constexpr float BEAT_REST = 0.5f;
    static constexpr float BEAT_SWING = 0.125f;
    static constexpr float BEAT_SCALE = 1.2f;

    // ---- Layout ----
    engine::Object* reviveHeartParent = nullptr;
    engine::Image* reviveHeartImage = nullptr;  // the ring, a radial fill
    engine::Text* reviveScoreText = nullptr;
    engine::Text* reviveKillText = nullptr;
    engine::Text* reviveComboText = nullptr;
    engine::Object* reviveButton = nullptr;

    // Raised when the ring has drained without an answer.
    engine::Event<> OnCountdownExpired;

    void ShowResults(int score, int kills, int maxCombo);
    // Stops what ran before; then, from a full heart at rest, the heartbeat and the countdown.
    void StartCountdown();
    // Stops both without expiring.
    void KillCountdown();
    // While the video plays the prompt waits, its buttons off, until it is closed or opened again.
    void WaitForVideo();
    bool IsBeating() const { return heartbeat.IsActive(); }

    void OnDisable() override;

private:
    engine::Tween countdown;
    engine::Sequence heartbeat;
};

}  // namespace thumpyard
