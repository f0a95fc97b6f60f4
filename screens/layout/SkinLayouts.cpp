// The skins screen (a strip with a card per catalogue skin) and the skin-unlocked screen.

#include <string>

#include "art/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "progress/ColorSelector.h"
#include "progress/SkinController.h"
#include "screens/SkinUnlockPanel.h"
#include "screens/SkinsPanel.h"
#include "screens/layout/Screens.h"

namespace thumpyard::layout {

namespace {

// Builds the skins screen and the new-skin screen out of constant widget tables, then points panel
// and card fields at the finished widgets by id. BuildSkinsPanel works in a fixed order: backdrop,
// one card per SkinController, slider, controls, field binding. BuildCard gives each card its own
// widget set and its own actions layered over the scene's, dresses it from its SkinDefinition and
// the Wardrobe, and adds a colour chooser on the default skin's card. The tables, the binding
// lists and the action names are joined by plain strings, so an id or action renamed in one place
// has to be renamed in the others.
constexpr float CARD_WIDTH = 440.0f;
constexpr float CARD_HEIGHT = 660.0f;
// Leaves 500 - 440 = 60 units between neighbouring cards. BuildCard places the cards by this value
// and the slider takes it as its page spacing, so both must keep using the one constant for a page
// to stop on a card.
constexpr float CARD_SPACING = 500.0f;  // from one card's centre to the next
constexpr Vector2 CARD{CARD_WIDTH, CARD_HEIGHT};
// 440 - 40 makes the picture 400 wide, a margin of 20 on either side, which matches the 20 it is
// set down from the card's top. The lock shade uses the same size and offset so that it covers the
// picture exactly.
constexpr Vector2 PICTURE{CARD_WIDTH - 40, 400};
// Two of these lines fill the 130-high progress panel: the condition takes 70 to 130 from its
// bottom, and the progress, raised by 10, takes 10 to 70. Making a line taller makes them overlap
// unless the panel grows too.
constexpr Vector2 CARD_LINE{CARD_WIDTH - 40, 60};
// The equip button, the four social buttons and the colour chooser share this spot at the card's
// foot. Their records start inactive, so that none covers another before the skin's state picks
// what to show.
constexpr Vector2 CARD_BUTTON_AT{0, 40};
constexpr Vector2 SOCIAL_BUTTON{340, 100};

// The strip comes between the backdrop and the controls that move it.
constexpr Widget SKINS_BACKDROP[] = {
    {.id = "scrim", .kind = Kind::Plate, .style = "dimScrim", .placement = Placement::Fill},
    {.id = "title", .kind = Kind::Label, .anchor = TOP, .offset = {0, -70}, .size = {1600, 110 * 1.4f},
     .style = "skinsTitle", .text = "SKINS"},
    // Clear, to catch drags between the cards.
    {.id = "skinsSlider", .kind = Kind::Plate, .offset = {0, -40}, .size = {0, CARD_HEIGHT + 60}, .style = "touchZone",
     .placement = Placement::FillWidth},
    {.id = "content", .parent = "skinsSlider", .size = CARD},
};

// Kept apart from the backdrop because previousSkin and nextSkin need the slider, which is added
// after the backdrop is built. closeSkins is not bound in BuildSkinsPanel and goes on to the
// scene's actions. The arrows' centres are at -170 and 170, and each is 112 wide, so 228 units
// stay free between them.
constexpr Widget SKINS_CONTROLS[] = {
    {.id = "prevButton", .kind = Kind::Button, .anchor = BOTTOM, .offset = {-170, 30}, .size = ROUND_BUTTON,
     .style = "roundBlue", .action = "previousSkin", .icon = Icon::ArrowLeft},
    {.id = "nextButton", .kind = Kind::Button, .anchor = BOTTOM, .offset = {170, 30}, .size = ROUND_BUTTON,
     .style = "roundBlue", .action = "nextSkin", .icon = Icon::ArrowRight},
    {.id = "exitButton", .kind = Kind::Button, .anchor = TOP_LEFT, .offset = {EDGE, -EDGE}, .size = ROUND_BUTTON,
     .style = "roundRed", .action = "closeSkins", .icon = Icon::Cross},
};

// The ids come from both the backdrop and the controls, so binding has to wait for both tables.
// exitButton is listed twice because two fields point at the one widget.
const FieldBinding<SkinsPanel> SKINS_FIELDS[] = {
    {"skinsSlider", &SkinsPanel::skinsSlider},
    {"prevButton", &SkinsPanel::skinsPrevButton},
    {"nextButton", &SkinsPanel::skinsNextButton},
    {"exitButton", &SkinsPanel::skinsExitButton},
    {"exitButton", &SkinsPanel::defaultButton},
};

// One skin's card; its skin shows or hides the parts as its lock state says.
constexpr Widget SKIN_CARD[] = {
    {.id = "card", .kind = Kind::Card, .size = CARD, .style = "smallCard"},
    {.id = "background", .parent = "card", .kind = Kind::Plate, .anchor = TOP, .offset = {0, -20}, .size = PICTURE,
     .style = "skinPicture"},
    {.id = "name", .parent = "card", .kind = Kind::Label, .anchor = TOP, .offset = {0, -440},
     .size = {CARD_WIDTH - 40, 70}, .style = "skinName"},
    {.id = "body", .parent = "background", .kind = Kind::Figure, .offset = {0, -10}, .size = {300, 300},
     .style = "showcase"},
    {.id = "equipButton", .parent = "card", .kind = Kind::Button, .anchor = BOTTOM, .offset = CARD_BUTTON_AT,
     .size = {300, 100}, .style = "equipButton", .text = "EQUIP", .action = "equipSkin", .active = false},
    {.id = "equippedArea", .parent = "card", .kind = Kind::Image, .size = CARD + Vector2{16, 16},
     .style = "goldIcon", .icon = Icon::EquippedFrame, .active = false},
    // A gold ribbon over the top of the picture.
    {.id = "equippedText", .parent = "card", .kind = Kind::Plate, .anchor = TOP, .offset = {0, 14}, .size = {270, 60},
     .style = "ribbon", .active = false},
    {.id = "equippedCaption", .parent = "equippedText", .kind = Kind::Label, .style = "smallCaption",
     .text = "EQUIPPED", .placement = Placement::Fill},
    {.id = "lockedPanel", .parent = "card", .kind = Kind::Plate, .anchor = TOP, .offset = {0, -20}, .size = PICTURE,
     .style = "lockShade", .active = false},
    {.id = "lock", .parent = "lockedPanel", .kind = Kind::Image, .anchor = TOP_RIGHT, .offset = {-16, -16},
     .size = {100, 100}, .style = "lockIcon", .icon = Icon::Padlock},
    {.id = "progressPanel", .parent = "card", .anchor = BOTTOM, .offset = {0, 30}, .size = {CARD_WIDTH - 40, 130},
     .active = false},
    {.id = "condition", .parent = "progressPanel", .kind = Kind::Label, .anchor = TOP, .size = CARD_LINE,
     .style = "skinCondition"},
    {.id = "progress", .parent = "progressPanel", .kind = Kind::Label, .anchor = BOTTOM, .offset = {0, 10},
     .size = CARD_LINE, .style = "skinProgress"},
    // A locked social skin: the button of its page.
    {.id = "facebookButton", .parent = "card", .kind = Kind::Button, .anchor = BOTTOM, .offset = CARD_BUTTON_AT,
     .size = SOCIAL_BUTTON, .style = "facebookButton", .text = "Like us", .action = "likeFacebookOnCard",
     .active = false},
    {.id = "twitterButton", .parent = "card", .kind = Kind::Button, .anchor = BOTTOM, .offset = CARD_BUTTON_AT,
     .size = SOCIAL_BUTTON, .style = "twitterButton", .text = "Follow us", .action = "followTwitterOnCard",
     .active = false},
    {.id = "youtubeButton", .parent = "card", .kind = Kind::Button, .anchor = BOTTOM, .offset = CARD_BUTTON_AT,
     .size = SOCIAL_BUTTON, .style = "youtubeButton", .text = "Subscribe", .action = "subscribeYoutubeOnCard",
     .active = false},
    {.id = "instagramButton", .parent = "card", .kind = Kind::Button, .anchor = BOTTOM, .offset = CARD_BUTTON_AT,
     .size = SOCIAL_BUTTON, .style = "instagramButton", .text = "Follow us", .action = "followInstagramOnCard",
     .active = false},
};

// The body widget serves two fields, bodyAnimation and body. The condition label has no field and
// is reached by id in DressCard, while chooseColorPanel is set in AddColorChooser, since its
// widget exists on the default skin's card alone.
const FieldBinding<SkinController> CARD_FIELDS[] = {
    {"background", &SkinController::background},
    {"name", &SkinController::nameText},
    {"body", &SkinController::bodyAnimation},
    {"body", &SkinController::body},
    {"equipButton", &SkinController::equipButton},
    {"equippedArea", &SkinController::equippedArea},
    {"equippedText", &SkinController::equippedTextImage},
    {"lockedPanel", &SkinController::lockedPanel},
    {"progressPanel", &SkinController::progressPanel},
    {"progress", &SkinController::progressText},
    {"facebookButton", &SkinController::facebookButton},
    {"twitterButton", &SkinController::twitterButton},
    {"youtubeButton", &SkinController::youtubeButton},
    {"instagramButton", &SkinController::instagramButton},
};

// The classic skin's card chooses its colour instead.
constexpr Vector2 ARROW_BUTTON{84, 84};

// The panel's parent is the card of SKIN_CARD, so this table can only be built into a widget set
// that already holds that card. Across the panel's 360 units the left arrow spans 20 to 104, the
// swatch 135 to 225 and the right arrow 256 to 340.
constexpr Widget COLOR_CHOOSER[] = {
    {.id = "chooseColorPanel", .parent = "card", .anchor = BOTTOM, .offset = CARD_BUTTON_AT, .size = {360, 100},
     .active = false},
    {.id = "swatch", .parent = "chooseColorPanel", .kind = Kind::Plate, .size = {90, 90}, .style = "swatch"},
    {.id = "prevColor", .parent = "chooseColorPanel", .kind = Kind::Button, .anchor = LEFT, .offset = {20, 0},
     .size = ARROW_BUTTON, .style = "roundOrange", .action = "previousColor", .icon = Icon::ArrowLeft},
    {.id = "nextColor", .parent = "chooseColorPanel", .kind = Kind::Button, .anchor = RIGHT, .offset = {-20, 0},
     .size = ARROW_BUTTON, .style = "roundOrange", .action = "nextColor", .icon = Icon::ArrowRight},
};

// The share buttons hang from the screen's root, beside the card and not in it: centred on x = 470
// and 112 wide, they span 414 to 526, clear of the card's right edge at 380. Within the card the
// figure is inset by 20 from the picture's top and bottom, as 44 - 24 and 524 - 504 show.
constexpr Widget SKIN_UNLOCK_PANEL[] = {
    {.id = "scrim", .kind = Kind::Plate, .style = "newSkinScrim", .placement = Placement::Fill},
    {.id = "title", .kind = Kind::Label, .anchor = TOP, .offset = {0, -60}, .size = {1600, 120 * 1.4f},
     .style = "newSkinTitle", .text = "NEW SKIN!"},
    // A new skin deserves a bigger entrance.
    {.id = "card", .kind = Kind::Card, .offset = {0, -10}, .size = {760, 700}, .style = "card", .popInFrom = 0.6f},
    {.id = "background", .parent = "card", .kind = Kind::Plate, .anchor = TOP, .offset = {0, -24}, .size = {712, 500},
     .style = "newSkinPicture"},
    {.id = "figure", .parent = "card", .kind = Kind::Figure, .anchor = TOP, .offset = {0, -44}, .size = {460, 460},
     .style = "showcase"},
    {.id = "name", .parent = "card", .kind = Kind::Label, .anchor = BOTTOM, .offset = {0, 70}, .size = {700, 90},
     .style = "cardTitle"},
    {.id = "shareCaption", .kind = Kind::Label, .offset = {470, 220}, .size = {220, 50}, .style = "smallCaption",
     .text = "Share"},
    {.id = "shareTwitter", .kind = Kind::Button, .offset = {470, 120}, .size = ROUND_BUTTON, .style = "roundTwitter",
     .action = "shareNewSkinTwitter", .icon = Icon::Bird},
    {.id = "shareInstagram", .kind = Kind::Button, .offset = {470, -20}, .size = ROUND_BUTTON,
     .style = "roundInstagram", .action = "shareNewSkinInstagram", .icon = Icon::Instagram},
    {.id = "closeButton", .kind = Kind::Button, .anchor = BOTTOM, .offset = {0, 50}, .size = {420, 120},
     .style = "awesomeButton", .text = "AWESOME!", .action = "closeNewSkin"},
};

// The close button doubles as the panel's default button. The name's record has no text and
// BuildSkinUnlockPanel sets none, so what the screen shows of a skin has to arrive through the
// first three fields.
const FieldBinding<SkinUnlockPanel> SKIN_UNLOCK_FIELDS[] = {
    {"background", &SkinUnlockPanel::unlockedSkinBackgroundImage},
    {"figure", &SkinUnlockPanel::unlockedSkinAnimation},
    {"name", &SkinUnlockPanel::unlockedSkinNameText},
    {"shareTwitter", &SkinUnlockPanel::twitterButton},
    {"shareInstagram", &SkinUnlockPanel::instagramButton},
    {"closeButton", &SkinUnlockPanel::defaultButton},
};

// Returns the first definition whose bodySkinName matches, or null when there is none. The pointer
// refers into config.skins, so it must not be kept past a change to that list.
const SkinDefinition* DefinitionOf(const GameConfig& config, const std::string& bodySkinName) {
    for (const SkinDefinition& d : config.skins)
        if (d.bodySkinName == bodySkinName) return &d;
    return nullptr;
}

// Takes the first non-zero requirement in the order tested and ignores the rest: with no total
// kills set, a oneGameKillCount of 5 and a scoreCount of 300, the card says "5 kills in a match".
// A skin with none of them gets an empty line.
std::string ConditionText(const SkinController& skin) {
    if (skin.killProgressCount) return "Kill " + std::to_string(skin.killProgressCount) + " in total";
    if (skin.oneGameKillCount) return std::to_string(skin.oneGameKillCount) + " kills in a match";
    if (skin.scoreCount) return "Score " + std::to_string(skin.scoreCount);
    if (skin.surviveTime) return "Survive " + std::to_string(skin.surviveTime) + "s";
    if (skin.maxComboCount) return "Combo x" + std::to_string(skin.maxComboCount);
    return "";
}

// The card's own buttons act on its skin; the rest go to the scene's actions.
Actions CardActions(const Actions& outer, SkinController& skin) {
    // The card's own figure shows the new colour at once.
    auto step = [&skin](bool next) {
        // The handler runs long after step has returned, so it copies next and keeps a reference
        // to the skin itself. The SkinController must therefore outlive the card's buttons.
        return [&skin, next] {
            // Looked up at the click and not when binding, because CardActions runs before
            // AddColorChooser has set chooseColorPanel. Only the default skin's card has buttons
            // with these two actions, so the pointer is followed only there.
            auto& selector = *skin.chooseColorPanel->GetComponent<ColorSelector>();
            next ? selector.GetNextColor() : selector.GetPrevColor();
            skin.RefreshCard();
            SkinsPanel::DressColours(skin);
        };
    };
    // Holds a pointer to outer, which has to stay alive while names are looked up. A name not
    // bound below, such as likeFacebookOnCard, is found there.
    Actions actions(&outer);
    actions.Bind("equipSkin", [&skin] { skin.equipSkin(); })
        .Bind("previousColor", step(false))
        .Bind("nextColor", step(true));
    return actions;
}

// Must follow the building of SKIN_CARD and needs the card's own actions in the context, since the
// two arrows run previousColor and nextColor.
void AddColorChooser(const LayoutContext& context, Widgets& card, SkinController& skin, const Wardrobe& wardrobe) {
    Build(context, card, COLOR_CHOOSER);
    skin.chooseColorPanel = &card.Object("chooseColorPanel");
    auto& selector = skin.chooseColorPanel->AddComponent<ColorSelector>();
    selector.bodyColor = &card.Get<engine::Image>("swatch");
    // These are the same lists DressCard gives the skin, so the selector and the card's figure
    // choose from the same colours.
    selector.humanColorList = wardrobe.humanColorList;
    selector.mouthColorList = wardrobe.mouthColorList;
}

// Dresses the card in its skin: the pastel picture, the title in the skin's colour, what
// unlocks it, and the figure wearing it.
void DressCard(const Widgets& card, SkinController& skin, const SkinDefinition* def, const Wardrobe& wardrobe) {
    // Falls back to the skin's header both when no definition was found and when the definition
    // has an empty display name.
    skin.nameText->text = def && !def->displayName.empty() ? def->displayName : skin.header;
    card.Get<engine::Text>("condition").text = ConditionText(skin);
    skin.bodyAnimation->SetSkin(skin.bodySkinName);
    skin.humanColorList = wardrobe.humanColorList;
    skin.mouthColorList = wardrobe.mouthColorList;
    // DressColours receives nothing but the skin, so the bound fields, the figure's skin and the
    // colour lists have to be in place before this call.
    SkinsPanel::DressColours(skin);
}

// The order matters: build, place, bind, dress, then add the chooser. DressCard writes through
// nameText and bodyAnimation, which BindFields has just set.
void BuildCard(const LayoutContext& context, engine::Object& strip, SkinController& skin, int index,
               const SkinDefinition* def, const Wardrobe& wardrobe) {
    const Actions actions = CardActions(context.actions, skin);
    const LayoutContext cardContext{context.scene, context.font, actions};
    // A separate set per card lets every card use the same ids, such as "card" and "equipButton",
    // without a clash.
    Widgets card("SkinsPanel card " + skin.bodySkinName, strip);
    Build(cardContext, card, SKIN_CARD);
    // Only x moves, and the height stays as the record gives it. Index 0 stays at 0 and index 3
    // goes to 1500.
    card.Get<engine::RectTransform>("card").anchoredPosition.x = CARD_SPACING * static_cast<float>(index);
    BindFields(skin, card, CARD_FIELDS);
    DressCard(card, skin, def, wardrobe);
    if (skin.isDefaultSkin) AddColorChooser(cardContext, card, skin, wardrobe);
}

}  // namespace

// The order of cards is the order on the strip, whatever the order in the config. Each entry is
// dereferenced, so none may be null.
void BuildSkinsPanel(const LayoutContext& context, SkinsPanel& panel, const GameConfig& config,
                     const std::vector<SkinController*>& cards, const Wardrobe& wardrobe) {
    panel.cards = cards;
    Widgets widgets("SkinsPanel", panel.GetObject(), Frame::Screen);
    Build(context, widgets, SKINS_BACKDROP);
    engine::Object& strip = widgets.Object("content");
    for (size_t i = 0; i < cards.size(); ++i)
        BuildCard(context, strip, *cards[i], static_cast<int>(i), DefinitionOf(config, cards[i]->bodySkinName), wardrobe);
    // The component sits on the clear touch zone, which catches the drags, and moves the content
    // object that holds the cards.
    auto& slider = widgets.Object("skinsSlider").AddComponent<engine::HorizontalScrollSnap>();
    slider.content = strip.GetComponent<engine::RectTransform>();
    slider.pageSpacing = CARD_SPACING;
    Actions actions(&context.actions);
    // Both handlers refer to the slider component itself, so they are good for as long as the
    // skinsSlider object is.
    actions.Bind("previousSkin", [&slider] { slider.PreviousScreen(); }).Bind("nextSkin", [&slider] { slider.NextScreen(); });
    Build({context.scene, context.font, actions}, widgets, SKINS_CONTROLS);
    BindFields(panel, widgets, SKINS_FIELDS);
}

// The context's actions are used as they are, so closeNewSkin and the two share actions have to be
// bound by the caller's scene.
void BuildSkinUnlockPanel(const LayoutContext& context, SkinUnlockPanel& panel) {
    Widgets widgets("SkinUnlockPanel", panel.GetObject(), Frame::Screen);
    Build(context, widgets, SKIN_UNLOCK_PANEL);
    BindFields(panel, widgets, SKIN_UNLOCK_FIELDS);
}

}  // namespace thumpyard::layout
