/*
 * Checks that a frame of an already drawn scene takes nothing from the heap: two frames fill
 * whatever is built on first use, and allocations are counted over a third.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "RenderFixture.h"
#include "support/HeapCounter.h"
#include "engine/render/TextMesh.h"

using heap_counter::allocations;
using heap_counter::counting;

using namespace engine;

using SteadyFrame = RenderFixture;

TEST_F(SteadyFrame, DrawingAWarmSceneDoesNotAllocate) {
    auto target = HeadlessTarget::Create(160, 90);
    ASSERT_TRUE(target);
    const auto font = Font::Load();
    ASSERT_TRUE(font);
    system.SetViewportSize(160, 90);
    for (int i = 0; i < 20; ++i) {
        SpriteRenderer& s = AddSprite({i - 10.0f, (i % 5) - 2.0f}, Shape::Circle({0, 0}, 0.6f, {1, 0.5f, 0, 1}), i % 3);
        // The third point cuts into the square, so this fill is concave and exercises more than a
        // simple fan of triangles.
        s.shapes.push_back(Shape::Polygon({{0, 0}, {1, 0}, {0.5f, 0.3f}, {1, 1}, {0, 1}}, Color::White())
                               .WithOutline(Color::Black(), 0.05f));
        s.shapes.push_back(Shape::Ring({0, 0}, 0.8f, 0.1f, Color::White()));
        Object& o = scene.CreateObject("label");
        o.transform.SetLocalPosition({i - 10.0f, 1, 0});
        auto& label = o.AddComponent<TextMesh>();
        label.font = font;
        label.text = "Fighter " + std::to_string(i);
        label.outlineWidth = 2;
    }
    system.onOverlay.Add([&](Painter& p) {
        p.DrawText("Score", *font, 20, FontStyle::Bold, Color::White(), Affine2::TRS({80, 10}, 0, {1, -1}));
    });
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        Frame();
        system.Render(target->GetPainter());
    }
    counting = true;
    Frame();
    system.Render(target->GetPainter());
    // Counting ends before the expectations, whose own work may allocate.
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    // An empty frame would not allocate either; the floor of 20 objects, 3 shapes and 10 triangles
    // asks for more than 600.
    EXPECT_GT(target->GetPainter().TrianglesThisFrame(), 20 * 3 * 10) << "the frame did draw";
}
