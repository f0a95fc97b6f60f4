/*
 * Fills in the results of the lost run and drives two tweens: an endless heartbeat and a ring that
 * drains once. When the ring is empty its completion callback stops the heart and raises
 * OnCountdownExpired. Starting, waiting for the video and being disabled all go through
 * KillCountdown, so at most one pair of tweens runs at a time.
 */
#include "screens/RevivePanel.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace thumpyard {

namespace {

void Write(engine::Text* text, int value) {
    if (text) text->text = std::to_string(value);
}

}  // namespace

void RevivePanel::ShowResults(int score, int kills, int maxCombo) {
    Write(reviveScoreText, score);
    Write(reviveKillText, kills);
    Write(reviveComboText, maxCombo);
}

void RevivePanel::StartCountdown() {
    KillCountdown();
    // Undoes what WaitForVideo did to the buttons. It comes before the null checks below, so the
    // prompt can be answered even when the heart or ring is absent.
    for (engine::Button* b : {defaultButton, backButton})
        if (b) b->interactable = true;
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    auto* heart = reviveHeartParent ? reviveHeartParent->GetComponent<engine::RectTransform>() : nullptr;
    engine::Image* ring = reviveHeartImage;
    if (!tweens || !heart || !ring) return;
    // A killed tween leaves its value wherever it stood, so both start values are set again here.
    heart->localScale = {1.0f, 1.0f};
    ring->fillAmount = 1.0f;

    // The tween lambdas outlive this call and so copy the heart pointer; only the helper itself,
    // used within this function, captures by reference.
    auto swing = [&](float to) {
        return tweens->To([heart] { return heart->localScale; }, [heart](engine::Vector2 s) { heart->localScale = s; },
                          engine::Vector2{to, to}, BEAT_SWING);
    };
    heartbeat = tweens->CreateSequence();
    // One beat lasts 0.5 + 4 x 0.125 = 1 second, so the heart beats about seven and a half times
    // before the ring is empty.
    heartbeat.AppendInterval(BEAT_REST)
        .Append(swing(BEAT_SCALE))
        .Append(swing(1.0f))
        .Append(swing(BEAT_SCALE))
        .Append(swing(1.0f));
    heartbeat.SetLoops(-1).SetUpdate(true);

    countdown = tweens->To([ring] { return ring->fillAmount; }, [ring](float f) { ring->fillAmount = f; }, 0.0f,
                           COUNTDOWN_SECONDS);
    // Linear easing makes the ring show the time left: half full means 3.75 of the 7.5 seconds
    // remain.
    countdown.SetEase(engine::Ease::Linear).SetUpdate(true).OnComplete([this] {
        // The heartbeat loops without end, so it has to be stopped here, before the listeners run.
        heartbeat.Kill();
        OnCountdownExpired.Invoke();
    });
}

void RevivePanel::KillCountdown() {
    if (countdown.IsActive()) countdown.Kill();
    if (heartbeat.IsActive()) heartbeat.Kill();
}

void RevivePanel::WaitForVideo() {
    KillCountdown();
    for (engine::Button* b : {defaultButton, backButton})
        if (b) b->interactable = false;
}

// Hidden by whatever comes in front (an ad card leaves it up): the prompt does not run on behind.
void RevivePanel::OnDisable() { KillCountdown(); }

}  // namespace thumpyard
