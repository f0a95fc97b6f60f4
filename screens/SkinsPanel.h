#pragma once
#include <vector>

#include "screens/Panel.h"

namespace engine {
class Button;
class Canvas;
class HorizontalScrollSnap;
}  // namespace engine

namespace thumpyard {

class SkinController;

// The skins screen: a horizontally scrolling strip of skin cards, reset to its start each
// time it opens.
class SkinsPanel : public Panel {
public:
    engine::HorizontalScrollSnap* skinsSlider = nullptr;
    engine::Button* skinsNextButton = nullptr;
    engine::Button* skinsPrevButton = nullptr;
    engine::Button* skinsExitButton = nullptr;
    engine::Canvas* canvas = nullptr;
    std::vector<SkinController*> cards;  // the strip's cards, in its order

    // The cards are set up afresh each time the screen opens.
    void OnEnable() override;
    void ResetSlider();
    void SetSliderForNewSkins() { ResetSlider(); }
    void SetForNonMobile();
    void Update() override;
    // The card's picture in a pastel of its colour and its title in a deep shade of it.
    static void DressColours(SkinController& card);
    // The strip's end arrows look and act spent on the first and the last card.
    void ShowArrowsForPage();
};

}  // namespace thumpyard
