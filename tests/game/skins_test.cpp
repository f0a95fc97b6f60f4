/*
 * Checks how skins are unlocked, announced and worn, using the catalogue the headless game has
 * loaded. Thresholds are read from the SkinController objects instead of being written out here,
 * so the numbers can be retuned without touching the tests, but the skin names and two catalogue
 * places are fixed. One test moves the saved records directly and asks IsProgressReached; another
 * plays a match to its end and follows the unlock panels until the next match starts.
 */
#include <gtest/gtest.h>

#include "game/GameManager.h"
#include "game/Human.h"
#include "progress/SaveManager.h"
#include "progress/SkinController.h"
#include "screens/UIManager.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

// Searches the list by name and throws for an unknown one, so a misspelt or removed skin fails the
// test with its name. The reference is valid only as long as the game is.
SkinController& Skin(HeadlessGame& game, const std::string& name) {
    for (SkinController* s : game.Director().skinsList)
        if (s->bodySkinName == name) return *s;
    throw std::runtime_error("no skin " + name);
}

TEST(Skins, AFreshRecordGetsAnEntryPerSkinAndWearsTheDefault) {
    HeadlessGame game;
    const SaveState& st = SaveManager::Instance->state;
    EXPECT_EQ(st.skinsStatus.size(), game.Director().skinsList.size()) << "one entry per skin, each added once";
    ASSERT_TRUE(st.equippedSkinName);
    EXPECT_EQ(*st.equippedSkinName, "defaultSkin");
    EXPECT_TRUE(Skin(game, "defaultSkin").isEquipped);
    EXPECT_FALSE(Skin(game, "defaultSkin").isLocked);
    EXPECT_TRUE(Skin(game, "cowboy").isLocked);
}

TEST(Skins, ThresholdsUnlockAtTheirExactValues) {
    HeadlessGame game;
    SaveManager& save = *SaveManager::Instance;
    // The first non-zero threshold of each skin decides, against its record value.
    const struct {
        const char* skin;
        // Brings the record to the given value. The total kill count can only be added to, so its
        // function passes the difference: for a threshold of 15 it adds 14 first and then 1.
        void (*reach)(SaveManager&, int);
        // A pointer to member that names which threshold field of the skin belongs to the record
        // moved by reach.
        int SkinController::*threshold;
    } cases[] = {
        {"laundryMan", [](SaveManager& s, int v) { s.AddTotalKillCount(v - s.state.totalKillCount); }, &SkinController::killProgressCount},
        {"illusionist", [](SaveManager& s, int v) { s.SetBestKill(v); }, &SkinController::oneGameKillCount},
        {"cook", [](SaveManager& s, int v) { s.SetBestScore(v); }, &SkinController::scoreCount},
        {"metalHead", [](SaveManager& s, int v) { s.SetBestSurviveTime(v); }, &SkinController::surviveTime},
        {"viking", [](SaveManager& s, int v) { s.SetBestMaxCombo(v); }, &SkinController::maxComboCount},
    };
    for (const auto& c : cases) {
        const SkinController& skin = Skin(game, c.skin);
        const int threshold = skin.*c.threshold;
        ASSERT_GT(threshold, 0) << c.skin;
        // The value just below has to come first, because the second check needs the record to
        // arrive at the threshold from beneath.
        c.reach(save, threshold - 1);
        EXPECT_FALSE(skin.IsProgressReached()) << c.skin << " one short";
        c.reach(save, threshold);
        EXPECT_TRUE(skin.IsProgressReached()) << c.skin << " exactly at " << threshold;
    }
    EXPECT_FALSE(Skin(game, "defaultSkin").IsProgressReached()) << "no thresholds, never by progress";
}

TEST(Skins, TwoSkinsReachedInOneMatchAreAnnouncedOneAfterTheOtherAndTheLaterIsWorn) {
    HeadlessGame game;
    SaveManager& save = *SaveManager::Instance;
    // The catalogue order decides which skin is announced first, so cook must stand before viking
    // for the expectations below.
    const int cookIndex = 3, vikingIndex = 5;  // their places in the catalogue
    ASSERT_EQ(game.Director().skinsList[cookIndex]->bodySkinName, "cook");
    ASSERT_EQ(game.Director().skinsList[vikingIndex]->bodySkinName, "viking");
    game.StartMatch();
    game.ClearField();
    GameManager& gm = game.Director();
    // Both match values are set to exact thresholds, so one match end makes two skins due at once.
    gm.playerScore = Skin(game, "cook").scoreCount;
    gm.playerMaxCombo = Skin(game, "viking").maxComboCount;
    game.Player().Die({0, 0, 0}, "Rex");
    game.Seconds(2.5f);
    UIManager& ui = *UIManager::Instance;
    EXPECT_EQ(ui.GetTopPanelOrPopupType(), Panel::Type::SkinUnlock);
    EXPECT_FALSE(Skin(game, "cook").isLocked) << "the first waiting skin is announced at once";
    EXPECT_TRUE(Skin(game, "cook").isEquipped);
    // The second skin stays locked although its threshold is reached: unlocking happens with its
    // own announcement, not at the match end.
    EXPECT_TRUE(Skin(game, "viking").isLocked);
    gm.CloseSkinUnlockedScreen();  // back to the dead panel, whose opening announces the next
    game.Frames(2);                // once the screen is dressed for it
    EXPECT_EQ(ui.GetTopPanelOrPopupType(), Panel::Type::SkinUnlock);
    EXPECT_FALSE(Skin(game, "viking").isLocked);
    EXPECT_TRUE(Skin(game, "viking").isEquipped);
    EXPECT_FALSE(Skin(game, "cook").isEquipped);
    gm.CloseSkinUnlockedScreen();
    EXPECT_EQ(ui.GetTopPanelOrPopupType(), Panel::Type::Dead);
    EXPECT_EQ(*save.state.equippedSkinName, "viking");
    EXPECT_FALSE(save.state.FindSkinStatus("cook")->isLocked);
    EXPECT_EQ(save.state.unlockedSkinCount, 2);
    // The next match wears it.
    game.StartMatch();
    // Compares addresses: the player must wear the very object from the game's list, not an equal
    // one.
    EXPECT_EQ(game.Player().equippedSkin, &Skin(game, "viking"));
}

}  // namespace
}  // namespace thumpyard
