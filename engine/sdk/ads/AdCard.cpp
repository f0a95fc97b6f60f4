/*
 * Runs one full-screen ad at a time over the scene. Build makes the widgets once and must come
 * before Show, which writes to them, stores the callbacks and stops the scene's clock. Update then
 * adds up real time, pays a rewarded card, redraws and handles the ways out. These all end in
 * Close, which restarts the clock and reports the result.
 */
#include "engine/sdk/ads/AdCard.h"

#include <cmath>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/sdk/ads/AdWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::sdk {

using namespace widgets;

namespace {

constexpr Color BACKDROP{0.06f, 0.07f, 0.09f, 0.97f};
constexpr Color CREATIVE{0.95f, 0.55f, 0.18f, 1.0f};
constexpr Color INK{0.12f, 0.13f, 0.16f, 1.0f};
constexpr Color PALE{0.85f, 0.87f, 0.9f, 1.0f};

}  // namespace

void AdCard::Build(Object& cardRoot, std::shared_ptr<Font> font) {
    root = &cardRoot;
    cardRoot.AddComponent<RectTransform>();
    cardRoot.AddComponent<Canvas>();

    Fill(Cover(cardRoot, "backdrop"), BACKDROP, 0.0f);  // catches every pointer: nothing beneath is pressed

    Object& creative = Place(cardRoot, "creative", {0.5f, 0.5f}, {0, 20}, {1120, 640});
    auto& creativeButton = creative.AddComponent<Button>();
    creativeButton.targetGraphic = &Fill(creative, CREATIVE, 40.0f);
    creativeButton.pressedScale = 0.98f;
    creativeButton.onClick.Add([this] {
        if (showing && events.clicked) events.clicked();
    });
    Object& title = Place(creative, "title", {0.5f, 0.62f}, {0, 0}, {1000, 140});
    Words(title, font, "Sample ad", 110.0f, Color::White());
    Object& captionBox = Place(creative, "caption", {0.5f, 0.32f}, {0, 0}, {1000, 60});
    Words(captionBox, font, "A test ad from the desktop ad network", 36.0f, Color::White().WithAlpha(0.9f));
    Object& unitBox = Place(creative, "unit", {0.5f, 0.2f}, {0, 0}, {1000, 40});
    caption = &Words(unitBox, font, "", 24.0f, Color::White().WithAlpha(0.7f));

    Object& badge = Place(cardRoot, "badge", {0, 1}, {40, -40}, {520, 70});
    Words(badge, font, "Advertisement", 40.0f, PALE, HorizontalAlign::Left);

    Object& clock = Place(cardRoot, "countdown", {1, 1}, {-300, -40}, {90, 90});
    Fill(clock, PALE.WithAlpha(0.25f), 45.0f).raycastTarget = false;
    // The text is a child of the round plate, which lets Refresh hide both through the text's
    // parent.
    countdown = &Words(Cover(clock, "seconds"), font, "", 44.0f, Color::White());

    Object& close = Place(cardRoot, "close", {1, 1}, {-40, -40}, {220, 90});
    closeButton = &close.AddComponent<Button>();
    closeButton->targetGraphic = &Fill(close, Color::White(), 45.0f);
    closeButton->onClick.Add([this] { PressClose(); });
    Words(Cover(close, "label"), font, "Close", 40.0f, INK);

    Object& hintBox = Place(cardRoot, "hint", {0.5f, 0}, {0, 90}, {1400, 60});
    hint = &Words(hintBox, font, "", 38.0f, PALE);
}

void AdCard::Show(CardKind showKind, const std::string& unit, const AdBehaviour& showBehaviour, CardEvents showEvents) {
    kind = showKind;
    behaviour = showBehaviour;
    events = std::move(showEvents);
    showing = true;
    paid = false;
    elapsed = 0.0f;
    caption->text = "ad unit " + unit;
    Time& time = root->GetScene().time;
    // Kept before it is zeroed: Close puts this value back, so a scene that ran at another speed
    // returns to it.
    timeScaleBefore = time.timeScale;
    time.timeScale = 0.0f;  // the match waits for the ad
    root->SetActive(true);
    // Replaces what the last show left in the countdown, the hint and the close button.
    Refresh();
}

