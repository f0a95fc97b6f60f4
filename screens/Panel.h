#pragma once
#include "engine/core/Component.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace thumpyard {

// A screen: a full-screen layer of widgets that the UIManager shows (activates) and hides.
class Panel : public engine::Component {
public:
    enum class Type {
        None = 0,
        Game = 10,
        Dead = 20,
        First = 30,
        Tutorial = 40,
        Rate = 50,
        Settings = 60,
        Revive = 70,
        Screenshot = 80,
        Skins = 90,
        SkinUnlock = 100,
        ConnectionLost = 110,
        SkillPopup = 120,
        WatchSkinAdPanel = 130,
        TrySkinPanel = 140,
        LockUI = 150,
    };

    Type panelType = Type::None;
    bool isAlwaysPopup = false;
    bool isCurrentlyPopup = false;
    engine::Object* filterImage = nullptr;  // backdrop shown while the panel is on top
    // What Enter presses on this panel when no button has focus (Play, Close...).
    engine::Button* defaultButton = nullptr;
    // What Esc (the phone's back key) presses on this panel, when it has such a button.
    engine::Button* backButton = nullptr;

    void Show();
    void Hide();
    void ShowBackdrop(bool show);
};

const char* PanelTypeName(Panel::Type type);

}  // namespace thumpyard
