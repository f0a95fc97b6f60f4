/*
 * Runs a worm's endless cycle as two routines that hand over to each other: Reveal starts GetLost,
 * which ends in Dive, which books ChangePositionWithDelay, which leads through ChangePosition back
 * to Reveal. A touch cuts the first routine short and dives at once, while a strike leaves it
 * running. The collider is switched both by this cycle and by FollowScreen, which steps in only
 * when the worm's own renderer enters or leaves the screen.
 */
#include "game/Diglet.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Renderer.h"
#include "game/Field.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "game/MatchEvents.h"

namespace thumpyard {

void Diglet::Awake() {
    ownRenderer = GetComponent<engine::Renderer>();
    animator = GetComponent<engine::Animator>();
    thisCollider = GetComponent<engine::BoxCollider2D>();
    if (thisCollider) thisCollider->SetEnabled(false);
    GetObject().SetLayer(LAYER_WORM);
}

void Diglet::Start() {
    engine::Random& random = GetScene().random;
    // Draws 0 to 6 out of 0 to 9 pass, so about seven worms in ten scatter pieces. This comes
    // before ChangePosition, so the pieces lie where the pool put the worm.
    if (random.Range(0, 10) <= FIRST_BURST_MAX_DRAW) DivideIntoPieces(engine::Vector3{1, 1, 1}.Normalized());
    if (hitEffectAnimation) {
        // The effect is a child of the worm: both live as long as the scene.
        hitEffectAnimation->State().onComplete.Add([this](engine::TrackEntry& entry) { HitEffectState_Complete(entry); });
        hitEffectAnimation->color = digletColor;
    }
    if (hitEffect) hitEffect->SetActive(false);
    ChangePosition();
}

void Diglet::Update() { FollowScreen(); }

bool Diglet::IsHeadOnScreen() const { return headRenderer && headRenderer->IsVisible(); }

void Diglet::FollowScreen() {
    if (animator && IsHeadOnScreen() != animator->IsEnabled()) {
        animator->SetEnabled(IsHeadOnScreen());
        // Seen again while up: pop up in sight rather than hold the pose of the last dive.
        if (animator->IsEnabled() && IsRoutineRunning(getLostRoutine)) animator->Play("In");
    }
    const bool onScreen = ownRenderer && ownRenderer->IsVisible();
    // Acting on the change alone keeps this from switching the collider back on every frame after
    // GetLost or a touch has switched it off.
    if (onScreen == ownRendererOnScreen) return;
    ownRendererOnScreen = onScreen;
    if (thisCollider) thisCollider->SetEnabled(onScreen);
}

// ---------------------------------------------------------------------------------------------
// The cycle: up, then diving, then up elsewhere

void Diglet::ChangePosition() {
    spawnPosition = GameManager::Instance->RandomFieldPoint(WORM_SPAWN_MARGIN, FIRST_POS_Z);
    GetTransform().SetPosition(spawnPosition);
    Reveal();
}

void Diglet::Reveal() {
    if (head) head->SetActive(true);
    if (thisCollider) thisCollider->SetEnabled(true);
    if (animator) {
        // An "Out" left over from the last dive could still be pending; uncleared, it would send
        // the fresh worm straight down again.
        animator->ResetTrigger("Out");
        if (IsHeadOnScreen()) animator->Play("In");
    }
    // Drawn before the routine starts, because GetLost reads waitTime for its first wait.
    waitTime = GetScene().random.Range(MIN_WAIT_TIME, MAX_WAIT_TIME);
    getLostRoutine = StartRoutine(GetLost());
}

engine::Routine Diglet::GetLost() {
    co_await engine::WaitSeconds(waitTime);
    if (thisCollider) thisCollider->SetEnabled(false);
    co_await engine::NextFrame{};
    Dive();
}

engine::Routine Diglet::ChangePositionWithDelay() {
    co_await engine::WaitSeconds(CHANGE_POSITION_DELAY);
    ChangePosition();
}

void Diglet::Dive() {
    if (animator && IsHeadOnScreen()) animator->SetTrigger("Out");
    StopRoutine(changePositionRoutine);
    changePositionRoutine = StartRoutine(ChangePositionWithDelay());
}

// ---------------------------------------------------------------------------------------------
// Touched and struck

void Diglet::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.GetObject().tag != "Human") return;
    // Scared away: down at once, for nobody's points.
    StopRoutine(getLostRoutine);
    if (thisCollider) thisCollider->SetEnabled(false);
    // The stay routine had to be stopped first, or its end would call Dive a second time and push
    // the booked pop-up back.
    Dive();
}

void Diglet::Die(Human* killingHuman) {
    // The pay depends on the smallest hammer size, not on the striker's own, so a big hammer earns
    // no more per worm.
    if (killingHuman && GameManager::Instance)
        killingHuman->GainScore(STRIKE_SHARE * GameManager::Instance->minHammerSize, false, true);
    if (thisCollider) thisCollider->SetEnabled(false);
    if (head) head->SetActive(false);
    if (hitEffect) hitEffect->SetActive(true);
    if (hitEffectAnimation) hitEffectAnimation->State().SetAnimation(0, "animation", false);
    MatchEvents::Raise(GetScene(), {MatchEvent::Kind::WormPopped, GetTransform().Position().XY(), killingHuman});
}

void Diglet::DivideIntoPieces(engine::Vector3 divideDirection) {
    burst.DivideIntoPieces(BurstRow::ForDiglet(GetScene().random), GetTransform().Position(), divideDirection,
                           GetScene().random);
}

void Diglet::HitEffectState_Complete(engine::TrackEntry& trackEntry) {
    if (trackEntry.name == "animation" && hitEffect) hitEffect->SetActive(false);
}

}  // namespace thumpyard
