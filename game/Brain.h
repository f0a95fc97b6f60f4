#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace thumpyard {

class Human;

// A bot's steering mind, the bot's counterpart of the player's PlayerController. Every frame it
// turns the body toward the moving direction, smooths that direction toward the one it wants
// and sets the physics velocity; on a 0.2 s beat it decides where to go and whether to strike,
// according to `state`, which the fighter's polling routines keep up to date from the nearest
// fighter, mole and worm. Strikes follow a short aiming delay during which the beat is held.
//
// Units: distances in field units, times in seconds, angles in degrees counter-clockwise.
// Directions (`newDirection`, `direction`) are unit length or zero.
class Brain : public engine::Component {
public:
    enum class AIState { Idle, Farming, Targetting, Hunting };
    static constexpr int AI_STATE_COUNT = 4;

    // ---- Links, found on the same object when it wakes ----
    Human* ownerHuman = nullptr;
    engine::Rigidbody2D* rb2D = nullptr;

    // ---- Steering; the fighter copies newDirection, lastDirection and velocity every frame ----
    AIState state = AIState::Idle;  // written by the fighter's polls, read here
    engine::Vector2 newDirection{};
    engine::Vector2 direction{};
    engine::Vector2 lastDirection = up;  // the last non-zero smoothed direction
    engine::Vector2 velocity{};          // applied to the body on the next frame
    float angle = 0.0f;                  // facing of the body node

    // The player's autopilot: the same decisions, but steering goes through the virtual axes
    // "Horizontal" and "Vertical", which the player's controller reads, instead of moving
    // and turning the body itself.
    bool steerThroughInput = false;

    // ---- Timers ----
    // The wander timer grows by one frame time per beat, so at 60 frames per second a
    // threshold of r changes the wandering heading about every 12 r seconds (template value).
    float movementDecisionRate = 0.25f;
    float movementDecisionTimer = 0.0f;
    float stateTimer = 0.0f;   // since the last beat
    bool isRotating = false;   // an aiming delay runs; the beat is held
    float boostTimer = 0.0f;   // since the last sprint attempt
    float boostCoolDown = 0.0f;  // whole seconds from the last attempt to the next

    static constexpr engine::Vector2 right{1.0f, 0.0f};
    static constexpr engine::Vector2 left{-1.0f, 0.0f};
    static constexpr engine::Vector2 up{0.0f, 1.0f};
    static constexpr engine::Vector2 down{0.0f, -1.0f};

    static constexpr float BEAT_SECONDS = 0.2f;
    // Steering closes this fraction of the gap per second (time constant about 0.2 s).
    static constexpr float STEERING_RATE = 5.0f;
    // A bot with its hammer at the smallest size strikes fighters closer than this; each unit
    // of hammer size above the smallest adds REACH_PER_HAMMER_SIZE.
    static constexpr float FIGHTER_REACH = 5.5f;
    static constexpr float REACH_PER_HAMMER_SIZE = 3.0f;

    // ---- Life cycle ----
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    // Bumping into another fighter's body: strike at once when possible, else turn away.
    void OnCollisionEnter2D(engine::Collider2D& other) override;

    // ---- Decisions. `targetdirection` is the target's position minus the bot's. ----
    void MovementAI();
    void TargetAI(engine::Vector2 targetdirection);
    void HuntingAI(engine::Vector2 targetdirection);
    void HitDiglet(engine::Vector2 targetdirection);
    // A fresh random heading, or with `turnBack` the reverse of the current one.
    void GetNewPosition(bool turnBack);
    // Outside the field: head straight back in and run the beat in this very frame.
    void CheckBoundries();

    // ---- Aiming: hold the beat for `aimTime` while turning, then maybe strike ----
    engine::Routine AttackTurner(float aimTime, bool isAttacking);
    engine::Routine HuntingTurner(float aimTime, bool isAttacking);
    engine::Routine HitDigletTurner(float aimTime);
    engine::Routine AttackHammer(float time);

    // Beats run in each state since the brain was made, indexed by AIState.
    const std::array<int, AI_STATE_COUNT>& BeatsPerState() const { return beatsPerState; }

private:
    void Face();
    void Beat();
    void Steer(float dt);
    void SprintRhythm(float dt);
    engine::Routine Aim(float aimTime);
    void StrikeIfReady();
    void Flee(engine::Vector2 targetdirection, float aimTime);
    void Charge(engine::Vector2 targetdirection, float aimTime);
    int Draw();
    float DrawFloat(float minInclusive, float maxInclusive);
    engine::Vector2 Position() const;
    engine::Vector2 AwayFromNearestHuman() const;
    bool NearestHumanInReach() const;
    bool NearestMoleStoppedInReach() const;
    bool HasDiglet() const;
    engine::Vector2 ToDiglet() const;

    std::array<int, AI_STATE_COUNT> beatsPerState{};
};

const char* AIStateName(Brain::AIState state);

// Facing of a fighter's body for a moving direction: the counter-clockwise angle from +x to
// `direction` (0 to 360), plus 90 because the art faces down, wrapped to at most 360.
float FacingAngle(engine::Vector2 direction);

}  // namespace thumpyard
