#pragma once
// The consent dialog of the desktop ad network, drawn as a card in the game's own colours: what
// the game and its partners would like to collect, and Decline and Accept. It covers the screen
// and catches every press, and while it is up the game beneath hears none of its keys; the game
// goes on beneath it, as it does under a phone SDK's dialog (it first comes up over the first
// menu, where nothing runs). Esc declines. Unattended runs answer it by `--consent accept|decline`:
// the card is answered on the frame after it came up; `ask` leaves it to the player.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Font;
class Object;
}  // namespace engine

namespace engine::sdk {

enum class ConsentAnswer { Accept, Decline, Ask };
const char* ConsentAnswerName(ConsentAnswer answer);
std::optional<ConsentAnswer> ParseConsentAnswer(std::string_view text);

// The colours the card is drawn in; the game hands its own.
struct ConsentCardLook {
    Color backdrop{0.06f, 0.07f, 0.09f, 0.75f};
    Color card = Color::White();
    Color ink{0.12f, 0.13f, 0.16f, 1.0f};
    Color muted{0.45f, 0.47f, 0.52f, 1.0f};
    Color accept{0.3f, 0.75f, 0.35f, 1.0f};
    Color decline{0.6f, 0.62f, 0.66f, 1.0f};
    Color caption = Color::White();
};

class ConsentCard : public Component {
public:
    // Builds the card's widgets under `root` (an object of the scene, inactive), once.
    void Build(Object& root, std::shared_ptr<Font> font, const ConsentCardLook& look);

    // `answered` is told once: true for Accept.
    void Show(ConsentAnswer howAnswered, std::function<void(bool accepted)> answered);
    bool IsShowing() const { return showing; }
    // What the two buttons do.
    void Press(bool accept);

    void Update() override;

private:
    void HoldKeys() const;

    Object* root = nullptr;
    ConsentAnswer answer = ConsentAnswer::Ask;
    std::function<void(bool)> answered;
    bool showing = false;
    bool holding = false;  // the match's clock is held while the player is asked
    float timeScaleBefore = 1.0f;
    uint64_t shownFrame = 0;
};

}  // namespace engine::sdk
