/*
 * Drives a mole through a repeating cycle of burrowing, warning, surfacing and going under again.
 * Update counts stopTimer down while Movement steers the body; at zero the Stop routine halts the
 * mole and opens its push area. State ends reported by the animator arm the head collider and,
 * after OutAnim, call Movement(true) to begin the next burrow. While isStopped is set, neither the
 * countdown nor the steering runs. Strikes arrive through TakeDamage.
 */
#include "game/Mole.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenSystem.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "game/MatchEvents.h"

namespace thumpyard {

using engine::Vector2;
using engine::Vector3;

namespace {

// The art faces +y: a body turned by `degrees` points this way.
Vector2 Facing(float degrees) { return Vector2{0.0f, 1.0f}.Rotated(degrees); }

// The facing, 0 to 360 degrees, that points the art along `heading`.
float FacingOf(Vector2 heading) {
    // The cross product's sign tells which side the heading lies on, as the angle alone does not.
    // The added 270 makes up for art that faces +y: heading (0, -1) gives 90, mirrored to 270,
    // plus 270 is 540, returned as 180.
    float degrees = Vector2::Angle({1.0f, 0.0f}, heading);
    if (Vector3::Cross({1.0f, 0.0f, 0.0f}, {heading, 0.0f}).z < 0.0f) degrees = 360.0f - degrees;
    degrees += 270.0f;
    return degrees > 360.0f ? degrees - 360.0f : degrees;
}

// From `from` toward `to` by the share `t` of the shorter way round, as a rotation blend turns.
float TurnToward(float from, float to, float t) { return from + std::remainder(to - from, 360.0f) * engine::Clamp01(t); }

void SetSimulationSpeed(engine::ParticleSystem* particles, float speed) {
    if (particles) particles->simulationSpeed = speed;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and the first start

void Mole::Awake() {
    rgbd = GetComponent<engine::Rigidbody2D>();
    moleAnimator = GetComponent<engine::Animator>();
    // Both colliders stay off while the mole burrows; Stop opens the push area and the end of
    // InAnim opens the head.
    if (headCollider) headCollider->SetEnabled(false);
    if (thisCollider) thisCollider->SetEnabled(false);
    if (hitText) {
        hitTextTransparentColor = hitText->color.WithAlpha(0.0f);
        hitText->sortingOrder = LABEL_SORTING_ORDER;
    }
    // The animator is the mole's own: both live as long as the scene.
    if (moleAnimator) moleAnimator->onStateEnd.Add([this](std::string_view state) { MoleAnimatorOutAnim_Complete(state); });
}

void Mole::OnEnable() {
    changedDirection = false;
    isStopped = false;
}

void Mole::Start() {
    // Every mole leaves a heap of pieces where it first appears.
    const Vector3 along = Vector3{1.0f, 1.0f, 1.0f}.Normalized();
    DivideIntoPieces(along);
    DivideIntoPieces(along);
    Movement(true);
    if (warning) warning->SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Burrowing

void Mole::Update() {
    // On the first update the body snaps to the angle Movement last worked out, since easing there
    // through TurnToward would have the mole start off along its old rotation.
    if (!firstEnabled) {
        firstEnabled = true;
        if (body) body->SetRotation(angle);
    }
    if (isStopped) return;
    stopTimer -= GetScene().time.deltaTime;
    // The stages are tested from the last one back, so each branch handles only the time left over
    // by those before it. Stop sets isStopped, which keeps this countdown from starting it again.
    if (stopTimer <= 0.0f) {
        StartRoutine(Stop());
    } else if (stopTimer <= RED_WARNING_TIME) {
        PlaySign("red_sign", RED_SIGN_TIME_SCALE);
    } else if (stopTimer <= WARNING_TIME) {
        if (warning && !warning->ActiveSelf()) {
            warning->SetActive(true);
            MatchEvents::Raise(GetScene(), {MatchEvent::Kind::MoleWarning, GetTransform().Position().XY()});
        }
        PlaySign("yellow_sign", 1.0f);
    } else if (stopTimer <= CHANGE_DIRECTION_TIME && !changedDirection) {
        changedDirection = true;
        GetNewPosition();
    }
    CheckBoundries();
    Movement(false);
}

// With true it first sets up a fresh burrow: head hidden, trail on, new countdown and heading.
// Either way it then advances the steering by one frame, unless the mole is stopped.
void Mole::Movement(bool getNewPosition) {
    if (isStopped || !body) return;
    if (getNewPosition) {
        if (head) head->SetActive(false);
        SetTrail(true);
        stopTimer = GetScene().random.Range(MIN_BURROW_TIME, MAX_BURROW_TIME);
        GetNewPosition();
    }
    // The mole always moves the way its body points, and the body turns slowly onto the
    // heading, which itself eases toward the wanted one: the burrow curves.
    const float dt = GetScene().time.deltaTime;
    if (rgbd) rgbd->SetVelocity(Facing(body->Rotation()) * movementSpeed);
    angle = FacingOf(direction);
    body->SetRotation(TurnToward(body->Rotation(), angle, dt * rotateSpeed));
    direction = Vector2::Lerp(direction, newDirection, dt);
}

// Draws each component on its own, then normalizes the pair. In the corner of the upper x and y
// borders both come from -1 to 0, so the heading points back inside. GameManager::Instance must
// exist by now.
void Mole::GetNewPosition() {
    const GameManager& gm = *GameManager::Instance;
    engine::Random& random = GetScene().random;
    // Near a border the new heading never points further out.
    auto draw = [&random](float at, float low, float high) {
        if (at > high - BORDER_HEADING_MARGIN) return random.Range(-1.0f, 0.0f);
        if (at < low + BORDER_HEADING_MARGIN) return random.Range(0.0f, 1.0f);
        return random.Range(-1.0f, 1.0f);
    };
    const Vector3 at = GetTransform().Position();
    horizontalMovement = draw(at.x, gm.min_x_position, gm.max_x_position);
    verticalMovement = draw(at.y, gm.min_y_position, gm.max_y_position);
    newDirection = Vector2{horizontalMovement, verticalMovement}.Normalized();
}

// Corrects newDirection rather than direction, so the mole curves away instead of snapping round.
// The second Movement call repeats the turn and the easing, but it sets the velocity instead of
// adding to it, so the speed stays movementSpeed.
void Mole::CheckBoundries() {
    const GameManager& gm = *GameManager::Instance;
    const Vector3 at = GetTransform().Position();
    bool nearBorder = false;
    // Each border the mole is close to turns the matching heading component inward.
    auto inward = [&nearBorder](bool close, float& component, float sign) {
        if (!close) return;
        // Taking the absolute value first gives the same result on every frame: at the right
        // border 0.6 becomes -0.6 and -0.6 stays -0.6, where a plain negation would flip back and
        // forth.
        component = sign * std::fabs(component);
        nearBorder = true;
    };
    inward(at.x > gm.max_x_position - BORDER_TURN_MARGIN, newDirection.x, -1.0f);
    inward(at.x < gm.min_x_position + BORDER_TURN_MARGIN, newDirection.x, 1.0f);
    inward(at.y > gm.max_y_position - BORDER_TURN_MARGIN, newDirection.y, -1.0f);
    inward(at.y < gm.min_y_position + BORDER_TURN_MARGIN, newDirection.y, 1.0f);
    // Near a border the mole turns twice as fast.
    if (nearBorder) Movement(false);
}

void Mole::PlaySign(std::string_view animationName, float timeScale) {
    if (!warningAnim || !warningAnim->HasState()) return;
    const engine::TrackEntry* current = warningAnim->State().GetCurrent(0);
    // Update asks for the sign on each frame of a stage; without this check the looping clip would
    // restart each time and never get past its start.
    if (current && current->name == animationName) return;
    warningAnim->State().SetAnimation(0, animationName, true);
    warningAnim->timeScale = timeScale;
}

void Mole::SetTrail(bool burrowing) {
    for (engine::ParticleSystem* trail : {moleParticle, moleShadowParticle}) {
        if (!trail) continue;
        if (burrowing) trail->Play();
        else trail->Stop();
    }
}

// ---------------------------------------------------------------------------------------------
// Surfacing

engine::Routine Mole::Stop() {
    hitCount = 0;
    // Set before the velocity is cleared, because Movement returns early on it and so cannot set
    // the mole moving again.
    isStopped = true;
    if (rgbd) rgbd->SetVelocity({});
    SetSimulationSpeed(sandParticle, SURFACING_PARTICLE_SPEED);
    SetTrail(false);
    if (holeAnimator) holeAnimator->SetTrigger("Open");
    co_await engine::WaitSeconds(HOLE_OPENING_TIME);

    if (flyingDirtStoppedParticle) flyingDirtStoppedParticle->Play();
    SetSimulationSpeed(moleParticle, SURFACING_PARTICLE_SPEED);
    SetSimulationSpeed(moleShadowParticle, SURFACING_PARTICLE_SPEED);
    if (warning) warning->SetActive(false);
    if (head) head->SetActive(true);
    MatchEvents::Raise(GetScene(), {MatchEvent::Kind::MoleSurfaced, GetTransform().Position().XY()});
    if (moleAnimator) {
        // The animator was disabled when the last OutAnim ended. Clearing Hit drops a strike
        // trigger still pending, so it does not carry over into this surfacing.
        moleAnimator->SetEnabled(true);
        moleAnimator->ResetTrigger("Hit");
        moleAnimator->SetBool("Out", false);
        moleAnimator->Play("InAnim");
    }
    if (thisCollider) thisCollider->SetEnabled(true);
    changedDirection = false;
    co_await engine::WaitSeconds(PUSH_TIME);

    if (thisCollider) thisCollider->SetEnabled(false);
    co_await engine::WaitSeconds(UP_TIME);

    // The end of InAnim switched the head on; it goes off a frame before Out is set, so it is
    // already closed when the mole starts down.
    if (headCollider) headCollider->SetEnabled(false);
    co_await engine::NextFrame{};

    if (moleAnimator) moleAnimator->SetBool("Out", true);
    if (holeAnimator) holeAnimator->SetTrigger("Close");
}

void Mole::MoleAnimatorOutAnim_Complete(std::string_view animationName) {
    if (animationName == "InAnim") {
        if (headCollider) headCollider->SetEnabled(true);
    } else if (animationName == "OutAnim") {
        // Must come before Movement(true) below, which returns at once while isStopped is set and
        // would leave the mole without a new countdown or heading.
        isStopped = false;
        for (engine::ParticleSystem* p : {moleParticle, moleShadowParticle, sandParticle}) SetSimulationSpeed(p, 1.0f);
        FadeHitText();
        if (moleAnimator) {
            moleAnimator->SetBool("Out", false);
            moleAnimator->SetEnabled(false);
        }
        Movement(true);
    }
}

// ---------------------------------------------------------------------------------------------
// Fighters: pushed, striking

void Mole::OnTriggerEnter2D(engine::Collider2D& other) {
    // Both the push area and the head report here; only a living fighter's body counts.
    if (other.GetObject().tag != "Human") return;
    const engine::Object* owner = other.GetObject().Parent();
    Human* human = owner ? owner->GetComponent<Human>() : nullptr;
    // One knock-back at a time: a fighter already flying is not thrown again.
    if (!human || human->isDead || human->isPlayingPushEffect) return;
    collidedHuman = human;
    human->StartRoutine(human->PushEffect(GetTransform().Position()));
    MatchEvents::Raise(GetScene(), {MatchEvent::Kind::KnockedBack, human->Position2D(), human});
}

// A strike by any fighter scores STRIKE_SHARE of minHammerSize, but only the player's raises
// hitCount and shows the label. With no striker given, the score is skipped while the hit
// animation and the event still happen.
void Mole::TakeDamage(Human* killingHuman) {
    GameManager* gm = GameManager::Instance;
    if (killingHuman && gm) {
        killingHuman->GainScore(STRIKE_SHARE * gm->minHammerSize, false, true);
        if (killingHuman == gm->player) {
            ++hitCount;
            HitTextAnim();
        }
    }
    if (moleAnimator) moleAnimator->SetTrigger("Hit");
    MatchEvents::Raise(GetScene(), {MatchEvent::Kind::MoleStruck, GetTransform().Position().XY(), killingHuman});
}

void Mole::DivideIntoPieces(Vector3 divideDirection) {
    burst.DivideIntoPieces(BurstRow::ForMole(GetScene().random), GetTransform().Position(), divideDirection,
                           GetScene().random);
}

// ---------------------------------------------------------------------------------------------
// The player's hit label

void Mole::HitTextAnim() {
    if (!hitText || !hitTextObject) return;
    // Ends a growth or fade left from an earlier hit, so that it does not keep changing the size
    // or alpha this hit is about to set.
    tweener.Kill();
    hitText->fontSize = LABEL_START_FONT_SIZE;
    hitTextColor = hitText->color.WithAlpha(1.0f);
    hitText->color = hitTextColor;
    hitText->text = "x" + std::to_string(hitCount);
    hitTextObject->SetActive(true);
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (!tweens) return;
    // The tween works in floats while fontSize is an int, so each step is rounded to the nearest
    // size: 41.6 is stored as 42.
    tweener = tweens->To([this] { return static_cast<float>(hitText->fontSize); },
                         [this](float size) { hitText->fontSize = static_cast<int>(std::lround(size)); },
                         static_cast<float>(LABEL_END_FONT_SIZE), LABEL_GROW_TIME)
                  .SetEase(engine::Ease::OutBounce);
}

void Mole::FadeHitText() {
    // An inactive label means the player landed no strike during this surfacing, so there is
    // nothing to fade.
    if (!hitText || !hitTextObject || !hitTextObject->ActiveSelf()) return;
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (!tweens) {
        hitTextObject->SetActive(false);
        return;
    }
    tweener = tweens->ColorTo(*hitText, hitTextTransparentColor, LABEL_FADE_TIME)
                  .SetEase(engine::Ease::Linear)
                  .OnComplete([this] { hitTextObject->SetActive(false); });
}

}  // namespace thumpyard
