#pragma once
// One layout per screen, each its widget tables and the binding of its panel's fields. Only
// ScreenLayouts.cpp builds them.

#include <memory>
#include <vector>

#include "config/GameConfig.h"
#include "screens/SkinFigure.h"
#include "screens/layout/LayoutBuilder.h"

namespace engine {
class Canvas;
class Image;
class InputField;
class Text;
class VideoClip;
}  // namespace engine

namespace thumpyard {

class DeadPanel;
class GamePanel;
class CaptureScreenshot;
class Panel;
class RevivePanel;
class ScreenshotPanel;
class SkinController;
class SkinUnlockPanel;
class SkinsPanel;
class TutorialPanel;
class UnlockedSkinPicture;

namespace layout {

struct HudRefs {
    engine::Text* skillText = nullptr;
    engine::Image* sprintBar = nullptr;
    engine::Image* sprintIcon = nullptr;
    engine::Image* sprintPlate = nullptr;
    engine::Image* sprintLip = nullptr;
};

struct BoardRefs {
    engine::Object* leaderBoard = nullptr;
    engine::Text* kills = nullptr;
    engine::Text* time = nullptr;
    engine::Text* combo = nullptr;
};

engine::InputField& BuildFirstPanel(const LayoutContext& context, Panel& panel, const Wardrobe& wardrobe);
HudRefs BuildHud(const LayoutContext& context, GamePanel& hud, engine::Canvas& canvas, const GameConfig& config);
// The leaderboard at the top right and the player's board at the top left, over the HUD.
BoardRefs BuildMatchBoards(const LayoutContext& context, GamePanel& hud);
engine::InputField& BuildDeadPanel(const LayoutContext& context, DeadPanel& dead, const Wardrobe& wardrobe);
void BuildTutorialPanel(const LayoutContext& context, TutorialPanel& panel, const GameConfig::Hud& captions,
                        std::shared_ptr<engine::VideoClip> clip);
void BuildRatePanel(const LayoutContext& context, Panel& panel);
void BuildLockPanel(const LayoutContext& context, Panel& panel);
void BuildSkinsPanel(const LayoutContext& context, SkinsPanel& panel, const GameConfig& config,
                     const std::vector<SkinController*>& cards, const Wardrobe& wardrobe);
void BuildSkinUnlockPanel(const LayoutContext& context, SkinUnlockPanel& panel);
void BuildRevivePanel(const LayoutContext& context, RevivePanel& panel);
void BuildScreenshotPanel(const LayoutContext& context, ScreenshotPanel& panel);
// The skin picture's off-screen canvas (inactive), handed to `capture` as the one it draws.
UnlockedSkinPicture& BuildUnlockedSkinPicture(const LayoutContext& context, CaptureScreenshot& capture);

}  // namespace layout
}  // namespace thumpyard
