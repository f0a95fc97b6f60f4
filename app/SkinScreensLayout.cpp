/*
 * Lays out the skins screen and the new-skin screen as scene objects, and hands the parts that
 * change later to SkinController, SkinsPanel and SkinUnlockPanel as pointers. BuildSkinsPanel
 * walks the cards in order and BuildCard fills one controller per page, with BuildColorChooser
 * adding a colour row for the default skin. Card parts that depend on the skin's state start
 * inactive, and nothing here decides which of them shows. The click handlers keep references to
 * the controllers and the slider, so those must outlive the buttons.
 */
#include <string>

#include "app/ScreenParts.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "progress/ColorSelector.h"
#include "progress/SkinController.h"
#include "screens/PopIn.h"
#include "screens/SkinUnlockPanel.h"
#include "screens/SkinsPanel.h"

namespace thumpyard::layout {

namespace {

// The first definition with this name wins. Null means the config has none, which BuildCard
// accepts. The pointer leads into config.skins, so it lasts only while that list is unchanged.
const SkinDefinition* DefinitionOf(const GameConfig& config, const std::string& bodySkinName) {
    for (const SkinDefinition& d : config.skins)
        if (d.bodySkinName == bodySkinName) return &d;
    return nullptr;
}

// Moves each colour channel 55% of the way to white: 0.2 becomes 0.2 + 0.8 * 0.55 = 0.64.
Color Pastel(Color c) { return Color::Lerp(c, Color::White(), 0.55f); }

// The tests run in a fixed order and the first non-zero value gives the text, so a skin with
// killProgressCount 100 and scoreCount 50 reads "Kill 100 in total". With none set the caption is
// blank.
std::string ConditionText(const SkinController& skin) {
    if (skin.killProgressCount) return "Kill " + std::to_string(skin.killProgressCount) + " in total";
    if (skin.oneGameKillCount) return std::to_string(skin.oneGameKillCount) + " kills in a match";
    if (skin.scoreCount) return "Score " + std::to_string(skin.scoreCount);
    if (skin.surviveTime) return "Survive " + std::to_string(skin.surviveTime) + "s";
    if (skin.maxComboCount) return "Combo x" + std::to_string(skin.maxComboCount);
    return "";
}

// The selector points at the GameManager's own colour lists, so gm must outlive the card. The row
// starts inactive and takes the same place at the card's foot as the equip button.
void BuildColorChooser(const Kit& kit, Object& card, SkinController& skin, const GameManager& gm) {
    Object& chooser = Box(kit, card, "chooseColorPanel", {0.5f, 0}, {0, 40}, {360, 100}, false);
    Object& swatch = Box(kit, chooser, "swatch", {0.5f, 0.5f}, {0, 0}, {90, 90});
    auto& swatchImage = ui::Plate(swatch, Color::White(), 45);
    swatchImage.raycastTarget = false;
    auto& selector = chooser.AddComponent<ColorSelector>();
    selector.bodyColor = &swatchImage;
    selector.humanColorList = &gm.humanColorList;
    selector.mouthColorList = &gm.mouthColorList;
    // The card's own figure shows the new colour at once.
    auto step = [&selector, &skin](bool next) {
        // Captures next by value, since step's parameter is gone by the time of a click; selector
        // and skin refer to objects that live on after this function.
        return [&selector, &skin, next] {
            next ? selector.GetNextColor() : selector.GetPrevColor();
            skin.RefreshCard();
        };
    };
    RoundButton(kit, chooser, "prevColor", {0, 0.5f}, {20, 0}, pal::ORANGE, ArrowIcon(false), step(false), true, {84, 84});
    RoundButton(kit, chooser, "nextColor", {1, 0.5f}, {-20, 0}, pal::ORANGE, ArrowIcon(true), step(true), true, {84, 84});
    skin.chooseColorPanel = &chooser;
}

// Builds one page and stores its parts in the skin's controller. Later siblings draw over earlier
// ones, so the order matters: the picture comes first, then the ribbon and the padlock pane that
// cover it.
void BuildCard(const Kit& kit, Object& strip, SkinController& skin, int index, const SkinDefinition* def,
               const GameManager& gm) {
    // Card 0 sits at the strip's centre and card 2 lies two CARD_SPACING steps to its right; the
    // slider's pageSpacing must be the same step.
    Object& card = Box(kit, strip, "card", {0.5f, 0.5f}, {CARD_SPACING * static_cast<float>(index), 0},
                       {CARD_WIDTH, CARD_HEIGHT});
    card.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    ui::Card(kit, card, 44);
    Object& background = Box(kit, card, "background", {0.5f, 1}, {0, -20}, {CARD_WIDTH - 40, 400});
    skin.background = &ui::Plate(background, Pastel(skin.skinColor), 32);
    skin.background->raycastTarget = false;
    // Falls back to the controller's header when there is no definition or its display name is
    // empty.
    const std::string name = def && !def->displayName.empty() ? def->displayName : skin.header;
    // The picture covers 20 to 420 units below the card's top, so the name starts 20 units under
    // it.
    skin.nameText = &Label(kit, Box(kit, card, "name", {0.5f, 1}, {0, -440}, {CARD_WIDTH - 40, 70}), name,
                           {48, ui::Darker(skin.skinColor, 0.45f), 1, false, 0.0f});
    auto& figure = Figure(kit, background, "body", {0.5f, 0.5f}, {0, -10}, {300, 300}, 3.4f);
    figure.SetSkin(skin.bodySkinName);
    skin.bodyAnimation = &figure;
    skin.body = &figure.GetObject();
    skin.humanColorList = &gm.humanColorList;
    skin.mouthColorList = &gm.mouthColorList;

    Object& equip = Box(kit, card, "equipButton", {0.5f, 0}, {0, 40}, {300, 100}, false);
    ui::MakeButton(kit, equip, pal::GREEN, "EQUIP", 48, [&skin] { skin.equipSkin(); });
    skin.equipButton = &equip;
    // 16 units larger than the card, so it stands out 8 on each side. It also spans the equip
    // button made before it, which is why its frame must not take clicks.
    Object& equipped = Box(kit, card, "equippedArea", {0.5f, 0.5f}, {0, 0}, {CARD_WIDTH + 16, CARD_HEIGHT + 16}, false);
    auto& frame = equipped.AddComponent<engine::Image>();
    frame.shapes = {Shape::RoundedRect({0.5f, 0.5f}, {0.985f, 0.99f}, 0.06f, Color::Clear()).WithOutline(pal::GOLD, 0.012f)};
    frame.raycastTarget = false;
    skin.equippedArea = &equipped;
    // A gold ribbon over the top of the picture.
    Object& mark = Box(kit, card, "equippedText", {0.5f, 1}, {0, 14}, {270, 60}, false);
    ui::Plate(mark, pal::GOLD, 30).raycastTarget = false;
    Label(kit, Stretch(kit, mark, "caption"), "EQUIPPED", {36, Color::White(), 1, true, 0.0f});
    skin.equippedTextImage = &mark;

    // Same anchor, offset and size as the picture, so the dark pane covers exactly that and leaves
    // the name readable; change the two together.
    Object& locked = Box(kit, card, "lockedPanel", {0.5f, 1}, {0, -20}, {CARD_WIDTH - 40, 400}, false);
    ui::Plate(locked, pal::INK.WithAlpha(0.55f), 32).raycastTarget = false;
    auto& lockIcon = Box(kit, locked, "lock", {0.5f, 0.5f}, {0, 0}, {170, 170}).AddComponent<engine::Image>();
    lockIcon.shapes = PadlockIcon(Color::White().WithAlpha(0.95f));
    lockIcon.raycastTarget = false;
    skin.lockedPanel = &locked;

    // Two 60-unit lines in a 130-unit box: the condition fills 70 to 130 above the foot and the
    // progress 10 to 70, so they meet without overlapping.
    Object& progress = Box(kit, card, "progressPanel", {0.5f, 0}, {0, 30}, {CARD_WIDTH - 40, 130}, false);
    Label(kit, Box(kit, progress, "condition", {0.5f, 1}, {0, 0}, {CARD_WIDTH - 40, 60}), ConditionText(skin),
          {38, pal::INK, 1, false, 0.0f});
    skin.progressText = &Label(kit, Box(kit, progress, "progress", {0.5f, 0}, {0, 10}, {CARD_WIDTH - 40, 60}), "",
                               {44, pal::ORANGE, 1, false, 0.0f});
    skin.progressPanel = &progress;

    // A locked social skin: the button of its page.
    const Vector2 at{0, 40};
    // The four buttons share one place, so no more than one should be active at a time. The lambda
    // may refer to locals because it runs only inside BuildCard; the click handler is moved into
    // the button.
    auto social = [&](const char* id, Color c, const char* caption, std::function<void()> click) {
        Object& b = Box(kit, card, id, {0.5f, 0}, at, {340, 100}, false);
        ui::MakeButton(kit, b, c, caption, 40, std::move(click));
        return &b;
    };
    skin.facebookButton = social("facebookButton", {0.23f, 0.35f, 0.6f, 1}, "Like us",
                                 OnDirector([](GameManager& g) { g.LikeFacebook(0); }));
    skin.twitterButton = social("twitterButton", {0.11f, 0.63f, 0.95f, 1}, "Follow us",
                                OnDirector([](GameManager& g) { g.FollowTwitter(0); }));
    skin.youtubeButton = social("youtubeButton", pal::RED, "Subscribe",
                                OnDirector([](GameManager& g) { g.SubscribeToYoutube(0); }));
    skin.instagramButton = social("instagramButton", {0.84f, 0.2f, 0.55f, 1}, "Follow us",
                                  OnDirector([](GameManager& g) { g.FollowInstagram(0); }));
    // Other skins get no colour row, and their chooseColorPanel is left as it was.
    if (skin.isDefaultSkin) BuildColorChooser(kit, card, skin, gm);
}

}  // namespace

// The list of cards must hold no null pointers, and its order is the order of the pages.
void BuildSkinsPanel(const Kit& kit, SkinsPanel& panel, const GameConfig& config,
                     const std::vector<SkinController*>& cards, const GameManager& gm) {
    Object& root = panel.GetObject();
    Scrim(kit, root, 0.6f);
    Title(kit, root, "SKINS", 70, 110);
    Object& viewport = kit.scene.CreateObject("skinsSlider", &root);
    auto& viewRect = viewport.AddComponent<engine::RectTransform>();
    // Anchored to both side edges, so a sizeDelta.x of 0 means the parent's full width, while the
    // height comes from sizeDelta.y alone.
    viewRect.anchorMin = {0, 0.5f};
    viewRect.anchorMax = {1, 0.5f};
    viewRect.anchoredPosition = {0, -40};
    viewRect.sizeDelta = {0, CARD_HEIGHT + 60};
    viewport.AddComponent<engine::Image>().color = Color::Clear();  // catches drags between cards
    // Only one card in size: the cards after the first lie outside it at their own offsets.
    Object& strip = Box(kit, viewport, "content", {0.5f, 0.5f}, {0, 0}, {CARD_WIDTH, CARD_HEIGHT});
    for (size_t i = 0; i < cards.size(); ++i)
        BuildCard(kit, strip, *cards[i], static_cast<int>(i), DefinitionOf(config, cards[i]->bodySkinName), gm);
    auto& slider = viewport.AddComponent<engine::HorizontalScrollSnap>();
    slider.content = strip.GetComponent<engine::RectTransform>();
    slider.pageSpacing = CARD_SPACING;
    panel.skinsSlider = &slider;
    panel.skinsPrevButton = RoundButton(kit, root, "prevButton", {0.5f, 0}, {-170, 30}, pal::BLUE, ArrowIcon(false),
                                        [&slider] { slider.PreviousScreen(); })
                                .GetComponent<engine::Button>();
    panel.skinsNextButton = RoundButton(kit, root, "nextButton", {0.5f, 0}, {170, 30}, pal::BLUE, ArrowIcon(true),
                                        [&slider] { slider.NextScreen(); })
                                .GetComponent<engine::Button>();
    panel.skinsExitButton = RoundButton(kit, root, "exitButton", {0, 1}, {EDGE, -EDGE}, pal::RED, CrossIcon(),
                                        OnDirector([](GameManager& g) { g.CloseSkinsScene(); }))
                                .GetComponent<engine::Button>();
    // Copies the exit button's pointer, so it has to follow the assignment above.
    panel.defaultButton = panel.skinsExitButton;
}

// ---- Skin-unlocked screen ----

void BuildSkinUnlockPanel(const Kit& kit, SkinUnlockPanel& panel) {
    // The name starts empty and the figure gets no skin here; both are reached later through the
    // panel's pointers.
    Object& root = panel.GetObject();
    Scrim(kit, root, 0.7f);
    Title(kit, root, "NEW SKIN!", 60, 120);
    Object& card = Box(kit, root, "card", {0.5f, 0.5f}, {0, -10}, {760, 700});
    ui::Card(kit, card, 48);
    card.AddComponent<PopIn>().startScale = 0.6f;  // a new skin deserves a bigger entrance
    Object& background = Box(kit, card, "background", {0.5f, 1}, {0, -24}, {712, 500});
    panel.unlockedSkinBackgroundImage = &ui::Plate(background, pal::SOFT, 36);
    panel.unlockedSkinBackgroundImage->raycastTarget = false;
    // A child of the card, not of the background, but made after it and so drawn on top. It spans
    // 44 to 504 units below the card's top, 20 inside the background's 24 to 524.
    panel.unlockedSkinAnimation = &Figure(kit, card, "figure", {0.5f, 1}, {0, -44}, {460, 460}, 3.4f);
    panel.unlockedSkinNameText = &Label(kit, Box(kit, card, "name", {0.5f, 0}, {0, 70}, {700, 90}), "",
                                        {64, pal::INK, 1, false, 0.0f});
    Label(kit, Box(kit, root, "shareCaption", {0.5f, 0.5f}, {470, 220}, {220, 50}), "Share",
          {36, Color::White(), 1, true, 0.0f});
    panel.twitterButton = &LetterButton(kit, root, "shareTwitter", {0.5f, 0.5f}, {470, 120}, {0.11f, 0.63f, 0.95f, 1}, "t",
                                        [] { engine::Log::Info("Share: this service is not available in this build yet"); });
    panel.instagramButton = &RoundButton(kit, root, "shareInstagram", {0.5f, 0.5f}, {470, -20}, {0.84f, 0.2f, 0.55f, 1},
                                         InstagramIcon(),
                                         [] { engine::Log::Info("Share: this service is not available in this build yet"); });
    // On the 1080-unit canvas the card's lower edge is at 540 - 10 - 350 = 180 and this button's
    // top at 50 + 120 = 170, which leaves a gap of 10.
    Object& close = Box(kit, root, "closeButton", {0.5f, 0}, {0, 50}, {420, 120});
    panel.defaultButton = &ui::MakeButton(kit, close, pal::GREEN, "AWESOME!", 60,
                                          OnDirector([](GameManager& g) { g.CloseSkinUnlockedScreen(); }));
}

}  // namespace thumpyard::layout
