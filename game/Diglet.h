#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/PieceBurst.h"

namespace engine {
class Animator;
class BoxCollider2D;
class Object;
class Renderer;
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine

namespace thumpyard {

class Human;

// A small worm that pops out of the ground at a random spot, stays up for a moment and dives,
// to pop up elsewhere shortly after. Struck while up it pays its striker and bursts into score
// pieces; a fighter walking into it only scares it away. Worms never leave the match.
//
// Up: head shown, trigger on. Struck: head hidden, hit effect playing, until the stay ends.
// Diving: trigger off, then CHANGE_POSITION_DELAY later up again somewhere else.
class Diglet : public engine::Component {
public:
    // ---- Parts: on the worm's own object, found as it wakes ----
    engine::Renderer* ownRenderer = nullptr;        // the hole
    engine::Animator* animator = nullptr;           // state "In" pops up, trigger "Out" dives
    engine::BoxCollider2D* thisCollider = nullptr;  // tagged "Diglet": struck, touched, found by bots
    // ---- Parts below it, wired by the worm template ----
    engine::Object* head = nullptr;            // hidden while struck
    engine::Renderer* headRenderer = nullptr;  // "on screen" means this one is seen
    engine::SkeletonAnimation* hitEffectAnimation = nullptr;  // plays "animation" once when struck
    engine::Object* hitEffect = nullptr;
    engine::Color digletColor = engine::Color::White();  // tint of the hit effect

    // ---- State ----
    float waitTime = 0.0f;  // seconds the worm stays up this time
    engine::Vector3 spawnPosition{};
    engine::RoutineHandle getLostRoutine;  // the stay-up routine, stopped when a fighter touches
    PieceBurst burst;

    // Depth of a popped-up worm.
    static constexpr float FIRST_POS_Z = 3.0f;
    static constexpr float MIN_WAIT_TIME = 1.5f;
    static constexpr float MAX_WAIT_TIME = 2.5f;
    // Seconds between a dive and the next pop-up.
    static constexpr float CHANGE_POSITION_DELAY = 0.3f;
    // A strike pays this share of the smallest hammer size.
    static constexpr float STRIKE_SHARE = 0.25f;
    // Worms whose first-start draw (0-9) is at most this scatter pieces where they first appear.
    static constexpr int FIRST_BURST_MAX_DRAW = 6;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // A hammer reached the worm: the striker scores and the worm shows its hit effect; it
    // dives when its stay ends, as it would have.
    void Die(Human* killingHuman);
    void DivideIntoPieces(engine::Vector3 divideDirection);
    void ChangePosition();
    void Reveal();
    engine::Routine GetLost();
    engine::Routine ChangePositionWithDelay();
    void HitEffectState_Complete(engine::TrackEntry& trackEntry);

    bool IsHeadOnScreen() const;

private:
    // Fires "Out" in sight and books the next pop-up, replacing one already booked: a worm
    // goes on one cycle at a time, whatever touches it while it dives.
    void Dive();
    // The animator runs only while the head is seen; the trigger follows the worm's own
    // renderer on and off the screen.
    void FollowScreen();

    engine::RoutineHandle changePositionRoutine;
    bool ownRendererOnScreen = false;
};

}  // namespace thumpyard
