#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/CircleOverlap.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// A scene without physics is a set-up mistake, said once rather than once per component.
bool missingReported = false;

Collider2D& ColliderOf(b2Fixture& fixture) { return *reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer); }

Rigidbody2D* RigidbodyOf(b2Body& body) { return reinterpret_cast<Rigidbody2D*>(body.GetUserData().pointer); }

bool IsKinematic(b2Body& body) {
    const Rigidbody2D* rigidbody = RigidbodyOf(body);
    return rigidbody && rigidbody->IsKinematic();
}

bool IsValidLayer(int layer) { return layer >= 0 && layer < Physics2D::LAYER_COUNT; }

using ContactHook = void (Component::*)(Collider2D&);

// Every live component of the object, as it stands when the call starts: components added
// by a callback wait for the next contact.
void NotifyObject(const Object& object, Collider2D& other, ContactHook hook) {
    const size_t count = object.Components().size();
    for (size_t i = 0; i < count; ++i) {
        Component& component = *object.Components()[i];
        if (component.IsActiveAndEnabled()) (component.*hook)(other);
    }
}

}  // namespace

Physics2D::Physics2D() : world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    world_->SetAllowSleeping(false);
    world_->SetContactListener(this);
    world_->SetContactFilter(this);
    layerMasks_.fill(~0u);
    colliders_.reserve(RESERVED_COLLIDERS);
    riders_.reserve(RESERVED_RIDERS);
    pendingBodies_.reserve(RESERVED_BODIES);
    moving_.reserve(RESERVED_BODIES);
    pendingColliders_.reserve(RESERVED_COLLIDERS);
    begins_.reserve(RESERVED_CONTACTS);
    touches_.reserve(RESERVED_TOUCHES);
    hits_.reserve(RESERVED_HITS);
}

Physics2D::~Physics2D() = default;

Physics2D* Physics2D::Find(const Scene& scene) {
    Physics2D* physics = scene.GetSystem<Physics2D>();
    if (!physics && !missingReported) {
        missingReported = true;
        Log::Error("Physics2D: the scene has no physics system; bodies and colliders do nothing");
    }
    return physics;
}

void Physics2D::FixedStep(float dt) {
    stepDt_ = dt;
    SyncTransforms();
    world_->Step(dt, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    ++steps_;
    WriteBack(dt);
    DeliverContacts();
}

void Physics2D::SyncTransforms() {
    // Changes from here on are told to the watchers again, whatever was marked before.
    Transform::TickChangeClock();
    SyncPendingBodies();
    SyncPendingColliders();
    FindNewPairs();
}

// Both in enabling order, as a sync of everything would go: the order of Box2D's calls
// decides the order in which contacts begin.
void Physics2D::SyncPendingBodies() {
    std::sort(pendingBodies_.begin(), pendingBodies_.end(),
              [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->order_ < b->order_; });
    for (Rigidbody2D* rigidbody : pendingBodies_) rigidbody->SyncBeforeStep();
    pendingBodies_.clear();
}

void Physics2D::SyncPendingColliders() {
    std::sort(pendingColliders_.begin(), pendingColliders_.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->order_ < b->order_; });
    for (Collider2D* collider : pendingColliders_) collider->Sync();
    pendingColliders_.clear();
}

void Physics2D::WriteBack(float dt) {
    // Only what may have moved; the order does not matter, as no Box2D call here touches the
    // broad phase. A body that falls asleep leaves the list: walk it from the back.
    for (size_t i = moving_.size(); i-- > 0;) {
        Rigidbody2D& rigidbody = *moving_[i];
        writingBack_ = &rigidbody;
        rigidbody.SyncAfterStep(dt);
    }
    writingBack_ = nullptr;
    // The watchers let the write-backs' marks go by: later changes must reach them again.
    Transform::TickChangeClock();
}

void Physics2D::SetMoving(Rigidbody2D& rigidbody, bool moving) {
    if (moving == (rigidbody.movingIndex_ >= 0)) return;
    if (moving) {
        rigidbody.movingIndex_ = static_cast<int>(moving_.size());
        moving_.push_back(&rigidbody);
        return;
    }
    Rigidbody2D* last = moving_.back();
    moving_[static_cast<size_t>(rigidbody.movingIndex_)] = last;
    last->movingIndex_ = rigidbody.movingIndex_;
    moving_.pop_back();
    rigidbody.movingIndex_ = -1;
}

