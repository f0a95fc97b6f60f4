/*
 * Fills each pool once in Awake, then lends copies out through Spawn and takes them back through
 * Despawn. There is no separate in-use mark: a copy counts as free exactly when it is inactive in
 * the hierarchy, so switching one off is what returns it.
 */
#include "game/PoolManager.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Field.h"
#include "game/GameManager.h"

namespace thumpyard {

// A pool without a template builder, or with a maximum of zero or less, ends up empty, and every
// Spawn from it returns null.
void PoolManager::ObjectPool::InitializePool(engine::Scene& scene) {
    objectList.clear();
    objectList.reserve(static_cast<size_t>(std::max(0, maximumInstances)));
    engine::Object& container = scene.CreateObject("[" + poolName + "]");
    for (int i = 0; i < maximumInstances && templateBuilder; ++i) {
        engine::Object& copy = templateBuilder(scene);
        // An active template's copy wakes and enables once before it is parked.
        copy.SetActive(true);
        copy.SetActive(false);
        copy.transform.SetParent(&container.transform);
        objectList.push_back(&copy);
    }
}

// Scans from the front, so the earliest free copy is reused first; null means all copies are in
// use.
engine::Object* PoolManager::ObjectPool::GetNextObject() const {
    for (engine::Object* o : objectList)
        if (!o->ActiveInHierarchy()) return o;
    return nullptr;
}

void PoolManager::Awake() {
    if (!ClaimInstance()) {
        GetScene().Destroy(GetObject());
        return;
    }
    for (ObjectPool& pool : pools) pool.InitializePool(GetScene());
}

void PoolManager::OnDestroy() { ReleaseInstance(); }

PoolManager::ObjectPool* PoolManager::GetObjectPool(std::string_view poolName) {
    for (ObjectPool& pool : pools)
        if (pool.poolName == poolName) return &pool;
    return nullptr;
}

engine::Object* PoolManager::Spawn(std::string_view poolName) {
    ObjectPool* pool = GetObjectPool(poolName);
    if (!pool) return nullptr;
    engine::Object* o = pool->GetNextObject();
    if (!o) return nullptr;
    // The copy is activated before it is placed, so whatever runs on activation still sees its old
    // position.
    o->SetActive(true);
    if (poolName == "Piece" && GameManager::Instance) {
        GameManager& gm = *GameManager::Instance;
        // A piece spawned by name alone keeps this random place and colour; the overload with a
        // position then overwrites the place but not the colour.
        o->transform.SetPosition(gm.RandomFieldPoint(PIECE_SPAWN_MARGIN, 0.0f));
        if (auto* sprite = o->GetComponent<engine::SpriteRenderer>()) sprite->color = gm.GetRandomColor();
    }
    return o;
}

engine::Object* PoolManager::Spawn(std::string_view poolName, engine::Vector3 position, float rotation) {
    engine::Object* o = Spawn(poolName);
    if (!o) return nullptr;
    o->transform.SetPosition(position);
    // Diglets keep the rotation they already have; the argument is ignored for them.
    if (poolName != "Diglet") o->transform.SetRotation(rotation);
    return o;
}

// Goes by the object's tag, not its pool. Pieces stay off until spawned again, while fighters and
// moles are switched straight back on and so never become free here. An object with any other tag
// is left untouched.
void PoolManager::Despawn(engine::Object& obj) {
    if (obj.tag == "Piece") {
        obj.SetActive(false);
    } else if (obj.tag == "Human") {
        // Off and on again: the fighter's enable step re-enters it as a fresh bot.
        obj.SetActive(false);
        obj.SetActive(true);
        ++humanRespawns;
    } else if (obj.tag == "Mole") {
        obj.SetActive(false);
        // Moved while inactive, so that the mole's enable step runs at the new place.
        if (GameManager::Instance)
            obj.transform.SetPosition(GameManager::Instance->RandomFieldPoint(MOLE_SPAWN_MARGIN, 0.0f));
        obj.SetActive(true);
    }
}

int PoolManager::ActiveCount(std::string_view poolName) {
    const ObjectPool* pool = GetObjectPool(poolName);
    int n = 0;
    if (pool)
        for (const engine::Object* o : pool->objectList) n += o->ActiveInHierarchy() ? 1 : 0;
    return n;
}

}  // namespace thumpyard
