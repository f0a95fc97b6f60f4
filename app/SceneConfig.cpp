/*
 * Carries the loaded configuration to the parts of the game that use it. The config is loaded
 * first, checked against the pool sizes this scene needs, and its values are then copied into the
 * director, the skin cards and the tutorial's tuning. The copying functions neither check nor
 * clamp a value and keep no state of their own. A number changed in the config later has no effect
 * until the matching function is called again.
 */
#include "app/SceneConfig.h"

#include "art/TutorialTimeline.h"
#include "app/CreatureBuilders.h"
#include "config/GameConfig.h"
#include "game/Human.h"
#include "game/PieceBurst.h"
#include "game/GameManager.h"
#include "progress/SkinController.h"

namespace thumpyard {

// The first three minimums follow GameManager's population constants, so raising one of those also
// raises what the config must provide. "Piece" is listed with 0, which names the pool without
// demanding a size.
GameConfig::PoolMinimums ScenePoolMinimums() {
    return {{"Human", GameManager::NUMBER_OF_HUMANS},
            {"Diglet", GameManager::NUMBER_OF_SPAWNINGDIGLETS},
            {"Mole", GameManager::NUMBER_OF_SPAWNINGMOLES},
            {"Piece", 0}};
}

GameConfig LoadGameConfig(const std::string& configDir) { return GameConfig::Load(configDir, ScenePoolMinimums()); }

// A plain copy, field by field. A tuning value added to both types also needs a line here, or the
// director keeps its own default and the config's value is ignored.
void ApplyTuning(const GameConfig& c, GameManager& gm) {
    gm.min_x_position = c.min_x_position;
    gm.max_x_position = c.max_x_position;
    gm.min_y_position = c.min_y_position;
    gm.max_y_position = c.max_y_position;
    gm.cameraChangeTargetCooldown = c.cameraChangeTargetCooldown;
    gm.minHeadSize = c.minHeadSize;
    gm.maxHeadSize = c.maxHeadSize;
    gm.minHammerSize = c.minHammerSize;
    gm.maxHammerSize = c.maxHammerSize;
    gm.minHumanMovementSpeed = c.minHumanMovementSpeed;
    gm.maxHumanMovementSpeed = c.maxHumanMovementSpeed;
    gm.killCountToReachMax = c.killCountToReachMax;
    gm.initialComboTimer = c.initialComboTimer;
    gm.immunityCooldown = c.immunityCooldown;
    gm.pushEffectConstant = c.pushEffectConstant;
    gm.sprintStayTime = c.sprintStayTime;
    gm.sprintHammerSizeConstant = c.sprintHammerSizeConstant;
    gm.sprintHeadSizeConstant = c.sprintHeadSizeConstant;
    gm.sprintCooldown = c.sprintCooldown;
    gm.backButtonCooldown = c.backButtonCooldown;
    gm.closeToastText = c.closeToastText;
    gm.cameraFirstPosition = c.cameraFirstPosition;
    // Assigning replaces the director's palettes whole, so a second call does not add to them.
    gm.humanColorList = c.humanColorList;
    gm.sprintBarColorList = c.sprintBarColorList;
    gm.sprintIconColorList = c.sprintIconColorList;
    gm.mouthColorList = c.mouthColorList;
}

void ApplySkin(const SkinDefinition& d, SkinController& s) {
    s.bodySkinName = d.bodySkinName;
    s.header = d.header;
    s.isDefaultSkin = d.isDefaultSkin;
    // The lock is derived from the default flag and not read from a stored state. Applying a
    // definition to a card that has since been unlocked locks it again, so this belongs before any
    // saved progress is restored.
    s.isLocked = !d.isDefaultSkin;
    s.isLikeFacebookSkin = d.isLikeFacebookSkin;
    s.isFollowTwitterSkin = d.isFollowTwitterSkin;
    s.isYoutubeSkin = d.isYoutubeSkin;
    s.isInstagramSkin = d.isInstagramSkin;
    s.isWatchAdSkin = d.isWatchAdSkin;
    s.killProgressCount = d.killProgressCount;
    s.oneGameKillCount = d.oneGameKillCount;
    s.scoreCount = d.scoreCount;
    s.surviveTime = d.surviveTime;
    s.maxComboCount = d.maxComboCount;
    s.skinColor = d.skinColor;
    s.mouthColor = d.mouthColor;
    s.hammerColor = d.hammerColor;
    s.skillBarColor = d.skillBarColor;
    s.skillIconColor = d.skillIconColor;
    s.skillButtonColor = d.skillButtonColor;
}

// Joins two sources: sizes, speed and sprint settings from the config, and timings and forces from
// constants in the game code. Editing the config therefore changes just the first group.
TutorialTuning TutorialTuningFor(const GameConfig& config) {
    TutorialTuning t;
    // The speed is the upper end of its range while both sizes are the lower ends of theirs, so
    // the opposite ends of those ranges do not affect the clip.
    t.runSpeed = config.maxHumanMovementSpeed;
    t.headSize = config.minHeadSize;
    t.hammerSize = config.minHammerSize;
    t.sprintHeadFactor = config.sprintHeadSizeConstant;
    t.sprintHammerFactor = config.sprintHammerSizeConstant;
    t.sprintSeconds = config.sprintStayTime;
    // The two factors multiply: 2 and 1.5, for example, would give a scale of 3. The clip length
    // and hit box time below are passed on unscaled, so the scale still has to be applied to them.
    t.strikeTimeScale = Human::ATTACK_TIME_SCALE * Human::ATTACK_TIME_SCALE_BOOST;
    t.strikeClipSeconds = Human::ATTACK_CLIP_LENGTH;
    t.hitBoxOnClipSeconds = Human::HIT_BOX_ON_CLIP_TIME;
    t.sprintSpeedFactor = Human::SPRINT_SPEED_FACTOR;
    t.sprintSizeTweenSeconds = Human::SPRINT_SIZE_TWEEN_SECONDS;
    t.sprintBodyTimeScale = Human::SPRINT_BODY_TIME_SCALE;
    t.sprintAttackLock = Human::SPRINT_ATTACK_LOCK;
    // The burst values are the constants of the game's own pieces, so a change to those reaches
    // the tutorial without an edit here.
    t.burstSpreadDegrees = BurstRow::CREATURE_SPREAD;
    t.piecePushForce = PieceBurst::PUSH_FORCE;
    t.minPushFactor = PieceBurst::MIN_PUSH_FACTOR;
    t.maxPushFactor = PieceBurst::MAX_PUSH_FACTOR;
    t.pieceMass = PIECE_MASS;
    t.pieceDrag = PIECE_DRAG;
    return t;
}

}  // namespace thumpyard
