#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// The scene's 2D physics: one Box2D world without gravity, stepped at the fixed rate.
//
// A fixed step runs, in order:
//   1. sync, of what changed since the last one only: bodies of objects that game code moved
//      are teleported; colliders whose pose on their body, world scale, layer or trigger flag
//      changed get their fixtures rebuilt;
//   2. the Box2D step;
//   3. body positions are written back to their objects' transforms;
//   4. the contacts that began during the step are delivered, in the order they began, as
//      OnTriggerEnter2D (either side a trigger) or OnCollisionEnter2D, to both sides: to the
//      live components of each collider's object and of its rigidbody's object. A pair with
//      a collider that an earlier callback disabled (or deactivated) is skipped.
// A contact is between two colliders: the first of their fixtures to touch begins it, and it
// lasts until the last one parts.
//
// Box2D makes no contact between two non-dynamic bodies. A kinematic rigidbody that must
// touch everything (a fighter striking on the spot, which still hits worms and other fighters)
// is carried as a dynamic body held to its velocity; one that only meets dynamic bodies (a
// mole, a worm) is a Box2D kinematic body, held only while a collider rides on it; a collider
// without a rigidbody sits on a static body. Bodies at rest sleep (see Rigidbody2D) and are
// woken by whatever could make them touch something new, so sleeping changes no contact.
// Box2D's own sleeping stays off. Steady-state steps and queries do not allocate.
class Physics2D : public SceneSystem,
                  private b2ContactListener,
                  private b2ContactFilter,
                  private b2QueryCallback {
public:
    static constexpr int LAYER_COUNT = 32;
    static constexpr int VELOCITY_ITERATIONS = 8;
    static constexpr int POSITION_ITERATIONS = 3;

    // Bodies and fixtures belong to the world; these hand them back when a component lets go.
    struct BodyDeleter {
        void operator()(b2Body* body) const { body->GetWorld()->DestroyBody(body); }
    };
    struct FixtureDeleter {
        void operator()(b2Fixture* fixture) const { fixture->GetBody()->DestroyFixture(fixture); }
    };
    using BodyPtr = std::unique_ptr<b2Body, BodyDeleter>;
    using FixturePtr = std::unique_ptr<b2Fixture, FixtureDeleter>;

    Physics2D();
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // Raised for each contact as it is delivered (first collider, second, trigger), before
    // either side hears of it: one place to watch every contact the game sees from.
    Event<const Collider2D&, const Collider2D&, bool> onContact;

    void FixedStep(float dt) override;
    // Step 1 alone: brings bodies and fixtures up to date with the transforms.
    void SyncTransforms();

    // Layers 0..LAYER_COUNT-1; every pair collides until told otherwise. A pair that does
    // not collide makes no contact of any kind, trigger or solid.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    // False for a layer out of range.
    bool GetLayerCollision(int layerA, int layerB) const;
    // The mask bit of a layer for queries; 0 for a layer out of range.
    static uint32_t LayerMask(int layer);

    // Writes into `results` the enabled colliders on active objects, triggers included, whose
    // layer is in `layerMask` and whose shape overlaps the circle, in the order the colliders
    // were first enabled, and returns how many it wrote (at most results.size()). It sees
    // the world as the last sync left it: an object moved, or a collider enabled, by game code
    // since then is found where it was (or not at all) until the next step; a collider
    // disabled since is not found.
    int OverlapCircle(Vector2 center, float radius, uint32_t layerMask, std::span<Collider2D*> results);

    // A plain Box2D world with copies of our bodies (type, place, velocity, awake or asleep)
    // and fixtures, and a contact filter that keeps our layer matrix, but none of our sync,
    // listeners or sleep rules: what a bare Box2D step of the same world costs.
    class BareWorld {
    public:
        b2World& World() { return *world_; }

    private:
        friend class Physics2D;
        // Reads each fixture's layer from its user data.
        struct LayerFilter : b2ContactFilter {
            std::array<uint32_t, LAYER_COUNT> masks{};
            bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
        };
        std::unique_ptr<LayerFilter> filter_ = std::make_unique<LayerFilter>();
        std::unique_ptr<b2World> world_;
    };
    BareWorld CloneBareWorld() const;
    const b2World& World() const { return *world_; }

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    // A contact that began during the step. The generations tell whether a collider was
    // disabled (or disabled and re-enabled) by a callback delivered before this one.
    struct ContactBegin {
        Collider2D* a;
        Collider2D* b;
        uint32_t generationA;
        uint32_t generationB;
        bool trigger;
    };

    // Two colliders in contact and how many of their fixture pairs touch.
    struct Touch {
        const Collider2D* a;
        const Collider2D* b;
        int fixturePairs;
    };

    // The scene's physics for a component, or none (logged once; the component then does
    // nothing).
    static Physics2D* Find(const Scene& scene);
    BodyPtr CreateBody(const b2BodyDef& def);
    void Register(Rigidbody2D& rigidbody);
    // Takes the colliders riding on the body off it first: the body is about to go.
    void Unregister(Rigidbody2D& rigidbody);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    uint64_t NextSerial() { return nextSerial_++; }

    static void CopyFixtures(b2Body& from, b2Body& to);
    // Bodies join the list of those a step may move as they wake, and leave it as they sleep.
    void SetMoving(Rigidbody2D& rigidbody, bool moving);
    void SyncPendingBodies();
    void SyncPendingColliders();
    void WriteBack(float dt);
    void DeliverContacts();
    void Deliver(const ContactBegin& begin);
    // Wakes a sleeping rigidbody's body with the velocity it kept.
    static void WakeBodyOf(b2Body& body);
    // Wakes the bodies whose fixtures' boxes overlap this one's: a collider that appears or
    // moves on a static body of its own, which Box2D never looks at, is still felt by a body
    // asleep under it.
    void WakeBodiesTouching(const b2Fixture& fixture);
    // Moves the broad-phase boxes of a reshaped fixture on a body that the coming step moves,
    // with room ahead for that move: see Collider2D::ReshapeInPlace.
    void RefreshMovingFixture(b2Fixture& fixture);
    // Box2D looks for the refreshed fixtures' new pairs before the step's collisions.
    void FindNewPairs();
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override;
    };
    static bool IsLive(const Collider2D& collider, uint32_t generation);
    static void Notify(const Collider2D& self, Collider2D& other, bool trigger);

    // Marks the colliders on `object` and below it to look for their rigidbody again.
    static void SearchBodiesAgain(const Object& object);

    // Index of the pair in touches_, or touches_.size().
    size_t FindTouch(const Collider2D& a, const Collider2D& b) const;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    bool ReportFixture(b2Fixture* fixture) override;

    // Buffer sizes reserved up front so that a match does not grow them.
    static constexpr size_t RESERVED_BODIES = 256;
    static constexpr size_t RESERVED_COLLIDERS = 1024;
    static constexpr size_t RESERVED_CONTACTS = 256;
    static constexpr size_t RESERVED_TOUCHES = 1024;
    static constexpr size_t RESERVED_HITS = 256;
    static constexpr size_t RESERVED_RIDERS = 16;

    std::unique_ptr<b2World> world_;
    std::vector<Collider2D*> colliders_;    // live colliders, in no order
    std::vector<Collider2D*> riders_;       // Unregister's scratch
    std::vector<Rigidbody2D*> moving_;      // live and awake, in no order
    Rigidbody2D* writingBack_ = nullptr;    // whose write-back is moving its object now
    // Those that something happened to since the last sync, in no order.
    std::vector<Rigidbody2D*> pendingBodies_;
    std::vector<Collider2D*> pendingColliders_;
    std::vector<ContactBegin> begins_;      // filled during the Box2D step
    std::vector<Touch> touches_;            // unordered
    std::vector<Collider2D*> hits_;         // OverlapCircle scratch
    std::array<uint32_t, LAYER_COUNT> layerMasks_;  // bit b of [a]: layers a and b collide
    b2CircleShape queryCircle_;
    uint32_t queryMask_ = 0;
    uint64_t nextSerial_ = 0;
    uint64_t nextOrder_ = 0;
    bool newPairs_ = false;  // RefreshMovingFixture moved a box since the last FindNewPairs
    uint64_t steps_ = 0;    // fixed steps taken
    float stepDt_ = 0.0f;   // length of the step under way, else of the last one
};

}  // namespace engine
