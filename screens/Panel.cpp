/*
 * Shows and hides a panel by switching its whole object, with the backdrop switched separately,
 * and maps panel types to fixed names.
 */
#include "screens/Panel.h"

#include "engine/core/Object.h"

namespace thumpyard {

void Panel::Show() { GetObject().SetActive(true); }
void Panel::Hide() { GetObject().SetActive(false); }

void Panel::ShowBackdrop(bool show) {
    // The backdrop is optional; a panel without one ignores the call.
    if (filterImage) filterImage->SetActive(show);
}

const char* PanelTypeName(Panel::Type type) {
    // With no default case, compilers that check enum switches can warn when a new type lacks a
    // name.
    switch (type) {
        case Panel::Type::None: return "None";
        case Panel::Type::Game: return "Game";
        case Panel::Type::Dead: return "Dead";
        case Panel::Type::First: return "First";
        case Panel::Type::Tutorial: return "Tutorial";
        case Panel::Type::Rate: return "Rate";
        case Panel::Type::Settings: return "Settings";
        case Panel::Type::Revive: return "Revive";
        case Panel::Type::Screenshot: return "Screenshot";
        case Panel::Type::Skins: return "Skins";
        case Panel::Type::SkinUnlock: return "SkinUnlock";
        case Panel::Type::ConnectionLost: return "ConnectionLost";
        case Panel::Type::SkillPopup: return "SkillPopup";
        case Panel::Type::WatchSkinAdPanel: return "WatchSkinAdPanel";
        case Panel::Type::TrySkinPanel: return "TrySkinPanel";
        case Panel::Type::LockUI: return "LockUI";
    }
    // Reached only by a value outside the listed types, such as a bad cast.
    return "None";
}

}  // namespace thumpyard
