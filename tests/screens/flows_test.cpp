// Whole flows through the real screens, driven by pointer clicks and keys as a player would.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/InputField.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "progress/SaveManager.h"
#include "progress/SkinController.h"
#include "screens/DeadPanel.h"
#include "screens/SkinUnlockPanel.h"
#include "screens/SkinsPanel.h"
#include "screens/TutorialPanel.h"
#include "screens/UIManager.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

using T = Panel::Type;

// Searches depth first and returns the first match, so with two widgets of one name the one in the
// earlier branch wins. The root itself is not compared. A branch without the name throws, which is
// caught here so that the search can go on with the next sibling. The exception that reaches the
// test comes from the outermost call and names the root it was given.
engine::Object& Find(engine::Object& root, const std::string& name) {
    for (engine::Transform* child : root.transform.Children()) {
        engine::Object& o = child->GetObject();
        if (o.name == name) return o;
        try {
            return Find(o, name);
        } catch (const std::out_of_range&) {
        }
    }
    throw std::out_of_range("no widget named " + name + " under " + root.name);
}

// Reads the instance afresh on each call, because a test may build a second game and a reference
// kept from the first would then dangle.
UIManager& Ui() { return *UIManager::Instance; }
T Top() { return Ui().GetTopPanelOrPopupType(); }
bool Playing(HeadlessGame& g) { return g.Player().GetObject().ActiveSelf(); }

// Ends a match without waiting for an opponent: the field is cleared first so that nothing else
// interferes, then the player is killed directly. The 2.5 s let the death play out until the next
// panel is up, which is the dead panel or, after an unlock, the announcement. Callers can check
// Top() straight afterwards.
void KillPlayer(HeadlessGame& game) {
    game.ClearField();
    game.Player().Die({0, 0, 0}, "Rex");
    game.Seconds(2.5f);
}

TEST(Flows, FirstLaunchNameTutorialMatchDeathDeadPanel) {
    HeadlessGame game(HeadlessGameOptions().FirstLaunch());
    ASSERT_EQ(Top(), T::First);
    GameManager& gm = game.Director();

    // The click has to come first, since it puts the field into editing and the typed letters go
    // there. Return then ends the edit, and the expectations below make sure that the same key
    // press is not also taken by the panel.
    game.Click(gm.mainSceneInputField->GetObject());
    EXPECT_TRUE(gm.mainSceneInputField->IsEditing());
    game.Type("Alice");
    game.TapKey(engine::Key::Return);
    EXPECT_FALSE(gm.mainSceneInputField->IsEditing());
    EXPECT_EQ(engine::Preferences::Current()->GetString("PlayerName"), "Alice") << "ending the edit stores the name";
    EXPECT_EQ(Top(), T::First) << "the Enter that ends the edit does not also press Play";

    // The name must be stored before this click, because the match that follows the tutorial takes
    // the player's name from it.
    game.Click(Ui().firstPanel->defaultButton->GetObject());
    ASSERT_EQ(Top(), T::Tutorial) << "the first Play opens the tutorial";
    const TutorialPanel& tutorial = *Ui().tutorialPanel;
    EXPECT_EQ(tutorial.tutorialText->text, tutorial.attackString);
    game.Seconds(2.2f);  // past frame 60 of the 30 fps clip
    EXPECT_EQ(tutorial.tutorialText->text, tutorial.sprintString);

    game.Click(tutorial.defaultButton->GetObject());
    EXPECT_TRUE(Playing(game)) << "closing the first-time tutorial starts the match";
    EXPECT_EQ(Top(), T::Game);
    EXPECT_EQ(engine::Preferences::Current()->GetInt("TutorialSeen"), 1);
    EXPECT_EQ(game.Player().humanName, "Alice");

    // Set by hand just before the death, so that the dead panel has a known number to show as the
    // last result.
    game.Director().playerKillCount = 3;
    KillPlayer(game);
    EXPECT_FALSE(Playing(game));
    EXPECT_EQ(Top(), T::Dead);
    const DeadPanel& dead = *Ui().deadPanel;
    EXPECT_EQ(dead.lastKillText->text, "3");
    EXPECT_EQ(gm.deadSceneInputField->text, "Alice") << "the dead panel's name field shows the stored name";
    EXPECT_GE(dead.VisibleSocialId(), 0) << "one social button is on show";

    // Play on the dead panel starts the next match without the tutorial.
    game.TapKey(engine::Key::Return);
    EXPECT_TRUE(Playing(game));
}

