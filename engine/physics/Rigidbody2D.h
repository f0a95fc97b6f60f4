#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"

namespace engine {

enum class ForceMode {
    Force,    // spread over the next fixed step: delta v = F * dt / mass
    Impulse,  // at once: delta v = F / mass
};

// A body that moves its object. The body exists while the component is live (created at
// the object's world position on enable, destroyed on disable) and never rotates: objects
// turn their child art instead. Settings (mass, drag, kinematic, simulated) survive a
// disable; velocity does not, so a pooled object comes back at rest unless a velocity was
// set while it was away.
//
// Kinematic: keeps exactly the velocity it is given, ignores forces and drag, and is not
// pushed by solid contacts (nor does it push), yet reports contacts with everything.
// Not simulated: no motion and no contacts at all.
class Rigidbody2D : public Component, private TransformWatcher {
public:
    // Linear damping in 1/s (each step divides velocity by 1 + dt * drag); ignored while
    // kinematic.
    float LinearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);

    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    bool IsSimulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    // World units per second.
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    // Ignored while kinematic or without a body.
    void AddForce(Vector2 force, ForceMode mode = ForceMode::Force);
    float Mass() const { return mass_; }
    // Masses below MIN_MASS (kilograms) are taken as MIN_MASS.
    void SetMass(float mass);

    // World position of the body (of the object while there is no body).
    Vector2 Position() const;
    // Teleports object and body now, keeping the object's depth.
    void MovePosition(Vector2 position);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static constexpr float MIN_MASS = 1e-3f;

private:
    friend class Physics2D;
    friend class Collider2D;

    void OnTransformChanged() override;
    b2Body* Body() const { return body_.get(); }
    // Box2D recomputes mass from fixture densities whenever a fixture goes; ours are
    // massless, so the body's mass is ours to set again.
    void ApplyMass();
    void ApplyDamping();
    void SyncBeforeStep();
    void SyncAfterStep();
    void Release();

    Physics2D* physics_ = nullptr;  // set while registered
    Physics2D::BodyPtr body_;
    Vector2 velocity_;      // as last set; what a kinematic body keeps
    Vector2 lastPosition_;  // the object's world position as of the last sync
    Vector2 writtenFrom_;   // the body's position the object was last put at
    uint64_t order_ = 0;    // order of enabling, for syncs
    float linearDrag_ = 0.0f;
    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool simulated_ = true;
    bool pending_ = false;       // on the physics' list for the next sync
    bool writeBackDue_ = true;   // the object moved since it was last put where the body is
};

}  // namespace engine
