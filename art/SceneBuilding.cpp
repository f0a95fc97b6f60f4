/*
 * Adds a renderer component to an object and fills it in through the returned reference.
 */
#include "art/SceneBuilding.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace thumpyard {

engine::SpriteRenderer& AddSprite(engine::Object& object, std::vector<engine::Shape> shapes, int order) {
    auto& s = object.AddComponent<engine::SpriteRenderer>();
    // Taken by value, so moving spares a second copy.
    s.shapes = std::move(shapes);
    s.sortingOrder = order;
    return s;
}

}  // namespace thumpyard
