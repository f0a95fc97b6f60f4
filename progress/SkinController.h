#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace thumpyard {

// One skin of the catalogue: its key in the fighter's skeleton and in the save record, its
// name in analytics, its colours and its unlock thresholds. The card widgets of the skins
// screen attach to it later; the values come from the skin catalogue in assets/config.
class SkinController : public engine::Component {
public:
    std::string bodySkinName;
    std::string header;
    bool isDefaultSkin = false;
    bool isLocked = true;

    bool isLikeFacebookSkin = false;
    bool isFollowTwitterSkin = false;
    bool isYoutubeSkin = false;
    bool isInstagramSkin = false;
    bool isWatchAdSkin = false;

    // Unlock thresholds; 0 means the threshold does not apply.
    int killProgressCount = 0;
    int oneGameKillCount = 0;
    int scoreCount = 0;
    int surviveTime = 0;
    int maxComboCount = 0;

    engine::Color skinColor;
    engine::Color mouthColor;
    engine::Color hammerColor;
    engine::Color skillBarColor;
    engine::Color skillIconColor;

    bool isEquipped = false;  // the worn skin's card

    // Card creation: the default skin is always unlocked; another takes its lock state from
    // the save record, which gains a locked entry for a skin it has never seen.
    void Awake() override;

    // Makes this the worn skin and stores it; every other card is unequipped.
    void equipSkin();
    void unEquipSkin();
    // Stores this skin unlocked and wears it.
    void unlockSkin();

    // The first non-zero threshold decides: reached when the save record's matching value is
    // at least the threshold. A card without thresholds is never unlocked this way.
    bool IsProgressReached() const;
};

}  // namespace thumpyard
