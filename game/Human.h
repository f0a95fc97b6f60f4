#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/PieceBurst.h"

namespace engine {
class Animator;
class BoxCollider2D;
class FollowCamera;
class Object;
class Rigidbody2D;
class SkeletonAnimation;
class Slot;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace thumpyard {

class Brain;
class Mole;
class PlayerController;
class SkinController;

// One fighter on the field: the player's (it carries a PlayerController) or a bot (steered by
// its Brain). Pooled: a bot re-enters the field through its enable step every time its pool
// hands it back.
class Human : public engine::Component {
public:
    // ---- Parts of the fighter, wired by the fighter template ----
    PlayerController* pController = nullptr;
    Brain* brain = nullptr;
    engine::Rigidbody2D* rgbd = nullptr;
    engine::Transform* body = nullptr;  // head and body; scaled by headSize, faces the heading
    engine::BoxCollider2D* bodyCollider = nullptr;
    engine::SkeletonAnimation* bodyAnimation = nullptr;
    engine::SkeletonAnimation* hitEffectAnimation = nullptr;
    engine::Transform* hitEffectTransform = nullptr;
    engine::Transform* hammerTransform = nullptr;
    engine::Transform* hammerEffectTransform = nullptr;
    engine::Object* hammerCollider = nullptr;  // the hit-box; inactive except during a strike
    engine::Transform* hammerParentTransform = nullptr;
    engine::SpriteRenderer* hammerHitBox = nullptr;
    engine::Animator* hammerAnimator = nullptr;
    engine::Object* dieEffect = nullptr;
    engine::Object* stunAnimObject = nullptr;
    engine::TextMesh* playerName = nullptr;
    engine::TextMesh* bonusScoreText = nullptr;
    engine::Object* firstRankCursor = nullptr;

    engine::Slot* mouthSlot = nullptr;
    engine::Slot* bodySlot = nullptr;
    engine::Slot* skillIdleEffect = nullptr;
    engine::Slot* skillAttackEffect1 = nullptr;
    engine::Slot* skillAttackEffect2 = nullptr;
    engine::Slot* burstSlot = nullptr;
    engine::Slot* hammer2Slot = nullptr;
    engine::Slot* hammer1Slot = nullptr;
    engine::Slot* handSlot = nullptr;

    // ---- State ----
    std::string humanName;
    int humanId = 0;
    int score = 0;
    float headSize = 1.0f;
    float hammerSize = 1.0f;
    float movementSpeed = 0.0f;
    float comboTimer = 0.0f;
    int tempHitCount = 0;
    float sprintCooldown = 0.0f;
    bool canUseSprint = true;
    bool isSprinting = false;
    bool isGrowingHammerInSprint = false;
    int skillClickCount = 0;
    float immunityTimer = 0.0f;
    bool isAttacking = false;
    bool canAttack = true;
    bool isDead = false;
    bool isPlayingPushEffect = false;
    bool isReviving = false;
    bool playWithRandomSkin = false;
    SkinController* defaultSkin = nullptr;
    SkinController* equippedSkin = nullptr;
    int skinId = 0;
    int colorId = 0;
    engine::Color humanColor;
    engine::Color hammerColor;
    engine::Color mouthColor;
    engine::Color nameColor = engine::Color::White();
    engine::Color tempNameColor = engine::Color::White();
    engine::Vector3 pushEffectDirection{};
    engine::Vector3 targetPosition{};
    engine::Vector3 tempHumanPosition{};
    engine::Vector2 direction{};
    engine::Vector2 lastDirection{};
    engine::Vector2 velocity{};
    Human* nearestHuman = nullptr;
    Mole* nearestMole = nullptr;
    engine::Vector2 nearestDiglet{-1.0f, -1.0f};
    engine::Vector2 newPosition{};
    float dist = 0.0f;
    int tryCount = 0;
    bool canSpawn = false;
    bool isFirstEnablePassed = false;
    engine::Vector2 initialHammerLocalPosition{};
    engine::Vector2 initialHammerEffectLocalPosition{};
    engine::Vector2 initialHammerColliderLocalPosition{};
    float initialHeadAnimTime = 1.0f;

    // Bot placement keeps out of this square around an active player (half side, world units).
    static constexpr float PLAYER_CLEARANCE = 15.0f;
    // Bots standing this close to the player's spawn point are sent elsewhere.
    static constexpr float PLAYER_SPAWN_CLEAR_RADIUS = 17.0f;

