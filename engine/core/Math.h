#pragma once
// Small value types shared by every module. Units: world units for positions, degrees for
// rotations about the view axis (counter-clockwise, 0 = +x), colours as floats in 0..1.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace engine {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float DEG2RAD = PI / 180.0f;
inline constexpr float RAD2DEG = 180.0f / PI;
// Below this length a vector has no direction and normalises to zero.
inline constexpr float NORMALIZE_EPSILON = 1e-5f;

// Cosine and sine of an angle in radians, as std::cos and std::sin give them; an angle of zero,
// the most common by far, skips the calls (cos(±0) is 1 and sin(±0) is that very zero).
inline float Cos(float radians) { return radians == 0.0f ? 1.0f : std::cos(radians); }
inline float Sin(float radians) { return radians == 0.0f ? radians : std::sin(radians); }

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Equal bit for bit: unlike ==, tells -0 from +0 (which later arithmetic may show) and
// finds a NaN equal to itself.
constexpr bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
// Linear interpolation with t clamped to 0..1.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        const float m = Magnitude();
        return m > NORMALIZE_EPSILON ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // Unsigned angle between two directions in degrees, 0..180.
    static float Angle(Vector2 from, Vector2 to) {
        const float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        return std::acos(Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * RAD2DEG;
    }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Clamp01(t); return a + (b - a) * t; }
    // Rotates counter-clockwise by the given degrees.
    Vector2 Rotated(float degrees) const { return Rotated(Cos(degrees * DEG2RAD), Sin(degrees * DEG2RAD)); }
    // Rotates by an angle given as its cosine and sine (kept by callers that turn many points).
    constexpr Vector2 Rotated(float c, float s) const { return {x * c - y * s, x * s + y * c}; }
};

inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

    constexpr Vector2 XY() const { return {x, y}; }
    // The same vector with one component replaced.
    constexpr Vector3 WithX(float v) const { return {v, y, z}; }
    constexpr Vector3 WithY(float v) const { return {x, v, z}; }
    constexpr Vector3 WithZ(float v) const { return {x, y, v}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 Normalized() const {
        const float m = Magnitude();
        return m > NORMALIZE_EPSILON ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { t = Clamp01(t); return a + (b - a) * t; }
};

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Multiplies the colour channels, keeps alpha: 0 is black, 1 unchanged.
    constexpr Color Shaded(float f) const { return {r * f, g * f, b * f, a}; }
    static Color Lerp(const Color& x, const Color& y, float t) {
        t = Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    // Parses "#RRGGBB" or "#RRGGBBAA"; returns false and leaves `out` alone on bad text.
    static bool FromHex(std::string_view text, Color& out);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0.0f;  // left
    float y = 0.0f;  // bottom (world) or top (screen), as the user states
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool Overlaps(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool SameBitsAs(const Rect& o) const {
        return SameBits(x, o.x) && SameBits(y, o.y) && SameBits(width, o.width) && SameBits(height, o.height);
    }
};

}  // namespace engine
