#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Font;
class Image;
class Object;
class Scene;
class Text;
}  // namespace engine

namespace thumpyard {

struct MatchBoards {
    engine::Object* leaderBoard = nullptr;  // rows with highlight, score, name as children 0, 1, 2
    engine::Object* playerBoard = nullptr;
    engine::Text* kills = nullptr;
    engine::Text* time = nullptr;
    engine::Text* combo = nullptr;
};

// The sprint bar around the HUD's skill button: fills as the sprint recharges, in the worn
// skin's bar colour, with the icon in its icon colour.
class SprintBarView : public engine::Component {
public:
    engine::Image* bar = nullptr;
    engine::Image* icon = nullptr;
    void Update() override;
};

// The match HUD's boards on the game panel: the leaderboard (four rows) at the top right and
// the player's board (kills, time, combo) at the top left.
MatchBoards BuildMatchBoards(engine::Scene& scene, engine::Object& gamePanel, const std::shared_ptr<engine::Font>& font);

}  // namespace thumpyard
