#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SingleInstance.h"
#include "game/Field.h"
#include "game/GameManager.h"

namespace engine { class Collider2D; }

namespace thumpyard {

class Human;
class Mole;

// Answers the three questions a bot asks about its surroundings. Result buffers are made once
// and shared by every bot; an answer is valid until the next query.
class AIManager : public engine::Component, public engine::SingleInstance<AIManager> {
public:
    std::vector<Mole*> moles;
    uint32_t humanLayerMask = 1u << LAYER_FIGHTER;
    uint32_t digletLayerMask = 1u << LAYER_WORM;

    static constexpr float HUMAN_QUERY_RADIUS = 10.0f;
    static constexpr float DIGLET_QUERY_RADIUS = 6.0f;

    void Awake() override;
    void OnDestroy() override;

    // The fighter to go for from `myPosition`; the player wins whenever its body is in range.
    Human* RequestClosestHuman(engine::Vector2 myPosition, const engine::Collider2D* myBodyCollider, bool isHuman);
    // Position of the nearest worm, or (-1, -1).
    engine::Vector2 RequestClosestDiglet(engine::Vector2 myPosition);
    // The nearest active mole; the first mole of the list is the starting candidate even when
    // inactive, so callers check the answer is active.
    Mole* RequestClosestMole(engine::Vector3 myPosition);

private:
    std::array<engine::Collider2D*, GameManager::NUMBER_OF_HUMANS + 1> humanColliders{};
    std::array<engine::Collider2D*, GameManager::NUMBER_OF_SPAWNINGDIGLETS + 1> digletColliders{};
    engine::Collider2D* nearestHumanCollider = nullptr;
};

}  // namespace thumpyard
