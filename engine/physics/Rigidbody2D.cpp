#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/Collider2D.h"

namespace engine {

namespace {

bool SameBits(Vector2 a, Vector2 b) { return engine::SameBits(a.x, b.x) && engine::SameBits(a.y, b.y); }

}  // namespace

void Rigidbody2D::SetLinearDrag(float drag) {
    linearDrag_ = drag;
    ApplyDamping();
}

void Rigidbody2D::OnTransformChanged() {
    // Its own write-back moved it where its body is: nothing to sync.
    if (pending_ || !physics_ || physics_->writingBack_ == this) return;
    pending_ = true;
    physics_->pendingBodies_.push_back(this);
}

void Rigidbody2D::SetKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    // A body turning kinematic keeps going the way it was going.
    if (kinematic) velocity_ = Velocity();
    kinematic_ = kinematic;
    ApplyDamping();
    UpdateBody();
}

void Rigidbody2D::SetFullKinematicContacts(bool full) {
    if (full == fullKinematicContacts_) return;
    fullKinematicContacts_ = full;
    UpdateBody();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (!body_) return;
    body_->SetEnabled(simulated);
    if (simulated) WakeUp();
}

Vector2 Rigidbody2D::Velocity() const {
    if (!body_) return velocity_;
    return asleep_ ? KeptVelocity() : ToVector2(body_->GetLinearVelocity());
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    velocity_ = velocity;
    if (asleep_ && velocity == Vector2{}) {
        // Still at rest, and now without a velocity to give back.
        kept_ = velocity;
        if (physics_) sleptAtStep_ = physics_->steps_;
    } else {
        WakeUp();
    }
    if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode mode) {
    if (!body_ || kinematic_) return;
    WakeUp();
    if (mode == ForceMode::Impulse) body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = std::max(mass, MIN_MASS);
    ApplyMass();
}

Vector2 Rigidbody2D::Position() const {
    if (body_) return ToVector2(body_->GetPosition());
    return physics_ ? at_ : GetTransform().Position().XY();
}

void Rigidbody2D::MovePosition(Vector2 position) {
    Transform& transform = GetTransform();
    transform.SetPosition({position, transform.Position().z});
    lastPosition_ = transform.Position().XY();
    at_ = position;
    WakeUp();
    if (body_) body_->SetTransform(ToB2(position), 0.0f);
    writeBackDue_ = true;
}

void Rigidbody2D::OnEnable() {
    physics_ = Physics2D::Find(GetScene());
    if (!physics_) return;
    at_ = lastPosition_ = GetTransform().Position().XY();
    writeBackDue_ = true;
    UpdateBody();
    physics_->Register(*this);
    physics_->SetMoving(*this, true);
    GetTransform().Watch(*this);
}

void Rigidbody2D::OnDisable() { Release(); }

void Rigidbody2D::OnDestroy() { Release(); }

void Rigidbody2D::UpdateBody() {
    if (!physics_) return;
    if (!NeedsBody()) {
        DestroyBody();
        return;
    }
    if (!body_) {
        CreateBody();
        return;
    }
    const b2BodyType type = IsBox2DKinematic() ? b2_kinematicBody : b2_dynamicBody;
    if (body_->GetType() == type) return;
    WakeUp();
    body_->SetType(type);
    ApplyMass();
    ApplyDamping();
}

void Rigidbody2D::CreateBody() {
    b2BodyDef def;
    def.type = IsBox2DKinematic() ? b2_kinematicBody : b2_dynamicBody;
    def.position = ToB2(at_);
    def.linearVelocity = ToB2(velocity_);
    def.fixedRotation = true;
    // Box2D's own sleep would stop a slowly drifting body a little early; ours waits until
    // the body has really stopped (SyncAfterStep).
    def.allowSleep = false;
    def.enabled = simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = physics_->CreateBody(def);
    Awaken();
    ApplyMass();
    ApplyDamping();
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    at_ = ToVector2(body_->GetPosition());
    body_.reset();
    Awaken();
}

void Rigidbody2D::AddRider(Collider2D& collider) {
    collider.nextRider_ = riders_;
    riders_ = &collider;
    UpdateBody();
}

void Rigidbody2D::RemoveRider(Collider2D& collider) {
    for (Collider2D** link = &riders_; *link; link = &(*link)->nextRider_)
        if (*link == &collider) {
            *link = collider.nextRider_;
            collider.nextRider_ = nullptr;
            break;
        }
    UpdateBody();
}

