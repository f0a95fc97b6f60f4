#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Box2DMath.h"

namespace engine {

void Rigidbody2D::SetLinearDrag(float drag) {
    linearDrag_ = drag;
    ApplyDamping();
}

void Rigidbody2D::OnTransformChanged() {
    if (pending_ || !physics_) return;
    pending_ = true;
    physics_->pendingBodies_.push_back(this);
}

void Rigidbody2D::SetKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    // A body turning kinematic keeps going the way it was going.
    if (kinematic) velocity_ = Velocity();
    kinematic_ = kinematic;
    ApplyDamping();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (body_) body_->SetEnabled(simulated);
}

Vector2 Rigidbody2D::Velocity() const { return body_ ? ToVector2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode mode) {
    if (!body_ || kinematic_) return;
    if (mode == ForceMode::Impulse) body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = std::max(mass, MIN_MASS);
    ApplyMass();
}

Vector2 Rigidbody2D::Position() const {
    return body_ ? ToVector2(body_->GetPosition()) : GetTransform().Position().XY();
}

void Rigidbody2D::MovePosition(Vector2 position) {
    Transform& transform = GetTransform();
    transform.SetPosition({position, transform.Position().z});
    lastPosition_ = transform.Position().XY();
    if (body_) body_->SetTransform(ToB2(position), 0.0f);
    writeBackDue_ = true;
}

void Rigidbody2D::OnEnable() {
    physics_ = Physics2D::Find(GetScene());
    if (!physics_) return;
    lastPosition_ = GetTransform().Position().XY();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = ToB2(lastPosition_);
    def.linearVelocity = ToB2(velocity_);
    def.fixedRotation = true;
    def.allowSleep = false;
    def.enabled = simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = physics_->CreateBody(def);
    ApplyMass();
    ApplyDamping();
    writeBackDue_ = true;
    physics_->Register(*this);
    GetTransform().Watch(*this);
}

void Rigidbody2D::OnDisable() { Release(); }

void Rigidbody2D::OnDestroy() { Release(); }

void Rigidbody2D::ApplyMass() {
    if (!body_) return;
    b2MassData data;
    data.mass = mass_;
    data.center.SetZero();
    data.I = 0.0f;
    body_->SetMassData(&data);
}

void Rigidbody2D::ApplyDamping() {
    if (body_) body_->SetLinearDamping(kinematic_ ? 0.0f : linearDrag_);
}

void Rigidbody2D::SyncBeforeStep() {
    pending_ = false;
    // Something moved the object: after the step it is put where the body is, as it stands.
    writeBackDue_ = true;
    const Vector2 at = GetTransform().Position().XY();
    if (at != lastPosition_) {
        lastPosition_ = at;
        body_->SetTransform(ToB2(at), 0.0f);
    }
}

void Rigidbody2D::SyncAfterStep() {
    // Contacts and damping left it alone; this undoes what rounding or a stray force did.
    if (kinematic_) body_->SetLinearVelocity(ToB2(velocity_));
    if (!simulated_) return;
    const Vector2 at = ToVector2(body_->GetPosition());
    // Neither the body nor the object moved: the object is where the body is.
    if (!writeBackDue_ && SameBits(at.x, writtenFrom_.x) && SameBits(at.y, writtenFrom_.y)) return;
    writeBackDue_ = false;
    writtenFrom_ = at;
    Transform& transform = GetTransform();
    transform.SetPosition({at, transform.Position().z});
    // Read back rather than copied: through a parent chain the two differ by rounding, and
    // the next sync must not take that for a teleport.
    lastPosition_ = transform.Position().XY();
}

void Rigidbody2D::Release() {
    if (!physics_) return;
    GetTransform().Unwatch(*this);
    physics_->Unregister(*this);
    body_.reset();
    physics_ = nullptr;
    pending_ = false;
    velocity_ = {};
}

}  // namespace engine
