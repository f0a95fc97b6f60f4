#include "app/AutoStart.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "screens/UIManager.h"

namespace thumpyard {

bool AutoStart::FirstTutorialOpen() {
    const GameManager* gm = GameManager::Instance;
    return gm && gm->IsTutorialOpenAsFirst() && UIManager::Instance &&
           UIManager::Instance->GetTopPanelOrPopupType() == Panel::Type::Tutorial;
}

void AutoStart::PressPlay() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // A skin announcement on top is closed as its close button would, one per press.
    if (UIManager::Instance && UIManager::Instance->GetTopPanelOrPopupType() == Panel::Type::SkinUnlock) {
        gm->CloseSkinUnlockedScreen();
        return;
    }
    if (!FirstTutorialOpen()) gm->ClickedPlayButton("autostart");
    // The first Play opens the tutorial; it is closed as a player closes it, and the match
    // begins. (Until the tutorial has a screen of its own there is nothing to watch there.)
    if (FirstTutorialOpen()) gm->CloseTutorial();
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
    const bool announcing = UIManager::Instance && UIManager::Instance->GetTopPanelOrPopupType() == Panel::Type::SkinUnlock;
    if (!firstPressDone || idleSeconds >= RESTART_DELAY || (announcing && idleSeconds >= ANNOUNCEMENT_SECONDS)) {
        firstPressDone = true;
        PressPlay();
    }
}

}  // namespace thumpyard
