/*
 * Moves between screens by means of a stack. The top pointer is the panel in front, currentPanel
 * is the full panel that last came to the front, and previousPanels holds what returning leads
 * back to. ShowPanel pushes the old top and puts another panel in front; ReturnToPreviousPanel
 * closes the top and pops one. Both update this state before raising OpenedPanel, so listeners
 * already see the new top.
 */
#include "screens/UIManager.h"

#include <algorithm>

#include "screens/DeadPanel.h"
#include "screens/GamePanel.h"
#include "screens/RevivePanel.h"
#include "screens/ScreenshotPanel.h"
#include "screens/SkinUnlockPanel.h"
#include "screens/SkinsPanel.h"
#include "screens/TutorialPanel.h"

namespace thumpyard {

void UIManager::Awake() {
    // When the single-instance claim fails, this component removes itself.
    if (!ClaimInstance()) DestroySelf();
}

void UIManager::OnDestroy() { ReleaseInstance(); }

// The result is null when the pointer for that panel was not set, so callers check it.
Panel* UIManager::SelectPanel(Panel::Type panelType) const {
    switch (panelType) {
        case Panel::Type::Game: return gamePanel;
        case Panel::Type::First: return firstPanel;
        case Panel::Type::Tutorial: return tutorialPanel;
        case Panel::Type::Rate: return ratePanel;
        case Panel::Type::Revive: return revivePanel;
        case Panel::Type::Screenshot: return screenshotPanel;
        case Panel::Type::Skins: return skinsPanel;
        case Panel::Type::SkinUnlock: return skinUnlockPanel;
        case Panel::Type::ConnectionLost: return connectionLostPanel;
        case Panel::Type::LockUI: return lockUIPanel;
        // Types without a panel of their own fall back to the dead panel.
        default: return deadPanel;
    }
}

// Showing Game in full and then Rate as a popup leaves Game visible, currentPanel on Game and the
// stack at [Game]. Returning then hides Rate and shows Game.
void UIManager::ShowPanel(Panel::Type panelType, bool isPopup) {
    Panel* p = SelectPanel(panelType);
    if (!p) return;
    p->isCurrentlyPopup = p->isAlwaysPopup || isPopup;
    if (!currentPanel) p->isCurrentlyPopup = false;  // the first panel ever shown is full
    if (!p->isCurrentlyPopup) currentPanel = p;

    Panel* top = topPanelOrPopup;
    if (top) {
        // A popup over a full panel leaves the full panel visible beneath it.
        const bool keepVisible = !top->isCurrentlyPopup && p->isCurrentlyPopup;
        // Hiding comes before p->Show() because both may be the same panel: shown again while on
        // top, it is hidden, pushed and shown anew.
        if (!keepVisible) top->Hide();
        previousPanels.push_back(top);
        top->ShowBackdrop(false);
    }
    lastShownPanel = top;
    topPanelOrPopup = p;
    p->Show();
    p->ShowBackdrop(true);
    OpenedPanel.Invoke(p->panelType);
}

// Only queues the panel; nothing is shown until a return reaches it. Adding Skins and then Rate
// brings up Rate first and Skins second.
void UIManager::AddToPreviousPanels(Panel::Type panelType, bool isPopup) {
    Panel* p = SelectPanel(panelType);
    if (!p) return;
    // The flag lives in the panel, not in the stack entry, so a panel queued twice has the mode of
    // the latest call.
    p->isCurrentlyPopup = p->isAlwaysPopup || isPopup;
    if (previousPanels.empty()) p->isCurrentlyPopup = false;  // the bottom is always full
    previousPanels.push_back(p);
}

Panel::Type UIManager::ReturnToPreviousPanel() {
    // With nothing to return to, the top panel stays open and no event is raised.
    if (previousPanels.empty()) return Panel::Type::None;
    Panel* top = topPanelOrPopup;
    if (top) {
        top->ShowBackdrop(false);
        top->Hide();
    }
    lastShownPanel = top;
    Panel* p = previousPanels.back();
    // The closed panel is not pushed back, so each return shortens the stack by one.
    previousPanels.pop_back();
    topPanelOrPopup = p;
    p->Show();
    if (!p->isCurrentlyPopup) currentPanel = p;
    p->ShowBackdrop(true);
    OpenedPanel.Invoke(p->panelType);
    return p->panelType;
}

Panel::Type UIManager::ReturnToPreviousPanelWithDelay(float delay) {
    // The stack may change during the delay, so the panel reached then can differ from the type
    // returned here.
    StartRoutine(ReturnAfter(delay));
    return GetFirstPreviousPanelType();
}

engine::Routine UIManager::ReturnAfter(float delay) {
    co_await engine::WaitSeconds(delay);
    ReturnToPreviousPanel();
}

void UIManager::RemoveAllPreviousPanels() {
    previousPanels.clear();
    // Closing a popup must still lead back to the full panel beneath it.
    if (topPanelOrPopup && topPanelOrPopup->isCurrentlyPopup && currentPanel) previousPanels.push_back(currentPanel);
}

void UIManager::RemoveFromPreviousPanels(Panel::Type panelTypeToRemove) {
    // Removes every entry of this type, however often it was queued. The comparison uses the
    // panel's own type, so the fallback in SelectPanel plays no part, and the panel in front is
    // not closed.
    previousPanels.erase(std::remove_if(previousPanels.begin(), previousPanels.end(),
                                        [&](const Panel* p) { return p->panelType == panelTypeToRemove; }),
                         previousPanels.end());
}

Panel::Type UIManager::GetFirstPreviousPanelType() const {
    return previousPanels.empty() ? Panel::Type::None : previousPanels.back()->panelType;
}

}  // namespace thumpyard
