/*
 * Finds the button that a confirming press should hit and clicks it, either on Enter (MenuKeys) or
 * on timers (AutoStart). Both go through PressableDefaultButton, so an unattended run presses what
 * Enter would press. AutoStart tells a running match from the menus by whether the player's object
 * is active, and lets its timers grow only while no match runs.
 */
#include "input/AutoStart.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "screens/UIManager.h"

namespace thumpyard {

namespace {

// A button can be enabled itself and still sit under a hidden panel, so the whole chain of parents
// must be active.
bool Pressable(const engine::Button* b) { return b && b->interactable && b->GetObject().ActiveInHierarchy(); }

}  // namespace

engine::Button* PressableDefaultButton(engine::Scene& scene) {
    // Focus on something that is not a button, or on a button that cannot be pressed, falls
    // through to the top panel's default.
    if (const auto* events = scene.GetSystem<engine::EventSystem>())
        if (auto* focused = dynamic_cast<engine::Button*>(events->Focused()); Pressable(focused)) return focused;
    const UIManager* ui = UIManager::Instance;
    if (!ui) return nullptr;
    const Panel* top = ui->SelectPanel(ui->GetTopPanelOrPopupType());
    if (ui->GetTopPanelOrPopupType() == Panel::Type::None || !top) return nullptr;
    return Pressable(top->defaultButton) ? top->defaultButton : nullptr;
}

void MenuKeys::Update() {
    engine::Input& input = GetScene().input;
    if (!input.GetKeyDown(engine::Key::Return) && !input.GetKeyDown(engine::Key::KeypadEnter)) return;
    if (const auto* events = GetScene().GetSystem<engine::EventSystem>())
        if (const auto* field = dynamic_cast<const engine::InputField*>(events->Focused()); field && field->IsEditing())
            return;
    if (engine::Button* button = PressableDefaultButton(GetScene())) button->Click();
}

void AutoStart::Update() {
    GameManager* gm = GameManager::Instance;
    if (!enabled || !gm || !gm->player) return;
    const bool playing = gm->player->GetObject().ActiveSelf();
    // Counted on the change from idle to playing, so a match adds one however many frames it
    // lasts.
    if (playing && !wasPlaying) ++matchesStarted;
    if (wasPlaying && !playing) idleSeconds = 0.0f;  // a match has just ended
    wasPlaying = playing;
    if (playing) return;

    const float dt = GetScene().time.unscaledDeltaTime;
    idleSeconds += dt;
    const int top = UIManager::Instance ? static_cast<int>(UIManager::Instance->GetTopPanelOrPopupType()) : -1;
    // Restarts whenever another panel comes on top, so each gets its full look: a panel first seen
    // on this frame starts at 0 and is due once later frames add up to 1 s.
    panelSeconds = top == lastTopPanel ? panelSeconds + dt : 0.0f;
    lastTopPanel = top;
    // Menus are pressed when a match may start; the screens between look for a moment first.
    const bool menu = top == static_cast<int>(Panel::Type::First) || top == static_cast<int>(Panel::Type::Dead);
    // The first menu press waits for nothing. After a match ends, idleSeconds restarts at 0, so
    // the next one waits until it reaches 3 s.
    const bool due = menu ? (!firstPressDone || idleSeconds >= RESTART_DELAY) : panelSeconds >= ANNOUNCEMENT_SECONDS;
    if (!due) return;
    if (engine::Button* button = PressableDefaultButton(GetScene())) {
        // Set only when a button was really found, so a menu that is not ready yet is tried again
        // on the next frame without the delay.
        if (menu) firstPressDone = true;
        panelSeconds = 0.0f;
        button->Click();
    }
}

}  // namespace thumpyard
