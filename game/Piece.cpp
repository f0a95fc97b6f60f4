/*
 * Runs a score piece from its activation until it goes back to the pool, either because a fighter
 * touched it or because it grew old out of view. Both ways reset the timer before Despawn, as the
 * same object is handed out again later and nothing here resets its age on activation.
 */
#include "game/Piece.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "game/MatchEvents.h"
#include "game/PickupPop.h"
#include "game/PoolManager.h"
#include "game/RunStats.h"

namespace thumpyard {

void Piece::Awake() {
    sprt = GetComponent<engine::SpriteRenderer>();
    rgbd = GetComponent<engine::Rigidbody2D>();
}

void Piece::Update() {
    timer += GetScene().time.deltaTime;
    // The age counts visible time too: a piece still in view after 10 seconds stays, and goes on
    // the first update that finds it out of view.
    if (timer > RECYCLE_AGE && sprt && !sprt->IsVisible()) {
        timer = 0.0f;
        if (PoolManager::Instance) PoolManager::Instance->Despawn(GetObject());
        return;
    }
    const GameManager* gm = GameManager::Instance;
    if (!gm || !rgbd) return;
    const engine::Vector3 p = GetTransform().Position();
    // Outside the field's borders the piece is halted where it is, not moved back in.
    if (p.x < gm->min_x_position || p.x > gm->max_x_position || p.y < gm->min_y_position || p.y > gm->max_y_position)
        rgbd->SetVelocity({});
}

void Piece::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.GetObject().tag != "Human") return;
    // The touching collider sits on a child object, so the fighter is looked up on its parent.
    engine::Object* owner = other.GetObject().Parent();
    collidedHuman = owner ? owner->GetComponent<Human>() : nullptr;
    if (!collidedHuman || collidedHuman->isDead || !GameManager::Instance) return;
    timer = 0.0f;
    collidedHuman->GainScore(GameManager::Instance->minHammerSize * 0.1f, false, false);
    MatchEvents::Raise(GetScene(), {MatchEvent::Kind::PieceCollected, GetTransform().Position().XY(), collidedHuman});
    if (auto* pop = collidedHuman->GetComponent<PickupPop>()) pop->Pop(GetTransform().Position(), sprt ? sprt->color : engine::Color::White());
    if (auto* stats = GetScene().GetSystem<RunStats>()) ++stats->piecesCollected;
    if (PoolManager::Instance) PoolManager::Instance->Despawn(GetObject());
}

}  // namespace thumpyard
