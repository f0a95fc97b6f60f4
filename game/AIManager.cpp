/*
 * Finds the nearest fighter, worm or mole for a bot. Fighters and worms come from physics circle
 * queries that fill shared buffers, followed by a linear search; moles come from the public list,
 * with no range limit. The fighter search also leaves its candidate in nearestHumanCollider, which
 * later calls can answer from without a new query.
 */
#include "game/AIManager.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/Human.h"
#include "game/Mole.h"

namespace thumpyard {

using engine::Vector2;

void AIManager::Awake() {
    // A manager that cannot claim the single instance removes itself.
    if (!ClaimInstance()) DestroySelf();
}

void AIManager::OnDestroy() { ReleaseInstance(); }

namespace {
// The collider is expected on a direct child of the fighter's object, so the Human is looked up on
// the parent. A null collider or a missing parent gives null.
Human* OwnerOf(const engine::Collider2D* c) {
    const engine::Object* parent = c ? c->GetObject().Parent() : nullptr;
    return parent ? parent->GetComponent<Human>() : nullptr;
}
}  // namespace

Human* AIManager::RequestClosestHuman(Vector2 myPosition, const engine::Collider2D* myBodyCollider, bool isHuman) {
    // No query runs here: the answer is the owner of whatever collider an earlier call stored,
    // whichever bot asked.
    if (!isHuman) return OwnerOf(nearestHumanCollider);
    engine::Physics2D* physics = GetScene().GetSystem<engine::Physics2D>();
    if (!physics) return nullptr;
    const int found = physics->OverlapCircle(myPosition, HUMAN_QUERY_RADIUS, humanLayerMask, humanColliders);
    // The asker's own body is expected among the hits, so a single hit means nobody else is near.
    // Two hits also make index 1 valid below.
    if (found < 2) return nullptr;

    const GameManager* gm = GameManager::Instance;
    const engine::Collider2D* playerBody = gm && gm->player ? gm->player->bodyCollider : nullptr;
    const engine::Collider2D* first = humanColliders[0] == myBodyCollider ? humanColliders[1] : humanColliders[0];
    if (first == playerBody) return gm->player;
    nearestHumanCollider = const_cast<engine::Collider2D*>(first);
    float nearestDistance = Vector2::Distance(myPosition, first->GetTransform().Position().XY());
    // If the candidate came from index 1 it is measured again, which changes nothing because the
    // comparison is strict. The player ends the search at any distance: with a rival at 2 and the
    // player at 9, the player is returned.
    for (int i = 1; i < found; ++i) {
        engine::Collider2D* c = humanColliders[static_cast<size_t>(i)];
        if (c == myBodyCollider) continue;
        if (c == playerBody) return gm->player;
        const float d = Vector2::Distance(myPosition, c->GetTransform().Position().XY());
        if (d < nearestDistance) {
            nearestDistance = d;
            nearestHumanCollider = c;
        }
    }
    return OwnerOf(nearestHumanCollider);
}

Vector2 AIManager::RequestClosestDiglet(Vector2 myPosition) {
    engine::Physics2D* physics = GetScene().GetSystem<engine::Physics2D>();
    // Brain's NO_DIGLET holds this same pair and is compared exactly, so the two must change
    // together.
    if (!physics) return {-1.0f, -1.0f};
    const int found = physics->OverlapCircle(myPosition, DIGLET_QUERY_RADIUS, digletLayerMask, digletColliders);
    if (found == 0) return {-1.0f, -1.0f};
    // Distances here are measured in 3D from z = 0, so depth counts: a worm 3 away across the
    // field at z = 4 ranks as 5.
    const engine::Vector3 from{myPosition, 0.0f};
    const engine::Collider2D* nearest = digletColliders[0];
    float nearestDistance = engine::Vector3::Distance(from, nearest->GetTransform().Position());
    for (int i = 1; i < found; ++i) {
        const engine::Collider2D* c = digletColliders[static_cast<size_t>(i)];
        const float d = engine::Vector3::Distance(from, c->GetTransform().Position());
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = c;
        }
    }
    return nearest->GetTransform().Position().XY();
}

Mole* AIManager::RequestClosestMole(engine::Vector3 myPosition) {
    // The director always registers its moles before any bot asks; an empty list answers none.
    if (moles.empty()) return nullptr;
    // The first mole is not tested for being active, so an inactive one at distance 2 beats an
    // active one at 3. On a tie the earlier mole in the list stays.
    Mole* nearest = moles.front();
    float nearestDistance = engine::Vector3::Distance(myPosition, nearest->GetTransform().Position());
    for (size_t i = 1; i < moles.size(); ++i) {
        Mole* m = moles[i];
        if (!m->GetObject().ActiveInHierarchy()) continue;
        const float d = engine::Vector3::Distance(myPosition, m->GetTransform().Position());
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = m;
        }
    }
    return nearest;
}

}  // namespace thumpyard
