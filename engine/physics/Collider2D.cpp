#include "engine/physics/Collider2D.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Applies a transform's scale and rotation, not its translation.
Vector2 ScaleAndTurn(const Transform& t, Vector2 p) {
    p = {p.x * t.localScale.x, p.y * t.localScale.y};
    return t.localRotation != 0.0f ? p.Rotated(t.localRotation) : p;
}

// A point of `from`'s local space relative to the world position of `body` (`from` itself
// or an ancestor of it), on world axes: translations below the body apply, the body's and
// its ancestors' rotation and scale apply but not their translations. Unlike a difference
// of world positions this is not disturbed by rounding as the body moves, so an unchanged
// pose compares equal from step to step.
Vector2 BodySpacePoint(const Transform& from, const Transform& body, Vector2 local) {
    Vector2 p = local;
    bool belowBody = true;
    for (const Transform* t = &from; t; t = t->Parent()) {
        if (t == &body) belowBody = false;
        p = ScaleAndTurn(*t, p);
        if (belowBody) p += t->localPosition.XY();
    }
    return p;
}

// Only circles and polygons are ever made, and only a shape of the same type is copied.
void CopyShape(const b2Shape& from, b2Shape& to) {
    if (from.GetType() == b2Shape::e_circle)
        static_cast<b2CircleShape&>(to) = static_cast<const b2CircleShape&>(from);
    else
        static_cast<b2PolygonShape&>(to) = static_cast<const b2PolygonShape&>(from);
}

}  // namespace

Rigidbody2D* Collider2D::AttachedRigidbody() const { return FindBody(); }

Rect Collider2D::Bounds() const {
    // Refreshing the fixtures first is a cache update, not a change the caller can see.
    if (physics_) physics_->SyncTransforms();
    if (fixtureCount_ == 0) {
        const Vector2 at = GetTransform().Position().XY();
        return {at.x, at.y, 0.0f, 0.0f};
    }
    const auto boxOf = [this](int i) {
        const b2Fixture& fixture = *fixtures_[i];
        b2AABB part;
        fixture.GetShape()->ComputeAABB(&part, fixture.GetBody()->GetTransform(), 0);
        return part;
    };
    b2AABB box = boxOf(0);
    for (int i = 1; i < fixtureCount_; ++i) box.Combine(boxOf(i));
    const b2Vec2 size = box.upperBound - box.lowerBound;
    return {box.lowerBound.x, box.lowerBound.y, size.x, size.y};
}

void Collider2D::OnEnable() {
    physics_ = Physics2D::Find(GetScene());
    if (!physics_) return;
    if (!hasSerial_) {
        serial_ = physics_->NextSerial();
        hasSerial_ = true;
    }
    dirty_ = true;
    physics_->Register(*this);
}

void Collider2D::OnDisable() { Release(); }

void Collider2D::OnDestroy() { Release(); }

Rigidbody2D* Collider2D::FindBody() const {
    for (const Object* o = &GetObject(); o; o = o->Parent())
        for (const auto& component : o->Components())
            if (auto* rigidbody = dynamic_cast<Rigidbody2D*>(component.get()); rigidbody && rigidbody->Body())
                return rigidbody;
    return nullptr;
}

Collider2D::Pose Collider2D::MeasurePose(const Rigidbody2D* rigidbody) const {
    const Transform& self = GetTransform();
    const Transform& body = rigidbody ? rigidbody->GetTransform() : self;
    return {BodySpacePoint(self, body, offset), self.Rotation(), self.LossyScale().XY()};
}

void Collider2D::Sync(uint32_t attachEpoch) {
    if (!bound_ || attachEpoch != attachEpoch_) {
        found_ = FindBody();
        attachEpoch_ = attachEpoch;
    }
    const Binding binding{found_, GetObject().layer, isTrigger};
    const Pose pose = MeasurePose(found_);
    if (!bound_ || binding != binding_) Bind(binding, pose);
    else if (dirty_ || pose != pose_) Reshape(pose);
    if (!binding_.rigidbody) FollowObject();
}

void Collider2D::Bind(const Binding& binding, const Pose& pose) {
    DropFixtures();
    binding_ = binding;
    bound_ = true;
    if (binding.rigidbody) {
        staticBody_.reset();
    } else if (!staticBody_) {
        staticPosition_ = GetTransform().Position().XY();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(staticPosition_);
        staticBody_ = physics_->CreateBody(def);
    }
    Reshape(pose);
}

void Collider2D::Reshape(const Pose& pose) {
    pose_ = pose;
    dirty_ = false;
    ShapeSet shapes;
    MakeShapes({ToB2(pose.center), pose.rotation * DEG2RAD, pose.scale}, shapes);
    if (ReshapeInPlace(shapes)) return;
    DropFixtures();
    CreateFixtures(shapes);
}

bool Collider2D::ReshapeInPlace(const ShapeSet& shapes) {
    if (fixtureCount_ == 0 || shapes.count != fixtureCount_) return false;
    for (int i = 0; i < fixtureCount_; ++i)
        if (fixtures_[i]->GetType() != shapes.shapes[i]->GetType()) return false;
    for (int i = 0; i < fixtureCount_; ++i) CopyShape(*shapes.shapes[i], *fixtures_[i]->GetShape());
    // Box2D refreshes a fixture's broad-phase box only when its body moves.
    b2Body& body = *BoundBody();
    body.SetTransform(body.GetPosition(), body.GetAngle());
    return true;
}

void Collider2D::CreateFixtures(const ShapeSet& shapes) {
    b2Body& body = *BoundBody();
    b2FixtureDef def;
    def.isSensor = binding_.trigger;
    // Massless: the rigidbody sets its mass itself, whatever its colliders.
    def.density = 0.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    for (int i = 0; i < shapes.count; ++i) {
        def.shape = shapes.shapes[i];
        fixtures_[i].reset(body.CreateFixture(&def));
    }
    fixtureCount_ = shapes.count;
}

void Collider2D::DropFixtures() {
    if (fixtureCount_ == 0) return;
    for (int i = 0; i < fixtureCount_; ++i) fixtures_[i].reset();
    fixtureCount_ = 0;
    if (binding_.rigidbody) binding_.rigidbody->ApplyMass();
}

void Collider2D::FollowObject() {
    const Vector2 at = GetTransform().Position().XY();
    if (at == staticPosition_) return;
    staticPosition_ = at;
    staticBody_->SetTransform(ToB2(at), 0.0f);
}

void Collider2D::Detach() {
    DropFixtures();
    binding_ = {};
    bound_ = false;
}

void Collider2D::Release() {
    if (!physics_) return;
    Detach();
    staticBody_.reset();
    physics_->Unregister(*this);
    physics_ = nullptr;
    ++generation_;
}

void Collider2D::Refilter() {
    for (int i = 0; i < fixtureCount_; ++i) fixtures_[i]->Refilter();
}

b2Body* Collider2D::BoundBody() const {
    return binding_.rigidbody ? binding_.rigidbody->Body() : staticBody_.get();
}

}  // namespace engine