void Rigidbody2D::ApplyMass() {
    if (!body_) return;
    b2MassData data;
    data.mass = mass_;
    data.center.SetZero();
    data.I = 0.0f;
    body_->SetMassData(&data);
}

void Rigidbody2D::ApplyDamping() {
    if (!body_) return;
    if (asleep_) {
        // The missed steps were damped at the old rate.
        kept_ = KeptVelocity();
        sleptAtStep_ = physics_->steps_;
    }
    body_->SetLinearDamping(kinematic_ ? 0.0f : linearDrag_);
}

void Rigidbody2D::SyncBeforeStep() {
    pending_ = false;
    // Something moved the object: after the step it is put where the body is, as it stands.
    writeBackDue_ = true;
    const Vector2 at = GetTransform().Position().XY();
    if (at == lastPosition_) return;
    lastPosition_ = at;
    at_ = at;
    WakeUp();
    if (body_) body_->SetTransform(ToB2(at), 0.0f);
}

void Rigidbody2D::SyncAfterStep(float dt) {
    if (!body_) {
        MoveWithoutBody(dt);
        return;
    }
    // Contacts and damping left it alone; this undoes what rounding or a stray force did.
    if (kinematic_) body_->SetLinearVelocity(ToB2(velocity_));
    if (!simulated_) return;
    const Vector2 at = ToVector2(body_->GetPosition());
    if (writeBackDue_ || !SameBits(at, writtenFrom_)) WriteBack(at);
    else if (!TouchesSolidBody()) Sleep();
}

void Rigidbody2D::MoveWithoutBody(float dt) {
    if (!simulated_) return;
    // As Box2D moves a kinematic body: by its velocity over the step.
    at_ += velocity_ * dt;
    if (writeBackDue_ || !SameBits(at_, writtenFrom_)) WriteBack(at_);
    else Sleep();
}

void Rigidbody2D::WriteBack(Vector2 at) {
    writeBackDue_ = false;
    writtenFrom_ = at;
    Transform& transform = GetTransform();
    transform.SetPosition({at, transform.Position().z});
    // Read back rather than copied: through a parent chain the two differ by rounding, and
    // the next sync must not take that for a teleport.
    lastPosition_ = transform.Position().XY();
}

bool Rigidbody2D::TouchesSolidBody() const {
    for (const b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) {
        const b2Contact& c = *edge->contact;
        if (c.IsTouching() && !c.GetFixtureA()->IsSensor() && !c.GetFixtureB()->IsSensor()) return true;
    }
    return false;
}

void Rigidbody2D::Sleep() {
    kept_ = body_ ? ToVector2(body_->GetLinearVelocity()) : velocity_;
    sleptAtStep_ = physics_->steps_;
    asleep_ = true;
    physics_->SetMoving(*this, false);
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (!asleep_) return;
    const Vector2 velocity = body_ ? KeptVelocity() : velocity_;
    Awaken();
    if (!body_) return;
    body_->SetAwake(true);
    body_->SetLinearVelocity(ToB2(velocity));
}

void Rigidbody2D::Awaken() {
    asleep_ = false;
    if (physics_) physics_->SetMoving(*this, true);
}

Vector2 Rigidbody2D::KeptVelocity() const {
    // A kinematic body is given its velocity back after every step; Box2D moves the velocity
    // of a dynamic one only by forces (none at rest) and damping.
    if (kinematic_) return velocity_;
    if (body_->GetType() != b2_dynamicBody) return kept_;
    const float factor = 1.0f / (1.0f + physics_->stepDt_ * body_->GetLinearDamping());
    Vector2 v = kept_;
    for (uint64_t step = sleptAtStep_; step < physics_->steps_; ++step) {
        // As Box2D integrates: the (zero) forces added, then the damping; once that changes
        // nothing any more (no damping, or rounding holds the value), the rest would not either.
        const Vector2 next{(v.x + 0.0f) * factor, (v.y + 0.0f) * factor};
        if (SameBits(next, v)) break;
        v = next;
    }
    return v;
}

void Rigidbody2D::Release() {
    if (!physics_) return;
    GetTransform().Unwatch(*this);
    physics_->Unregister(*this);
    body_.reset();
    physics_->SetMoving(*this, false);
    physics_ = nullptr;
    riders_ = nullptr;
    pending_ = false;
    asleep_ = false;
    velocity_ = {};
}

}  // namespace engine
