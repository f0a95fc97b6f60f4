// Every screen at every window shape a desktop player may give it, from portrait 9:16 to
// 21:9: each widget one can press lies inside the window, and no two of them overlap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Capture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "progress/SkinController.h"
#include "screens/ButtonAnim.h"
#include "screens/DeadPanel.h"
#include "screens/GamePanel.h"
#include "screens/CrossPromotionButton.h"
#include "screens/SkinsPanel.h"
#include "screens/UIManager.h"
#include "engine/sdk/games/DesktopGamesService.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

using engine::Rect;
using engine::Vector2;

struct Pressable {
    std::string name;
    Rect rect;  // canvas units, with everything drawn under it (a lip, a key hint)
};

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The rect as drawn at its biggest: a pulsing button grows by a tenth about its centre.
Rect DrawnRect(const engine::Object& o) {
    Rect r = o.GetComponent<engine::RectTransform>()->WorldRect();
    if (const auto* pulse = o.GetComponent<ButtonAnim>()) {
        const float grow = pulse->scaleFactor - 1.0f;
        r = {r.x - r.width * grow / 2, r.y - r.height * grow / 2, r.width * (1 + grow), r.height * (1 + grow)};
    }
    for (const engine::Transform* child : o.transform.Children())
        if (child->GetObject().ActiveSelf() && child->GetObject().GetComponent<engine::RectTransform>())
            r = Union(r, DrawnRect(child->GetObject()));
    return r;
}

bool IsPressable(const engine::Object& o) {
    return o.GetComponent<engine::Button>() || o.GetComponent<engine::InputField>() ||
           o.GetComponent<engine::Joystick>();
}

// A card of the skins strip away from the centre is a glimpse of the next one, not a place
// to press: only the card the strip rests on counts.
bool OnACardBesideTheCentre(const engine::Object& o, float canvasCentreX) {
    for (const engine::Object* at = &o; at; at = at->Parent())
        if (at->name == "card" && at->Parent() && at->Parent()->name == "content") {
            const Rect card = at->GetComponent<engine::RectTransform>()->WorldRect();
            return std::abs(card.x + card.width / 2 - canvasCentreX) > card.width / 2;
        }
    return false;
}

void Collect(const engine::Object& o, float centreX, std::vector<Pressable>& out) {
    if (!o.ActiveInHierarchy() || OnACardBesideTheCentre(o, centreX)) return;
    if (IsPressable(o)) {
        out.push_back({o.name, DrawnRect(o)});
        return;  // what is pressed inside a button is the button
    }
    for (const engine::Transform* child : o.transform.Children()) Collect(child->GetObject(), centreX, out);
}

// Where a label's text is drawn: as wide as its words (at most its rect), placed in its rect as
// it is aligned, one line high about the rect's middle.
Rect TextRect(const engine::Text& text) {
    const Rect box = text.GetObject().GetComponent<engine::RectTransform>()->WorldRect();
    const float width = std::min(text.PreferredWidth(), box.width), height = std::min(text.LineHeight(), box.height);
    float x = box.x + (box.width - width) / 2;
    if (text.horizontalAlign == engine::HorizontalAlign::Left) x = box.x;
    if (text.horizontalAlign == engine::HorizontalAlign::Right) x = box.x + box.width - width;
    return {x, box.y + (box.height - height) / 2, width, height};
}

