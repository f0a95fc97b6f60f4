/*
 * Checks how a particle system emits, ages, caps and places its particles, by advancing a scene in
 * quarter-second frames and reading the count or the bounds. The fixture switches off continuous
 * emission and gives long lives, so a test sees only the particles it asks for. Particles from
 * Emit age and move without Play, which the tests call only for timed emission.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

class ParticleTest : public testing::Test {
protected:
    ParticleTest() {
        particles.lifetime = {10.0f, 10.0f};
        particles.emissionRate = 0.0f;
    }
    void Frames(int count, float dt = 0.25f) {
        for (int i = 0; i < count; ++i) {
            scene.Step(dt);
            scene.EndFrame();
        }
    }

    Scene scene;
    Object& emitter = scene.CreateObject("emitter");
    // The pool holds 16 particles; ThePoolNeverGrows depends on this number.
    ParticleSystem& particles = emitter.AddComponent<ParticleSystem>(16);
};

TEST_F(ParticleTest, EmitsAtItsRateInBurstsAndOnRequest) {
    particles.emissionRate = 6.0f;
    particles.bursts = {{0.5f, 3}};
    particles.Play();
    // Each frame is worth 1.5 particles, so the fraction has to carry over: dropping it would give
    // two from the rate, not three.
    Frames(2);  // 0.5 s: three from the rate, three from the burst
    EXPECT_EQ(particles.ParticleCount(), 6u);
    particles.Stop();
    Frames(2);
    EXPECT_EQ(particles.ParticleCount(), 6u);
    particles.Emit(2);
    EXPECT_EQ(particles.ParticleCount(), 8u);
    particles.Clear();
    EXPECT_EQ(particles.ParticleCount(), 0u);
    EXPECT_FALSE(particles.IsAlive());
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifeAtTheSimulationSpeed) {
    struct Case {
        float simulationSpeed;
        int framesToLive;  // quarter-second frames
    };
    for (const Case c : {Case{1.0f, 4}, Case{2.0f, 2}}) {
        SCOPED_TRACE(c.simulationSpeed);
        particles.lifetime = {1.0f, 1.0f};
        particles.simulationSpeed = c.simulationSpeed;
        particles.Emit(5);
        // One frame short of the end: at speed 2 a frame ages a particle by 0.5 s, so it is half
        // way after one and dies on the second.
        Frames(c.framesToLive - 1);
        EXPECT_EQ(particles.ParticleCount(), 5u);
        EXPECT_TRUE(particles.IsAlive());
        Frames(1);
        EXPECT_EQ(particles.ParticleCount(), 0u);
        EXPECT_FALSE(particles.IsAlive());
    }
}

TEST_F(ParticleTest, ThePoolNeverGrows) {
    particles.Emit(40);
    EXPECT_EQ(particles.ParticleCount(), 16u);
    particles.emissionRate = 100.0f;
    particles.Play();
    // The rate asks for 100 more in this second while ten-second lives free no place.
    Frames(4);
    EXPECT_EQ(particles.ParticleCount(), particles.Capacity());
}

TEST_F(ParticleTest, WorldParticlesStayBehindLocalOnesFollow) {
    struct Case {
        SimulationSpace space;
        float expectedX;  // particle centre after the emitter moved 5 to the right
    };
    for (const Case c : {Case{SimulationSpace::World, 3.0f}, Case{SimulationSpace::Local, 8.0f}}) {
        SCOPED_TRACE(c.space == SimulationSpace::World ? "world" : "local");
        emitter.transform.SetLocalPosition({2.0f, 0.0f, 0.0f});
        // Removes the previous case's particle, which would otherwise widen the bounds and shift
        // their centre.
        particles.Clear();
        particles.simulationSpace = c.space;
        particles.direction = 0.0f;
        particles.spreadAngle = 0.0f;
        particles.startSpeed = {1.0f, 1.0f};
        particles.Emit(1);
        Frames(4);  // one unit along +x
        emitter.transform.SetLocalPosition({7.0f, 0.0f, 0.0f});
        // Read with no frame after the move: the world particle stays at 2 + 1 = 3, the local one
        // is carried to 7 + 1 = 8.
        const Rect bounds = particles.WorldBounds();
        EXPECT_NEAR(bounds.x + bounds.width * 0.5f, c.expectedX, 1e-4f);
        EXPECT_NEAR(bounds.y + bounds.height * 0.5f, 0.0f, 1e-4f);
    }
}

}  // namespace
