/*
 * Checks where a fighter's crown is placed beside the name label and which fighter shows it. The
 * placement test renames one bot, calls PlaceRankCursor by hand and compares the crown's local x
 * with a sum of glyph advances worked out here. The leader test sets scores instead and steps a
 * frame, so the game itself decides whose crown is on.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

// The crown's x measured independently: the label font's advances of the first half of the
// name, × 0.02, left of a fixed 0.4 gap.
float ExpectedCrownX(const Human& h, const std::string& asciiName) {
    // The halving is an integer division on bytes, which equals characters only for ASCII:
    // "Wolfgang" sums four letters, "ill" just the first, and "W" none, leaving -0.4.
    float w = 0;
    for (size_t i = 0; i < asciiName.size() / 2; ++i)
        w += h.playerName->font->Advance(static_cast<unsigned char>(asciiName[i]), h.playerName->fontSize, h.playerName->style);
    return -0.4f - 0.02f * w;
}

TEST(Crown, SitsLeftOfTheCentredNameFromGlyphAdvances) {
    HeadlessGame game;
    for (const char* name : {"Wolfgang", "ill", "W", "MMMMMMMMMM", "ab\u00e9"}) {
        Human& bot = *game.Bots().front();
        bot.SetName(name);
        // Read after the rename but before the placing, so the later comparison shows whether
        // PlaceRankCursor touches the height.
        const float y = bot.firstRankCursor->transform.LocalPosition().y;
        bot.PlaceRankCursor();
        if (std::string(name) == "ab\u00e9") {
            // Three characters, one of them two bytes long: half is one character.
            const float a = bot.playerName->font->Advance(U'a', bot.playerName->fontSize, bot.playerName->style);
            EXPECT_NEAR(bot.firstRankCursor->transform.LocalPosition().x, -0.4f - 0.02f * a, 1e-5f);
        } else {
            EXPECT_NEAR(bot.firstRankCursor->transform.LocalPosition().x, ExpectedCrownX(bot, name), 1e-5f) << name;
        }
        EXPECT_FLOAT_EQ(bot.firstRankCursor->transform.LocalPosition().y, y) << "height stays";
    }
    Human& bot = *game.Bots().front();
    bot.SetName("W");
    bot.PlaceRankCursor();
    EXPECT_FLOAT_EQ(bot.firstRankCursor->transform.LocalPosition().x, -0.4f) << "one character: empty half";
    // Both names hold the same four letters, so only the order, and with it the first half, can
    // make the two positions differ.
    bot.SetName("WWii");
    bot.PlaceRankCursor();
    const float wide = bot.firstRankCursor->transform.LocalPosition().x;
    bot.SetName("iiWW");
    bot.PlaceRankCursor();
    EXPECT_LT(wide, bot.firstRankCursor->transform.LocalPosition().x) << "wide glyphs push the crown further left";
}

TEST(Crown, ShowsOnTheLeaderOnly) {
    HeadlessGame game;
    std::vector<Human*> bots = game.Bots();
    for (Human* b : bots) b->score = 10;
    bots[7]->score = 5000;
    game.Frames(1);
    for (Human* b : bots) EXPECT_EQ(b->firstRankCursor->ActiveSelf(), b == bots[7]) << b->humanName;
    // The old leader keeps 5000 points, so its crown has to go out because another score is
    // higher.
    bots[3]->score = 6000;
    game.Frames(1);
    EXPECT_TRUE(bots[3]->firstRankCursor->ActiveSelf());
    EXPECT_FALSE(bots[7]->firstRankCursor->ActiveSelf());
}

}  // namespace
}  // namespace thumpyard
