/*
 * Prepares the root of each panel, then runs the screen builders one after another and gathers the
 * widgets that outlive the build into one ScreenRefs. Control enters at BuildScreenLayouts, which
 * packs scene, font and actions into a context that the builders share. The panels themselves must
 * exist beforehand, because they are reached through the UI manager's pointers. Roots come first,
 * so that the widgets are laid out under a stretched parent.
 */
#include "screens/layout/ScreenLayouts.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/DeadPanel.h"
#include "screens/GamePanel.h"
#include "screens/CaptureScreenshot.h"
#include "screens/RevivePanel.h"
#include "screens/ScreenshotPanel.h"
#include "screens/SetPanelBounds.h"
#include "screens/SkinUnlockPanel.h"
#include "screens/SkinsPanel.h"
#include "screens/TutorialPanel.h"
#include "screens/UIManager.h"
#include "screens/layout/CrossPromotionLayout.h"
#include "screens/layout/Screens.h"

namespace thumpyard {

namespace {

// A panel's root fills the canvas inside the safe area.
void MakePanelRoot(Panel& panel) {
    engine::Object& o = panel.GetObject();
    // A root that already has a RectTransform keeps its own anchors and gets no SetPanelBounds
    // from here, so a second call on the same object changes nothing.
    if (o.GetComponent<engine::RectTransform>()) return;
    auto& rt = o.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta make the root exactly as large as its
    // parent.
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    o.AddComponent<SetPanelBounds>();
}

}  // namespace

ScreenRefs BuildScreenLayouts(UIManager& ui, const ScreenSetup& setup) {
    using namespace layout;
    const LayoutContext context{setup.scene, setup.font, setup.actions};
    engine::Canvas& canvas = *ui.GetObject().GetComponent<engine::Canvas>();
    // A braced list needs a single element type, hence the casts to Panel. Each pointer is
    // dereferenced, so all ten must be set by now.
    for (Panel* p : {static_cast<Panel*>(ui.gamePanel), static_cast<Panel*>(ui.deadPanel), ui.firstPanel,
                     static_cast<Panel*>(ui.tutorialPanel), static_cast<Panel*>(ui.skinsPanel),
                     static_cast<Panel*>(ui.skinUnlockPanel), ui.ratePanel, ui.lockUIPanel,
                     static_cast<Panel*>(ui.revivePanel), static_cast<Panel*>(ui.screenshotPanel)})
        MakePanelRoot(*p);
    ScreenRefs refs;
    refs.mainSceneInputField = &BuildFirstPanel(context, *ui.firstPanel, setup.wardrobe);
    const HudRefs hud = BuildHud(context, *ui.gamePanel, canvas, setup.config);
    refs.skillText = hud.skillText;
    refs.sprintBar = hud.sprintBar;
    refs.sprintIcon = hud.sprintIcon;
    refs.sprintPlate = hud.sprintPlate;
    refs.sprintLip = hud.sprintLip;
    refs.deadSceneInputField = &BuildDeadPanel(context, *ui.deadPanel, setup.wardrobe);
    // The cross-promotion button, over the two menus.
    BuildCrossPromotionButton(context, *ui.firstPanel);
    // Comes after BuildDeadPanel, so the button is added to a menu that already has its widgets.
    BuildCrossPromotionButton(context, *ui.deadPanel);
    BuildSkinsPanel(context, *ui.skinsPanel, setup.config, setup.cards, setup.wardrobe);
    BuildSkinUnlockPanel(context, *ui.skinUnlockPanel);
    BuildTutorialPanel(context, *ui.tutorialPanel, setup.config.hud, setup.tutorialClip);
    BuildRatePanel(context, *ui.ratePanel);
    BuildLockPanel(context, *ui.lockUIPanel);
    BuildRevivePanel(context, *ui.revivePanel);
    BuildScreenshotPanel(context, *ui.screenshotPanel);
    // Without a CaptureScreenshot instance no picture is built and unlockedSkinPicture stays null,
    // so users of the refs have to check it.
    if (CaptureScreenshot* capture = CaptureScreenshot::Instance)
        refs.unlockedSkinPicture = &BuildUnlockedSkinPicture(context, *capture);
    const BoardRefs boards = BuildMatchBoards(context, *ui.gamePanel);
    refs.leaderBoard = boards.leaderBoard;
    refs.boardKills = boards.kills;
    refs.boardTime = boards.time;
    refs.boardCombo = boards.combo;
    return refs;
}

}  // namespace thumpyard