float AdCard::Length() const {
    return kind == CardKind::Rewarded ? AdBehaviour::REWARDED_SECONDS : AdBehaviour::INTERSTITIAL_SECONDS;
}

// An interstitial may be closed from 3 s though it runs for 5; for a rewarded card the two moments
// are the same, 15 s.
float AdCard::CloseAfter() const {
    return kind == CardKind::Rewarded ? AdBehaviour::REWARDED_SECONDS : AdBehaviour::INTERSTITIAL_CLOSE_AFTER;
}

bool AdCard::IsCloseButtonShown() const { return showing && elapsed >= CloseAfter(); }

void AdCard::Update() {
    if (!showing) return;
    // Read before HoldKeys, which consumes Escape.
    const bool back = GetScene().input.GetKeyDown(Key::Escape);
    HoldKeys();
    // Scaled time stands still while the card is up, so only the unscaled step can move the
    // countdown.
    elapsed += GetScene().time.unscaledDeltaTime;
    // The paid flag keeps the reward to one per show. Paying comes before the closing steps below,
    // so a card that ends in this very frame still reports its reward before it reports closed.
    if (kind == CardKind::Rewarded && !paid && elapsed >= Length()) {
        paid = true;
        if (events.rewarded) events.rewarded();
    }
    Refresh();
    if (back)
        PressBack();
    else if (behaviour.autoClose)
        AutoClose();
}

void AdCard::Refresh() {
    const float left = Length() - elapsed;
    // Rounded up, so that the last second reads 1 and not 0: at 12.4 s of 15, 2.6 s are left and
    // it shows 3.
    countdown->text = left > 0.0f ? std::to_string(static_cast<int>(std::ceil(left))) : "";
    countdown->GetObject().Parent()->SetActive(left > 0.0f);
    closeButton->GetObject().SetActive(IsCloseButtonShown());
    if (kind == CardKind::Rewarded)
        hint->text = paid ? "Reward earned!" : "Watch to the end for your reward";
    else
        hint->text = "";
}

// The keys the game would act on: the card has them, not the match beneath.
void AdCard::HoldKeys() const {
    Input& input = GetScene().input;
    for (const Key key : {Key::Escape, Key::Return, Key::KeypadEnter, Key::Space, Key::W}) input.ConsumeKey(key);
}

// At 3 s a skip goes out by the back key, which works for both kinds: an interstitial's close
// button is just due, and a rewarded card is left without pay. A full watch waits for 5 s or 15 s
// and then presses the button.
void AdCard::AutoClose() {
    if (behaviour.watch == AdWatch::Skip && elapsed >= AdBehaviour::SKIP_AFTER)
        PressBack();
    else if (behaviour.watch == AdWatch::Full && elapsed >= Length() && IsCloseButtonShown())
        PressClose();
}

void AdCard::PressClose() {
    // An interstitial closed at 4 s reports watched as false, at 5 s as true.
    if (IsCloseButtonShown()) Close(elapsed >= Length());
}

void AdCard::PressBack() {
    // Before its close button shows, an interstitial ignores the back key.
    if (IsCloseButtonShown())
        PressClose();
    else if (kind == CardKind::Rewarded)
        Close(false);  // leaves the video: no reward
}

void AdCard::Close(bool watched) {
    if (!showing) return;
    showing = false;
    root->GetScene().time.timeScale = timeScaleBefore;
    root->SetActive(false);
    // Taken out of the member before the call, so that a callback may show the next card without
    // its new events being wiped here.
    CardEvents ended = std::move(events);
    events = {};
    if (ended.closed) ended.closed(watched);
}

}  // namespace engine::sdk