void Physics2D::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (!IsValidLayer(layerA) || !IsValidLayer(layerB)) {
        Log::Error("Physics2D: SetLayerCollision with a layer outside 0..31");
        return;
    }
    if (collide) {
        layerMasks_[layerA] |= LayerMask(layerB);
        layerMasks_[layerB] |= LayerMask(layerA);
    } else {
        layerMasks_[layerA] &= ~LayerMask(layerB);
        layerMasks_[layerB] &= ~LayerMask(layerA);
    }
    // Box2D only filters existing contacts again when asked to, in enabling order (the order of
    // Box2D's calls decides the order in which contacts begin).
    std::sort(colliders_.begin(), colliders_.end(), [](const Collider2D* a, const Collider2D* b) { return a->order_ < b->order_; });
    for (size_t i = 0; i < colliders_.size(); ++i) {
        colliders_[i]->index_ = static_cast<int>(i);
        colliders_[i]->Refilter();
    }
}

bool Physics2D::GetLayerCollision(int layerA, int layerB) const {
    return IsValidLayer(layerA) && IsValidLayer(layerB) && (layerMasks_[layerA] & LayerMask(layerB)) != 0;
}

uint32_t Physics2D::LayerMask(int layer) { return IsValidLayer(layer) ? 1u << layer : 0u; }

int Physics2D::OverlapCircle(Vector2 center, float radius, uint32_t layerMask, std::span<Collider2D*> results) {
    if (radius < 0.0f || results.empty()) return 0;
    queryCircle_.m_p = ToB2(center);
    queryCircle_.m_radius = radius;
    queryMask_ = layerMask;
    hits_.clear();
    b2AABB box;
    box.lowerBound = ToB2(center - Vector2{radius, radius});
    box.upperBound = ToB2(center + Vector2{radius, radius});
    world_->QueryAABB(this, box);
    // The tree reports a collider once per fixture, in an order of its own.
    std::sort(hits_.begin(), hits_.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->serial_ < b->serial_; });
    hits_.erase(std::unique(hits_.begin(), hits_.end()), hits_.end());
    const size_t count = std::min(hits_.size(), results.size());
    std::copy_n(hits_.begin(), count, results.begin());
    return static_cast<int>(count);
}

bool Physics2D::ReportFixture(b2Fixture* fixture) {
    Collider2D& collider = ColliderOf(*fixture);
    if ((queryMask_ & LayerMask(collider.Layer())) == 0) return true;
    const b2Transform& xf = fixture->GetBody()->GetTransform();
    CircleOverlap overlap = QuickCircleOverlap(*fixture->GetShape(), xf, queryCircle_.m_p, queryCircle_.m_radius);
    if (overlap == CircleOverlap::Unsure) {
        b2Transform identity;
        identity.SetIdentity();
        overlap = b2TestOverlap(fixture->GetShape(), 0, &queryCircle_, 0, xf, identity) ? CircleOverlap::Yes
                                                                                         : CircleOverlap::No;
    }
    if (overlap == CircleOverlap::Yes) hits_.push_back(&collider);
    return true;
}

// The copies carry their collider's layer as user data, for the bare world's filter.
void Physics2D::CopyFixtures(b2Body& from, b2Body& to) {
    for (b2Fixture* f = from.GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureDef def;
        def.shape = f->GetShape();
        def.isSensor = f->IsSensor();
        def.filter = f->GetFilterData();
        def.density = f->GetDensity();
        def.friction = f->GetFriction();
        def.restitution = f->GetRestitution();
        def.userData.pointer = static_cast<uintptr_t>(ColliderOf(*f).Layer());
        to.CreateFixture(&def);
    }
}

bool Physics2D::BareWorld::LayerFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const auto layerA = static_cast<size_t>(fixtureA->GetUserData().pointer);
    const auto layerB = static_cast<size_t>(fixtureB->GetUserData().pointer);
    return (masks[layerA] & (1u << layerB)) != 0;
}