// The same first launch written as a player's script: name, Play, the tutorial's close button,
// a match, and after the death Play on the dead panel; the points are the 1920x1080 layout's.
TEST(Flows, AScriptedFirstLaunchReachesAMatchUnderTheTypedName) {
    HeadlessGame game(HeadlessGameOptions().FirstLaunch());
    // The times are seconds on the game's clock and the last argument is when the run ends. The
    // final click at 2.0 s leaves a second for the match to start before the checks.
    game.PlayScript(
        "at 0.5 click 960 585\n"
        "at 0.7 type Bob\n"
        "at 0.9 key Return\n"
        "at 1.2 click 960 780\n"
        "at 2.0 click 960 970\n",
        3.0f);
    EXPECT_TRUE(Playing(game));
    EXPECT_EQ(Top(), T::Game);
    EXPECT_EQ(game.Player().humanName, "Bob");
    EXPECT_EQ(engine::Preferences::Current()->GetInt("TutorialSeen"), 1);

    KillPlayer(game);
    ASSERT_EQ(Top(), T::Dead);
    // The clock stood at 3.0 s after the first script and KillPlayer added 2.5 s, which makes 5.5
    // s. The click at 6.0 s is therefore still ahead, and the run ends half a second after it.
    game.PlayScript("at 6.0 click 960 845\n", 6.5f);  // the dead panel's Play
    EXPECT_TRUE(Playing(game)) << "the next match starts from the dead panel";
}

TEST(Flows, TheDeadPanelIsTheMenuOnTheNextLaunch) {
    // The directory is declared outside the inner block so that it outlives the first game. That
    // game is destroyed at the end of the block, before the second one opens the same data, as it
    // would be between two launches.
    engine::test::TempDir kept;
    {
        HeadlessGame first(HeadlessGameOptions().DataDir(kept.Path()));
        first.StartMatch();
        KillPlayer(first);
    }
    HeadlessGame second(HeadlessGameOptions().DataDir(kept.Path()));
    EXPECT_EQ(Top(), T::Dead);
    const DeadPanel& dead = *Ui().deadPanel;
    ASSERT_TRUE(dead.defaultPlayButton->ActiveInHierarchy());
    second.Click(*dead.defaultPlayButton);
    EXPECT_TRUE(Playing(second));
}

TEST(Flows, SkinsScreenOpensAtItsStartAndRestoresTheDragThreshold) {
    HeadlessGame game;
    game.StartMatch();
    KillPlayer(game);
    engine::Object& skinsButton = Find(Ui().deadPanel->GetObject(), "skinsButton");
    // Held by reference, so both threshold checks below read the live value and not a copy from
    // before the screen was opened.
    const engine::EventSystem& events = *game.Scene().GetSystem<engine::EventSystem>();

    game.Click(skinsButton);
    ASSERT_EQ(Top(), T::Skins);
    EXPECT_EQ(events.pixelDragThreshold, GameManager::SKINS_DRAG_THRESHOLD);
    SkinsPanel& skins = *Ui().skinsPanel;
    // Two presses follow one another without a wait for the strip to settle. Both must count, so
    // from page 0 the strip ends on page 2 once the half second has passed.
    game.Click(skins.skinsNextButton->GetObject());
    game.Click(skins.skinsNextButton->GetObject());
    game.Seconds(0.5f);
    EXPECT_EQ(skins.skinsSlider->CurrentPage(), 2);
    game.Click(skins.skinsExitButton->GetObject());
    EXPECT_EQ(Top(), T::Dead);
    EXPECT_EQ(events.pixelDragThreshold, GameManager::DEFAULT_DRAG_THRESHOLD);

    game.Click(skinsButton);
    EXPECT_EQ(skins.skinsSlider->CurrentPage(), 0) << "the strip is back at its start";
}

TEST(Flows, ARandomSkinIsForTheMatchItStartsThePlainPlayAfterItWearsTheEquippedSkin) {
    HeadlessGame game;
    game.StartMatch();
    KillPlayer(game);
    const Human& player = game.Player();
    // The skin is compared by pointer. A plain match must bring back this same controller, not
    // merely one that looks alike.
    const SkinController* equipped = player.equippedSkin;
    ASSERT_NE(equipped, nullptr);
    const int colorId = SaveManager::Instance->state.defaultSkinColorId;
    engine::Object& randomSkinButton = Find(Ui().deadPanel->GetObject(), "randomSkinButton");
    int otherSkins = 0;
    // Each round plays a random match and then a plain one. A random draw may land on the equipped
    // skin, so a single round proves nothing about it; the count over four rounds has to be above
    // zero. The plain match is checked strictly in each round, for the skin as well as the colour.
    for (int round = 0; round < 4; ++round) {
        ASSERT_EQ(Top(), T::Dead) << round;
        game.Click(randomSkinButton);
        ASSERT_TRUE(Playing(game));
        otherSkins += player.equippedSkin != equipped ? 1 : 0;
        KillPlayer(game);
        ASSERT_EQ(Top(), T::Dead) << round;
        game.Click(*Ui().deadPanel->defaultPlayButton);
        ASSERT_TRUE(Playing(game));
        EXPECT_EQ(player.equippedSkin, equipped) << round;
        EXPECT_EQ(player.colorId, colorId) << round;
        KillPlayer(game);
    }
    EXPECT_GT(otherSkins, 0) << "the random matches wore skins of their own";
}

