/*
 * Checks the world values a Transform caches and the stamps that record its changes. The first
 * test reads the leaf of a three-level chain to fill the caches, changes something at or above it,
 * and compares the leaf with FreshWorld, which builds a second chain from the same local values.
 * The second test marks the change clock, makes a change and lists the transforms stamped since.
 * Chain supplies the hierarchy to both, and each case must leave the untouched parts of it as they
 * were.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Scene.h"

using namespace engine;

namespace {

// A three-level chain whose levels all turn, scale and shift, so that every world value
// depends on every level above it.
struct Chain {
    // Declared first because the objects below are created from it, each after the parent it
    // names.
    Scene scene;
    Object& root = scene.CreateObject("root");
    Object& middle = scene.CreateObject("middle", &root);
    Object& leaf = scene.CreateObject("leaf", &middle);
    Object& sibling = scene.CreateObject("sibling", &root);

    Chain() {
        Pose(root.transform, {3.5f, -1.25f, 0.5f}, 33.0f, {1.5f, 0.75f, 1.0f});
        Pose(middle.transform, {0.3f, 2.1f, -0.25f}, -71.5f, {0.6f, 1.9f, 2.0f});
        Pose(leaf.transform, {-1.7f, 0.45f, 1.0f}, 12.25f, {1.1f, 1.3f, 0.5f});
    }
    static void Pose(Transform& t, Vector3 position, float rotation, Vector3 scale) {
        t.SetLocalPosition(position);
        t.SetLocalRotation(rotation);
        t.SetLocalScale(scale);
    }
};

// Unlike ==, comparing bits tells 0 from -0 and lets identical NaNs match.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// Bit for bit: the cache must not change any result by rounding.
void ExpectSameBits(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_EQ(Bits(actual.x), Bits(expected.x)) << what;
    EXPECT_EQ(Bits(actual.y), Bits(expected.y)) << what;
    EXPECT_EQ(Bits(actual.z), Bits(expected.z)) << what;
}

// The leaf's world values, read from a chain built afresh with the given chain's local values
// (so none of them was ever cached).
struct WorldValues {
    Vector3 position, scale;
    float rotation;
    Vector2 point;
};
WorldValues FreshWorld(const Chain& c) {
    Chain fresh;
    // Pose replaces all three local values the constructor gave. sibling is left out, since the
    // leaf's values do not depend on it.
    for (auto [from, to] : {std::pair{&c.root, &fresh.root}, {&c.middle, &fresh.middle}, {&c.leaf, &fresh.leaf}})
        Chain::Pose(to->transform, from->transform.LocalPosition(), from->transform.LocalRotation(),
                    from->transform.LocalScale());
    // Of the three, only middle is detached by a case. Its local values are copied while it is
    // still under root, so a match relies on SetParent leaving them as they are.
    if (!c.middle.transform.Parent()) fresh.middle.transform.SetParent(nullptr);
    const Transform& t = fresh.leaf.transform;
    return {t.Position(), t.LossyScale(), t.Rotation(), t.TransformPoint({0.8f, -0.6f})};
}

TEST(TransformCache, WorldValuesFollowEveryChangeAboveThemBitForBit) {
    const struct {
        std::string what;
        std::function<void(Chain&)> change;
    } cases[] = {
        {"root moved", [](Chain& c) { c.root.transform.SetLocalPosition({-8.0f, 4.5f, 2.0f}); }},
        {"root turned", [](Chain& c) { c.root.transform.SetLocalRotation(201.0f); }},
        {"root scaled", [](Chain& c) { c.root.transform.SetLocalScale({0.5f, 3.0f, 1.5f}); }},
        {"middle moved in world space", [](Chain& c) { c.middle.transform.SetPosition({1.0f, 1.0f, 1.0f}); }},
        {"middle turned in world space", [](Chain& c) { c.middle.transform.SetRotation(5.0f); }},
        {"leaf scaled", [](Chain& c) { c.leaf.transform.SetLocalScale({2.0f, 2.0f, 2.0f}); }},
        {"middle taken off the root", [](Chain& c) { c.middle.transform.SetParent(nullptr); }},
    };
    for (const auto& c : cases) {
        Chain chain;
        // The read before the change is essential: with nothing cached, the later reads would be
        // computed anew and a stale value could not show.
        const Transform& leaf = chain.leaf.transform;
        (void)leaf.Position();  // every level's world values are cached now
        c.change(chain);
        const WorldValues expected = FreshWorld(chain);
        ExpectSameBits(leaf.Position(), expected.position, c.what + ": position");
        ExpectSameBits(leaf.LossyScale(), expected.scale, c.what + ": scale");
        EXPECT_EQ(Bits(leaf.Rotation()), Bits(expected.rotation)) << c.what << ": rotation";
        const Vector2 point = leaf.TransformPoint({0.8f, -0.6f});
        ExpectSameBits({point, 0.0f}, {expected.point, 0.0f}, c.what + ": a mapped point");
    }
}

TEST(TransformCache, AChangeStampsTheTransformAndWhatIsBelowItOnly) {
    Chain c;
    Transform* all[] = {&c.root.transform, &c.middle.transform, &c.leaf.transform, &c.sibling.transform};
    // Names come out in the order of the array, not of the changes, each followed by a space; the
    // expected strings rely on both.
    const auto changedSince = [&](uint64_t mark) {
        std::string names;
        for (const Transform* t : all)
            if (t->ChangeStamp() > mark) names += t->GetObject().name + " ";
        return names;
    };
    // The cases share one chain and run in order: sibling hangs under the leaf from the fourth
    // case on, which is why the last one stamps it too.
    const struct {
        std::string what;
        std::function<void()> change;
        std::string changed;
    } cases[] = {
        {"middle moved", [&] { c.middle.transform.SetLocalPosition({9.0f, 9.0f, 0.0f}); }, "middle leaf "},
        {"leaf turned", [&] { c.leaf.transform.SetLocalRotation(90.0f); }, "leaf "},
        {"root scaled", [&] { c.root.transform.SetLocalScale({2.0f, 2.0f, 2.0f}); }, "root middle leaf sibling "},
        {"sibling re-parented under the leaf", [&] { c.sibling.transform.SetParent(&c.leaf.transform); }, "sibling "},
        {"leaf given its own values again", [&] { Chain::Pose(c.leaf.transform, c.leaf.transform.LocalPosition(),
                                                                 c.leaf.transform.LocalRotation(),
                                                                 c.leaf.transform.LocalScale()); }, ""},
        {"leaf's zero depth made -0", [&] { c.leaf.transform.SetLocalPosition(c.leaf.transform.LocalPosition().WithZ(-0.0f)); },
         "leaf sibling "},
    };
    // The leaf starts at depth 1. Setting +0 here, before the first mark, leaves the last case
    // with a change of sign alone, which == would not notice.
    c.leaf.transform.SetLocalPosition(c.leaf.transform.LocalPosition().WithZ(0.0f));
    for (const auto& k : cases) {
        // Taken right before each change, so stamps up to the mark are old and greater ones belong
        // to this case.
        const uint64_t mark = Transform::TickChangeClock();
        EXPECT_EQ(changedSince(mark), "") << "nothing is stamped after the tick before " << k.what;
        k.change();
        EXPECT_EQ(changedSince(mark), k.changed) << k.what;
    }
}

}  // namespace
