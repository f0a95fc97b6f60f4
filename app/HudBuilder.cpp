/*
 * Builds the in-match boards in code and keeps the sprint bar in step with the player.
 * BuildMatchBoards hangs a leaderboard at the panel's top right and a strip of kills, time and
 * combo at its top left, then returns plain pointers to the boards and the three value texts for
 * others to fill in. SprintBarView copies fill and tints from the player controller on each
 * update.
 */
#include "app/HudBuilder.h"

#include <string>

#include "app/UiKit.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/PlayerController.h"

namespace thumpyard {

using engine::Object;
using engine::Vector2;

namespace {

constexpr float ROW_HEIGHT = 52.0f;  // canvas units (1080 high)
constexpr float BOARD_WIDTH = 420.0f;
constexpr float MARGIN = 24.0f;
constexpr float TEXT_SIZE = 34.0f;
constexpr engine::Color HIGHLIGHT{1.0f, 0.82f, 0.25f, 0.9f};

engine::Text& BoardLabel(const ui::Kit& kit, Object& o, int align) {
    engine::Text& t = ui::Label(kit, o, "", {TEXT_SIZE, engine::Color::White(), align, true, 0.0f});
    t.shadowColor = {0, 0, 0, 0.45f};
    t.shadowOffset = {0, -2};
    return t;
}

}  // namespace

// Without a controller or a bar, the view keeps its last look; the icon is optional.
void SprintBarView::Update() {
    const PlayerController* pc = PlayerController::Instance;
    if (!pc || !bar) return;
    bar->fillAmount = pc->sprintBarFill;
    bar->color = pc->sprintBarTint;
    if (icon) icon->color = pc->sprintIconTint;
}

MatchBoards BuildMatchBoards(engine::Scene& scene, Object& gamePanel, const std::shared_ptr<engine::Font>& font) {
    const ui::Kit kit{scene, font};
    // A panel that already has a RectTransform keeps its layout; a new one is stretched over its
    // whole parent, with anchors at opposite corners and no extra size.
    if (!gamePanel.GetComponent<engine::RectTransform>()) {
        auto& stretch = gamePanel.AddComponent<engine::RectTransform>();
        stretch.anchorMin = {0, 0};
        stretch.anchorMax = {1, 1};
        stretch.sizeDelta = {0, 0};
    }
    const float rows = static_cast<float>(GameManager::LEADERBOARD_ROWS);
    Object& board = ui::Box(kit, gamePanel, "leaderBoard", {1, 1}, {-MARGIN, -MARGIN}, {BOARD_WIDTH, ROW_HEIGHT * rows + 24});
    // The plates are only backdrops, so they are kept from catching pointer hits.
    ui::Plate(board, ui::palette::PLATE, 22).raycastTarget = false;
    for (int i = 0; i < GameManager::LEADERBOARD_ROWS; ++i) {
        // Rows hang from the board's top edge, 12 units down and 52 apart: row 0 at -12, row 1 at
        // -64. The 24 added to the board's height leaves the same 12 below the last row.
        Object& row = ui::Box(kit, board, "row", {0, 1}, {0, -12 - ROW_HEIGHT * static_cast<float>(i)}, {BOARD_WIDTH, ROW_HEIGHT});
        Object& highlight = ui::Box(kit, row, "highlight", {0.5f, 0.5f}, {0, 0}, {BOARD_WIDTH - 16, ROW_HEIGHT - 6}, false);
        ui::Plate(highlight, HIGHLIGHT, 16).raycastTarget = false;
        BoardLabel(kit, ui::Box(kit, row, "score", {1, 0.5f}, {-22, 0}, {140, ROW_HEIGHT}), 2);
        BoardLabel(kit, ui::Box(kit, row, "name", {0, 0.5f}, {22, 0}, {BOARD_WIDTH - 180, ROW_HEIGHT}), 0);
    }
    // The player's board: a caption and its value for each of kills, time and combo.
    Object& playerBoard = ui::Box(kit, gamePanel, "playerBoard", {0, 1}, {MARGIN, -MARGIN}, {640, ROW_HEIGHT});
    ui::Plate(playerBoard, ui::palette::PLATE, 22).raycastTarget = false;
    MatchBoards boards;
    boards.leaderBoard = &board;
    boards.playerBoard = &playerBoard;
    // Must stay in the same order as captions, because one index picks both the caption and the
    // field that receives its value.
    engine::Text** values[] = {&boards.kills, &boards.time, &boards.combo};
    const char* captions[] = {"Kills", "Time", "Combo"};
    for (int i = 0; i < 3; ++i) {
        const float x = 24 + 206 * static_cast<float>(i);
        engine::Text& caption = BoardLabel(kit, ui::Box(kit, playerBoard, captions[i], {0, 0.5f}, {x, 0}, {130, ROW_HEIGHT}), 0);
        caption.text = captions[i];
        // The caption's text has to be set first, as its measured width places the value. Columns
        // start at 24, 230 and 436; a caption 80 wide in the first puts its value at 24 + 80 + 14
        // = 118. With a 70-wide value box, captions up to 122 stay clear of the next column.
        const float valueX = x + caption.PreferredWidth() + 14;
        engine::Text& value = BoardLabel(kit, ui::Box(kit, playerBoard, "value", {0, 0.5f}, {valueX, 0}, {70, ROW_HEIGHT}), 0);
        value.color = HIGHLIGHT;
        value.text = "0";
        *values[i] = &value;
    }
    return boards;
}

}  // namespace thumpyard
