/*
 * Asks the player for consent on a card, or answers by itself when told how. Build makes the
 * widgets once and must come before Show, which stores the callback and, when the player is to
 * answer, stops the scene's clock. The buttons, the Escape key and the automatic answer all end in
 * Press, which hides the card and passes on one yes or no.
 */
#include "engine/sdk/ads/ConsentCard.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/sdk/ads/AdWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::sdk {

using namespace widgets;

const char* ConsentAnswerName(ConsentAnswer answer) {
    switch (answer) {
        case ConsentAnswer::Accept: return "accept";
        case ConsentAnswer::Decline: return "decline";
        case ConsentAnswer::Ask: return "ask";
    }
    // Reached only by a value outside the enum; it reads as asking the player, not as consent.
    return "ask";
}

std::optional<ConsentAnswer> ParseConsentAnswer(std::string_view text) {
    // Matches whole names exactly as ConsentAnswerName spells them, so "Accept" with a capital is
    // refused.
    for (const ConsentAnswer a : {ConsentAnswer::Accept, ConsentAnswer::Decline, ConsentAnswer::Ask})
        if (text == ConsentAnswerName(a)) return a;
    return std::nullopt;
}

namespace {

// What the card says, a line each, from the top of the card.
constexpr const char* COLLECTED[] = {
    "- how you play: screens and buttons used, matches and results",
    "- the ads you are shown and how each one ends",
    "- an identifier of this install, to count installs and visits",
};
constexpr Vector2 CARD_SIZE{1240, 760};
constexpr Vector2 BUTTON_SIZE{360, 110};

}  // namespace

void ConsentCard::Build(Object& cardRoot, std::shared_ptr<Font> font, const ConsentCardLook& look) {
    root = &cardRoot;
    Object& card = CardScreen(cardRoot, look.backdrop, look.card, CARD_SIZE);
    Words(Place(card, "title", {0.5f, 1}, {0, -50}, {1100, 90}), font, "Your privacy", 70.0f, look.ink);
    Words(Place(card, "intro", {0.5f, 1}, {0, -170}, {1100, 60}), font,
          "Thumpyard and its partners would like to collect:", 40.0f, look.ink);
    // The lines start at -250, -310 and -370; the last, 50 high, ends at -420, above the note at
    // -460.
    float y = -250.0f;
    for (const char* line : COLLECTED) {
        Words(Place(card, "collected", {0, 1}, {90, y}, {1080, 50}), font, line, 34.0f, look.ink,
              HorizontalAlign::Left);
        y -= 60.0f;
    }
    Words(Place(card, "later", {0.5f, 1}, {0, -460}, {1100, 50}), font,
          "You can change your answer any time with the privacy button on the menu.", 30.0f, look.muted);

    // Centres at -220 and 220 with a width of 360 leave a gap of 80 between the buttons.
    const struct {
        const char* name;
        const char* caption;
        float x;
        Color face;
        bool accept;
    } buttons[] = {{"decline", "Decline", -220, look.decline, false}, {"accept", "Accept", 220, look.accept, true}};
    // The press handler copies the accept flag, because the array is gone once Build returns while
    // the buttons live on.
    for (const auto& b : buttons)
        PressButton(card, b.name, {0.5f, 0}, {b.x, 50}, BUTTON_SIZE, b.face, 36.0f, font, b.caption, 48.0f, look.caption,
                    [this, accept = b.accept] { Press(accept); });
}

void ConsentCard::Show(ConsentAnswer howAnswered, std::function<void(bool)> onAnswer) {
    answer = howAnswered;
    answered = std::move(onAnswer);
    showing = true;
    // Update compares against this frame to hold back an automatic answer.
    shownFrame = root->GetScene().time.frameCount;
    // While the player reads the card the match waits, as it does under an ad: a Play pressed
    // just before the card came up must not leave the fighter undefended beneath it.
    holding = howAnswered == ConsentAnswer::Ask;
    if (holding) {
        Time& time = root->GetScene().time;
        timeScaleBefore = time.timeScale;
        time.timeScale = 0.0f;
    }
    root->SetActive(true);
}

void ConsentCard::Update() {
    if (!showing) return;
    // Must be read before HoldKeys consumes the key.
    const bool back = GetScene().input.GetKeyDown(Key::Escape);
    HoldKeys();
    // Leaving by the back key counts as declining, even on a card set to accept by itself.
    if (back) {
        Press(false);
    } else if (answer != ConsentAnswer::Ask && GetScene().time.frameCount > shownFrame) {
        Press(answer == ConsentAnswer::Accept);
    }
}

// The keys the game would act on: the card has them, not the game beneath.
void ConsentCard::HoldKeys() const {
    Input& input = GetScene().input;
    for (const Key key : {Key::Escape, Key::Return, Key::KeypadEnter, Key::Space, Key::W}) input.ConsumeKey(key);
}

void ConsentCard::Press(bool accept) {
    // A second press finds the card closed and does nothing, so each Show gives at most one
    // answer.
    if (!showing) return;
    showing = false;
    // Only a card that stopped the clock may set it; otherwise timeScaleBefore would be a value
    // from an earlier show or the default.
    if (holding) root->GetScene().time.timeScale = timeScaleBefore;
    holding = false;
    root->SetActive(false);
    // Moved out and cleared before the call, so that the callback may show the card again and its
    // new callback stays in place.
    std::function<void(bool)> told = std::move(answered);
    answered = nullptr;
    if (told) told(accept);
}

}  // namespace engine::sdk
