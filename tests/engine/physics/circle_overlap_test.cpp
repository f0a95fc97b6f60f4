#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <box2d/box2d.h>

#include "engine/physics/CircleOverlap.h"

using namespace engine;

namespace {

bool Box2DSays(const b2Shape& shape, const b2Transform& xf, b2Vec2 center, float radius) {
    b2CircleShape query;
    query.m_p = center;
    query.m_radius = radius;
    b2Transform identity;
    identity.SetIdentity();
    return b2TestOverlap(&shape, 0, &query, 0, xf, identity);
}

class QuickCircleOverlapTest : public testing::Test {
protected:
    std::mt19937 random{20261224};
    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    b2Transform SomeTransform() {
        b2Transform xf;
        xf.Set({Uniform(-60, 60), Uniform(-60, 60)}, Uniform(-b2_pi, b2_pi));
        return xf;
    }
    // Gaps around touching, from a long way off to well inside, crowding near zero where the
    // two tests could disagree.
    float SomeGap() {
        static constexpr float GAPS[] = {-3.0f, -0.5f, -1e-2f, -1e-3f, -1e-4f, -1e-5f, -1e-6f, -1e-7f, 0.0f,
                                         1e-7f, 1e-6f,  1e-5f, 1e-4f,  1e-3f,  1e-2f,  0.5f,   3.0f};
        const float gap = GAPS[std::uniform_int_distribution<size_t>(0, std::size(GAPS) - 1)(random)];
        return gap * Uniform(0.5f, 1.5f);
    }
};

// Every decided answer is Box2D's answer, over boxes of many shapes, turns and places, circles
// of every size the game queries with and centres at every distance from touching; the quick
// test leaves undecided only what lies within a hair of touching.
TEST_F(QuickCircleOverlapTest, DecidedAnswersAreBox2DsAnswers) {
    int unsure = 0;
    constexpr int TRIALS = 200000;
    for (int trial = 0; trial < TRIALS; ++trial) {
        const b2Transform xf = SomeTransform();
        const float radius = Uniform(0.0f, 12.0f);
        const float gap = SomeGap();
        b2PolygonShape box;
        b2CircleShape circle;
        const b2Shape* shape = nullptr;
        b2Vec2 localCenter;
        if (trial % 4 == 0) {
            circle.m_p = {Uniform(-1, 1), Uniform(-1, 1)};
            circle.m_radius = Uniform(0.05f, 2.0f);
            const float angle = Uniform(-b2_pi, b2_pi);
            localCenter = circle.m_p + (circle.m_radius + radius + gap) * b2Vec2{std::cos(angle), std::sin(angle)};
            shape = &circle;
        } else {
            const b2Vec2 half{Uniform(0.02f, 3.0f), Uniform(0.02f, 3.0f)};
            box.SetAsBox(half.x, half.y, {Uniform(-1.5f, 1.5f), Uniform(-1.5f, 1.5f)}, Uniform(-b2_pi, b2_pi));
            // From a vertex outwards, within the turn between its two sides' normals: the
            // vertex is then the nearest point, and the gap the distance from the outline.
            const int i = trial % box.m_count;
            const b2Vec2 before = box.m_normals[(i + box.m_count - 1) % box.m_count];
            b2Vec2 away = Uniform(0.0f, 1.0f) * before + Uniform(0.0f, 1.0f) * box.m_normals[i];
            if (away.Normalize() < 1e-3f) away = box.m_normals[i];
            localCenter = box.m_vertices[i] + (box.m_radius + radius + gap) * away;
            shape = &box;
        }
        const b2Vec2 center = b2Mul(xf, localCenter);
        const CircleOverlap quick = QuickCircleOverlap(*shape, xf, center, radius);
        if (quick == CircleOverlap::Unsure) {
            // Only near touching: anything plainly clear of the shape is decided.
            ASSERT_LT(gap, 5e-3f) << "trial " << trial << " radius " << radius;
            ++unsure;
            continue;
        }
        ASSERT_EQ(quick == CircleOverlap::Yes, Box2DSays(*shape, xf, center, radius))
            << "trial " << trial << " gap " << gap << " radius " << radius << " at " << center.x << "," << center.y;
    }
    EXPECT_GT(unsure, 0);  // the band around touching was met, and left to Box2D
}

TEST_F(QuickCircleOverlapTest, PlainCases) {
    b2PolygonShape box;
    box.SetAsBox(1.0f, 0.5f);
    b2Transform at;
    at.Set({10, 0}, 0.0f);
    struct Case {
        b2Vec2 center;
        float radius;
        CircleOverlap expected;
    };
    const Case cases[] = {
        {{10, 0}, 0.0f, CircleOverlap::Yes},   // the centre inside the box
        {{12, 0}, 0.5f, CircleOverlap::No},    // a gap of half a unit to the right side
        {{12, 0}, 1.5f, CircleOverlap::Yes},   // across the right side
        {{12, 2}, 1.5f, CircleOverlap::No},    // beyond the corner, though within its box
        {{12, 2}, 2.0f, CircleOverlap::Yes},   // reaching round the corner
        {{11, 0}, 0.0f, CircleOverlap::Yes},   // on the outline: within the polygon's skin
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuickCircleOverlap(box, at, c.center, c.radius), c.expected) << c.center.x << "," << c.center.y;
        EXPECT_EQ(c.expected == CircleOverlap::Yes, Box2DSays(box, at, c.center, c.radius));
    }
}

}  // namespace
