#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"

namespace engine {

enum class ForceMode {
    Force,    // spread over the next fixed step: delta v = F * dt / mass
    Impulse,  // at once: delta v = F / mass
};

// A body that moves its object. It lives while the component is live (placed at the object's
// world position on enable, gone on disable) and never rotates: objects turn their child art
// instead. Settings (mass, drag, kinematic, contacts, simulated) survive a disable; velocity
// does not, so a pooled object comes back at rest unless a velocity was set while it was away.
//
// Kinematic: keeps exactly the velocity it is given, ignores forces and drag, and is not
// pushed by solid contacts (nor does it push). With full kinematic contacts (the default) it
// touches everything: Box2D carries it as a dynamic body held to its velocity, so that a
// fighter striking on the spot still hits worms, moles and other fighters. Without, it
// touches dynamic bodies only, as Box2D's kinematic bodies do, and costs less: Box2D holds a
// body for it only while a collider rides on it, and in between it moves by its velocity on
// its own (without Box2D's limit of 2 units per step). A burrowing mole or a worm is one.
// Not simulated: no motion and no contacts at all.
//
// Sleep: a body whose step left it exactly where it was, touching no solid body, is not
// stepped again until something happens to it: a velocity or force, a move, a collider put
// on it or reshaped, a collider appearing on it, a solid body running into it. Sleeping
// changes no result: the velocity it had is kept (damped as the steps it missed would have
// damped it) and is what Velocity() reads and what it wakes with.
class Rigidbody2D : public Component, private TransformWatcher {
public:
    // Linear damping in 1/s (each step divides velocity by 1 + dt * drag); ignored while
    // kinematic.
    float LinearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);

    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    // See above; a change that makes Box2D carry the body differently starts its contacts over.
    bool HasFullKinematicContacts() const { return fullKinematicContacts_; }
    void SetFullKinematicContacts(bool full);
    bool IsSimulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    // World units per second.
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    // Ignored while kinematic or without a Box2D body.
    void AddForce(Vector2 force, ForceMode mode = ForceMode::Force);
    float Mass() const { return mass_; }
    // Masses below MIN_MASS (kilograms) are taken as MIN_MASS.
    void SetMass(float mass);

    // World position of the body (of the object while the component is not live).
    Vector2 Position() const;
    // Teleports object and body now, keeping the object's depth.
    void MovePosition(Vector2 position);

    bool IsSleeping() const { return asleep_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static constexpr float MIN_MASS = 1e-3f;

private:
    friend class Physics2D;
    friend class Collider2D;

    void OnTransformChanged() override;
    b2Body* Body() const { return body_.get(); }
    // Box2D's kinematic bodies touch dynamic bodies only; everything else rides a dynamic one.
    bool IsBox2DKinematic() const { return kinematic_ && !fullKinematicContacts_; }
    // A Box2D body is held while it can touch something: always, unless Box2D-kinematic, which
    // holds one only while colliders ride on it.
    bool NeedsBody() const { return !IsBox2DKinematic() || riders_ != nullptr; }
    void UpdateBody();
    void CreateBody();
    void DestroyBody();
    // Colliders with fixtures on this body come and go through these.
    void AddRider(Collider2D& collider);
    void RemoveRider(Collider2D& collider);
    // Box2D recomputes mass from fixture densities whenever a fixture goes; ours are
    // massless, so the body's mass is ours to set again.
    void ApplyMass();
    void ApplyDamping();
    void SyncBeforeStep();
    void SyncAfterStep(float dt);
    void MoveWithoutBody(float dt);
    void WriteBack(Vector2 at);
    bool TouchesSolidBody() const;
    void Sleep();
    // Gives a body asleep its kept velocity back and puts it back among the moving.
    void WakeUp();
    void Awaken();
    // The velocity kept while asleep, damped as the missed steps would have damped it.
    Vector2 KeptVelocity() const;
    void Release();

    Physics2D* physics_ = nullptr;  // set while registered
    Physics2D::BodyPtr body_;
    Vector2 velocity_;      // as last set; what a kinematic body keeps
    Vector2 at_;            // where the body is (or, without a Box2D body, would be)
    Vector2 lastPosition_;  // the object's world position as of the last sync
    Vector2 writtenFrom_;   // the body's position the object was last put at
    Vector2 kept_;          // velocity when it fell asleep
    uint64_t sleptAtStep_ = 0;
    uint64_t order_ = 0;    // order of enabling, for syncs
    int movingIndex_ = -1;  // place in the physics' list of bodies that may move, or -1
    Collider2D* riders_ = nullptr;  // bound colliders, a list through Collider2D::nextRider_
    float linearDrag_ = 0.0f;
    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool fullKinematicContacts_ = true;
    bool simulated_ = true;
    bool pending_ = false;       // on the physics' list for the next sync
    bool writeBackDue_ = true;   // the object moved since it was last put where the body is
    bool asleep_ = false;
};

}  // namespace engine