    // ---- Life cycle ----
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // ---- Operations ----
    bool IsPlayer() const { return pController != nullptr; }
    void SetName(const std::string& jellyname);
    void SetRandomName();
    void SetRandomSkin();
    void ResetValues();
    // True outside the field; a point on the border is inside.
    bool isHitBorder() const;
    bool IsHitBorder() const { return isHitBorder(); }
    void FindClosestHuman(engine::Vector2 tempPosition);
    void FindClosestMole(engine::Vector2 tempPosition);
    // Puts the crown just left of the centred name, from the label font's glyph advances.
    void PlaceRankCursor();

    // ---- Fighting: strikes, the sprint skill, knock-back and death ----
    // Starts a strike; false when the fighter cannot strike now.
    bool Attack(bool isSprintAttack);
    void Sprint();
    // Knocks the fighter back away from `enemyPosition`; run it as a routine of this fighter.
    engine::Routine PushEffect(engine::Vector3 enemyPosition);
    void Die(engine::Vector3 killerPosition, const std::string& killerName);
    engine::Routine KnockBack(engine::Vector3 molePosition) { return PushEffect(molePosition); }
    void FadePlayerName(bool fadeOut, float time);
    void ConnectionLost();
    void DivideIntoPieces(engine::Vector3 divideDirection);

    // Strike timing: the strike clip runs at TAU times its authored speed.
    static constexpr float ATTACK_TIME_SCALE = 1.7f;
    static constexpr float ATTACK_TIME_SCALE_BOOST = 1.2f;
    static constexpr float HIT_BOX_ON_CLIP_TIME = 0.26666668f;
    static constexpr float ATTACK_CLIP_LENGTH = 0.6f;
    // Sprint and knock-back.
    static constexpr float SPRINT_SPEED_FACTOR = 1.55f;
    static constexpr float SPRINT_SIZE_TWEEN_SECONDS = 0.6f;
    static constexpr float SPRINT_BODY_TIME_SCALE = 1.5f;
    static constexpr float SPRINT_ATTACK_LOCK = 0.16666667f;
    static constexpr float PUSH_LERP_RATE = 3.0f;
    static constexpr float PUSH_ARRIVED = 1.0f;
    static constexpr float STUN_SECONDS = 1.0f;
    // The death message shows at most this many characters of the killer's name.
    static constexpr size_t KILLER_NAME_LIMIT = 14;

    // "Killed by 'name'", the name cut to KILLER_NAME_LIMIT characters and closed with ".'".
    static std::string KilledByText(const std::string& killerName);

    void GainScore(float enemySize, bool killScore, bool canShowGainedScore);
    void GrowBody(float gainedEnemySize);
    void GrowHammer(float gainedEnemySize);
    void UpdateBody();
    void UpdateHammer();

    engine::Vector2 Position2D() const;

    engine::Routine ResetAnimations();
    engine::Routine CourutineStarter(float time);
    engine::Routine GetNearestHuman();
    engine::Routine GetNearestMole();
    engine::Routine GetNearestDiglet();
    engine::Routine HammerColliderEnabler();
    engine::Routine AttackComplete();
    engine::Routine BonusScoreTextAnim();
    engine::Routine SprintStopper();
    engine::Routine HammerAnimationIdleWithSkillStarter();
    engine::Routine DieEffectCourutine(engine::Vector3 killerPosition, std::string killerName);
    engine::Routine FadeOutCourutine(float time);

private:
    engine::Vector2 DrawSpawnPoint() const;
    void PlaceBot();
    void PlacePlayer();
    void SearchPlayerSpawnPoint();
    void DressUp();
    void TintDefaultSkin();
    void TintSkin(const SkinController& skin);
    void UpdateAnimations();
    bool AnyArtOnScreen() const;

    // Tweens the sizes by `factor` (or 1/factor) the way the sprint does, refreshing the body.
    void TweenSizes(float headFactor, float hammerFactor);
    void PlayHammerIdle();

    engine::FollowCamera* followCamera = nullptr;
    PieceBurst pieceBurst;
    engine::RoutineHandle bonusLabelRoutine;  // a new kill restarts the rising label
};

// Width of the first half of `name` in world units, as the crown and leaderboard measure it:
// glyph advances of the label's font × 0.02, glyphs the font lacks counting 0.
float HalfNameWidth(const engine::TextMesh& label, const std::string& name);

}  // namespace thumpyard
