// What the game leaves in its store file when the disk stops taking writes part way through the
// end of a match (the store's fault hook fails every write from a chosen one on), what it writes
// once the disk takes them again, and the writes that must not wait for a later one.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/anim/Slot.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/StoreFaults.h"
#include "engine/ui/SkeletonGraphic.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "progress/ColorSelector.h"
#include "progress/Helper.h"
#include "progress/SaveManager.h"
#include "progress/SkinController.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

using Failure = engine::StoreFaults::Failure;

// A second reader of the game's store file: what a crash now would leave.
std::unique_ptr<engine::Preferences> FileOf(const HeadlessGame& game) {
    std::string error;
    auto reader = engine::Preferences::Open(game.DataDir(), &error);
    EXPECT_TRUE(reader) << error;
    return reader;
}

SaveState RecordInFile(const HeadlessGame& game) {
    const auto reader = FileOf(game);
    return Helper::Deserialize<SaveState>(Helper::Decrypt(reader->GetString(SaveManager::SAVE_KEY)));
}

int UnlockedSkins(const SaveState& s) {
    return static_cast<int>(std::ranges::count_if(s.skinsStatus, [](const SaveState::SkinStatus& e) { return !e.isLocked; }));
}

// Stores go through the faulty disk from the first one opened; no fault outlives its test.
class StoreFileTest : public ::testing::Test {
protected:
    void SetUp() override { engine::StoreFaults::SetPlan({}); }
    void TearDown() override { engine::StoreFaults::SetPlan({}); }
};

using MatchEndWrites = StoreFileTest;

// A match that sets new bests and reaches the "cook" skin ends, and from the Nth write on the
// disk is full. Whatever N, the file's record has no last result above its best and counts
// every skin it has unlocked; with the disk back, the file holds what the game holds.
TEST_F(MatchEndWrites, WhicheverWriteFailsFirstTheFileHoldsAWholeRecord) {
    for (int firstFailing = 1; firstFailing <= 6; ++firstFailing) {
        SCOPED_TRACE("writes fail from the " + std::to_string(firstFailing) + ". on");
        HeadlessGame game;
        SaveManager& save = *SaveManager::Instance;
        game.StartMatch();
        game.ClearField();
        GameManager& gm = game.Director();
        gm.playerKillCount = 4;
        gm.playerScore = 2000;  // the cook's threshold
        gm.playerDieTime = 61.5f;
        gm.playerMaxCombo = 3;
        engine::StoreFaults::Plan plan;
        plan.failure = Failure::DiskFull;
        plan.failFrom = firstFailing;
        engine::StoreFaults::SetPlan(plan);
        game.Player().Die({0, 0, 0}, "Rex");
        game.Seconds(2.5f);
        ASSERT_FALSE(save.state.FindSkinStatus("cook")->isLocked) << "the match end and the announcement ran";

        const SaveState inFile = RecordInFile(game);
        EXPECT_LE(inFile.lastKill, inFile.bestKill);
        EXPECT_LE(inFile.lastScore, inFile.bestScore);
        EXPECT_LE(inFile.lastSurviveTime, inFile.bestSurviveTime);
        EXPECT_LE(inFile.lastMaxCombo, inFile.bestMaxCombo);
        EXPECT_EQ(inFile.unlockedSkinCount, UnlockedSkins(inFile));

        engine::StoreFaults::SetPlan({});
        ASSERT_TRUE(engine::Preferences::Current()->Save());
        EXPECT_EQ(RecordInFile(game), save.state);
    }
}

using FlushedAtOnce = StoreFileTest;

TEST_F(FlushedAtOnce, ClosingTheFirstTutorialIsInTheFileBeforeTheMatchGoesOn) {
    HeadlessGame game(HeadlessGameOptions().FirstLaunch());
    // A player who typed a name: no write of the name is left to carry the tutorial's mark.
    engine::Preferences::Current()->SetString("PlayerName", "Alice");
    ASSERT_TRUE(engine::Preferences::Current()->Save());
    game.Director().GetTutorialScene(true);
    game.Director().CloseTutorial();
    EXPECT_EQ(FileOf(game)->GetInt("TutorialSeen"), 1);
}

// A stored colour id outside today's palette (from a longer palette, or damaged) names one
// colour for the chooser, the fighter and the default skin's card.
TEST(ColourIds, AnIdOutsideThePaletteMeansTheSameColourEverywhere) {
    for (const int offset : {3, -1}) {
        SCOPED_TRACE(offset);
        HeadlessGame game;
        const GameManager& gm = game.Director();
        const int n = static_cast<int>(gm.humanColorList.size());
        const int stored = offset < 0 ? offset : n + offset;
        const engine::Color expected = gm.humanColorList[ColorSelector::PaletteIndex(stored, gm.humanColorList.size())];
        SaveManager::Instance->SetDefaultSkinColor(stored);

        engine::Object& o = game.Scene().CreateObject("chooser", nullptr, false);
        auto& chooser = o.AddComponent<ColorSelector>();
        chooser.humanColorList = &gm.humanColorList;
        chooser.mouthColorList = &gm.mouthColorList;
        o.SetActive(true);
        EXPECT_EQ(gm.humanColorList[static_cast<size_t>(chooser.colorId)], expected) << "the chooser";

        game.StartMatch();
        EXPECT_EQ(game.Player().humanColor, expected) << "the fighter";

        SkinController* card = nullptr;
        for (SkinController* skin : gm.skinsList)
            if (skin->isDefaultSkin) card = skin;
        ASSERT_TRUE(card && card->bodyAnimation);
        card->RefreshCard();
        game.Frames(2);
        const engine::Slot* body = card->bodyAnimation->FindSlot("body");
        ASSERT_TRUE(body);
        EXPECT_EQ(body->color, expected) << "the card";
    }
}

}  // namespace
}  // namespace thumpyard
