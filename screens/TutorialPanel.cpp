#include "screens/TutorialPanel.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/VideoPlayer.h"

namespace thumpyard {

void TutorialPanel::RestartTutorialVideo() {
    if (!tutorialPlayer) return;
    tutorialPlayer->GetObject().SetActive(true);
    tutorialPlayer->isLooping = true;
    tutorialPlayer->Play();
    tutorialPlayer->SetFrame(0);
}

void TutorialPanel::StopTutorialVideo() {
    if (!tutorialPlayer) return;
    tutorialPlayer->Stop();
    tutorialPlayer->GetObject().SetActive(false);
}

engine::Routine TutorialPanel::ChangeTutorialTextCoroutine() {
    engine::VideoPlayer* player = tutorialPlayer;
    if (!player) co_return;
    while (true) {
        // Back at the start of the loop. (Waiting for frame 0 exactly could miss it when a slow
        // frame of the window skips a video frame, and the caption would stick.)
        co_await engine::WaitUntil([player] { return player->Frame() < SPRINT_CAPTION_FRAME; });
        if (tutorialText) tutorialText->text = attackString;
        co_await engine::WaitUntil([player] { return player->Frame() >= SPRINT_CAPTION_FRAME; });
        if (tutorialText) tutorialText->text = sprintString;
    }
}

}  // namespace thumpyard
