#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/headless/HeadlessTarget.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

// A scene with a render system, a UI system drawn from its overlay and one canvas.
class UIFixture : public testing::Test {
protected:
    UIFixture() { ui.AttachTo(render); }

    engine::RectTransform& AddRect(engine::Object& parent, engine::Vector2 size = {100, 100}) {
        auto& rect = scene.CreateObject("ui", &parent).AddComponent<engine::RectTransform>();
        rect.sizeDelta = size;
        return rect;
    }
    engine::Image& AddImage(engine::Object& parent, engine::Vector2 size, engine::Color color) {
        engine::RectTransform& rect = AddRect(parent, size);
        auto& image = rect.GetObject().AddComponent<engine::Image>();
        image.color = color;
        return image;
    }
    static void Stretch(engine::RectTransform& rect) {
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {};
    }
    // Renders a frame into a target of the given size and reads it back.
    engine::PixelImage Render(int width, int height) {
        auto target = engine::HeadlessTarget::Create(width, height);
        EXPECT_TRUE(target);
        engine::PixelImage pixels;
        if (!target) return pixels;
        render.SetViewportSize(width, height);
        render.Render(target->GetPainter());
        EXPECT_TRUE(target->ReadPixels(pixels));
        return pixels;
    }

    engine::Scene scene{7};
    engine::RenderSystem& render = scene.AddSystem<engine::RenderSystem>();
    engine::UISystem& ui = scene.AddSystem<engine::UISystem>();
    engine::Object& root = scene.CreateObject("canvas");
    engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
    engine::RectTransform& rootRect = root.AddComponent<engine::RectTransform>();
};

// Whether a pixel shows a colour (clear background is black).
inline bool Lit(const engine::PixelImage& image, int x, int y) {
    const engine::Rgba8 p = image.At(x, y);
    return p.r + p.g + p.b > 200;
}
