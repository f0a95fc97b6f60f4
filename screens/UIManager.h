#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SingleInstance.h"
#include "screens/Panel.h"

namespace thumpyard {

class DeadPanel;
class GamePanel;
class RevivePanel;
class ScreenshotPanel;
class SkinUnlockPanel;
class SkinsPanel;
class TutorialPanel;

// Keeps one panel on top, a stack of the panels beneath it, and raises OpenedPanel each time
// a panel comes to the top. Screens are queued by pushing them in reverse order and then
// returning to them one by one.
class UIManager : public engine::Component, public engine::SingleInstance<UIManager> {
public:
    GamePanel* gamePanel = nullptr;
    DeadPanel* deadPanel = nullptr;
    SkinsPanel* skinsPanel = nullptr;
    SkinUnlockPanel* skinUnlockPanel = nullptr;
    TutorialPanel* tutorialPanel = nullptr;
    Panel* firstPanel = nullptr;
    Panel* ratePanel = nullptr;
    RevivePanel* revivePanel = nullptr;
    ScreenshotPanel* screenshotPanel = nullptr;
    Panel* connectionLostPanel = nullptr;
    Panel* lockUIPanel = nullptr;

    engine::Event<Panel::Type> OpenedPanel;

    void Awake() override;
    void OnDestroy() override;

    void ShowPanel(Panel::Type panelType, bool isPopup);
    void AddToPreviousPanels(Panel::Type panelType, bool isPopup);
    Panel::Type ReturnToPreviousPanel();
    // Returns at once the type on top of the stack now; the return happens `delay` s later.
    Panel::Type ReturnToPreviousPanelWithDelay(float delay);
    void RemoveAllPreviousPanels();
    void RemoveFromPreviousPanels(Panel::Type panelTypeToRemove);

    Panel::Type GetTopPanelOrPopupType() const { return TypeOf(topPanelOrPopup); }
    Panel::Type GetCurrentPanelType() const { return TypeOf(currentPanel); }
    Panel::Type GetLastPanelType() const { return TypeOf(lastShownPanel); }
    Panel::Type GetFirstPreviousPanelType() const;
    Panel* SelectPanel(Panel::Type panelType) const;
    size_t PreviousPanelCount() const { return previousPanels.size(); }

private:
    static Panel::Type TypeOf(const Panel* p) { return p ? p->panelType : Panel::Type::None; }
    engine::Routine ReturnAfter(float delay);

    Panel* topPanelOrPopup = nullptr;
    Panel* currentPanel = nullptr;
    Panel* lastShownPanel = nullptr;
    std::vector<Panel*> previousPanels;  // back() is the top of the stack
};

}  // namespace thumpyard
