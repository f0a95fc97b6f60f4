#include "art/ArenaArt.h"

#include <cmath>

#include "art/Art.h"
#include "config/GameConfig.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

namespace thumpyard {

using engine::Color;
using engine::Shape;
using engine::Vector2;

namespace {

constexpr float TILE = 6.0f;        // lawn checker size, world units
constexpr float OUTSIDE = 40.0f;    // how far the ground reaches beyond the field
constexpr float BORDER = 1.1f;      // thickness of the field's edge
constexpr float TILE_OVERLAP = 0.12f;
// Decoration uses its own seed: the art must not shift the game's random draws.
constexpr uint64_t DECORATION_SEED = 0x7A1DBEEF;

Color Hex(const char* text) {
    Color c;
    Color::FromHex(text, c);
    return c;
}

engine::SpriteRenderer& Sprite(engine::Scene& scene, engine::Object& parent, const char* name, Vector2 at, int order) {
    engine::Object& o = scene.CreateObject(name, &parent);
    o.transform.SetLocalPosition({at.x, at.y, 0});
    auto& s = o.AddComponent<engine::SpriteRenderer>();
    s.sortingOrder = order;
    s.tracksVisibility = false;  // the field's art: no rule asks whether it is on screen
    return s;
}

void AddTuft(std::vector<Shape>& shapes, Vector2 p, float s, const Color& c) {
    shapes.push_back(Shape::Line(p, {p.x - 0.18f * s, p.y + 0.4f * s}, 0.09f * s, c));
    shapes.push_back(Shape::Line(p, {p.x + 0.02f * s, p.y + 0.5f * s}, 0.09f * s, c));
    shapes.push_back(Shape::Line(p, {p.x + 0.2f * s, p.y + 0.36f * s}, 0.09f * s, c));
}

void AddFlower(std::vector<Shape>& shapes, Vector2 p, const Color& petal) {
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 2.0f * engine::PI / 5.0f;
        shapes.push_back(Shape::Circle({p.x + 0.16f * std::cos(a), p.y + 0.16f * std::sin(a)}, 0.12f, petal));
    }
    shapes.push_back(Shape::Circle(p, 0.09f, Hex("#FFE066")));
}

}  // namespace

void BuildArena(engine::Scene& scene, const GameConfig& c) {
    engine::Object& arena = scene.CreateObject("Arena");
    // The lawn reaches the walls, which stand the wall margin outside the field: wherever a
    // fighter can stand is grass, and the edge is where the walls stop it.
    const float minX = c.min_x_position - c.wallMargin, maxX = c.max_x_position + c.wallMargin;
    const float minY = c.min_y_position - c.wallMargin, maxY = c.max_y_position + c.wallMargin;
    const float w = maxX - minX, h = maxY - minY;
    const Vector2 center{(minX + maxX) / 2, (minY + maxY) / 2};

    auto& outside = Sprite(scene, arena, "outside", center, art::ORDER_OUTSIDE);
    outside.shapes.push_back(Shape::RoundedRect({}, {w + 2 * OUTSIDE, h + 2 * OUTSIDE}, 0, Hex("#2F6B34")));

    auto& border = Sprite(scene, arena, "border", center, art::ORDER_BORDER);
    border.shapes.push_back(
        Shape::RoundedRect({}, {w + 2 * BORDER, h + 2 * BORDER}, 1.2f, Color::Clear()).WithOutline(Hex("#245428"), BORDER * 2));
    border.shapes.push_back(Shape::RoundedRect({}, {w, h}, 0.6f, Color::Clear()).WithOutline(Hex("#A6E07A"), 0.18f));

    const Color light = Hex("#86CB5E"), dark = Hex("#7BC055"), tuft = Hex("#5FA043");
    const Color petals[] = {Hex("#FFFFFF"), Hex("#FF9FC0"), Hex("#B9A6FF")};
    engine::Random decor(DECORATION_SEED);
    const int cols = static_cast<int>(std::ceil(w / TILE)), rows = static_cast<int>(std::ceil(h / TILE));
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            const float x0 = minX + static_cast<float>(col) * TILE;
            const float y0 = minY + static_cast<float>(row) * TILE;
            const float tw = std::min(TILE, maxX - x0), th = std::min(TILE, maxY - y0);
            auto& tile = Sprite(scene, arena, "tile", {x0 + tw / 2, y0 + th / 2}, art::ORDER_GROUND);
            // Tiles overlap a little so that their soft edges leave no seam.
            tile.shapes.push_back(Shape::RoundedRect({}, {tw + TILE_OVERLAP, th + TILE_OVERLAP}, 0, (row + col) % 2 == 0 ? light : dark));
            // A few tufts and now and then a flower, never on the border.
            const int tufts = decor.Range(1, 4);
            for (int i = 0; i < tufts; ++i)
                AddTuft(tile.shapes, {decor.Range(-tw / 2 + 0.6f, tw / 2 - 0.6f), decor.Range(-th / 2 + 0.6f, th / 2 - 0.6f)},
                        decor.Range(0.8f, 1.3f), tuft);
            if (decor.Range(0, 5) == 0)
                AddFlower(tile.shapes, {decor.Range(-tw / 2 + 0.8f, tw / 2 - 0.8f), decor.Range(-th / 2 + 0.8f, th / 2 - 0.8f)},
                          petals[decor.Range(0, 3)]);
        }
}

}  // namespace thumpyard
