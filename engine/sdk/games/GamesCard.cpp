/*
 * Shows one reusable card, either as the sign-in question or as a list. Build makes the widgets
 * and must run before ShowSignIn or ShowList, which refill the same texts and so must set whatever
 * the other may have left behind. Button presses, keys and the automatic answer all end in Press,
 * which hides the card and tells the waiting callback. The mode ties this together: while it is
 * Hidden, Update and Press do nothing and Lines is empty.
 */
#include "engine/sdk/games/GamesCard.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/sdk/ads/AdWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::sdk {

using namespace widgets;

namespace {
constexpr Vector2 CARD_SIZE{1240, 820};
constexpr Vector2 BUTTON_SIZE{360, 110};
constexpr float ROW_HEIGHT = 74.0f;
}  // namespace

void GamesCard::Build(Object& cardRoot, std::shared_ptr<Font> font, const ConsentCardLook& look) {
    root = &cardRoot;
    Object& card = CardScreen(cardRoot, look.backdrop, look.card, CARD_SIZE);
    title = &Words(Place(card, "title", {0.5f, 1}, {0, -50}, {1100, 90}), font, "", 66.0f, look.ink);
    subtitle = &Words(Place(card, "subtitle", {0.5f, 1}, {0, -150}, {1100, 60}), font, "", 36.0f, look.muted);
    for (size_t i = 0; i < MAX_ROWS; ++i) {
        // Rows run down from the card's top edge: the first at -240, the sixth at -240 - 74 * 5 =
        // -610. Raising MAX_ROWS or ROW_HEIGHT needs a taller CARD_SIZE, or the rows run into the
        // buttons.
        const float y = -240.0f - ROW_HEIGHT * static_cast<float>(i);
        rowTitles[i] = &Words(Place(card, "rowTitle", {0, 1}, {110, y}, {700, 60}), font, "", 40.0f, look.ink,
                              HorizontalAlign::Left);
        rowValues[i] = &Words(Place(card, "rowValue", {1, 1}, {-110, y}, {300, 60}), font, "", 40.0f, look.ink,
                              HorizontalAlign::Right);
    }
    const struct {
        const char* name;
        const char* caption;
        float x;
        Color face;
        bool right;
    } buttons[] = {{"left", "Not now", -220, look.decline, false}, {"right", "Sign in", 220, look.accept, true}};
    for (const auto& b : buttons) {
        // The press handler holds a plain pointer to this component, so the component must live as
        // long as its buttons. The side is copied into it because the table is gone once Build
        // returns.
        const CardButton made = PressButton(card, b.name, {0.5f, 0}, {b.x, 50}, BUTTON_SIZE, b.face, 36.0f, font,
                                            b.caption, 48.0f, look.caption, [this, right = b.right] { Press(right); });
        if (b.right) {
            rightCaption = made.caption;
            rightButton = made.object;
        } else {
            leftButton = made.object;
        }
    }
}

void GamesCard::Open(Mode m) {
    mode = m;
    // The frame is kept so that Update gives an automatic answer on a later frame than this one,
    // never on the frame the card came up.
    shownFrame = root->GetScene().time.frameCount;
    root->SetActive(true);
}

void GamesCard::ShowSignIn(int answerBy, std::function<void(bool)> answered) {
    signInAnswered = std::move(answered);
    autoAnswer = answerBy;
    title->text = "Sign in to Games";
    subtitle->text = "Post your bests to the leaderboards.";
    const char* lines[] = {"Your best kills, score, survival time and combo",
                           "are posted whenever you beat them.", "", "You can sign in later from the leaderboards."};
    for (size_t i = 0; i < MAX_ROWS; ++i) {
        // Rows past the four lines are emptied too, or entries of an earlier list would show under
        // the question.
        rowTitles[i]->text = i < std::size(lines) ? lines[i] : "";
        rowValues[i]->text.clear();
    }
    leftButton->SetActive(true);
    // Puts the button back beside Not now; a list moves it to the middle.
    rightButton->GetComponent<RectTransform>()->anchoredPosition.x = 220;
    rightCaption->text = "Sign in";
    Open(Mode::SignIn);
}

void GamesCard::ShowList(const std::string& heading, const std::string& below, const std::vector<Row>& rows,
                         std::function<void()> closed) {
    listClosed = std::move(closed);
    // Clears what an earlier sign-in question left here, or the list would close itself on the
    // next frame.
    autoAnswer = 0;
    title->text = heading;
    subtitle->text = below;
    for (size_t i = 0; i < MAX_ROWS; ++i) {
        // The last row gives way to a count only when the rows do not fit. Six rows all show; with
        // nine, five show and the sixth reads "... and 4 more" (9 - 5).
        const bool more = i + 1 == MAX_ROWS && rows.size() > MAX_ROWS;
        rowTitles[i]->text = more ? "... and " + std::to_string(rows.size() - i) + " more"
                                  : (i < rows.size() ? rows[i].title : "");
        rowValues[i]->text = !more && i < rows.size() ? rows[i].value : "";
    }
    leftButton->SetActive(false);
    rightButton->GetComponent<RectTransform>()->anchoredPosition.x = 0;
    rightCaption->text = "Close";
    Open(Mode::List);
}

void GamesCard::Update() {
    if (mode == Mode::Hidden) return;
    Input& input = GetScene().input;
    const bool back = input.GetKeyDown(Key::Escape);
    const bool enter = input.GetKeyDown(Key::Return) || input.GetKeyDown(Key::KeypadEnter);
    // The keys the game would act on: the card has them, not the game beneath.
    for (const Key key : {Key::Escape, Key::Return, Key::KeypadEnter, Key::Space, Key::W}) input.ConsumeKey(key);
    // Esc means the right button (Close) on a list but the left one (Not now) on the question. A
    // key goes before the automatic answer, and at most one press is made per frame.
    if (back) Press(mode == Mode::List);
    else if (enter) Press(true);
    else if (autoAnswer != 0 && GetScene().time.frameCount > shownFrame) Press(autoAnswer > 0);
}

// Hides the card before telling anyone, so the callback may open the next card at once and a
// second press finds nothing to answer. On a list the side makes no difference.
void GamesCard::Press(bool right) {
    if (mode == Mode::Hidden) return;
    const Mode was = mode;
    mode = Mode::Hidden;
    root->SetActive(false);
    if (was == Mode::SignIn) {
        // The callback is moved out before it runs: if it shows another card, the new callback
        // lands in an empty member and is not cleared afterwards.
        std::function<void(bool)> told = std::exchange(signInAnswered, nullptr);
        if (told) told(right);
    } else {
        std::function<void()> told = std::exchange(listClosed, nullptr);
        if (told) told();
    }
}

std::vector<std::string> GamesCard::Lines() const {
    std::vector<std::string> lines;
    if (mode == Mode::Hidden) return lines;
    lines.push_back(title->text);
    lines.push_back(subtitle->text);
    for (size_t i = 0; i < MAX_ROWS; ++i) {
        // Skips unused rows and the blank spacer line of the sign-in text.
        if (rowTitles[i]->text.empty() && rowValues[i]->text.empty()) continue;
        lines.push_back(rowValues[i]->text.empty() ? rowTitles[i]->text
                                                   : rowTitles[i]->text + ": " + rowValues[i]->text);
    }
    return lines;
}

}  // namespace engine::sdk
