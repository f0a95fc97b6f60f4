#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"

namespace engine {

// A range that particles draw their values from, both ends included.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
};

enum class SimulationSpace {
    Local,  // particles move with the object
    World,  // particles stay where they were emitted
};

struct ParticleBurst {
    float time = 0.0f;  // seconds after Play
    int count = 0;
};

// Shape particles from a fixed pool: emitted at the object's position at a rate and in
// bursts, each flying off within the spread at a random speed, slowing by drag, growing
// or shrinking and changing colour over its life. Random draws come from the scene's
// Random, so headless runs repeat. When the pool is full further particles are dropped.
// The pool never grows, so simulating and drawing do not allocate.
//
// Units: world units (local units in Local space), seconds, degrees.
class ParticleSystem : public Renderer {
public:
    static constexpr size_t DEFAULT_CAPACITY = 64;

    explicit ParticleSystem(size_t capacity = DEFAULT_CAPACITY);

    float emissionRate = 10.0f;  // particles per second while playing
    std::vector<ParticleBurst> bursts;  // once per Play, each at its time
    FloatRange lifetime{1.0f, 1.0f};  // seconds
    FloatRange startSpeed{1.0f, 1.0f};  // units per second
    float direction = 90.0f;     // degrees, centre of the spread, in the object's frame
    float spreadAngle = 360.0f;  // degrees, the whole width of the cone
    FloatRange startSize{0.1f, 0.1f};  // scale applied to `shape`
    float endSizeFactor = 1.0f;  // size at the end of life relative to the start; linear in between
    Color startColor = Color::White();
    Color endColor = Color::White();
    float drag = 0.0f;  // per second: speed falls by exp(-drag * t)
    float simulationSpeed = 1.0f;  // multiplies game time for this system alone
    SimulationSpace simulationSpace = SimulationSpace::Local;
    // Drawn once per particle, scaled by its size; by default a dot of radius 1.
    Shape shape = Shape::Circle({0.0f, 0.0f}, 1.0f, Color::White());

    // Starts emitting (bursts count from now).
    void Play();
    // Stops emitting; live particles play out their lives.
    void Stop();
    // Removes every live particle.
    void Clear();
    // Emits `count` particles now, as far as the pool allows.
    void Emit(int count);

    bool IsEmitting() const { return emitting_; }
    // Emitting, or with particles still alive.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    size_t ParticleCount() const { return particles_.size(); }
    size_t Capacity() const { return capacity_; }

    void Update() override;
    Rect WorldBounds() const override;
    Rect Reach() const override;
    void Draw(Painter& painter) const override;

private:
    struct Particle {
        Vector2 position;  // in the simulation space
        Vector2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
    };

    void Simulate(float dt);
    void EmitOverTime(float dt);
    // The particles' bounds, brought up to date, their space and whether there are any.
    KeptBox::Key BoundsKey() const;
    Affine2 SimulationToWorld() const;
    float SizeAt(const Particle& p) const;

    size_t capacity_;
    std::vector<Particle> particles_;  // live ones; capacity reserved up front
    float emissionDebt_ = 0.0f;  // fractional particles owed by the rate
    float playTime_ = 0.0f;      // seconds since Play, for the bursts
    size_t nextBurst_ = 0;
    bool emitting_ = false;
    // Of the live particles, in the simulation space; computed when asked after a change.
    mutable Rect bounds_{};
    mutable bool boundsStale_ = false;
    KeptBox worldBounds_;
    KeptBox reach_;
};

}  // namespace engine