TEST(Flows, ColourChooserWrapsAndStoresEveryPressAtOnce) {
    HeadlessGame game;
    game.StartMatch();
    KillPlayer(game);
    game.Click(Find(Ui().deadPanel->GetObject(), "skinsButton"));
    SkinController& defaultCard = *game.Director().skinsList.front();
    ASSERT_TRUE(defaultCard.isDefaultSkin);
    ASSERT_TRUE(defaultCard.chooseColorPanel->ActiveInHierarchy()) << "the worn default skin shows its chooser";
    const int colours = static_cast<int>(game.Director().humanColorList.size());
    // The colour is changed behind the open screen, so the screen is closed and opened again
    // below. The chooser then starts from colour 0, whatever the save held before.
    SaveManager::Instance->SetDefaultSkinColor(0);
    game.Click(Ui().skinsPanel->skinsExitButton->GetObject());
    game.Click(Find(Ui().deadPanel->GetObject(), "skinsButton"));

    const struct {
        const char* button;
        int expected;
    } presses[] = {{"prevColor", colours - 1}, {"nextColor", 0}, {"nextColor", 1}};
    for (const auto& p : presses) {
        game.Click(Find(*defaultCard.chooseColorPanel, p.button));
        EXPECT_EQ(SaveManager::Instance->state.defaultSkinColorId, p.expected) << p.button;
    }
    // The saved colour changes with the press, but the figure gets a frame to take it over before
    // its slot is read.
    game.Frames(1);
    const engine::Slot* body = defaultCard.bodyAnimation->FindSlot("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->color, game.Director().humanColorList[1]) << "the card's figure wears the new colour";
}

TEST(Flows, TwoSkinsUnlockedInOneMatchAreAnnouncedOneAfterTheOther) {
    HeadlessGame game;
    SaveManager& save = *SaveManager::Instance;
    game.StartMatch();
    // Kills over all matches reach the laundry man's 15; six in this match reach the
    // illusionist's best-kill threshold.
    save.state.totalKillCount = 14;
    game.Director().playerKillCount = 6;
    // Brings the total from 14 to 15. This has to happen before the death, since the announcements
    // are up as soon as KillPlayer returns.
    save.AddTotalKillCount(1);
    KillPlayer(game);

    ASSERT_EQ(Top(), T::SkinUnlock);
    const SkinUnlockPanel& unlock = *Ui().skinUnlockPanel;
    game.Frames(3);
    ASSERT_NE(unlock.DressedSkin(), nullptr);
    // Name and title are copied, because the same panel is dressed again for the second skin and
    // its text is overwritten.
    const std::string first = unlock.DressedSkin()->bodySkinName;
    const std::string firstTitle = unlock.unlockedSkinNameText->text;
    game.Click(unlock.defaultButton->GetObject());
    ASSERT_EQ(Top(), T::SkinUnlock) << "the second announcement follows";
    game.Frames(3);
    ASSERT_NE(unlock.DressedSkin(), nullptr);
    const std::string second = unlock.DressedSkin()->bodySkinName;
    EXPECT_NE(first, second);
    EXPECT_NE(unlock.unlockedSkinNameText->text, firstTitle) << "the second dressing replaces the title";
    game.Click(unlock.defaultButton->GetObject());
    EXPECT_EQ(Top(), T::Dead);
    EXPECT_EQ(unlock.DressedSkin(), nullptr) << "the last close clears the screen";

    EXPECT_FALSE(save.state.FindSkinStatus("laundryMan")->isLocked);
    EXPECT_FALSE(save.state.FindSkinStatus("illusionist")->isLocked);
    // The order of the two skins is not fixed here. The test only demands that the one announced
    // second ends up equipped.
    EXPECT_EQ(save.state.equippedSkinName, second) << "the later skin is worn";
}

}  // namespace
}  // namespace thumpyard
