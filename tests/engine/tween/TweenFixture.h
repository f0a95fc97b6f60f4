#pragma once
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"

// A scene with a tween system, stepped in whole frames. New tweens default to Linear.
class TweenFixture : public testing::Test {
protected:
    TweenFixture() { tweens.defaultEase = engine::Ease::Linear; }

    void Frame(float dt) {
        scene.Step(dt);
        scene.EndFrame();
    }
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }

    engine::Scene scene{7};
    engine::TweenSystem& tweens = scene.AddSystem<engine::TweenSystem>();
};
