/*
 * Checks the cast that stands ready before a match: its size, order, ids and names, and that a
 * seed reproduces it. Bots take their names out of the director's pNames list, so a name in use is
 * no longer on offer. Since the player is the last entry of humans, loops over the bots stop at
 * 25.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Object.h"
#include "engine/platform/TextResources.h"
#include "game/AIManager.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "game/Mole.h"
#include "game/PoolManager.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

TEST(Population, DirectorCreatesTheWholeCastOnceWithStableIds) {
    HeadlessGame game;
    GameManager& gm = game.Director();
    ASSERT_EQ(gm.humans.size(), 26u);
    EXPECT_TRUE(gm.humans.back()->IsPlayer()) << "the player comes last";
    EXPECT_EQ(gm.humans.back()->humanId, 0);
    std::set<int> ids;
    std::set<std::string> names;
    for (int i = 0; i < GameManager::NUMBER_OF_HUMANS; ++i) {
        const Human& bot = *gm.humans[static_cast<size_t>(i)];
        EXPECT_FALSE(bot.IsPlayer());
        EXPECT_EQ(bot.humanId, i + 1) << "bots are numbered in creation order";
        EXPECT_TRUE(bot.GetObject().ActiveInHierarchy());
        names.insert(bot.humanName);
        ids.insert(bot.humanId);
    }
    // Sets drop duplicates, so 25 entries prove that no id and no name occurred twice.
    EXPECT_EQ(ids.size(), 25u);
    EXPECT_EQ(names.size(), 25u) << "a name is used once";
    EXPECT_EQ(game.Pools().ActiveCount("Diglet"), 40);
    EXPECT_EQ(game.Pools().ActiveCount("Mole"), 5);
    EXPECT_EQ(AIManager::Instance->moles.size(), 5u);
    EXPECT_FALSE(game.Player().GetObject().ActiveSelf()) << "no match runs before Play";
}

TEST(Population, TakenNamesLeaveTheListAndComeFromTheResource) {
    HeadlessGame game;
    const std::string text = *engine::TextResources::Load("nickNames");
    size_t lines = 0;
    // Counts line breaks; the step past each hit keeps the search from finding the same one again.
    for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; ++at) ++lines;
    const GameManager& gm = game.Director();
    // Each bot took one name; a bot may also have drawn a random one as it entered.
    EXPECT_LE(gm.pNames.size() + 25, lines);
    // Together the two bounds allow 25 to 30 names to be gone: of 1000 lines, 970 to 975 would
    // remain.
    EXPECT_GE(gm.pNames.size() + 30, lines);
    for (int i = 0; i < 25; ++i) {
        const std::string& name = gm.humans[static_cast<size_t>(i)]->humanName;
        EXPECT_NE(text.find(name), std::string::npos) << name;
        EXPECT_EQ(std::count(gm.pNames.begin(), gm.pNames.end(), name), 0) << name << " is still offered";
    }
}

TEST(Population, NamesRunningOutKeepTheBotsCurrentName) {
    HeadlessGame game;
    GameManager& gm = game.Director();
    // With nothing left to draw from, SetRandomName has to return without touching the list or the
    // name.
    gm.pNames.clear();
    Human& bot = *gm.humans.front();
    const std::string before = bot.humanName;
    bot.SetRandomName();
    EXPECT_EQ(bot.humanName, before);
}

TEST(Population, SameSeedSamePlacementsAndNames) {
    // One game at a time: the director is the scene's single instance.
    auto cast = [](uint64_t seed) {
        HeadlessGame game(HeadlessGameOptions().Seed(seed));
        // Two seconds of play bring the bots' movement into the comparison, not just their first
        // placement. Positions are compared exactly, so a single random choice made outside the
        // seed could break the match.
        game.Seconds(2);
        std::vector<std::pair<std::string, engine::Vector2>> out;
        for (const Human* h : game.Director().humans) out.emplace_back(h->humanName, h->Position2D());
        return out;
    };
    // The initialisers run from left to right, each game being destroyed before the next is built.
    // The different seed shows that the equality is not merely a fixed cast.
    const auto a = cast(9), b = cast(9), c = cast(10);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace thumpyard
