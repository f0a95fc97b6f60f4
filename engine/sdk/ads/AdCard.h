#pragma once
// The full-screen card the desktop ad network shows for an interstitial or a rewarded video:
// "Advertisement", a sample creative, a countdown and a close button in the top-right corner
// (at 1770, 85 on a 1920x1080 layout, origin top-left). The interstitial's close
// button appears after INTERSTITIAL_CLOSE_AFTER seconds; the rewarded card's appears when its
// countdown ends, which is also when it pays. Esc is the phone's back key: it closes the card
// when the close button shows, and leaves a rewarded card early without its reward.
//
// While the card is up the game beneath it stands still (the scene's time scale is 0) and hears
// none of the card's keys; the card itself runs on real time. Headless, it closes itself by the
// network's watch setting.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/sdk/ads/AdBehaviour.h"

namespace engine {
class Button;
class Font;
class Object;
class Text;
}  // namespace engine

namespace engine::sdk {

enum class CardKind { Interstitial, Rewarded };

struct CardEvents {
    std::function<void()> clicked;             // the creative was pressed
    std::function<void()> rewarded;            // a rewarded card was watched to the end
    std::function<void(bool watched)> closed;  // the card is gone; watched: it ran to its end
};

class AdCard : public Component {
public:
    // Builds the card's widgets under `root` (an object of the scene, inactive), once.
    void Build(Object& root, std::shared_ptr<Font> font);

    void Show(CardKind kind, const std::string& unit, const AdBehaviour& behaviour, CardEvents events);
    bool IsShowing() const { return showing; }
    bool IsCloseButtonShown() const;
    // What the close button and the back key do.
    void PressClose();
    void PressBack();

    void Update() override;

private:
    float Length() const;
    float CloseAfter() const;
    void Refresh();
    void HoldKeys() const;
    void AutoClose();
    void Close(bool watched);

    Object* root = nullptr;
    Button* closeButton = nullptr;
    Text* countdown = nullptr;
    Text* hint = nullptr;
    Text* caption = nullptr;  // names the ad unit
    CardKind kind = CardKind::Interstitial;
    AdBehaviour behaviour;
    CardEvents events;
    bool showing = false;
    bool paid = false;
    float elapsed = 0.0f;
    float timeScaleBefore = 1.0f;
};

}  // namespace engine::sdk
