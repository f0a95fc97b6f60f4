#pragma once
#include <array>
#include <cstdint>

#include <box2d/box2d.h>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"

namespace engine {

class Rigidbody2D;

// A shape that touches other shapes: one to MAX_SHAPES Box2D fixtures (a capsule is a box and
// two circles), counted as one for contacts and queries.
//
// It rides on the nearest live Rigidbody2D on its object or an ancestor (a fighter's hammer
// hit-box three levels below the fighter moves with the fighter's body), or, without one, on
// a static body of its own that follows its object. Its tag and layer are its object's.
//
// Fixtures are built at the first sync (the start of a fixed step) after the collider is
// enabled, so it does not matter whether its rigidbody is enabled before or after it, and
// destroyed when it is disabled or its object deactivated. A sync looks only at colliders
// that something happened to since the last one (their transform or an ancestor's, their
// object's layer, their shape, trigger flag or rigidbody) and compares what the fixtures
// were built from: a new body, layer or trigger flag builds new fixtures (contacts begin
// again); a new pose on the body, world scale or size reshapes them in place, so a hammer
// that grows keeps the contacts it already has and gains the ones it reaches.
class Collider2D : public Component, private TransformWatcher {
public:
    // A trigger reports OnTriggerEnter2D and neither pushes nor is pushed; a change rebuilds
    // the fixtures at the next sync.
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    // Centre of the shape in this object's local space (so it scales and turns with it).
    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    // The nearest live rigidbody on this object or an ancestor, or none (a static collider).
    Rigidbody2D* AttachedRigidbody() const;
    // World-space box around the shape (polygons include Box2D's contact skin) as of the
    // last sync (a fixed step or a query); an empty box at the object while it has no shape.
    Rect Bounds() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Where the shape sits on its body: the offset point in body space, the shape's angle
    // relative to the body (radians) and the collider's world scale.
    struct ShapeFrame {
        b2Vec2 center;
        float angle;
        Vector2 scale;
    };
    static constexpr int MAX_SHAPES = 3;
    // The shapes a subclass makes, in storage of its own so that making them does not allocate.
    struct ShapeSet {
        b2PolygonShape polygon;
        std::array<b2CircleShape, 2> circles;
        std::array<const b2Shape*, MAX_SHAPES> shapes{};
        int count = 0;
        void Add(const b2Shape& shape) { shapes[count++] = &shape; }
    };
    // Shapes thinner than this (world units) are left out: Box2D cannot build them.
    static constexpr float MIN_EXTENT = 0.01f;

    // Adds this collider's shapes in the frame to `out`; none while it is too thin.
    virtual void MakeShapes(const ShapeFrame& frame, ShapeSet& out) const = 0;
    // Subclasses call this when a dimension changes: the next sync reshapes the fixtures.
    void MarkDirty();

private:
    friend class Physics2D;
    friend class Rigidbody2D;

    // What the fixtures were made for; a change means new fixtures.
    struct Binding {
        Rigidbody2D* rigidbody = nullptr;  // none: our own static body
        int layer = 0;
        bool trigger = false;
        bool operator==(const Binding&) const = default;
    };
    // Where the shape sits; a change means a reshape.
    struct Pose {
        Vector2 center;         // offset point relative to the body, world axes
        float rotation = 0.0f;  // degrees; the body itself never turns
        Vector2 scale;
        bool operator==(const Pose&) const = default;
    };

    // A rigidbody's write-back moves its colliders with it: their pose on it stays.
    void OnTransformChanged() override {
        if (!physics_ || !physics_->writingBack_) MarkPending();
    }
    // Puts the collider on the physics' list for the next sync.
    void MarkPending();
    Rigidbody2D* FindBody() const;
    Pose MeasurePose(const Rigidbody2D* rigidbody, Vector2& worldPosition) const;
    void Sync();
    void Bind(const Binding& binding, const Pose& pose, Vector2 worldPosition);
    void Reshape(const Pose& pose);
    bool ReshapeInPlace(const ShapeSet& shapes);
    void CreateFixtures(const ShapeSet& shapes);
    void DropFixtures();
    void FollowObject(Vector2 worldPosition);
    // A shape that appeared, moved or changed is felt by a body asleep under it.
    void WakeWhatItTouches();
    // Drops the fixtures and lets go of the body they were on.
    void Unbind();
    // Drops the fixtures (their body is going); the next sync builds them again.
    void Detach();
    void Release();
    void Refilter();
    void RefreshBroadPhase();

    int Layer() const { return binding_.layer; }
    Rigidbody2D* BoundRigidbody() const { return binding_.rigidbody; }
    b2Body* BoundBody() const;

    Physics2D* physics_ = nullptr;  // set while registered
    Physics2D::BodyPtr staticBody_;
    std::array<Physics2D::FixturePtr, MAX_SHAPES> fixtures_;
    int fixtureCount_ = 0;
    Binding binding_;
    Pose pose_;
    // FindBody as of the last search: searched again when a rigidbody comes to this object or
    // an ancestor, or goes (searchBody_), or when this object changes parent.
    Rigidbody2D* found_ = nullptr;
    const Transform* parentSeen_ = nullptr;
    Vector2 offset_{};
    Vector2 staticPosition_;        // where our static body was put
    uint32_t generation_ = 0;       // bumped on every release
    uint64_t serial_ = 0;           // order of first enabling, for queries
    uint64_t order_ = 0;            // order of enabling, for syncs
    int index_ = -1;                // place in the physics' list of colliders while registered
    Collider2D* nextRider_ = nullptr;  // the next collider on the same rigidbody
    bool hasSerial_ = false;
    bool trigger_ = false;
    bool bound_ = false;
    bool dirty_ = true;
    bool pending_ = false;
    bool searchBody_ = true;
};

}  // namespace engine
