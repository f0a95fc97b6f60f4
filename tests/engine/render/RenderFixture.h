#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/headless/HeadlessTarget.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

// A scene whose render system exists before any object (renderers register as they enable),
// with one camera at the origin.
class RenderFixture : public testing::Test {
protected:
    RenderFixture() {
        camera.orthographicSize = 5.0f;
        camera.backgroundColor = engine::Color::Black();
    }

    engine::SpriteRenderer& AddSprite(engine::Vector2 position, engine::Shape shape, int order = 0) {
        engine::Object& o = scene.CreateObject("sprite");
        o.transform.SetLocalPosition({position, 0.0f});
        auto& sprite = o.AddComponent<engine::SpriteRenderer>();
        sprite.shapes.push_back(std::move(shape));
        sprite.sortingOrder = order;
        return sprite;
    }
    void Frame() {
        scene.Step(1.0f / 60.0f);
        scene.EndFrame();
    }

    engine::Scene scene{3};
    engine::RenderSystem& system = scene.AddSystem<engine::RenderSystem>();
    engine::Camera& camera = scene.CreateObject("camera").AddComponent<engine::Camera>();
};

// Channel value (0..255) of the red channel, which the pixel tests draw white or red on black.
inline int Red(const engine::PixelImage& image, int x, int y) { return image.At(x, y).r; }
