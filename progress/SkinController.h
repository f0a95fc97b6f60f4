#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class Object;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace thumpyard {

// One skin of the catalogue and its card on the skins screen: its key in the fighter's
// skeleton and in the save record, its name in analytics, its colours, its unlock thresholds
// and the card's widgets. The values come from the skin catalogue in assets/config; a card
// without widgets (tests, the catalogue alone) still unlocks and equips.
class SkinController : public engine::Component {
public:
    static constexpr const char* DEFAULT_SKIN_NAME = "defaultSkin";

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
    engine::Color skillButtonColor;  // the sprint button's plate, which the bolt stands out from

    // ---- Card widgets (all optional) ----
    engine::Object* lockedPanel = nullptr;
    engine::Object* equipButton = nullptr;
    engine::Object* equippedArea = nullptr;
    engine::Object* equippedTextImage = nullptr;
    engine::Object* progressPanel = nullptr;
    engine::Object* chooseColorPanel = nullptr;  // the default skin's colour chooser
    engine::Object* body = nullptr;              // the figure's object
    engine::Object* facebookButton = nullptr;
    engine::Object* twitterButton = nullptr;
    engine::Object* youtubeButton = nullptr;
    engine::Object* instagramButton = nullptr;
    engine::Object* adWatchButton = nullptr;
    engine::Text* progressText = nullptr;
    engine::Text* nameText = nullptr;
    engine::Image* background = nullptr;
    engine::SkeletonGraphic* bodyAnimation = nullptr;
    // The palettes the default skin's card is tinted from (the director's lists).
    const std::vector<engine::Color>* humanColorList = nullptr;
    const std::vector<engine::Color>* mouthColorList = nullptr;
    engine::Vector2 selectedScale{1.1f, 1.1f};

    bool isEquipped = false;  // the worn skin's card

    // Card creation: the default skin is always unlocked; another takes its lock state from
    // the save record, which gains a locked entry for a skin it has never seen.
    void Awake() override;
    // Sets the card up each time it is shown.
    void OnEnable() override;
    engine::Routine InitializeSkin();
    // Sets the card up again (the skins screen does this as it opens).
    void RefreshCard();

    // Makes this the worn skin and stores it; every other card is unequipped.
    void equipSkin();
    void unEquipSkin();
    // Stores this skin unlocked and wears it.
    void unlockSkin();
    // A locked card shows one unlock button, or its progress area.
    void SetButtons();

    // Whether the hammer and hand of this skin are tinted with hammerColor.
    bool HasTintedHammer() const { return bodySkinName == "cowboy" || bodySkinName == "pirate"; }

    // The first non-zero threshold decides: reached when the save record's matching value is
    // at least the threshold. A card without thresholds is never unlocked this way.
    bool IsProgressReached() const;
    // The record's value toward that threshold, and the threshold; none for a card without.
    struct Progress {
        int value = 0;
        int threshold = 0;
        bool inSeconds = false;
    };
    std::optional<Progress> CurrentProgress() const;
    // "value/threshold", the value capped at the threshold and in seconds for a time.
    std::string ProgressText() const;

    // The colour its card is dressed in: the skin's, or for the classic skin the one chosen.
    engine::Color CardColor() const;

    // A locked skin's figure is shown as a dark silhouette of itself.
    static constexpr engine::Color SILHOUETTE{0.13f, 0.15f, 0.22f, 0.85f};

private:
    void ShowCardState();
    void ShowAsWorn();
    void SetScale(engine::Vector2 scale);
    void PlayBody(const char* animation);
};

}  // namespace thumpyard
