#pragma once
#include <memory>

namespace engine {
class Font;
class Object;
class Scene;
class Text;
}  // namespace engine

namespace thumpyard {

struct MatchBoards {
    engine::Object* leaderBoard = nullptr;  // rows with highlight, score, name as children 0, 1, 2
    engine::Text* kills = nullptr;
    engine::Text* time = nullptr;
    engine::Text* combo = nullptr;
};

// The match HUD's boards on the game panel: the leaderboard (four rows) at the top right and
// the player's board (kills, time, combo) at the top left.
MatchBoards BuildMatchBoards(engine::Scene& scene, engine::Object& gamePanel, const std::shared_ptr<engine::Font>& font);

}  // namespace thumpyard
