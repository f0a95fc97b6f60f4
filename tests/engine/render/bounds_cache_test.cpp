/*
 * Checks that the bounds a renderer keeps between reads never go stale. Each case names a way to
 * build a renderer and one change to it or to the transforms above it. The shared check reads the
 * bounds around the change on one stage, then repeats the build and the change on a second stage
 * that was not read before, and compares the two results bit for bit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

using namespace engine;

namespace {

// A renderer under a turned, scaled and shifted parent, so that its bounds depend on both.
struct Stage {
    // The scene has to be declared first, since members initialise in order and both objects are
    // created in it.
    Scene scene;
    Object& parent = scene.CreateObject("parent");
    Object& object = scene.CreateObject("drawn", &parent);

    // Shift, turn and scale all differ from neutral in x and y, so bounds worked out without one
    // of them come out different.
    Stage() {
        parent.transform.SetLocalPosition({4.0f, -2.0f, 0.0f});
        parent.transform.SetLocalRotation(27.0f);
        parent.transform.SetLocalScale({1.5f, 0.8f, 1.0f});
        object.transform.SetLocalPosition({1.25f, 0.5f, 0.0f});
    }
};

// Both functions run twice, on two stages, so they must reach the objects through their arguments
// and never hold on to one stage.
struct Case {
    std::string what;
    std::function<Renderer&(Stage&)> make;
    std::function<void(Stage&, Renderer&)> change;
};

// The same inputs through the same arithmetic should agree exactly; a tolerance could hide a
// slightly stale result.
void ExpectSameBits(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_TRUE(actual.SameBitsAs(expected)) << what << ": kept (" << actual.x << ", " << actual.y << ", "
                                             << actual.width << ", " << actual.height << "), fresh ("
                                             << expected.x << ", " << expected.y << ", " << expected.width
                                             << ", " << expected.height << ")";
}

// Bounds read before a change and again after it are those of a renderer made with the change
// already done and read once, bit for bit, and they did move.
void ExpectBoundsFollow(const Case& c) {
    Stage kept;
    Renderer& cached = c.make(kept);
    // This read comes before the change so that there is a kept value that could go stale.
    const Rect before = cached.WorldBounds();
    ExpectSameBits(cached.WorldBounds(), before, c.what + ", asked twice");
    c.change(kept, cached);
    const Rect after = cached.WorldBounds();

    Stage fresh;
    Renderer& made = c.make(fresh);
    c.change(fresh, made);
    ExpectSameBits(after, made.WorldBounds(), c.what);
    // Without this, a change that leaves the bounds alone would pass even if the kept value were
    // never renewed.
    EXPECT_FALSE(after.SameBitsAs(before)) << c.what << ": the change moves the bounds";
}

SpriteRenderer& MakeSprite(Stage& s) {
    auto& sprite = s.object.AddComponent<SpriteRenderer>();
    // Together the shapes span x from -2 to 1.5 and y from -1 to 1. Being off centre, they also
    // move when the object is turned or scaled.
    sprite.shapes.push_back(Shape::Circle({0.5f, 0.0f}, 1.0f, Color::White()));
    sprite.shapes.push_back(Shape::RoundedRect({-1.0f, 0.5f}, {2.0f, 0.5f}, 0.1f, Color::White()));
    return sprite;
}

TEST(RendererBounds, SpriteBoundsFollowTheTransformAboveAndTheShapes) {
    const Case cases[] = {
        {"parent moved", MakeSprite, [](Stage& s, Renderer&) { s.parent.transform.SetLocalPosition({0, 0, 0}); }},
        {"parent turned", MakeSprite, [](Stage& s, Renderer&) { s.parent.transform.SetLocalRotation(-60.0f); }},
        {"object scaled", MakeSprite, [](Stage& s, Renderer&) { s.object.transform.SetLocalScale({2, 3, 1}); }},
        {"object re-parented", MakeSprite, [](Stage& s, Renderer&) { s.object.transform.SetParent(nullptr); }},
        {"shape added", MakeSprite,
         [](Stage&, Renderer& r) {
             // A shape that is added needs no further call for the bounds to follow, unlike the
             // edit in the next case.
             static_cast<SpriteRenderer&>(r).shapes.push_back(Shape::Circle({3, 3}, 0.5f, Color::White()));
         }},
        {"shape edited in place", MakeSprite,
         [](Stage&, Renderer& r) {
             auto& sprite = static_cast<SpriteRenderer&>(r);
             sprite.shapes[0] = Shape::Circle({0.5f, 0.0f}, 2.0f, Color::White());
             // Replacing a shape leaves their number at two, so the edit is paired with an
             // explicit InvalidateBounds.
             sprite.InvalidateBounds();
         }},
    };
    for (const Case& c : cases) ExpectBoundsFollow(c);
}

TEST(RendererBounds, LabelBoundsFollowTheTransformAboveAndTheText) {
    const std::shared_ptr<Font> font = Font::Load();
    ASSERT_TRUE(font);
    // The return type is spelled out because a deduced one would drop the reference. The captured
    // font is shared, so both stages measure the same face.
    const auto makeLabel = [font](Stage& s) -> Renderer& {
        auto& label = s.object.AddComponent<TextMesh>();
        label.font = font;
        label.text = "Rex";
        label.fontSize = 24;
        return label;
    };
    const auto label = [](Renderer& r) -> TextMesh& { return static_cast<TextMesh&>(r); };
    // These rows write plain fields without InvalidateBounds, so the label has to notice each
    // change itself. The followRotation row moves the bounds only because the stage's parent is
    // turned by 27 degrees.
    const Case cases[] = {
        {"parent moved", makeLabel, [](Stage& s, Renderer&) { s.parent.transform.SetLocalPosition({0, 0, 0}); }},
        {"parent scaled", makeLabel, [](Stage& s, Renderer&) { s.parent.transform.SetLocalScale({3, 3, 1}); }},
        {"text changed", makeLabel, [label](Stage&, Renderer& r) { label(r).text = "Rex the Third"; }},
        {"font size changed", makeLabel, [label](Stage&, Renderer& r) { label(r).fontSize = 40; }},
        {"outline added", makeLabel, [label](Stage&, Renderer& r) { label(r).outlineWidth = 4.0f; }},
        {"glyphs scaled", makeLabel, [label](Stage&, Renderer& r) { label(r).characterSize = 0.05f; }},
        {"turning with the object", makeLabel, [label](Stage&, Renderer& r) { label(r).followRotation = true; }},
        {"anchored elsewhere", makeLabel, [label](Stage&, Renderer& r) { label(r).anchor = TextAnchor::MiddleLeft; }},
    };
    for (const Case& c : cases) ExpectBoundsFollow(c);
}

}  // namespace