// The labels outside every pressable widget (a button's own caption is part of the button).
void CollectLabels(const engine::Object& o, float centreX, std::vector<Pressable>& out) {
    if (!o.ActiveInHierarchy() || OnACardBesideTheCentre(o, centreX) || IsPressable(o)) return;
    if (const auto* text = o.GetComponent<engine::Text>(); text && !text->text.empty() && text->color.a > 0.05f)
        out.push_back({o.name + " \"" + text->text + "\"", TextRect(*text)});
    for (const engine::Transform* child : o.transform.Children()) CollectLabels(child->GetObject(), centreX, out);
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

void ExpectInsideAndApart(const engine::Canvas& canvas, const engine::Object& root, const std::string& where) {
    const Rect window = canvas.CanvasRect();
    std::vector<Pressable> found;
    for (const engine::Transform* child : root.transform.Children())
        Collect(child->GetObject(), window.width / 2, found);
    ASSERT_FALSE(found.empty()) << where << ": nothing to press";
    constexpr float SLACK = 0.5f;  // canvas units of rounding
    for (size_t i = 0; i < found.size(); ++i) {
        const Rect& r = found[i].rect;
        EXPECT_TRUE(r.x >= -SLACK && r.y >= -SLACK && r.x + r.width <= window.width + SLACK &&
                    r.y + r.height <= window.height + SLACK)
            << where << ": " << found[i].name << " " << Describe(r) << " leaves the window " << Describe(window);
        for (size_t j = i + 1; j < found.size(); ++j)
            EXPECT_FALSE(r.Overlaps(found[j].rect))
                << where << ": " << found[i].name << " " << Describe(r) << " overlaps " << found[j].name << " "
                << Describe(found[j].rect);
    }
    // No title, caption or result is covered by something to press, nor runs under it.
    std::vector<Pressable> labels;
    for (const engine::Transform* child : root.transform.Children())
        CollectLabels(child->GetObject(), window.width / 2, labels);
    for (const Pressable& label : labels)
        for (const Pressable& pressable : found)
            EXPECT_FALSE(label.rect.Overlaps(pressable.rect))
                << where << ": the text of " << label.name << " " << Describe(label.rect) << " runs under "
                << pressable.name << " " << Describe(pressable.rect);
}

// A match whose end reaches a skin, which the screen after it announces.
void UnlockASkin(HeadlessGame& game) {
    game.StartMatch();
    game.ClearField();
    for (const SkinController* skin : game.Director().skinsList)
        if (skin->scoreCount > 0) {
            game.Director().playerScore = skin->scoreCount;
            break;
        }
    game.Player().Die({0, 0, 0}, "Rex");
    game.Seconds(2.5f);
}

// A campaign's picture arriving: the menus' cross-promotion button slides in with it.
void SlideCrossPromotionIn(const Panel& panel) {
    auto picture = std::make_shared<engine::PixelImage>();
    picture->width = picture->height = 2;
    picture->rgba.assign(2 * 2 * 4, 255);
    for (const engine::Transform* child : panel.GetObject().transform.Children())
        if (auto* button = child->GetObject().GetComponentInChildren<CrossPromotionButton>())
            button->CrossPromotionHandler_OnCrossPromotionSuccess(picture);
}

// Every optional button a screen can show at once is shown: the rate and share buttons and a
// social page on the dead panel, the screenshot button slid in on the HUD, the cross-promotion
// button slid in on the menus.
void ShowEverything(HeadlessGame& game, UIManager& ui, Panel::Type type) {
    if (type == Panel::Type::Game) game.StartMatch();
    if (type == Panel::Type::SkinUnlock) UnlockASkin(game);
    else ui.ShowPanel(type, false);
    ASSERT_EQ(ui.GetTopPanelOrPopupType(), type);
    if (type == Panel::Type::Game) ui.gamePanel->takeScreenshotButtonMover(true);
    if (type == Panel::Type::Dead) {
        ui.deadPanel->EnableRateButton();
        ui.deadPanel->EnableShareButton();
        ui.deadPanel->ShowRandomLockedSocialButton();
    }
    if (type == Panel::Type::First || type == Panel::Type::Dead) SlideCrossPromotionIn(type == Panel::Type::First ? *ui.firstPanel : *ui.deadPanel);
    game.Seconds(1.5f);  // pop-ins and slides come to rest
}

TEST(WindowShapes, EveryPressableWidgetIsInsideTheWindowAndClearOfTheOthers) {
    const Vector2 windows[] = {
        {1920, 1080}, {1280, 720},  {800, 600},   {1024, 768},  {2560, 1080}, {3440, 1440},
        {1080, 1080}, {720, 1280},  {1080, 1920}, {600, 900},   {1366, 768},  {1280, 1024},
    };
    const Panel::Type screens[] = {Panel::Type::First, Panel::Type::Game,       Panel::Type::Dead,
                                   Panel::Type::Skins, Panel::Type::SkinUnlock, Panel::Type::Tutorial,
                                   Panel::Type::Rate,  Panel::Type::Screenshot, Panel::Type::Revive};
    for (const Panel::Type type : screens) {
        HeadlessGame game;
        UIManager& ui = *UIManager::Instance;
        ShowEverything(game, ui, type);
        const engine::Canvas& canvas = *ui.GetObject().GetComponent<engine::Canvas>();
        for (const Vector2 window : windows) {
            game.Session().SetViewportSize(static_cast<int>(window.x), static_cast<int>(window.y));
            game.Frames(2);
            ASSERT_EQ(canvas.ViewportPixels(), window);
            const std::string where = ui.SelectPanel(type)->GetObject().name + " at " +
                                      std::to_string(static_cast<int>(window.x)) + "x" +
                                      std::to_string(static_cast<int>(window.y));
            ExpectInsideAndApart(canvas, ui.SelectPanel(type)->GetObject(), where);
        }
    }
}

// The desktop services' own cards (the consent card, the games service's sign-in and
// leaderboards, the share plug-in's card) hold to the same rule at every window shape.
TEST(WindowShapes, TheServicesCardsFitEveryWindowToo) {
    const Vector2 windows[] = {{1920, 1080}, {800, 600}, {2560, 1080}, {720, 1280}, {600, 900}, {1080, 1080}};
    struct Case {
        const char* card;
        std::function<void(HeadlessGame&)> bringUp;
    };
    const Case cases[] = {
        {"ConsentCard", [](HeadlessGame& game) { game.Seconds(2.0f); }},  // asked for at start-up
        {"GamesCard", [](HeadlessGame& game) { game.Director().GetLeaderboard(); }},  // the sign-in
        {"GamesCard",
         [](HeadlessGame& game) {
             game.Director().GetLeaderboard();
             game.Frames(2);
             game.GamesService().Card().Press(true);  // Sign in: the leaderboards follow
             game.Seconds(1.0f);
         }},
        {"ShareCard",
         [](HeadlessGame& game) {
             game.EndMatch(0, 10, 5.0f, 0);
             game.Director().ShareGame();
         }},
    };
    for (const Case& c : cases) {
        HeadlessGameOptions options;
        options.consent = std::string_view(c.card) == "ConsentCard" ? engine::sdk::ConsentAnswer::Ask
                                                                      : engine::sdk::ConsentAnswer::Accept;
        options.games.signIn = engine::sdk::SignInAnswer::Ask;
        HeadlessGame game(options);
        c.bringUp(game);
        game.Frames(2);
        const engine::Object* root = game.Scene().Find(c.card);
        ASSERT_TRUE(root && root->ActiveInHierarchy()) << c.card << " is not up";
        const engine::Canvas& canvas = *root->GetComponent<engine::Canvas>();
        for (const Vector2 window : windows) {
            game.Session().SetViewportSize(static_cast<int>(window.x), static_cast<int>(window.y));
            game.Frames(2);
            ASSERT_TRUE(root->ActiveInHierarchy()) << c.card << " closed itself";
            ExpectInsideAndApart(canvas, *root,
                                 std::string(c.card) + " at " + std::to_string(static_cast<int>(window.x)) + "x" +
                                     std::to_string(static_cast<int>(window.y)));
        }
    }
}

}  // namespace
}  // namespace thumpyard
