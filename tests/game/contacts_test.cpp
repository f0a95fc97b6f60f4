// The contacts a seeded autopilot match delivers, in order, against a log recorded from the
// same match. Any change to how bodies and colliders are set up in Box2D (body types, which
// bodies sleep, the order of syncs) must leave every contact the game sees in place: the
// same pairs, in the same frames, in the same order, trigger or solid.
//
// A change of the game's rules changes the match and so the log; so does a change to the
// order in which Box2D makes its contacts, which decides the order it solves them in. Record
// it anew with
//   THUMPYARD_RECORD_CONTACTS=1 ./build/tests/test_game --gtest_filter='MatchContacts.*'
// and say in the commit why the contacts changed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/Human.h"
#include "game/PoolManager.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

constexpr uint64_t SEED = 3;
constexpr float SECONDS = 60.0f;
const std::string LOG_PATH = std::string(THUMPYARD_GAME_TEST_DATA) + "/contacts_seed3.log";

// Stable names for every object that carries a collider: the pooled copies by pool and
// index, the player and the walls by name, and a child by its own name below its root.
class ContactNames {
public:
    explicit ContactNames(HeadlessGame& game) {
        for (const PoolManager::ObjectPool& pool : game.Pools().pools)
            for (size_t i = 0; i < pool.objectList.size(); ++i)
                roots_[pool.objectList[i]] = pool.poolName + std::to_string(i);
        roots_[&game.Player().GetObject()] = "Player";
    }

    std::string Of(const engine::Collider2D& collider) const {
        const engine::Object& own = collider.GetObject();
        const engine::Object* root = &own;
        while (root->Parent() && !roots_.contains(root)) root = root->Parent();
        const auto known = roots_.find(root);
        const std::string rootName = known != roots_.end() ? known->second : root->name;
        return root == &own ? rootName : rootName + "/" + own.name;
    }

private:
    std::map<const engine::Object*, std::string> roots_;
};

// One line per delivered contact: frame, first collider, second collider, T(rigger) or S(olid).
std::vector<std::string> PlayAndLog() {
    HeadlessGame game(HeadlessGameOptions().Seed(SEED).Autostart().Autopilot());
    const ContactNames names(game);
    std::vector<std::string> log;
    engine::Physics2D& physics = *game.Scene().GetSystem<engine::Physics2D>();
    const engine::EventToken token =
        physics.onContact.Add([&](const engine::Collider2D& a, const engine::Collider2D& b, bool trigger) {
            std::ostringstream line;
            line << game.Scene().time.frameCount << ' ' << names.Of(a) << ' ' << names.Of(b) << ' '
                 << (trigger ? 'T' : 'S');
            log.push_back(line.str());
        });
    game.Seconds(SECONDS);
    physics.onContact.Remove(token);
    return log;
}

// What a logged name stands for, as the contact rules know it.
std::string KindOf(const std::string& name) {
    if (name.ends_with("/hammerCollider")) return "hit-box";
    if (name.ends_with("/body")) return "fighter";
    if (name.ends_with("/head")) return "mole head";
    if (name.ends_with("/pushArea")) return "mole push area";
    if (name.starts_with("Piece")) return "piece";
    if (name.starts_with("Diglet")) return "worm";
    if (name.starts_with("Walls/")) return "wall";
    return name;
}

// The kinds of the two sides of a line, in a fixed order.
std::string PairOf(const std::string& line) {
    std::istringstream in(line);
    std::string frame, a, b;
    in >> frame >> a >> b;
    const std::string x = KindOf(a), y = KindOf(b);
    return x < y ? x + " + " + y : y + " + " + x;
}

std::vector<std::string> ReadLog() {
    std::vector<std::string> lines;
    std::ifstream in(LOG_PATH);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(MatchContacts, ASeededMatchDeliversTheRecordedContactsInTheirOrder) {
    const std::vector<std::string> played = PlayAndLog();
    if (std::getenv("THUMPYARD_RECORD_CONTACTS")) {
        std::ofstream out(LOG_PATH);
        for (const std::string& line : played) out << line << '\n';
        GTEST_SKIP() << "recorded " << played.size() << " contacts into " << LOG_PATH;
    }
    const std::vector<std::string> recorded = ReadLog();
    ASSERT_FALSE(recorded.empty()) << "no log at " << LOG_PATH;
    // Every kind of contact of the rules is in the log, so that none of them can go unseen.
    std::map<std::string, int> pairs;
    for (const std::string& line : recorded) ++pairs[PairOf(line)];
    for (const char* pair : {"fighter + hit-box", "hit-box + worm", "hit-box + mole head", "fighter + piece",
                             "fighter + worm", "fighter + mole push area", "fighter + fighter", "fighter + wall"})
        EXPECT_GT(pairs[pair], 0) << "the recorded match has a contact of " << pair;
    const size_t common = std::min(played.size(), recorded.size());
    for (size_t i = 0; i < common; ++i)
        ASSERT_EQ(played[i], recorded[i]) << "contact " << i << " of " << recorded.size() << " differs";
    EXPECT_EQ(played.size(), recorded.size());
}

}  // namespace
}  // namespace thumpyard
