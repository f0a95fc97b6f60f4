#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace thumpyard {

// How far apart two colours' luminances are, from 1 (the same) to 21 (black on white), as
// readability guidelines measure it.
float ContrastRatio(const engine::Color& a, const engine::Color& b);

struct SkinDefinition {
    std::string bodySkinName;
    std::string header;
    std::string displayName;  // the card's title; "displayName" in the catalogue, else bodySkinName in words
    bool isDefaultSkin = false;
    bool isLikeFacebookSkin = false, isFollowTwitterSkin = false, isYoutubeSkin = false, isInstagramSkin = false;
    bool isWatchAdSkin = false;
    int killProgressCount = 0, oneGameKillCount = 0, scoreCount = 0, surviveTime = 0, maxComboCount = 0;
    engine::Color skinColor, mouthColor, hammerColor, skillBarColor, skillIconColor;
    // The plate of the HUD's sprint button while this skin is worn; its bolt (skillIconColor,
    // or for the classic skin the palette's sprint icon colours) must stand out from it.
    engine::Color skillButtonColor;
    static constexpr float MIN_SPRINT_ICON_CONTRAST = 3.0f;
};

// Every scene setting of the game, read from assets/config and checked at start-up.
struct GameConfig {
    float min_x_position = 0, max_x_position = 0, min_y_position = 0, max_y_position = 0;
    float wallMargin = 0;  // walls stand this far outside the field, so bots can cross and turn

    float minHeadSize = 0, maxHeadSize = 0, minHammerSize = 0, maxHammerSize = 0;
    float minHumanMovementSpeed = 0, maxHumanMovementSpeed = 0;
    float killCountToReachMax = 0, initialComboTimer = 0, immunityCooldown = 0, pushEffectConstant = 0;
    float sprintStayTime = 0, sprintHammerSizeConstant = 0, sprintHeadSizeConstant = 0, sprintCooldown = 0;

    float initialZoomFactor = 0, minZoomValue = 0;
    engine::Vector3 cameraFirstPosition;
    float cameraChangeTargetCooldown = 0, followDamping = 0, lookAhead = 0;

    float backButtonCooldown = 0;
    std::string closeToastText;

    // The match HUD's tuning and the tutorial's captions.
    struct Hud {
        float comboAnimStartTime = 0.35f;  // seconds the combo banner grows before it fades
        float attackButtonSize = 220.0f;   // canvas units
        float skillButtonSize = 170.0f;
        float skillButtonScale = 1.0f;
        std::string tutorialAttackText, tutorialSprintText;
    } hud;

    std::map<std::string, int> pools;

    std::vector<engine::Color> humanColorList, mouthColorList, sprintBarColorList, sprintIconColorList;

    std::vector<SkinDefinition> skins;

    // Each pool the scene fills, with the fewest pieces that hold its population.
    using PoolMinimums = std::vector<std::pair<std::string, int>>;

    // The texts of game.json, palettes.json and skins.json.
    struct Texts {
        std::string game, palettes, skins;
    };

    // Reads game.json, palettes.json and skins.json under `configDir`; every pool of
    // `poolMinimums` must be there and large enough. Every value is checked against its own
    // range. Throws engine::ConfigError with the file, the key and the problem, on one line.
    static GameConfig Load(const std::string& configDir, const PoolMinimums& poolMinimums);
    // The same from the files' texts.
    static GameConfig Parse(const Texts& texts, const PoolMinimums& poolMinimums);
};

}  // namespace thumpyard
