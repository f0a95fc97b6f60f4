#include "screens/layout/Styles.h"

#include <algorithm>
#include <span>

#include "art/Palette.h"
#include "screens/GamePanel.h"

namespace thumpyard::layout {

namespace {

namespace pal = palette;
using engine::HorizontalAlign;

constexpr HorizontalAlign L = HorizontalAlign::Left;
constexpr HorizontalAlign C = HorizontalAlign::Center;
constexpr HorizontalAlign R = HorizontalAlign::Right;

// Light text on the world or on a coloured face, lifted by a shadow.
constexpr TextShadow LIFTED{{0, 0, 0, 0.35f}, {0, -4}};
// The match boards' small text: a tighter, darker shadow.
constexpr TextShadow BOARD{{0, 0, 0, 0.45f}, {0, -2}};
constexpr TextShadow NONE{};

// A screen's big gold title, outlined in proportion to its size.
constexpr TextStyle Title(float size) { return {size, pal::GOLD, C, LIFTED, size * 0.07f}; }
constexpr TextStyle Caption(float size) { return {size, pal::WHITE, C, LIFTED, 0.0f}; }
constexpr TextStyle Dark(float size, engine::Color color = pal::INK) { return {size, color, C, NONE, 0.0f}; }
constexpr TextStyle Board(engine::Color color, HorizontalAlign align) { return {34, color, align, BOARD, 0.0f}; }

constexpr NamedStyle<TextStyle> TEXT_STYLES[] = {
    {"menuTitle", Title(136)},  // clear of the corner buttons in a window as narrow as the canvas gets
    {"skinsTitle", Title(110)},
    {"newSkinTitle", Title(120)},
    {"deadTitle", {96, pal::GOLD, C, LIFTED, 7}},
    {"tagline", Caption(52)},
    {"caption", Caption(40)},
    {"buttonCaption", Caption(48)},
    {"smallCaption", Caption(36)},
    {"keyHint", Caption(30)},
    {"hint", {34, pal::WHITE.WithAlpha(0.9f), C, LIFTED, 0}},
    {"wait", Caption(90)},
    {"resultHeader", Dark(40, pal::GREY)},
    {"bestHeader", Dark(40, pal::ORANGE)},
    {"matchSummary", Dark(34, pal::INK)},
    {"resultCaption", {44, pal::INK, L, NONE, 0}},
    {"resultValue", Dark(48)},
    {"bestValue", Dark(48, pal::ORANGE)},
    {"noValue", Dark(48, pal::GREY)},  // a result with nothing to show yet, such as no combo
    {"cardTitle", Dark(64)},
    {"promptTitle", Dark(62)},
    {"prompt", Dark(40, pal::GREY)},
    {"tutorialCaption", Dark(54)},
    {"skinName", Dark(48)},  // in the skin's own colour, set by its card
    {"skinCondition", Dark(38)},
    {"skinProgress", Dark(44, pal::ORANGE)},
    {"comboBanner", {GamePanel::comboTextFirstFontSize, pal::GOLD, C, LIFTED, 6}},
    {"gameOverBanner", {GamePanel::gameOverTextFirstFontSize, pal::WHITE, C, LIFTED, 8}},
    {"gameOverKiller", {60, engine::Color{1.0f, 0.55f, 0.52f, 1.0f}, C, LIFTED, 5}},  // the killer line's coral, brighter
    {"screenshotTitle", {90, pal::GOLD, C, LIFTED, 6}},
    {"sprintPop", {56, pal::GOLD, C, LIFTED, 5}},
    {"boardText", Board(pal::WHITE, L)},
    {"boardScore", Board(pal::WHITE, R)},
    {"boardValue", Board(pal::GOLD.WithAlpha(0.9f), L)},
    {NAME_FIELD_TEXT, Dark(48)},
    {NAME_FIELD_PLACEHOLDER, Dark(44, pal::GREY)},
    // The revive prompt.
    {"reviveValue", Dark(60)},
};

constexpr PlateStyle Scrim(float alpha) { return {pal::SCRIM.WithAlpha(alpha), {}, true, false}; }
constexpr PlateStyle Flat(engine::Color color, float corner) { return {color, {corner, 0}, false, false}; }
constexpr PlateStyle Disc(engine::Color color) { return {color, ROUND, false, false}; }

constexpr NamedStyle<PlateStyle> PLATE_STYLES[] = {
    {"menuScrim", Scrim(0.5f)},
    {"deadScrim", Scrim(0.55f)},
    {"promptScrim", Scrim(0.55f)},
    {"dimScrim", Scrim(0.6f)},
    {"newSkinScrim", Scrim(0.7f)},
    {"lockScrim", Scrim(0.25f)},
    {"gameOverShade", {pal::SCRIM.WithAlpha(0.0f), {}, false, false}},  // faded in by the HUD
    {"touchZone", {pal::CLEAR, {}, true, false}},
    {"card", {pal::CARD, {48, 0}, true, false}},
    {"smallCard", {pal::CARD, {44, 0}, true, false}},
    {"nameField", {pal::SOFT, {28, 0}, true, false}},
    {"portrait", Disc(pal::WHITE.WithAlpha(0.22f))},
    {"resultStripe", Flat(pal::SOFT, 20)},
    {"stickBase", Disc(pal::WHITE.WithAlpha(0.16f))},
    {"stickHandle", Disc(pal::WHITE.WithAlpha(0.8f))},
    {"sprintBar", {pal::WHITE, ROUND, false, true}},
    {"flash", Flat(pal::WHITE.WithAlpha(0.0f), 0)},
    {"board", Flat(pal::PLATE, 22)},
    {"rowHighlight", Flat(pal::GOLD.WithAlpha(0.9f), 16)},
    {"skinPicture", Flat(pal::WHITE, 32)},  // in the skin's pastel, set by its card
    {"newSkinPicture", Flat(pal::SOFT, 36)},
    {"ribbon", Flat(pal::GOLD, 30)},
    {"lockShade", Flat(pal::INK.WithAlpha(0.12f), 32)},  // over the silhouette of a locked skin
    {"swatch", Disc(pal::WHITE)},
    {"volumePip", Flat(pal::WHITE, 5)},  // a step of the volume meter, lit or dim by the volume
    // Tints of icon images.
    {"icon", Flat(pal::WHITE, 0)},
    {"goldIcon", Flat(pal::GOLD, 0)},
    {"lockIcon", Flat(pal::INK.WithAlpha(0.8f), 0)},
    {"stickRing", Flat(pal::WHITE.WithAlpha(0.55f), 0)},
    // The revive prompt's heart in its draining ring.
    {"reviveRingTrack", Disc(pal::SOFT)},
    {"reviveRing", {pal::RED, ROUND, false, true}},
    {"reviveRingHole", Disc(pal::CARD)},
    {"reviveHeart", Flat(pal::RED, 0)},
};

// Captioned buttons: the corners take a third of the short side; round ones are discs.
constexpr Corner RAISED{0.0f, 0.32f};
constexpr ButtonStyle Raised(engine::Color face, float captionSize) { return {face, RAISED, Caption(captionSize)}; }
constexpr ButtonStyle Round(engine::Color face) { return {face, ROUND, Caption(64)}; }

constexpr NamedStyle<ButtonStyle> BUTTON_STYLES[] = {
    {"playButton", Raised(pal::GREEN, 84)},
    {"closeButton", Raised(pal::GREEN, 64)},
    {"awesomeButton", Raised(pal::GREEN, 60)},
    {"yesButton", Raised(pal::GREEN, 56)},
    {"equipButton", Raised(pal::GREEN, 48)},
    {"noButton", Raised(pal::GREY, 48)},
    {"randomSkinButton", Raised(pal::PURPLE, 40)},
    {"skinsButton", Raised(pal::ORANGE, 48)},
    {"facebookButton", Raised(pal::FACEBOOK, 40)},
    {"twitterButton", Raised(pal::TWITTER, 40)},
    {"youtubeButton", Raised(pal::RED, 40)},
    {"instagramButton", Raised(pal::INSTAGRAM, 40)},
    {"roundBlue", Round(pal::BLUE)},
    {"roundGold", Round(pal::GOLD)},
    {"roundGreen", Round(pal::GREEN)},
    {"roundRed", Round(pal::RED)},
    {"roundPurple", Round(pal::PURPLE)},
    {"roundOrange", Round(pal::ORANGE)},
    {"roundInk", Round(pal::INK)},
    {"roundFacebook", Round(pal::FACEBOOK)},
    {"roundTwitter", Round(pal::TWITTER)},
    {"roundInstagram", Round(pal::INSTAGRAM)},
    {"crossPromotionButton", Raised(pal::WHITE, 40)},  // a white frame around the campaign's picture
};

constexpr NamedStyle<FigureStyle> FIGURE_STYLES[] = {
    {"portrait", {4.2f, {-0.12f, 0.0f}}},  // the hammer reaches out to the right
    {"skinButton", {3.2f, {}}},
    {"showcase", {3.4f, {}}},
};

template <class Style>
const Style* Find(std::span<const NamedStyle<Style>> table, std::string_view name) {
    const auto it = std::ranges::find(table, name, &NamedStyle<Style>::name);
    return it == table.end() ? nullptr : &it->style;
}

}  // namespace

float Corner::For(engine::Vector2 size) const { return fixed + ofShortSide * std::min(size.x, size.y); }

const TextStyle* FindTextStyle(std::string_view name) { return Find<TextStyle>(TEXT_STYLES, name); }
const PlateStyle* FindPlateStyle(std::string_view name) { return Find<PlateStyle>(PLATE_STYLES, name); }
const ButtonStyle* FindButtonStyle(std::string_view name) { return Find<ButtonStyle>(BUTTON_STYLES, name); }
const FigureStyle* FindFigureStyle(std::string_view name) { return Find<FigureStyle>(FIGURE_STYLES, name); }

}  // namespace thumpyard::layout
