#include "game/Brain.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "game/Mole.h"
#include "game/RunStats.h"

namespace thumpyard {

using engine::Vector2;

namespace {

const GameManager& Director() { return *GameManager::Instance; }

// Aiming delays, seconds, both ends possible.
struct AimRange {
    float min, max;
};
constexpr AimRange WARY_HOLD{1.0f, 1.5f};      // wandering away from a fighter
constexpr AimRange FLEE_AIM{0.4f, 1.0f};
constexpr AimRange CHARGE_AIM{0.3f, 0.8f};     // at a fighter at least as big
constexpr AimRange BULLY_AIM{0.6f, 1.2f};      // at a smaller fighter
constexpr AimRange MOLE_APPROACH_AIM{0.1f, 0.15f};
constexpr AimRange MOLE_BACK_OFF_AIM{0.1f, 0.2f};
constexpr AimRange DIGLET_AIM{0.1f, 0.15f};
constexpr AimRange CONTACT_AIM{0.15f, 0.3f};

// Whole seconds between sprint attempts: the first after entering the field, then the rest.
constexpr int FIRST_BOOST_MIN = 5, FIRST_BOOST_MAX = 6;
constexpr int BOOST_MIN = 3, BOOST_MAX = 4;

constexpr float WARY_RANGE = 10.0f;   // a wandering bot runs from fighters closer than this
constexpr int WARY_HOLD_MAX_DRAW = 2;  // ... and holds that heading on a draw 0-9 up to this
constexpr float TARGET_RANGE = 12.0f;
constexpr int FLEE_MIN_DRAW = 5;              // at least as big a target: flee on 5-9
constexpr int FLEE_DEAD_TARGET_MAX_DRAW = 2;  // a dead target: flee again on 0-2
constexpr float MOLE_RANGE = 10.0f;
constexpr float MOLE_CLOSE = 4.0f;            // always approached
constexpr int MOLE_APPROACH_MAX_DRAW = 8;     // farther moles: approached on 0-8
constexpr float MOLE_REACH = 5.5f;
constexpr float DIGLET_REACH = 5.0f;
constexpr Vector2 NO_DIGLET{-1.0f, -1.0f};  // the worm poll's answer when no worm is near

}  // namespace

const char* AIStateName(Brain::AIState state) {
    switch (state) {
        case Brain::AIState::Idle: return "Idle";
        case Brain::AIState::Farming: return "Farming";
        case Brain::AIState::Targetting: return "Targetting";
        case Brain::AIState::Hunting: return "Hunting";
    }
    return "Idle";
}

float FacingAngle(Vector2 direction) {
    float a = Vector2::Angle(Brain::right, direction);
    // The z of (1, 0, 0) x (direction, 0) is direction.y: below the x axis turns clockwise.
    if (direction.y < 0.0f) a = 360.0f - a;
    a += 90.0f;
    if (a > 360.0f) a -= 360.0f;
    return a;
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void Brain::Awake() {
    ownerHuman = GetComponent<Human>();
    rb2D = GetComponent<engine::Rigidbody2D>();
    velocity = direction = {};
    lastDirection = up;
    // A brain steers a fighter's body; without both there is nothing to steer.
    if (!ownerHuman || !rb2D) SetEnabled(false);
}

void Brain::OnEnable() {
    state = AIState::Idle;
    isRotating = false;
    lastDirection = up;
    velocity = {};
    angle = 0.0f;
    boostTimer = 0.0f;
    boostCoolDown = static_cast<float>(GetScene().random.Range(FIRST_BOOST_MIN, FIRST_BOOST_MAX + 1));
    // A full wander timer makes MovementAI pick a fresh heading at once.
    movementDecisionTimer = movementDecisionRate;
    MovementAI();
}

void Brain::Start() { MovementAI(); }

void Brain::Update() {
    if (ownerHuman->isDead) return;
    const float dt = GetScene().time.deltaTime;
    if (steerThroughInput) {
        engine::Input& input = GetScene().input;
        input.SetAxisRaw("Horizontal", direction.x);
        input.SetAxisRaw("Vertical", direction.y);
    } else {
        Face();
        if (!ownerHuman->isAttacking) rb2D->SetVelocity(velocity);
    }
    CheckBoundries();
    if (!isRotating) {
        stateTimer += dt;
        if (stateTimer > BEAT_SECONDS) {
            stateTimer = 0.0f;
            Beat();
        }
    }
    Steer(dt);
    SprintRhythm(dt);
    const bool held = ownerHuman->isAttacking || ownerHuman->isPlayingPushEffect;
    velocity = held ? Vector2{} : direction * ownerHuman->movementSpeed;
}

void Brain::OnCollisionEnter2D(engine::Collider2D& other) {
    if (other.GetObject().tag != "Human") return;
    if (ownerHuman->canAttack) {
        StartRoutine(AttackHammer(DrawFloat(CONTACT_AIM.min, CONTACT_AIM.max)));
    } else if (ownerHuman->nearestHuman) {
        newDirection = AwayFromNearestHuman();
        StartRoutine(AttackTurner(DrawFloat(CONTACT_AIM.min, CONTACT_AIM.max), false));
    }
}

// ---------------------------------------------------------------------------------------------
// Every frame

void Brain::Face() {
    angle = FacingAngle(direction);
    if (ownerHuman->isAttacking || ownerHuman->isPlayingPushEffect || !ownerHuman->body) return;
    ownerHuman->body->SetLocalRotation(angle);
}

void Brain::CheckBoundries() {
    const GameManager& gm = Director();
    const Vector2 p = Position();
    // A point on the border is inside.
    if (p.x > gm.max_x_position) newDirection = left;
    else if (p.x < gm.min_x_position) newDirection = right;
    else if (p.y > gm.max_y_position) newDirection = down;
    else if (p.y < gm.min_y_position) newDirection = up;
    else return;
    stateTimer = 1.0f;  // past the beat: decide in this frame
}

void Brain::Beat() {
    ++beatsPerState[static_cast<size_t>(state)];
    const Vector2 here = Position();
    switch (state) {
        case AIState::Idle: MovementAI(); break;
        case AIState::Farming: HitDiglet(ToDiglet()); break;
        case AIState::Targetting:
            TargetAI(ownerHuman->nearestHuman ? ownerHuman->nearestHuman->Position2D() - here : Vector2{});
            break;
        case AIState::Hunting:
            HuntingAI(ownerHuman->nearestMole ? ownerHuman->nearestMole->GetTransform().Position().XY() - here : Vector2{});
            break;
    }
    // A wanderer without a heading picks one at once. Restarting its wander timer from zero
    // instead would keep it below the threshold for good, and the bot would stand there.
    if (state == AIState::Idle && direction == Vector2{}) {
        movementDecisionTimer = movementDecisionRate;
        MovementAI();
    }
}

void Brain::Steer(float dt) {
    direction = Vector2::Lerp(direction, newDirection, STEERING_RATE * dt);
    if (direction != Vector2{}) lastDirection = direction;
    direction = direction.Normalized();
}

void Brain::SprintRhythm(float dt) {
    boostTimer += dt;
    if (boostTimer < boostCoolDown) return;
    boostTimer = 0.0f;
    // The fighter refuses while its skill recharges; the rhythm goes on regardless.
    ownerHuman->Sprint();
    boostCoolDown = static_cast<float>(GetScene().random.Range(BOOST_MIN, BOOST_MAX + 1));
}

// ---------------------------------------------------------------------------------------------
// Decisions

void Brain::MovementAI() {
    movementDecisionTimer += GetScene().time.deltaTime;
    if (movementDecisionTimer > movementDecisionRate) GetNewPosition(false);
    const Human* nearest = ownerHuman->nearestHuman;
    if (!nearest || Vector2::Distance(nearest->Position2D(), Position()) >= WARY_RANGE) return;
    newDirection = AwayFromNearestHuman();
    if (Draw() <= WARY_HOLD_MAX_DRAW) StartRoutine(AttackTurner(DrawFloat(WARY_HOLD.min, WARY_HOLD.max), false));
}

void Brain::GetNewPosition(bool turnBack) {
    if (turnBack) {
        newDirection = -direction;
    } else {
        const float horizontalMovement = DrawFloat(-1.0f, 1.0f);
        const float verticalMovement = DrawFloat(-1.0f, 1.0f);
        newDirection = Vector2{horizontalMovement, verticalMovement}.Normalized();
    }
    movementDecisionTimer = 0.0f;
}

void Brain::TargetAI(Vector2 targetdirection) {
    const Human* target = ownerHuman->nearestHuman;
    if (!target || targetdirection.Magnitude() >= TARGET_RANGE || !ownerHuman->canAttack) return;
    const GameManager& gm = Director();
    // The player just placed on the field is left alone while its protection runs.
    if (target->IsPlayer() && target->immunityTimer < gm.immunityCooldown) {
        newDirection = (-targetdirection).Normalized();
        return;
    }
    if (ownerHuman->hammerSize > target->hammerSize) {
        Charge(targetdirection, DrawFloat(BULLY_AIM.min, BULLY_AIM.max));
        return;
    }
    // At least as big a target: against a live one that is not striking, attack half the time.
    bool flee = Draw() >= FLEE_MIN_DRAW || target->isAttacking;
    if (!flee && target->isDead) flee = Draw() <= FLEE_DEAD_TARGET_MAX_DRAW;
    if (flee) Flee(targetdirection, DrawFloat(FLEE_AIM.min, FLEE_AIM.max));
    else Charge(targetdirection, DrawFloat(CHARGE_AIM.min, CHARGE_AIM.max));
}

void Brain::Flee(Vector2 targetdirection, float aimTime) {
    newDirection = (-targetdirection).Normalized();
    StartRoutine(AttackTurner(aimTime, false));
}

void Brain::Charge(Vector2 targetdirection, float aimTime) {
    newDirection = targetdirection.Normalized();
    StartRoutine(AttackTurner(aimTime, true));
}

void Brain::HuntingAI(Vector2 targetdirection) {
    const float distance = targetdirection.Magnitude();
    if (!ownerHuman->nearestMole || distance >= MOLE_RANGE || !ownerHuman->canAttack) return;
    if (distance < MOLE_CLOSE || Draw() <= MOLE_APPROACH_MAX_DRAW) {
        newDirection = targetdirection.Normalized();
        StartRoutine(HuntingTurner(DrawFloat(MOLE_APPROACH_AIM.min, MOLE_APPROACH_AIM.max), true));
    } else {
        newDirection = (-targetdirection).Normalized();
        StartRoutine(HuntingTurner(DrawFloat(MOLE_BACK_OFF_AIM.min, MOLE_BACK_OFF_AIM.max), false));
    }
}

void Brain::HitDiglet(Vector2 targetdirection) {
    // Without a worm there is nothing to go for, and one beyond reach is not worth turning
    // for: either way the bot keeps its heading.
    if (!HasDiglet() || targetdirection.Magnitude() >= DIGLET_REACH || !ownerHuman->canAttack) return;
    newDirection = targetdirection.Normalized();
    StartRoutine(HitDigletTurner(DrawFloat(DIGLET_AIM.min, DIGLET_AIM.max)));
}

// ---------------------------------------------------------------------------------------------
// Aiming

engine::Routine Brain::Aim(float aimTime) {
    isRotating = true;
    co_await engine::WaitSeconds(aimTime);
    isRotating = false;
}

engine::Routine Brain::AttackTurner(float aimTime, bool isAttacking) {
    co_await Aim(aimTime);
    if (isAttacking && NearestHumanInReach()) StrikeIfReady();
}

engine::Routine Brain::HuntingTurner(float aimTime, bool isAttacking) {
    co_await Aim(aimTime);
    if (isAttacking && NearestMoleStoppedInReach()) StrikeIfReady();
}

engine::Routine Brain::HitDigletTurner(float aimTime) {
    co_await Aim(aimTime);
    if (HasDiglet() && ToDiglet().Magnitude() < DIGLET_REACH) StrikeIfReady();
}

engine::Routine Brain::AttackHammer(float time) {
    co_await engine::WaitSeconds(time);
    if (!ownerHuman->Attack(false)) co_return;
    if (auto* stats = GetScene().GetSystem<RunStats>()) ++stats->contactStrikes;
}

void Brain::StrikeIfReady() {
    if (!ownerHuman->isDead && ownerHuman->canAttack) ownerHuman->Attack(false);
}

// ---------------------------------------------------------------------------------------------
// Helpers

int Brain::Draw() { return GetScene().random.Range(0, 10); }

float Brain::DrawFloat(float minInclusive, float maxInclusive) { return GetScene().random.Range(minInclusive, maxInclusive); }

Vector2 Brain::Position() const { return ownerHuman->Position2D(); }

Vector2 Brain::AwayFromNearestHuman() const { return (Position() - ownerHuman->nearestHuman->Position2D()).Normalized(); }

bool Brain::NearestHumanInReach() const {
    const Human* target = ownerHuman->nearestHuman;
    if (!target) return false;
    const float reach = (ownerHuman->hammerSize - Director().minHammerSize) * REACH_PER_HAMMER_SIZE + FIGHTER_REACH;
    return Vector2::Distance(target->Position2D(), Position()) < reach;
}

bool Brain::NearestMoleStoppedInReach() const {
    const Mole* mole = ownerHuman->nearestMole;
    return mole && mole->isStopped && Vector2::Distance(mole->GetTransform().Position().XY(), Position()) < MOLE_REACH;
}

bool Brain::HasDiglet() const { return ownerHuman->nearestDiglet != NO_DIGLET; }

Vector2 Brain::ToDiglet() const { return ownerHuman->nearestDiglet - Position(); }

}  // namespace thumpyard
