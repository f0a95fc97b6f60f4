#include "engine/physics/Collider2D.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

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

void Collider2D::SetTrigger(bool trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    MarkPending();
}

void Collider2D::SetOffset(Vector2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    MarkDirty();
}

void Collider2D::MarkDirty() {
    dirty_ = true;
    MarkPending();
}

void Collider2D::MarkPending() {
    if (pending_ || !physics_) return;
    pending_ = true;
    physics_->pendingColliders_.push_back(this);
}

void Collider2D::OnEnable() {
    physics_ = Physics2D::Find(GetScene());
    if (!physics_) return;
    if (!hasSerial_) {
        serial_ = physics_->NextSerial();
        hasSerial_ = true;
    }
    physics_->Register(*this);
    GetTransform().Watch(*this);
    dirty_ = true;
    searchBody_ = true;
    MarkPending();
}

void Collider2D::OnDisable() { Release(); }

void Collider2D::OnDestroy() { Release(); }

Rigidbody2D* Collider2D::FindBody() const {
    for (const Object* o = &GetObject(); o; o = o->Parent())
        for (const auto& component : o->Components())
            if (auto* rigidbody = dynamic_cast<Rigidbody2D*>(component.get()); rigidbody && rigidbody->physics_)
                return rigidbody;
    return nullptr;
}

// One walk up to the root gives the whole pose and this object's world position. The
// offset point takes the translations below the body and the rotation and scale of every
// level, but not the translations of the body and its ancestors: measured relative to the
// body rather than as a difference of world positions, it does not change by rounding as
// the body moves, so an unchanged pose compares equal from step to step.
Collider2D::Pose Collider2D::MeasurePose(const Rigidbody2D* rigidbody, Vector2& worldPosition) const {
    const Transform* body = rigidbody ? &rigidbody->GetTransform() : &GetTransform();
    Pose pose{offset_, 0.0f, {1.0f, 1.0f}};
    Vector2 origin{};
    bool belowBody = true;
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        if (t == body) belowBody = false;
        const Vector2 scale = t->LocalScale().XY();
        pose.center = {pose.center.x * scale.x, pose.center.y * scale.y};
        origin = {origin.x * scale.x, origin.y * scale.y};
        if (t->LocalRotation() != 0.0f) {
            pose.center = t->TurnedByLocalRotation(pose.center);
            origin = t->TurnedByLocalRotation(origin);
        }
        origin += t->LocalPosition().XY();
        if (belowBody) pose.center += t->LocalPosition().XY();
        pose.rotation += t->LocalRotation();
        pose.scale = {pose.scale.x * scale.x, pose.scale.y * scale.y};
    }
    worldPosition = origin;
    return pose;
}

void Collider2D::Sync() {
    pending_ = false;
    const Transform* parent = GetTransform().Parent();
    if (!bound_ || searchBody_ || parent != parentSeen_) {
        found_ = FindBody();
        searchBody_ = false;
        parentSeen_ = parent;
    }
    const Binding binding{found_, GetObject().Layer(), trigger_};
    Vector2 worldPosition;
    const Pose pose = MeasurePose(found_, worldPosition);
    if (!bound_ || binding != binding_) Bind(binding, pose, worldPosition);
    else if (dirty_ || pose != pose_) Reshape(pose);
    if (!binding_.rigidbody) FollowObject(worldPosition);
}

void Collider2D::Bind(const Binding& binding, const Pose& pose, Vector2 worldPosition) {
    Unbind();
    binding_ = binding;
    bound_ = true;
    if (binding.rigidbody) {
        staticBody_.reset();
        binding.rigidbody->AddRider(*this);
    } else if (!staticBody_) {
        staticPosition_ = worldPosition;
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
    // A turning fighter reshapes its colliders every frame while its body moves on. Box2D's
    // step moves the boxes of every awake body anyway; a box moved on the spot just before it
    // would often have to move again.
    b2Body& body = *BoundBody();
    if (binding_.rigidbody) {
        binding_.rigidbody->WakeUp();
        if (body.IsAwake() && body.IsEnabled() && body.GetType() != b2_staticBody) {
            for (int i = 0; i < fixtureCount_; ++i) physics_->RefreshMovingFixture(*fixtures_[i]);
            return true;
        }
    }
    RefreshBroadPhase();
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
    WakeWhatItTouches();
}

void Collider2D::DropFixtures() {
    if (fixtureCount_ == 0) return;
    for (int i = 0; i < fixtureCount_; ++i) fixtures_[i].reset();
    fixtureCount_ = 0;
    if (binding_.rigidbody) binding_.rigidbody->ApplyMass();
}

void Collider2D::FollowObject(Vector2 worldPosition) {
    if (worldPosition == staticPosition_) return;
    staticPosition_ = worldPosition;
    staticBody_->SetTransform(ToB2(worldPosition), 0.0f);
    WakeWhatItTouches();
}

void Collider2D::WakeWhatItTouches() {
    if (binding_.rigidbody) binding_.rigidbody->WakeUp();
    else
        for (int i = 0; i < fixtureCount_; ++i) physics_->WakeBodiesTouching(*fixtures_[i]);
}

void Collider2D::Unbind() {
    DropFixtures();
    if (binding_.rigidbody) binding_.rigidbody->RemoveRider(*this);
    binding_ = {};
    bound_ = false;
}

void Collider2D::Detach() {
    Unbind();
    MarkPending();
}

void Collider2D::Release() {
    if (!physics_) return;
    GetTransform().Unwatch(*this);
    Detach();
    staticBody_.reset();
    physics_->Unregister(*this);
    physics_ = nullptr;
    pending_ = false;
    ++generation_;
}

void Collider2D::Refilter() {
    if (fixtureCount_ == 0) return;
    for (int i = 0; i < fixtureCount_; ++i) fixtures_[i]->Refilter();
    RefreshBroadPhase();
}

void Collider2D::RefreshBroadPhase() {
    // Moving the body, even on the spot, is Box2D's only way to recompute its fixtures'
    // broad-phase boxes and to look for their new pairs at the start of the next step
    // rather than at its end.
    b2Body& body = *BoundBody();
    body.SetTransform(body.GetPosition(), body.GetAngle());
    WakeWhatItTouches();
}

b2Body* Collider2D::BoundBody() const {
    return binding_.rigidbody ? binding_.rigidbody->Body() : staticBody_.get();
}

}  // namespace engine
