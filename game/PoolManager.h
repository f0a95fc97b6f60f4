#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SingleInstance.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace thumpyard {

// Owns every pooled object of the scene. Nothing in a match is created or destroyed: each
// pool is filled once at start-up and hands out inactive copies.
class PoolManager : public engine::Component, public engine::SingleInstance<PoolManager> {
public:
    // Builds one copy of a pool's template: a complete hierarchy, built inactive and left
    // inactive; the pool activates it once (as an active template would be) and parks it.
    using TemplateBuilder = std::function<engine::Object&(engine::Scene&)>;

    struct ObjectPool {
        TemplateBuilder templateBuilder;
        int maximumInstances = 0;
        std::string poolName;
        std::vector<engine::Object*> objectList;

        void InitializePool(engine::Scene& scene);
        // The first copy that is not active in the scene, or none.
        engine::Object* GetNextObject() const;
    };

    std::vector<ObjectPool> pools;

    void Awake() override;
    void OnDestroy() override;

    engine::Object* Spawn(std::string_view poolName);
    engine::Object* Spawn(std::string_view poolName, engine::Vector3 position, float rotation);
    void Despawn(engine::Object& obj);
    ObjectPool* GetObjectPool(std::string_view poolName);

    // Bots handed back and re-entered as fresh bots since start-up.
    int HumanRespawns() const { return humanRespawns; }
    // Pooled objects of a pool that are in use.
    int ActiveCount(std::string_view poolName);

private:
    int humanRespawns = 0;
};

}  // namespace thumpyard
