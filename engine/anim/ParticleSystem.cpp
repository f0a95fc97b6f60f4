/*
 * Simulates a capped pool of particles and derives its drawing and bounds from it. Update ages and
 * moves the live particles first and emits afterwards, so new ones stay at age 0 until the next
 * Update. Changes to the pool mark the simulation-space box stale, and BoundsKey rebuilds it when
 * WorldBounds or Reach next asks.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/BoundsAccumulator.h"
#include "engine/anim/TransformAffine.h"
#include "engine/core/Scene.h"
#include "engine/render/Painter.h"

namespace engine {

ParticleSystem::ParticleSystem(size_t capacity) : capacity_(capacity) { particles_.reserve(capacity); }

void ParticleSystem::Play() {
    // EmitOverTime walks the bursts with one index and stops at the first that is not yet due, so
    // they have to be in time order.
    std::sort(bursts.begin(), bursts.end(),
              [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    emitting_ = true;
    emissionDebt_ = 0.0f;
    playTime_ = 0.0f;
    nextBurst_ = 0;
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() {
    particles_.clear();
    boundsStale_ = true;
}

void ParticleSystem::Emit(int count) {
    Random& random = GetScene().random;
    const Transform& t = GetTransform();
    // In world space particles start at the object's world position and fly in its world
    // frame; in local space both are the object's own.
    const bool world = simulationSpace == SimulationSpace::World;
    const Vector2 origin = world ? t.Position().XY() : Vector2{};
    const float frame = world ? t.Rotation() : 0.0f;
    for (int i = 0; i < count && particles_.size() < capacity_; ++i) {
        // With direction 90 and spreadAngle 60 the angle falls between 60 and 120 degrees, before
        // the object's own rotation is added in world space.
        const float angle = frame + direction + random.Range(-0.5f, 0.5f) * spreadAngle;
        const float speed = random.Range(startSpeed.min, startSpeed.max);
        Particle p;
        p.position = origin;
        p.velocity = Vector2{speed, 0.0f}.Rotated(angle);
        // The floor keeps the divisions by lifetime in SizeAt and Draw away from zero.
        p.lifetime = std::max(random.Range(lifetime.min, lifetime.max), 1e-4f);
        p.size = random.Range(startSize.min, startSize.max);
        particles_.push_back(p);
        boundsStale_ = true;
    }
}

void ParticleSystem::Update() {
    const float dt = GetScene().time.deltaTime * simulationSpeed;
    Simulate(dt);
    if (emitting_) EmitOverTime(dt);
}

void ParticleSystem::Simulate(float dt) {
    if (particles_.empty()) return;
    boundsStale_ = true;
    // An exponential factor makes the slowdown independent of the frame rate: two steps of half
    // the length multiply to the same factor as one whole step.
    const float keep = std::exp(-drag * dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Order does not matter: swap the last one in.
            p = particles_.back();
            particles_.pop_back();
            // The index stays put, because the particle moved in from the back has not been aged
            // in this step yet.
            continue;
        }
        p.velocity *= keep;
        p.position += p.velocity * dt;
        ++i;
    }
}

void ParticleSystem::EmitOverTime(float dt) {
    playTime_ += dt;
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= playTime_) Emit(bursts[nextBurst_++].count);
    // Carries the fraction over between frames. At 10 per second and steps of 0.016 the debt grows
    // by 0.16, reaches 1.12 on the seventh step, emits one particle and keeps 0.12. Particles that
    // find the pool full are dropped, not owed.
    emissionDebt_ += emissionRate * dt;
    const int due = static_cast<int>(emissionDebt_);
    emissionDebt_ -= static_cast<float>(due);
    Emit(due);
}

float ParticleSystem::SizeAt(const Particle& p) const {
    // A size of 0.2 with an endSizeFactor of 0.5 is 0.15 at half life.
    return p.size * Lerp(1.0f, endSizeFactor, p.age / p.lifetime);
}

KeptBox::Key ParticleSystem::BoundsKey() const {
    if (boundsStale_) {
        boundsStale_ = false;
        const Rect local = shape.Bounds();
        BoundsAccumulator bounds;
        for (const Particle& p : particles_) {
            const float s = SizeAt(p);
            bounds.Add(local, Affine2::TRS(p.position, 0.0f, {s, s}));
        }
        bounds_ = bounds.ToRect();
    }
    // The box alone is not enough as a key: equal boxes map differently in local and world space,
    // and an empty pool yields a zero box at the origin that must not pass for a real one.
    return {bounds_, {simulationSpace == SimulationSpace::World ? 1.0f : 0.0f, particles_.empty() ? 1.0f : 0.0f}};
}

Affine2 ParticleSystem::SimulationToWorld() const {
    return simulationSpace == SimulationSpace::World ? Affine2{} : LocalToWorldAffine(GetTransform());
}

Rect ParticleSystem::Reach() const {
    const KeptBox::Key key = BoundsKey();
    // A world box already kept for this transform and key is used before a reach is worked out.
    if (const Rect* bounds = worldBounds_.Find(GetTransform(), key)) return *bounds;
    return reach_.Get(GetTransform(), key, [&] {
        if (particles_.empty()) return ReachAround(GetTransform(), {});
        if (simulationSpace == SimulationSpace::World) return Padded(bounds_);
        return ReachAround(GetTransform(), bounds_);
    });
}

Rect ParticleSystem::WorldBounds() const {
    return worldBounds_.Get(GetTransform(), BoundsKey(), [this] {
        // Without particles the result is a zero-sized box at the object's world position, in
        // either simulation space.
        if (particles_.empty()) return BoundsAccumulator().ToRect(LocalToWorldAffine(GetTransform()).Apply({}));
        BoundsAccumulator bounds;
        bounds.Add(bounds_, SimulationToWorld());
        return bounds.ToRect();
    });
}

void ParticleSystem::Draw(Painter& painter) const {
    const Affine2 toWorld = SimulationToWorld();
    for (const Particle& p : particles_) {
        const float life = p.age / p.lifetime;
        const float s = SizeAt(p);
        painter.DrawShape(shape, toWorld * Affine2::TRS(p.position, 0.0f, {s, s}),
                          Color::Lerp(startColor, endColor, life) * color);
    }
}

}  // namespace engine
