#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/PieceBurst.h"

namespace engine {
class Animator;
class BoxCollider2D;
class Object;
class ParticleSystem;
class Rigidbody2D;
class SkeletonAnimation;
class TextMesh;
class Transform;
}  // namespace engine

namespace thumpyard {

class Human;

// A big mole that burrows under the field and never dies. It travels underground for 6 to
// 10 s, shows a warning sign for the last 3 s (red for the last one), stops, opens a hole and
// comes up, throwing back every fighter standing on it. While up (about three seconds) its
// head can be struck any number of times, each strike paying the striker and bursting score
// pieces; then it dives and burrows on in a new direction.
//
// Burrowing: isStopped false, head hidden, trail running. Surfacing (the Stop routine):
// isStopped true from the moment it stops until the end of its dive.
class Mole : public engine::Component {
public:
    // ---- Parts: on the mole's own object, found as it wakes ----
    engine::Rigidbody2D* rgbd = nullptr;
    engine::Animator* moleAnimator = nullptr;  // "InAnim", "OutAnim"; trigger "Hit", bool "Out"
    // ---- Parts below it, wired by the mole template ----
    engine::Transform* body = nullptr;  // the burrow mound; turned to face the heading
    engine::Object* head = nullptr;     // comes out of the hole; hidden while burrowing
    engine::BoxCollider2D* headCollider = nullptr;  // tagged "Mole": what hammers strike
    engine::BoxCollider2D* thisCollider = nullptr;  // the push area, live for a moment as it surfaces
    engine::Animator* holeAnimator = nullptr;       // triggers "Open" and "Close"
    engine::Object* warning = nullptr;
    engine::SkeletonAnimation* warningAnim = nullptr;  // "yellow_sign", "red_sign"
    engine::ParticleSystem* moleParticle = nullptr;    // the burrowing trail
    engine::ParticleSystem* moleShadowParticle = nullptr;
    engine::ParticleSystem* sandParticle = nullptr;
    engine::ParticleSystem* flyingDirtStoppedParticle = nullptr;  // dirt thrown up on surfacing
    engine::TextMesh* hitText = nullptr;  // "x" and the player's strikes this surfacing
    engine::Object* hitTextObject = nullptr;

    // ---- Template values ----
    float movementSpeed = 0.0f;  // world units per second
    float rotateSpeed = 0.0f;    // share of the remaining turn made per second

    // ---- State ----
    engine::Color hitTextColor = engine::Color::White();
    engine::Color hitTextTransparentColor = engine::Color::Clear();
    engine::Tween tweener;  // the label's running tween
    bool isStopped = false;  // up, coming up or going down: it does not move
    float stopTimer = 0.0f;  // seconds of burrowing left
    bool changedDirection = false;  // the heading change shortly before surfacing is made
    engine::Vector2 direction{};     // smoothed heading
    engine::Vector2 newDirection{};  // wanted heading, unit length
    float horizontalMovement = 0.0f;  // components of the last drawn heading
    float verticalMovement = 0.0f;
    float angle = 0.0f;  // facing of the body, degrees
    bool firstEnabled = false;
    int hitCount = 0;  // the player's strikes during this surfacing
    Human* collidedHuman = nullptr;  // the fighter pushed last
    PieceBurst burst;

    static constexpr float MIN_BURROW_TIME = 6.0f;
    static constexpr float MAX_BURROW_TIME = 10.0f;
    // Seconds of burrowing left when the sign shows, turns red, and the heading changes.
    static constexpr float WARNING_TIME = 3.0f;
    static constexpr float RED_WARNING_TIME = 1.0f;
    static constexpr float CHANGE_DIRECTION_TIME = 4.0f;
    static constexpr float RED_SIGN_TIME_SCALE = 1.5f;
    // The surfacing, in seconds: the hole opens, the push area is live, the head stays up.
    static constexpr float HOLE_OPENING_TIME = 0.4f;
    static constexpr float PUSH_TIME = 0.1f;
    static constexpr float UP_TIME = 3.0f;
    // Particles run this much faster while the mole surfaces.
    static constexpr float SURFACING_PARTICLE_SPEED = 2.0f;
    // A heading is turned inward within this distance of a border; a new heading never points
    // further out within BORDER_HEADING_MARGIN.
    static constexpr float BORDER_TURN_MARGIN = 5.0f;
    static constexpr float BORDER_HEADING_MARGIN = 3.0f;
    // A strike pays this share of the smallest hammer size.
    static constexpr float STRIKE_SHARE = 0.7f;
    // The hit label grows from one font size to the other, then fades when the mole is down.
    static constexpr int LABEL_START_FONT_SIZE = 30;
    static constexpr int LABEL_END_FONT_SIZE = 60;
    static constexpr float LABEL_GROW_TIME = 0.7f;
    static constexpr float LABEL_FADE_TIME = 0.3f;
    static constexpr int LABEL_SORTING_ORDER = 10;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // A hammer reached the head: the striker scores; the player's strikes show on the label.
    void TakeDamage(Human* killingHuman);
    void DivideIntoPieces(engine::Vector3 divideDirection);

    void Movement(bool getNewPosition);
    void GetNewPosition();
    void CheckBoundries();
    engine::Routine Stop();
    void HitTextAnim();
    // The end of the mole animator's "InAnim" (the head can be struck) or "OutAnim" (burrow on).
    void MoleAnimatorOutAnim_Complete(std::string_view animationName);

private:
    void PlaySign(std::string_view animationName, float timeScale);
    void SetTrail(bool burrowing);
    void FadeHitText();
};

}  // namespace thumpyard
