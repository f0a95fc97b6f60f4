#include "art/SkinArt.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "art/Art.h"
#include "engine/anim/SkeletonData.h"
#include "progress/SkinController.h"

namespace thumpyard::art {

using engine::Color;
using engine::Shape;
using engine::Vector2;

namespace {

// The default hammer's layout in the hammer bone's space; every skin keeps it so the swing
// reads, and hits, the same whatever the fighter wears.
constexpr Vector2 HANDLE_CENTER{0.6f, 0};
constexpr Vector2 HANDLE_SIZE{1.3f, 0.24f};
constexpr Vector2 HEAD_CENTER{1.3f, 0};
constexpr Vector2 HEAD_SIZE{0.66f, 1.08f};
constexpr Vector2 OFF_HAND{-0.7f, -0.3f};
constexpr float HAND_RADIUS = 0.22f;
// Hats sit on the back of the head so the eyes stay in sight.
constexpr Vector2 CROWN{0, 0.3f};

constexpr Color WHITE{1, 1, 1, 1};
constexpr Color INK{0.12f, 0.10f, 0.14f, 1};

constexpr const char* HAT = "hat";
constexpr const char* HEAD = "hammer_1_skin2";
constexpr const char* HANDLE = "h_hammer_2";
constexpr const char* HANDS = "h_hand";

Color Hex(const char* text) {
    Color c;
    Color::FromHex(text, c);
    return c;
}

Shape Outlined(Shape s, Color line, float width) { return s.WithOutline(line, width); }

Vector2 Add(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }

Vector2 OnCircle(Vector2 c, float r, float degrees) {
    const float a = degrees * engine::DEG2RAD;
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// A closed zig-zag of `tips` points between two radii: stars, spikes and pleats.
Shape Spiky(Vector2 c, float outer, float inner, int tips, float startDegrees, Color fill) {
    std::vector<Vector2> pts;
    for (int i = 0; i < tips * 2; ++i) {
        const float a = startDegrees + static_cast<float>(i) * 180.0f / static_cast<float>(tips);
        pts.push_back(OnCircle(c, (i % 2 == 0) ? outer : inner, a));
    }
    return Shape::Polygon(std::move(pts), fill);
}

// A curved horn: a crescent along an arc of `radius` about `c`, thick at `fromDeg`, pointed at `toDeg`.
Shape Horn(Vector2 c, float radius, float fromDeg, float toDeg, float thickness, Color fill) {
    constexpr int STEPS = 8;
    std::vector<Vector2> outer, inner;
    for (int i = 0; i <= STEPS; ++i) {
        const float t = static_cast<float>(i) / STEPS;
        const float a = fromDeg + (toDeg - fromDeg) * t;
        const float half = thickness * (1.0f - t) * 0.5f;
        outer.push_back(OnCircle(c, radius + half, a));
        inner.push_back(OnCircle(c, radius - half, a));
    }
    outer.insert(outer.end(), inner.rbegin(), inner.rend());
    return Shape::Polygon(std::move(outer), fill);
}

// What a skin's hammer is made of: the base shapes share the default's sizes.
struct HammerLook {
    Color head, headLine;
    float headCorner;
    Color handle, handleLine;
    Color hand, handLine;
};

void AddBaseHammer(engine::SkeletonData& d, const char* skin, const HammerLook& look) {
    d.AddShape(skin, HANDLE, Outlined(Shape::RoundedRect(HANDLE_CENTER, HANDLE_SIZE, 0.12f, look.handle), look.handleLine, 0.06f));
    d.AddShape(skin, HEAD, Outlined(Shape::RoundedRect(HEAD_CENTER, HEAD_SIZE, look.headCorner, look.head), look.headLine, 0.08f));
    for (const Vector2 at : {HAMMER_PIVOT, OFF_HAND}) {
        d.AddShape(skin, HANDS, Outlined(Shape::Circle(at, HAND_RADIUS, look.hand), look.handLine, 0.07f));
        d.AddShape(skin, HANDS, Shape::Circle(Add(at, {-0.06f, 0.07f}), 0.07f, WHITE.WithAlpha(0.35f)));
    }
}

// A soft gloss down one side of the hammer head, like the default art's.
void AddHeadGloss(engine::SkeletonData& d, const char* skin) {
    d.AddShape(skin, HEAD, Shape::RoundedRect({1.17f, 0.26f}, {0.12f, 0.34f}, 0.06f, WHITE.WithAlpha(0.35f)));
}

// Bands across the hammer head at the given distances from its middle.
void AddHeadBands(engine::SkeletonData& d, const char* skin, std::initializer_list<float> ys, Color band, Color line) {
    for (const float y : ys)
        d.AddShape(skin, HEAD, Outlined(Shape::RoundedRect({HEAD_CENTER.x, y}, {HEAD_SIZE.x + 0.06f, 0.16f}, 0.05f, band), line, 0.04f));
}

// Rings of wrap along the handle near the hand.
void AddGripWraps(engine::SkeletonData& d, const char* skin, Color wrap) {
    for (const float x : {0.2f, 0.36f, 0.52f})
        d.AddShape(skin, HANDLE, Shape::RoundedRect({x, 0}, {0.07f, HANDLE_SIZE.y + 0.02f}, 0.03f, wrap));
}

void AddRivets(engine::SkeletonData& d, const char* skin, const char* slot, std::initializer_list<Vector2> at, Color fill, Color line) {
    for (const Vector2 p : at) d.AddShape(skin, slot, Outlined(Shape::Circle(p, 0.055f, fill), line, 0.025f));
}

// A baseball cap worn backwards: the brim sticks out behind the head, seams meet at a button.
void AddBackwardsCap(engine::SkeletonData& d, const char* skin, Color cap, Color line) {
    d.AddShape(skin, HAT, Outlined(Shape::Ellipse(Add(CROWN, {0, 0.4f}), {0.36f, 0.2f}, cap.Shaded(0.8f)), line, 0.06f));
    d.AddShape(skin, HAT, Outlined(Shape::Circle(CROWN, 0.46f, cap), line, 0.07f));
    for (const float a : {30.0f, 90.0f, 150.0f})
        d.AddShape(skin, HAT, Shape::Line(OnCircle(CROWN, 0.44f, a), OnCircle(CROWN, 0.44f, a + 180), 0.03f, line.WithAlpha(0.5f)));
    d.AddShape(skin, HAT, Outlined(Shape::Circle(CROWN, 0.07f, cap.Shaded(0.8f)), line, 0.03f));
}

// --- laundryMan: a wooden hammer with a towel slung over it, yellow rubber gloves, a backwards cap with a peg.

void AddLaundryMan(engine::SkeletonData& d) {
    const char* skin = "laundryMan";
    const Color wood = Hex("#D9A066"), woodLine = Hex("#6B4423");
    AddBaseHammer(d, skin, {wood, woodLine, 0.16f, Hex("#E8B57A"), woodLine, Hex("#FFD447"), Hex("#9C7A00")});
    for (const float y : {-0.34f, 0.34f})
        d.AddShape(skin, HEAD, Shape::Line({1.08f, y}, {1.52f, y + 0.04f}, 0.035f, woodLine.WithAlpha(0.45f)));
    const Color towel = Hex("#8FD3FF"), towelLine = Hex("#1F6E99");
    d.AddShape(skin, HEAD, Outlined(Shape::RoundedRect({HEAD_CENTER.x, 0}, {HEAD_SIZE.x + 0.1f, 0.4f}, 0.08f, towel), towelLine, 0.05f));
    for (const float y : {-0.1f, 0.1f})
        d.AddShape(skin, HEAD, Shape::RoundedRect({HEAD_CENTER.x, y}, {HEAD_SIZE.x + 0.1f, 0.05f}, 0.02f, WHITE));
    d.AddShape(skin, HEAD, Outlined(Shape::RoundedRect({1.56f, 0.3f}, {0.16f, 0.34f}, 0.06f, towel), towelLine, 0.05f).Rotated(-8));

    AddBackwardsCap(d, skin, Hex("#2F8FE0"), Hex("#123F66"));
    const Color peg = Hex("#E8C48A"), pegLine = Hex("#7A5530");
    for (const float dx : {-0.05f, 0.05f})
        d.AddShape(skin, HAT, Outlined(Shape::RoundedRect({0.3f + dx, 0.16f}, {0.08f, 0.42f}, 0.04f, peg), pegLine, 0.03f).Rotated(35));
    d.AddShape(skin, HAT, Outlined(Shape::Circle({0.3f, 0.16f}, 0.06f, Hex("#C0C7CF")), Hex("#5E6670"), 0.025f));
}

// --- illusionist: a dark wand-hammer with a gold star, white gloves, a top hat with a band.

void AddIllusionist(engine::SkeletonData& d) {
    const char* skin = "illusionist";
    const Color dark = Hex("#2B2140"), darkLine = Hex("#0E0817"), gold = Hex("#FFD23F"), goldLine = Hex("#B7791F");
    AddBaseHammer(d, skin, {dark, darkLine, 0.2f, Hex("#1A1426"), darkLine, WHITE, Hex("#8A8FA3")});
    d.AddShape(skin, HANDLE, Shape::RoundedRect({0.08f, 0}, {0.2f, HANDLE_SIZE.y - 0.04f}, 0.08f, WHITE));
    d.AddShape(skin, HEAD, Outlined(Shape::Ring(HEAD_CENTER, 0.24f, 0.05f, Hex("#9B6BFF")), darkLine, 0.02f));
    d.AddShape(skin, HEAD, Outlined(Spiky(HEAD_CENTER, 0.2f, 0.085f, 5, 90, gold), goldLine, 0.03f));
    for (const Vector2 p : {Vector2{1.14f, -0.38f}, Vector2{1.46f, 0.4f}})
        d.AddShape(skin, HEAD, Spiky(p, 0.07f, 0.025f, 4, 0, gold));
    AddHeadGloss(d, skin);

    const Color hat = Hex("#1E1A2B"), hatLine = Hex("#07050C");
    d.AddShape(skin, HAT, Outlined(Shape::Circle(CROWN, 0.5f, hat), hatLine, 0.07f));
    d.AddShape(skin, HAT, Shape::Ring(CROWN, 0.47f, 0.04f, WHITE.WithAlpha(0.12f)));
    d.AddShape(skin, HAT, Outlined(Shape::Ring(CROWN, 0.32f, 0.1f, Hex("#C2185B")), hatLine, 0.03f));
    d.AddShape(skin, HAT, Outlined(Shape::Circle(CROWN, 0.27f, hat.Shaded(1.4f)), hatLine, 0.04f));
    d.AddShape(skin, HAT, Shape::Ellipse(Add(CROWN, {-0.09f, 0.08f}), {0.1f, 0.06f}, WHITE.WithAlpha(0.25f)).Rotated(30));
    d.AddShape(skin, HAT, Outlined(Spiky(OnCircle(CROWN, 0.32f, -40), 0.09f, 0.04f, 5, 90, gold), goldLine, 0.02f));
}

// --- cook: a meat tenderiser, oven mitts, a chef's toque.

void AddCook(engine::SkeletonData& d) {
    const char* skin = "cook";
    const Color steel = Hex("#C9D0D8"), steelLine = Hex("#4F5863");
    AddBaseHammer(d, skin, {steel, steelLine, 0.1f, Hex("#E0533D"), Hex("#7A1F12"), Hex("#F2F2F2"), Hex("#8A8F99")});
    AddGripWraps(d, skin, Hex("#B23A28"));
    d.AddShape(skin, HANDLE, Outlined(Shape::Circle({0.02f, 0}, 0.05f, steel), steelLine, 0.02f));
    // The studded faces at both ends of the head.
    for (const float y : {-0.46f, 0.46f})
        for (const float x : {1.1f, 1.3f, 1.5f})
            d.AddShape(skin, HEAD, Outlined(Spiky({x, y}, 0.09f, 0.09f, 2, 45, steel.Shaded(0.85f)), steelLine, 0.025f));
    d.AddShape(skin, HEAD, Outlined(Shape::RoundedRect(HEAD_CENTER, {0.34f, 0.5f}, 0.06f, steel.Shaded(0.9f)), steelLine, 0.03f));
    AddRivets(d, skin, HEAD, {{1.3f, -0.14f}, {1.3f, 0.14f}}, steel, steelLine);
    AddHeadGloss(d, skin);

    const Color cloth = WHITE, clothLine = Hex("#8A909A");
    d.AddShape(skin, HAT, Outlined(Shape::Circle(CROWN, 0.48f, Hex("#E3E7EC")), clothLine, 0.06f));
    for (int i = 0; i < 12; ++i)
        d.AddShape(skin, HAT, Shape::Line(OnCircle(CROWN, 0.36f, 30.0f * static_cast<float>(i)), OnCircle(CROWN, 0.46f, 30.0f * static_cast<float>(i)), 0.025f, clothLine.WithAlpha(0.6f)));
    for (int i = 0; i < 6; ++i)
        d.AddShape(skin, HAT, Outlined(Shape::Circle(OnCircle(CROWN, 0.22f, 30.0f + 60.0f * static_cast<float>(i)), 0.18f, cloth), clothLine, 0.04f));
    d.AddShape(skin, HAT, Outlined(Shape::Circle(CROWN, 0.2f, cloth), clothLine, 0.04f));
    d.AddShape(skin, HAT, Shape::Circle(Add(CROWN, {-0.07f, 0.07f}), 0.08f, Hex("#F6F8FB")));
}

// --- metalHead: a steel sledge with rivets, studded black gloves, a spiked helmet.

void AddMetalHead(engine::SkeletonData& d) {
    const char* skin = "metalHead";
    const Color steel = Hex("#A9B2BF"), steelLine = Hex("#2E333B"), black = Hex("#24272E"), stud = Hex("#D5DAE1");
    AddBaseHammer(d, skin, {steel, steelLine, 0.08f, Hex("#3A3F48"), Hex("#111317"), black, Hex("#0B0C0F")});
    AddGripWraps(d, skin, Hex("#15171B"));
    for (const float y : {-0.47f, 0.47f})
        d.AddShape(skin, HEAD, Shape::RoundedRect({HEAD_CENTER.x, y}, {HEAD_SIZE.x - 0.04f, 0.12f}, 0.04f, steel.Shaded(0.7f)));
    AddRivets(d, skin, HEAD, {{1.1f, -0.3f}, {1.5f, -0.3f}, {1.1f, 0.3f}, {1.5f, 0.3f}, {1.1f, 0}, {1.5f, 0}}, stud, steelLine);
    AddHeadGloss(d, skin);
    for (const Vector2 at : {HAMMER_PIVOT, OFF_HAND})
        d.AddShape(skin, HANDS, Spiky(at, 0.06f, 0.03f, 4, 45, stud));

    d.AddShape(skin, HAT, Outlined(Spiky(CROWN, 0.58f, 0.42f, 9, 90, stud), steelLine, 0.05f));
    d.AddShape(skin, HAT, Outlined(Shape::Circle(CROWN, 0.45f, steel), steelLine, 0.07f));
    d.AddShape(skin, HAT, Shape::Line(Add(CROWN, {0, -0.42f}), Add(CROWN, {0, 0.42f}), 0.12f, steel.Shaded(0.8f)));
    d.AddShape(skin, HAT, Outlined(Shape::Circle(CROWN, 0.12f, stud), steelLine, 0.04f));
    d.AddShape(skin, HAT, Shape::Circle(Add(CROWN, {-0.03f, 0.03f}), 0.04f, WHITE));
    AddRivets(d, skin, HAT, {OnCircle(CROWN, 0.33f, 0), OnCircle(CROWN, 0.33f, 180), OnCircle(CROWN, 0.33f, 45), OnCircle(CROWN, 0.33f, 135)},
              stud, steelLine);
}

// --- viking: a wooden mallet with iron bands, leather gloves, a horned helmet.

void AddViking(engine::SkeletonData& d) {
    const char* skin = "viking";
    const Color wood = Hex("#A8733F"), woodLine = Hex("#4A2C12"), iron = Hex("#6B717C"), ironLine = Hex("#262A31");
    AddBaseHammer(d, skin, {wood, woodLine, 0.26f, Hex("#8C6B4A"), woodLine, Hex("#7A4B27"), Hex("#3A200C")});
    AddGripWraps(d, skin, Hex("#5C3A21"));
    for (const float x : {1.16f, 1.44f})
        d.AddShape(skin, HEAD, Shape::Line({x, -0.3f}, {x, 0.3f}, 0.035f, woodLine.WithAlpha(0.4f)));
    AddHeadBands(d, skin, {-0.32f, 0.32f}, iron, ironLine);
    AddRivets(d, skin, HEAD, {{1.3f, -0.32f}, {1.3f, 0.32f}}, Hex("#C9CED6"), ironLine);

    const Color horn = Hex("#F4E8CF"), hornLine = Hex("#8A7452");
    // Horns leave the helmet's sides and sweep out and back.
    for (const float side : {-1.0f, 1.0f})
        d.AddShape(skin, HAT, Outlined(Horn(Add(CROWN, {0.4f * side, 0.45f}), 0.45f, -90, -90 + 72 * side, 0.3f, horn), hornLine, 0.05f));
    d.AddShape(skin, HAT, Outlined(Shape::Circle(CROWN, 0.47f, iron), ironLine, 0.07f));
    d.AddShape(skin, HAT, Outlined(Shape::Ring(CROWN, 0.43f, 0.1f, Hex("#8D929B")), ironLine, 0.03f));
    d.AddShape(skin, HAT, Outlined(Shape::RoundedRect(CROWN, {0.14f, 0.86f}, 0.05f, Hex("#8D929B")), ironLine, 0.03f));
    d.AddShape(skin, HAT, Shape::Ellipse(Add(CROWN, {-0.18f, 0.1f}), {0.1f, 0.16f}, WHITE.WithAlpha(0.2f)));
    AddRivets(d, skin, HAT, {OnCircle(CROWN, 0.43f, 0), OnCircle(CROWN, 0.43f, 180), OnCircle(CROWN, 0.43f, 90)}, Hex("#C9CED6"), ironLine);
}

// --- pirate and cowboy keep the game-tinted hammer; only their hats are theirs.

void AddPirateBandana(engine::SkeletonData& d) {
    const char* skin = "pirate";
    const Color red = Hex("#D62839"), redLine = Hex("#5E0B14");
    const Vector2 knot = Add(CROWN, {0.22f, 0.44f});
    d.AddShape(skin, HAT, Outlined(Shape::Ellipse(Add(knot, {0.16f, 0.2f}), {0.09f, 0.2f}, red.Shaded(0.85f)), redLine, 0.05f).Rotated(-30));
    d.AddShape(skin, HAT, Outlined(Shape::Ellipse(Add(knot, {-0.06f, 0.24f}), {0.08f, 0.18f}, red.Shaded(0.85f)), redLine, 0.05f).Rotated(15));
    d.AddShape(skin, HAT, Outlined(Shape::Circle(CROWN, 0.5f, red), redLine, 0.07f));
    for (const float a : {200.0f, 250.0f, 300.0f, 20.0f, 60.0f, 150.0f})
        d.AddShape(skin, HAT, Shape::Circle(OnCircle(CROWN, 0.35f, a), 0.045f, WHITE.WithAlpha(0.9f)));
    d.AddShape(skin, HAT, Outlined(Shape::Circle(knot, 0.1f, red.Shaded(0.9f)), redLine, 0.04f));
    const Vector2 skull = Add(CROWN, {0, -0.1f});
    d.AddShape(skin, HAT, Outlined(Shape::Circle(skull, 0.14f, WHITE), INK, 0.03f));
    d.AddShape(skin, HAT, Shape::RoundedRect(Add(skull, {0, -0.13f}), {0.14f, 0.08f}, 0.03f, WHITE));
    for (const float side : {-1.0f, 1.0f})
        d.AddShape(skin, HAT, Shape::Circle(Add(skull, {0.05f * side, -0.01f}), 0.035f, INK));
}

void AddCowboyHat(engine::SkeletonData& d) {
    const char* skin = "cowboy";
    const Color felt = Hex("#A0652F"), feltLine = Hex("#4A2A10");
    const Vector2 c = Add(CROWN, {0, 0.12f});
    d.AddShape(skin, HAT, Outlined(Shape::Ellipse(c, {0.8f, 0.53f}, felt), feltLine, 0.07f));
    d.AddShape(skin, HAT, Shape::Ellipse(c, {0.66f, 0.42f}, felt.Shaded(0.9f)));
    d.AddShape(skin, HAT, Outlined(Shape::Ellipse(c, {0.38f, 0.34f}, felt.Shaded(1.12f)), feltLine, 0.05f));
    d.AddShape(skin, HAT, Outlined(Shape::Ring(c, 0.36f, 0.07f, Hex("#2B1A0E")), feltLine, 0.02f));
    d.AddShape(skin, HAT, Shape::Line(Add(c, {0, -0.22f}), Add(c, {0, 0.22f}), 0.06f, feltLine.WithAlpha(0.6f)));
    d.AddShape(skin, HAT, Outlined(Spiky(OnCircle(c, 0.36f, -60), 0.08f, 0.035f, 5, 90, Hex("#FFD23F")), Hex("#B7791F"), 0.02f));
}

// --- The skins unlocked by following the studio's pages wear their network's colours.

// A point of a motif drawn in a unit box about `c` and scaled by `scale`.
Vector2 At(Vector2 c, float scale, Vector2 p) { return Add(c, p * scale); }

// A "like" hand in a unit box about `c`: a fist with its thumb up and a cuff on its left.
void AddLikeHand(engine::SkeletonData& d, const char* skin, const char* slot, Vector2 c, float scale, Color hand, Color cuff,
                 Color line) {
    const float w = 0.05f * scale;
    const auto part = [&](Vector2 at, Vector2 size, float corner, Color fill) {
        return Outlined(Shape::RoundedRect(At(c, scale, at), size * scale, corner * scale, fill), line, w);
    };
    d.AddShape(skin, slot, part({-0.38f, -0.14f}, {0.22f, 0.62f}, 0.06f, cuff));
    d.AddShape(skin, slot, part({-0.06f, 0.26f}, {0.24f, 0.56f}, 0.12f, hand).Rotated(-18));
    d.AddShape(skin, slot, part({0.1f, -0.14f}, {0.6f, 0.62f}, 0.16f, hand));
    for (const float y : {-0.02f, -0.18f, -0.32f})
        d.AddShape(skin, slot, Shape::Line(At(c, scale, {0.16f, y}), At(c, scale, {0.36f, y}), 0.035f * scale, line.WithAlpha(0.7f)));
}

// --- thumbsUp: a foam "like" mallet, foam gloves, a backwards cap with a foam hand on top.

void AddThumbsUp(engine::SkeletonData& d) {
    const char* skin = "thumbsUp";
    const Color blue = Hex("#1877F2"), blueLine = Hex("#0A3A8C"), foam = Hex("#F4F8FF"), cuff = Hex("#9CC2FF");
    AddBaseHammer(d, skin, {blue, blueLine, 0.28f, Hex("#0F4FB3"), blueLine, foam, Hex("#5A6F99")});
    AddGripWraps(d, skin, foam);
    AddLikeHand(d, skin, HEAD, HEAD_CENTER, 0.62f, foam, cuff, blueLine);
    AddHeadGloss(d, skin);

    AddBackwardsCap(d, skin, blue, blueLine);
    AddLikeHand(d, skin, HAT, Add(CROWN, {0, -0.02f}), 0.58f, foam, cuff, blueLine);
}

// A little bird facing -x in a unit box about `c`: tail, body, belly, wing, beak, head and eye.
void AddLittleBird(engine::SkeletonData& d, const char* skin, Vector2 c, float scale, Color feather, Color line) {
    const float w = 0.05f * scale;
    const auto at = [&](Vector2 p) { return At(c, scale, p); };
    d.AddShape(skin, HAT, Outlined(Shape::Polygon({at({0.3f, 0.02f}), at({0.72f, 0.26f}), at({0.62f, -0.1f})}, feather), line, w));
    d.AddShape(skin, HAT, Outlined(Shape::Ellipse(at({0.05f, -0.04f}), Vector2{0.42f, 0.3f} * scale, feather), line, w));
    d.AddShape(skin, HAT, Shape::Ellipse(at({-0.04f, -0.14f}), Vector2{0.24f, 0.13f} * scale, WHITE.WithAlpha(0.85f)));
    d.AddShape(skin, HAT, Outlined(Shape::Ellipse(at({0.12f, 0.06f}), Vector2{0.26f, 0.15f} * scale, feather.Shaded(0.8f)), line, w).Rotated(18));
    const Vector2 head = at({-0.3f, 0.2f});
    const Shape beak = Shape::Polygon({At(head, scale, {-0.16f, 0.06f}), At(head, scale, {-0.42f, -0.02f}), At(head, scale, {-0.16f, -0.1f})},
                                      Hex("#FFB020"));
    d.AddShape(skin, HAT, Outlined(beak, Hex("#8A5A00"), w));
    d.AddShape(skin, HAT, Outlined(Shape::Circle(head, 0.22f * scale, feather), line, w));
    d.AddShape(skin, HAT, Shape::Circle(At(head, scale, {-0.06f, 0.05f}), 0.07f * scale, INK));
    d.AddShape(skin, HAT, Shape::Circle(At(head, scale, {-0.08f, 0.07f}), 0.025f * scale, WHITE));
}

// --- blueBird: a birdhouse mallet, sky-blue mittens, a feathered crest with a bird nesting on it.

void AddBlueBird(engine::SkeletonData& d) {
    const char* skin = "blueBird";
    const Color wood = Hex("#EBC98F"), woodLine = Hex("#7A5530"), blue = Hex("#1DA1F2"), blueLine = Hex("#0B4F7A");
    AddBaseHammer(d, skin, {wood, woodLine, 0.12f, Hex("#D9A066"), woodLine, Hex("#8FD3FF"), blueLine});
    AddGripWraps(d, skin, blue);
    AddHeadBands(d, skin, {-0.44f, 0.44f}, blue, blueLine);
    d.AddShape(skin, HEAD, Outlined(Shape::Circle(Add(HEAD_CENTER, {0, 0.08f}), 0.13f, Hex("#3A2412")), woodLine, 0.04f));
    d.AddShape(skin, HEAD, Shape::Line(Add(HEAD_CENTER, {0, -0.12f}), Add(HEAD_CENTER, {0, -0.24f}), 0.06f, woodLine));
    AddHeadGloss(d, skin);

    // A tuft of three feathers behind, a ring of feather tips round a soft down.
    for (const float a : {60.0f, 90.0f, 120.0f})
        d.AddShape(skin, HAT, Outlined(Shape::Ellipse(OnCircle(CROWN, 0.5f, a), {0.09f, 0.22f}, blue), blueLine, 0.05f).Rotated(a - 90));
    for (int i = 0; i < 12; ++i)
        d.AddShape(skin, HAT, Outlined(Shape::Circle(OnCircle(CROWN, 0.38f, 30.0f * static_cast<float>(i)), 0.11f, blue), blueLine, 0.04f));
    d.AddShape(skin, HAT, Shape::Circle(CROWN, 0.4f, Hex("#BDE6FF")));
    AddLittleBird(d, skin, Add(CROWN, {0.02f, 0.02f}), 0.62f, blue, blueLine);
}

// --- streamer: a play-button mallet, red gloves, a backwards cap under a headset with a mic.

void AddStreamer(engine::SkeletonData& d) {
    const char* skin = "streamer";
    const Color red = Hex("#FF0033"), redLine = Hex("#6B0014"), dark = Hex("#2B2B33"), darkLine = Hex("#0E0E12");
    AddBaseHammer(d, skin, {red, redLine, 0.26f, dark, darkLine, red, redLine});
    AddGripWraps(d, skin, red);
    // The play sign, pointing away from the hand.
    const auto play = [](Vector2 c, float scale) {
        return std::vector<Vector2>{At(c, scale, {-0.1f, -0.17f}), At(c, scale, {0.17f, 0}), At(c, scale, {-0.1f, 0.17f})};
    };
    d.AddShape(skin, HEAD, Outlined(Shape::Polygon(play(HEAD_CENTER, 1), WHITE), WHITE, 0.05f));
    AddHeadGloss(d, skin);

    AddBackwardsCap(d, skin, Hex("#E8112D"), redLine);
    const Vector2 badge = Add(CROWN, {0, 0.17f});
    d.AddShape(skin, HAT, Outlined(Shape::RoundedRect(badge, {0.36f, 0.26f}, 0.08f, WHITE), redLine, 0.03f));
    d.AddShape(skin, HAT, Shape::Polygon(play(badge, 0.5f), red));
    // The band arches over the front of the cap from ear to ear; the cups sit at its ends,
    // above the hands, and the mic reaches from the left cup to the mouth.
    const Vector2 bandCenter{0, -1.1f};
    const float bandRadius = 1.43f, bandEndDegrees = 58;
    Shape band = Shape::Ring(bandCenter, bandRadius, 0.09f, dark);
    band.arcStart = bandEndDegrees;
    band.arcDegrees = 180 - 2 * bandEndDegrees;
    d.AddShape(skin, HAT, Outlined(band, darkLine, 0.03f));
    const Vector2 mic{-0.22f, -0.64f};
    d.AddShape(skin, HAT, Shape::Line(OnCircle(bandCenter, bandRadius, 180 - bandEndDegrees), mic, 0.05f, dark));
    d.AddShape(skin, HAT, Outlined(Shape::Circle(mic, 0.075f, Hex("#4A4A55")), darkLine, 0.03f));
    for (const float a : {bandEndDegrees, 180 - bandEndDegrees}) {
        // Each cup lies flat against the side of the head.
        const Vector2 cup = OnCircle(bandCenter, bandRadius, a);
        const float alongHead = std::atan2(cup.y, cup.x) * engine::RAD2DEG;
        d.AddShape(skin, HAT, Outlined(Shape::Ellipse(cup, {0.13f, 0.22f}, dark), darkLine, 0.04f).Rotated(alongHead));
        d.AddShape(skin, HAT, Shape::Ellipse(cup, {0.06f, 0.13f}, red).Rotated(alongHead));
    }
}

// Instagram's gradient, from its warm corner (t = 0) to its cool one (t = 1).
Color InstagramGradient(float t) {
    const Color stops[] = {Hex("#FEDA75"), Hex("#FA7E1E"), Hex("#D62976"), Hex("#962FBF"), Hex("#4F5BD5")};
    constexpr int LAST = static_cast<int>(std::size(stops)) - 1;
    const float at = engine::Clamp01(t) * LAST;
    const int i = std::min(static_cast<int>(at), LAST - 1);
    return Color::Lerp(stops[i], stops[i + 1], at - static_cast<float>(i));
}

void AddFlower(engine::SkeletonData& d, const char* skin, Vector2 c, Color petal) {
    for (int i = 0; i < 5; ++i) {
        const Vector2 at = OnCircle(c, 0.085f, 90.0f + 72.0f * static_cast<float>(i));
        d.AddShape(skin, HAT, Outlined(Shape::Circle(at, 0.08f, petal), petal.Shaded(0.55f), 0.025f));
    }
    d.AddShape(skin, HAT, Outlined(Shape::Circle(c, 0.055f, Hex("#FFF3C4")), Hex("#B7791F"), 0.02f));
}

// --- shutterbug: a retro camera for a mallet head, pink gloves, a crown of flowers in the gradient's colours.

void AddShutterbug(engine::SkeletonData& d) {
    const char* skin = "shutterbug";
    const Color cream = Hex("#F4E6CC"), leather = Hex("#8B5E3C"), line = Hex("#4A2E18"), dark = Hex("#2B2B33");
    AddBaseHammer(d, skin, {cream, line, 0.16f, leather, line, Hex("#F58DB8"), Hex("#8C1F55")});
    AddGripWraps(d, skin, Hex("#5E3A22"));
    d.AddShape(skin, HEAD, Shape::RoundedRect({HEAD_CENTER.x, -0.3f}, {HEAD_SIZE.x - 0.06f, 0.36f}, 0.06f, leather));
    constexpr int STRIPES = 5;
    for (int i = 0; i < STRIPES; ++i) {
        const float t = static_cast<float>(i) / (STRIPES - 1);
        d.AddShape(skin, HEAD, Shape::RoundedRect({1.08f + 0.06f * static_cast<float>(i), 0.34f}, {0.06f, 0.28f}, 0.01f, InstagramGradient(t)));
    }
    // Lens, its ring and a glint; the flash and the viewfinder at the leather end.
    d.AddShape(skin, HEAD, Outlined(Shape::Circle(HEAD_CENTER, 0.22f, dark), line, 0.04f));
    d.AddShape(skin, HEAD, Shape::Ring(HEAD_CENTER, 0.15f, 0.04f, Hex("#6B6B78")));
    d.AddShape(skin, HEAD, Shape::Circle(HEAD_CENTER, 0.12f, Hex("#263A5C")));
    d.AddShape(skin, HEAD, Shape::Circle(Add(HEAD_CENTER, {-0.04f, 0.04f}), 0.04f, WHITE.WithAlpha(0.8f)));
    d.AddShape(skin, HEAD, Outlined(Shape::RoundedRect({1.5f, -0.42f}, {0.12f, 0.08f}, 0.02f, WHITE), line, 0.02f));
    d.AddShape(skin, HEAD, Shape::RoundedRect({1.12f, -0.42f}, {0.12f, 0.08f}, 0.02f, dark));

    // The vine rings the head; flowers ride its back and sides so the eyes stay clear.
    const Color leaf = Hex("#5DBB63"), leafLine = Hex("#1E5E22");
    d.AddShape(skin, HAT, Outlined(Shape::Ring(CROWN, 0.4f, 0.06f, leaf), leafLine, 0.025f));
    for (const float a : {-70.0f, -110.0f, -10.0f, 190.0f})
        d.AddShape(skin, HAT, Outlined(Shape::Ellipse(OnCircle(CROWN, 0.42f, a), {0.1f, 0.05f}, leaf), leafLine, 0.025f).Rotated(a + 90));
    constexpr int FLOWERS = 7;
    for (int i = 0; i < FLOWERS; ++i) {
        const float t = static_cast<float>(i) / (FLOWERS - 1);
        AddFlower(d, skin, OnCircle(CROWN, 0.4f, 210.0f - 240.0f * t), InstagramGradient(t));
    }
}

}  // namespace

void AddSkinLooks(engine::SkeletonData& data) {
    data.AddSlot(HAT, "torso");
    // The catalogue's classic skin is the skeleton's own look, under the catalogue's name, so
    // that putting it on takes off whatever was worn before.
    data.AddSkin(SkinController::DEFAULT_SKIN_NAME);
    AddLaundryMan(data);
    AddIllusionist(data);
    AddCook(data);
    AddMetalHead(data);
    AddViking(data);
    AddPirateBandana(data);
    AddCowboyHat(data);
    AddThumbsUp(data);
    AddBlueBird(data);
    AddStreamer(data);
    AddShutterbug(data);
}

}  // namespace thumpyard::art
