#pragma once
// The desktop games service's own screens, drawn as one card in the game's colours: the sign-in
// question (Not now / Sign in) and the lists of the leaderboards and achievements with the
// player's entries (Close). The card covers the screen and catches every press, and while it is
// up the game beneath hears none of its keys; Esc answers Not now or closes a list.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/sdk/ads/ConsentCard.h"

namespace engine {
class Font;
class Object;
class Text;
}  // namespace engine

namespace engine::sdk {

class GamesCard : public Component {
public:
    // At most this many rows are listed; a list card says how many more there are.
    static constexpr size_t MAX_ROWS = 6;

    struct Row {
        std::string title;
        std::string value;
    };

    // Builds the widgets under `root` (an object of the scene, inactive), once.
    void Build(Object& root, std::shared_ptr<Font> font, const ConsentCardLook& look);

    // The sign-in question; `answered(true)` for Sign in. `autoAnswer` answers it on the frame
    // after it came up (0 waits for the player, 1 signs in, -1 declines).
    void ShowSignIn(int autoAnswer, std::function<void(bool signIn)> answered);
    // A list of rows under `title`; `closed` is told when the player closes it.
    void ShowList(const std::string& title, const std::string& subtitle, const std::vector<Row>& rows,
                  std::function<void()> closed);
    bool IsShowing() const { return mode != Mode::Hidden; }
    bool IsSigningIn() const { return mode == Mode::SignIn; }
    // What the card's buttons do: the right one (Sign in, Close) or the left one (Not now).
    void Press(bool right);
    // What the card says now, line by line (title first); empty when hidden.
    std::vector<std::string> Lines() const;

    void Update() override;

private:
    enum class Mode { Hidden, SignIn, List };
    void Open(Mode m);

    Object* root = nullptr;
    Text* title = nullptr;
    Text* subtitle = nullptr;
    std::array<Text*, MAX_ROWS> rowTitles{};
    std::array<Text*, MAX_ROWS> rowValues{};
    Object* leftButton = nullptr;
    Object* rightButton = nullptr;  // alone in the middle under a list
    Text* rightCaption = nullptr;
    Mode mode = Mode::Hidden;
    int autoAnswer = 0;
    uint64_t shownFrame = 0;
    std::function<void(bool)> signInAnswered;
    std::function<void()> listClosed;
};

}  // namespace engine::sdk