Physics2D::BareWorld Physics2D::CloneBareWorld() const {
    BareWorld bare;
    bare.filter_->masks = layerMasks_;
    bare.world_ = std::make_unique<b2World>(world_->GetGravity());
    bare.world_->SetContactFilter(bare.filter_.get());
    // Box2D lists bodies newest first; walking our list backwards keeps the clone's order.
    std::vector<b2Body*> order;
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) order.push_back(b);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        b2Body& from = **it;
        b2BodyDef def;
        def.type = from.GetType();
        def.position = from.GetPosition();
        def.angle = from.GetAngle();
        def.linearVelocity = from.GetLinearVelocity();
        def.linearDamping = from.GetLinearDamping();
        def.fixedRotation = from.IsFixedRotation();
        def.enabled = from.IsEnabled();
        def.awake = from.IsAwake();
        b2Body& to = *bare.world_->CreateBody(&def);
        CopyFixtures(from, to);
        b2MassData mass;
        from.GetMassData(&mass);
        to.SetMassData(&mass);
    }
    return bare;
}

Physics2D::BodyPtr Physics2D::CreateBody(const b2BodyDef& def) { return BodyPtr(world_->CreateBody(&def)); }

void Physics2D::Register(Rigidbody2D& rigidbody) {
    rigidbody.order_ = nextOrder_++;
    SearchBodiesAgain(rigidbody.GetObject());
}

void Physics2D::Unregister(Rigidbody2D& rigidbody) {
    // Its colliders let go of it in enabling order, as a walk over every collider would.
    riders_.clear();
    for (Collider2D* c = rigidbody.riders_; c; c = c->nextRider_) riders_.push_back(c);
    std::sort(riders_.begin(), riders_.end(), [](const Collider2D* a, const Collider2D* b) { return a->order_ < b->order_; });
    for (Collider2D* collider : riders_) collider->Detach();
    pendingBodies_.erase(std::remove(pendingBodies_.begin(), pendingBodies_.end(), &rigidbody), pendingBodies_.end());
    SearchBodiesAgain(rigidbody.GetObject());
}

void Physics2D::SearchBodiesAgain(const Object& object) {
    for (const auto& component : object.Components())
        if (auto* collider = dynamic_cast<Collider2D*>(component.get()); collider && collider->physics_) {
            collider->searchBody_ = true;
            collider->MarkPending();
        }
    for (const Transform* child : object.transform.Children()) SearchBodiesAgain(child->GetObject());
}

void Physics2D::Register(Collider2D& collider) {
    collider.order_ = nextOrder_++;
    collider.index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&collider);
}

void Physics2D::Unregister(Collider2D& collider) {
    // The last one fills in: the list's order is restored where it matters (SetLayerCollision).
    Collider2D* last = colliders_.back();
    colliders_[static_cast<size_t>(collider.index_)] = last;
    last->index_ = collider.index_;
    colliders_.pop_back();
    collider.index_ = -1;
    pendingColliders_.erase(std::remove(pendingColliders_.begin(), pendingColliders_.end(), &collider),
                            pendingColliders_.end());
}

void Physics2D::DeliverContacts() {
    // Callbacks cannot add begins (they run outside the Box2D step), so the size is fixed.
    for (const ContactBegin& begin : begins_) Deliver(begin);
    begins_.clear();
}

void Physics2D::Deliver(const ContactBegin& begin) {
    // A pair that an earlier callback broke up is not reported. Within the pair, the second
    // side still hears of it when the first side's callback disabled only the first side (a
    // worm that dies of a hit still counts as hit), but not when it disabled the second.
    if (!IsLive(*begin.a, begin.generationA) || !IsLive(*begin.b, begin.generationB)) return;
    onContact.Invoke(*begin.a, *begin.b, begin.trigger);
    Notify(*begin.a, *begin.b, begin.trigger);
    if (IsLive(*begin.b, begin.generationB)) Notify(*begin.b, *begin.a, begin.trigger);
}

bool Physics2D::IsLive(const Collider2D& collider, uint32_t generation) {
    return collider.generation_ == generation && collider.IsActiveAndEnabled();
}

void Physics2D::Notify(const Collider2D& self, Collider2D& other, bool trigger) {
    const ContactHook hook = trigger ? &Component::OnTriggerEnter2D : &Component::OnCollisionEnter2D;
    const Object& object = self.GetObject();
    NotifyObject(object, other, hook);
    const Rigidbody2D* rigidbody = self.BoundRigidbody();
    if (rigidbody && &rigidbody->GetObject() != &object) NotifyObject(rigidbody->GetObject(), other, hook);
}

size_t Physics2D::FindTouch(const Collider2D& a, const Collider2D& b) const {
    for (size_t i = 0; i < touches_.size(); ++i) {
        const Touch& t = touches_[i];
        if ((t.a == &a && t.b == &b) || (t.a == &b && t.b == &a)) return i;
    }
    return touches_.size();
}

