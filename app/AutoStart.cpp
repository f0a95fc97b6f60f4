#include "app/AutoStart.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "screens/UIManager.h"

namespace thumpyard {

void AutoStart::PressPlay() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // A player closes the first-time tutorial with its close button; the match then starts.
    if (gm->IsTutorialOpenAsFirst() && UIManager::Instance &&
        UIManager::Instance->GetTopPanelOrPopupType() == Panel::Type::Tutorial) {
        gm->CloseTutorial();
    } else {
        gm->ClickedPlayButton("autostart");
    }
}

void AutoStart::Update() {
    GameManager* gm = GameManager::Instance;
    if (!gm || !gm->player) return;
    const bool playing = gm->player->GetObject().ActiveSelf();
    if (playing && !wasPlaying) ++matchesStarted;
    if (wasPlaying && !playing) idleSeconds = 0.0f;  // a match has just ended
    wasPlaying = playing;
    if (playing) return;

    idleSeconds += GetScene().time.deltaTime;
    if (enterKeyPlays && GetScene().input.GetKeyDown(engine::Key::Return)) {
        PressPlay();
        return;
    }
    if (!enabled) return;
    if (!firstPressDone || idleSeconds >= RESTART_DELAY || gm->IsTutorialOpenAsFirst()) {
        firstPressDone = true;
        PressPlay();
    }
}

}  // namespace thumpyard
