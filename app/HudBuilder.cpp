#include "app/HudBuilder.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"

namespace thumpyard {

using engine::Object;
using engine::Vector2;

namespace {

constexpr float ROW_HEIGHT = 52.0f;  // canvas units (1080 high)
constexpr float BOARD_WIDTH = 420.0f;
constexpr float MARGIN = 24.0f;
constexpr float TEXT_SIZE = 34.0f;
const engine::Color PLATE{0.08f, 0.1f, 0.14f, 0.55f};
const engine::Color HIGHLIGHT{1.0f, 0.82f, 0.25f, 0.9f};

// A child placed by its top-left corner inside its parent, `size` canvas units large.
Object& Box(engine::Scene& scene, Object& parent, const char* name, Vector2 anchor, Vector2 offset, Vector2 size) {
    Object& o = scene.CreateObject(name, &parent);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = anchor;
    rt.anchoredPosition = offset;
    rt.sizeDelta = size;
    return o;
}

engine::Text& Label(Object& o, const std::shared_ptr<engine::Font>& font, engine::HorizontalAlign align) {
    auto& t = o.AddComponent<engine::Text>();
    t.font = font;
    t.fontSize = TEXT_SIZE;
    t.style = engine::FontStyle::Bold;
    t.horizontalAlign = align;
    t.shadowColor = {0, 0, 0, 0.45f};
    t.shadowOffset = {0, -2};
    return t;
}

engine::Image& Plate(Object& o, engine::Color color, float corner) {
    auto& image = o.AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = corner;
    return image;
}

}  // namespace

MatchBoards BuildMatchBoards(engine::Scene& scene, Object& gamePanel, const std::shared_ptr<engine::Font>& font) {
    if (!gamePanel.GetComponent<engine::RectTransform>()) {
        auto& stretch = gamePanel.AddComponent<engine::RectTransform>();
        stretch.anchorMin = {0, 0};
        stretch.anchorMax = {1, 1};
        stretch.sizeDelta = {0, 0};
    }
    const float rows = static_cast<float>(GameManager::LEADERBOARD_ROWS);
    Object& board = Box(scene, gamePanel, "leaderBoard", {1, 1}, {-MARGIN, -MARGIN}, {BOARD_WIDTH, ROW_HEIGHT * rows + 24});
    Plate(board, PLATE, 22);
    for (int i = 0; i < GameManager::LEADERBOARD_ROWS; ++i) {
        Object& row = Box(scene, board, "row", {0, 1}, {0, -12 - ROW_HEIGHT * static_cast<float>(i)}, {BOARD_WIDTH, ROW_HEIGHT});
        Plate(Box(scene, row, "highlight", {0.5f, 0.5f}, {0, 0}, {BOARD_WIDTH - 16, ROW_HEIGHT - 6}), HIGHLIGHT, 16)
            .GetObject()
            .SetActive(false);
        Label(Box(scene, row, "score", {1, 0.5f}, {-22, 0}, {140, ROW_HEIGHT}), font, engine::HorizontalAlign::Right);
        Label(Box(scene, row, "name", {0, 0.5f}, {22, 0}, {BOARD_WIDTH - 180, ROW_HEIGHT}), font, engine::HorizontalAlign::Left);
    }
    // The player's board: a caption and its value for each of kills, time and combo.
    Object& playerBoard = Box(scene, gamePanel, "playerBoard", {0, 1}, {MARGIN, -MARGIN}, {640, ROW_HEIGHT});
    Plate(playerBoard, PLATE, 22);
    MatchBoards boards;
    boards.leaderBoard = &board;
    engine::Text** values[] = {&boards.kills, &boards.time, &boards.combo};
    const char* captions[] = {"Kills", "Time", "Combo"};
    for (int i = 0; i < 3; ++i) {
        const float x = 24 + 206 * static_cast<float>(i);
        engine::Text& caption =
            Label(Box(scene, playerBoard, captions[i], {0, 0.5f}, {x, 0}, {130, ROW_HEIGHT}), font, engine::HorizontalAlign::Left);
        caption.text = captions[i];
        const float valueX = x + caption.PreferredWidth() + 14;
        engine::Text& value = Label(Box(scene, playerBoard, "value", {0, 0.5f}, {valueX, 0}, {70, ROW_HEIGHT}), font,
                                    engine::HorizontalAlign::Left);
        value.color = HIGHLIGHT;
        value.text = "0";
        *values[i] = &value;
    }
    return boards;
}

}  // namespace thumpyard