void Physics2D::BeginContact(b2Contact* contact) {
    b2Fixture& fixtureA = *contact->GetFixtureA();
    b2Fixture& fixtureB = *contact->GetFixtureB();
    // Box2D has just woken both bodies of a solid contact; one that was asleep goes on with
    // the velocity it kept, before the step solves the contact.
    if (!fixtureA.IsSensor() && !fixtureB.IsSensor()) {
        WakeBodyOf(*fixtureA.GetBody());
        WakeBodyOf(*fixtureB.GetBody());
    }
    Collider2D& a = ColliderOf(fixtureA);
    Collider2D& b = ColliderOf(fixtureB);
    if (const size_t i = FindTouch(a, b); i < touches_.size()) {
        ++touches_[i].fixturePairs;
        return;
    }
    touches_.push_back({&a, &b, 1});
    begins_.push_back({&a, &b, a.generation_, b.generation_, fixtureA.IsSensor() || fixtureB.IsSensor()});
}

void Physics2D::EndContact(b2Contact* contact) {
    // Box2D also ends the touching contacts of every fixture and body it destroys, so a
    // collider that goes leaves no pair behind.
    const size_t i = FindTouch(ColliderOf(*contact->GetFixtureA()), ColliderOf(*contact->GetFixtureB()));
    if (i == touches_.size() || --touches_[i].fixturePairs > 0) return;
    touches_[i] = touches_.back();
    touches_.pop_back();
}

void Physics2D::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
    // Box2D only asks about solid pairs; a kinematic side takes no part in the response.
    if (IsKinematic(*contact->GetFixtureA()->GetBody()) || IsKinematic(*contact->GetFixtureB()->GetBody()))
        contact->SetEnabled(false);
}

void Physics2D::WakeBodyOf(b2Body& body) {
    if (Rigidbody2D* rigidbody = RigidbodyOf(body)) rigidbody->WakeUp();
}

bool Physics2D::Waker::ReportFixture(b2Fixture* fixture) {
    WakeBodyOf(*fixture->GetBody());
    return true;
}

void Physics2D::WakeBodiesTouching(const b2Fixture& fixture) {
    Waker waker;
    world_->QueryAABB(&waker, fixture.GetAABB(0));
}

namespace {
// Box2D keeps a fixture's broad-phase proxies to itself. A pointer to the protected member,
// taken inside a class derived from the fixture, reaches them on any fixture.
struct FixtureProxies : b2Fixture {
    static constexpr b2FixtureProxy* b2Fixture::*PROXIES = &FixtureProxies::m_proxies;
};
}  // namespace

void Physics2D::RefreshMovingFixture(b2Fixture& fixture) {
    // What b2Body::SetTransform on the spot does for the fixture, but with the displacement
    // the step is about to make: a box that has to be moved now is made long enough ahead that
    // the step's own sync of the body finds the shape still inside it, instead of moving it a
    // second time in the same frame. The box still holds the shape as it is now, so the
    // contacts it makes before the step are the same ones.
    b2Body& body = *fixture.GetBody();
    const b2Vec2 displacement = stepDt_ * body.GetLinearVelocity();
    b2BroadPhase& broadPhase = const_cast<b2ContactManager&>(world_->GetContactManager()).m_broadPhase;
    b2FixtureProxy* proxies = fixture.*FixtureProxies::PROXIES;
    for (int32 i = 0; i < fixture.GetShape()->GetChildCount(); ++i) {
        b2FixtureProxy& proxy = proxies[i];
        fixture.GetShape()->ComputeAABB(&proxy.aabb, body.GetTransform(), i);
        broadPhase.MoveProxy(proxy.proxyId, proxy.aabb, displacement);
    }
    newPairs_ = true;
}

void Physics2D::FindNewPairs() {
    if (!newPairs_) return;
    newPairs_ = false;
    const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
}

bool Physics2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    return GetLayerCollision(ColliderOf(*fixtureA).Layer(), ColliderOf(*fixtureB).Layer());
}

}  // namespace engine

// Box2D 2.4 times every step and every island with b2Timer, two to four clock readings each
// (gettimeofday), only to fill the b2Profile that nothing here reads: with a body per fighter
// that is a reading every few microseconds, a tenth of a headless run. The library calls its
// timer through the dynamic linker, so these definitions, linked with the physics, are the ones
// it gets: a timer that reads no clock and always says 0 ms. The step itself is untouched.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }
