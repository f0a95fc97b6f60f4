#pragma once
// The screens' named colours, in one place: the layouts' styles and the icons draw from it.

#include "engine/core/Math.h"

namespace thumpyard::palette {

inline constexpr engine::Color WHITE = engine::Color::White();
inline constexpr engine::Color CLEAR = engine::Color::Clear();
inline constexpr engine::Color INK{0.13f, 0.15f, 0.22f, 1.0f};
inline constexpr engine::Color CARD{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color CARD_SHADOW{0.05f, 0.07f, 0.12f, 0.35f};
inline constexpr engine::Color SCRIM{0.04f, 0.06f, 0.12f, 0.55f};
inline constexpr engine::Color PLATE{0.08f, 0.1f, 0.14f, 0.55f};
inline constexpr engine::Color GOLD{1.0f, 0.82f, 0.25f, 1.0f};
inline constexpr engine::Color GREEN{0.30f, 0.80f, 0.36f, 1.0f};
inline constexpr engine::Color BLUE{0.25f, 0.62f, 0.96f, 1.0f};
inline constexpr engine::Color ORANGE{1.0f, 0.58f, 0.16f, 1.0f};
inline constexpr engine::Color PURPLE{0.60f, 0.42f, 0.93f, 1.0f};
inline constexpr engine::Color RED{0.94f, 0.32f, 0.30f, 1.0f};
inline constexpr engine::Color GREY{0.62f, 0.66f, 0.72f, 1.0f};
inline constexpr engine::Color SOFT{0.93f, 0.95f, 0.98f, 1.0f};
// The social pages' own colours.
inline constexpr engine::Color FACEBOOK{0.23f, 0.35f, 0.6f, 1.0f};
inline constexpr engine::Color TWITTER{0.11f, 0.63f, 0.95f, 1.0f};
inline constexpr engine::Color INSTAGRAM{0.84f, 0.2f, 0.55f, 1.0f};

// `c` with its red, green and blue taken down by `amount` (0..1); alpha kept.
constexpr engine::Color Darker(engine::Color c, float amount) {
    return {c.r * (1.0f - amount), c.g * (1.0f - amount), c.b * (1.0f - amount), c.a};
}

// The outline of the big titles and banners.
inline constexpr engine::Color OUTLINE = Darker(INK, 0.3f);
// The darker lower edge of a raised button of face `face`.
constexpr engine::Color Lip(engine::Color face) { return Darker(face, 0.3f); }
// A skin's card: its picture in a pastel of the skin's colour, its title in a deep shade.
inline engine::Color Pastel(engine::Color c) { return engine::Color::Lerp(c, WHITE, 0.55f); }
constexpr engine::Color Deep(engine::Color c) { return Darker(c, 0.45f); }

}  // namespace thumpyard::palette
