/*
 * Turns a trigger contact of the hit-box into a strike and hands the consequences to whoever was
 * touched. OnEnable looks up the owning fighter, without whom contacts are ignored. A contact is
 * then offered to the fighter, worm and mole handlers in that order until one returns true. The
 * handlers tell targets apart by tag, credit the owner or the player's counters, and leave damage
 * and death to the target's own methods.
 */
#include "game/Hammer.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/Diglet.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "game/MatchEvents.h"
#include "game/Mole.h"
#include "game/RunStats.h"

namespace thumpyard {

namespace {
// The owner's root: hit-box -> its parent -> the body -> the fighter.
Human* FighterThreeLevelsUp(const engine::Object& o) {
    const engine::Object* p = o.Parent();
    for (int i = 0; i < 2 && p; ++i) p = p->Parent();
    return p ? p->GetComponent<Human>() : nullptr;
}

bool IsPlayer(const Human* h) { return GameManager::Instance && h == GameManager::Instance->player; }
}  // namespace

void Hammer::OnEnable() { ownerHuman = FighterThreeLevelsUp(GetObject()); }

void Hammer::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!ownerHuman) return;
    if (StrikeFighter(other)) return;
    if (StrikeWorm(other)) return;
    StrikeMole(other);
}

// True means the contact is used up, even when no kill follows: a dead victim, a dead owner or the
// owner's own body ends the search here.
bool Hammer::StrikeFighter(engine::Collider2D& other) {
    // A fighter's body collider sits on a child of the fighter, never on the fighter itself.
    const engine::Object& hit = other.GetObject();
    if (hit.tag != "Human" || hit.GetComponent<Human>()) return false;
    const engine::Object* root = hit.Parent();
    collidedHuman = root ? root->GetComponent<Human>() : nullptr;
    if (!collidedHuman || collidedHuman->isDead || ownerHuman->isDead || collidedHuman == ownerHuman) return true;
    // The victim cannot land a strike of its own in the same moment.
    if (collidedHuman->hammerCollider) collidedHuman->hammerCollider->SetActive(false);
    // Scoring comes before the event is raised, so the tempHitCount sent with it already includes
    // this kill: 1 for the first of a combo.
    ownerHuman->GainScore(collidedHuman->hammerSize, true, true);
    collidedHuman->Die(ownerHuman->GetTransform().Position(), ownerHuman->GetObject().name);
    MatchEvents::Raise(GetScene(), {MatchEvent::Kind::Kill, collidedHuman->Position2D(), ownerHuman, collidedHuman,
                                    ownerHuman->tempHitCount});
    return true;
}

bool Hammer::StrikeWorm(engine::Collider2D& other) {
    if (other.GetObject().tag != "Diglet") return false;
    Diglet* worm = other.GetObject().GetComponent<Diglet>();
    if (!worm) return false;
    if (IsPlayer(ownerHuman)) ++GameManager::Instance->playerLittleWormHitCount;
    collidedDiglet = worm;
    pieceDirection = worm->GetTransform().Position() - GetTransform().Position();
    worm->DivideIntoPieces(pieceDirection.Normalized());
    worm->Die(ownerHuman);
    if (auto* stats = GetScene().GetSystem<RunStats>()) ++stats->wormHits;
    return true;
}

bool Hammer::StrikeMole(engine::Collider2D& other) {
    if (other.GetObject().tag != "Mole") return false;
    // The mole's collider sits on a child, so Mole is looked up on the parent; a worm carries its
    // collider and Diglet on the same object.
    const engine::Object* parent = other.GetObject().Parent();
    Mole* mole = parent ? parent->GetComponent<Mole>() : nullptr;
    if (!mole) return false;
    if (IsPlayer(ownerHuman)) ++GameManager::Instance->playerBigWormHitCount;
    collidedMole = mole;
    pieceDirection = mole->GetTransform().Position() - GetTransform().Position();
    mole->TakeDamage(ownerHuman);
    mole->DivideIntoPieces(pieceDirection.Normalized());
    if (auto* stats = GetScene().GetSystem<RunStats>()) ++stats->moleHits;
    return true;
}

}  // namespace thumpyard
