/*
 * Runs the skins screen and the menu figures in a headless game and checks what the player would
 * see. Each test builds its own HeadlessGame first and only then reaches for SaveManager::Instance
 * or UIManager::Instance. The skin card tests write records, colours or lock states into the save
 * or the cards, open the screen through OpenSkins, and compare panels, texts and slot colours with
 * values worked out from the same card fields and palettes. The last test leaves the skins screen
 * out and follows the worn skin from the first panel through a match to the dead panel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/anim/Slot.h"
#include "engine/core/Object.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "progress/SaveManager.h"
#include "progress/SkinController.h"
#include "game/Human.h"
#include "art/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/Image.h"
#include "screens/DeadPanel.h"
#include "screens/SkinsPanel.h"
#include "screens/UIManager.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

// A null pointer counts as hidden, so a card that has no object for a given button can be passed
// in without a check of its own.
bool Shown(const engine::Object* o) { return o && o->ActiveSelf(); }

void OpenSkins(HeadlessGame& game) {
    game.Director().GetSkinsScene();
    game.Frames(2);  // the cards set themselves up as the screen opens
}

TEST(SkinCards, ALockedCardShowsItsSilhouetteAndItsOneUnlockButtonOrItsProgress) {
    HeadlessGame game;
    SaveManager& save = *SaveManager::Instance;
    // The five records differ from one another, so a card that reads the wrong record gives a
    // different text unless its threshold caps both. They are stored before the screen opens
    // because the cards set themselves up then.
    save.AddTotalKillCount(7);
    save.state.bestKill = 3;
    save.state.bestScore = 120;
    save.state.bestSurviveTime = 45;
    save.state.bestMaxCombo = 2;
    OpenSkins(game);
    int socialCards = 0;
    std::set<int> kinds;
    for (const SkinController* card : game.Director().skinsList) {
        SCOPED_TRACE(card->bodySkinName);
        if (!card->isLocked) continue;
        EXPECT_TRUE(Shown(card->lockedPanel));
        EXPECT_FALSE(Shown(card->equipButton));
        EXPECT_TRUE(Shown(card->body)) << "a locked skin shows the shape of its figure";
        EXPECT_EQ(card->bodyAnimation->color, SkinController::SILHOUETTE) << "in one dark colour";
        // Flags and buttons are parallel arrays: index i must mean the same social page in both,
        // since the loop below compares them pair by pair.
        const bool flags[] = {card->isLikeFacebookSkin, card->isFollowTwitterSkin, card->isYoutubeSkin,
                              card->isInstagramSkin};
        const engine::Object* buttons[] = {card->facebookButton, card->twitterButton, card->youtubeButton,
                                           card->instagramButton};
        int shown = 0;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Shown(buttons[i]), flags[i]) << i;
            shown += Shown(buttons[i]) ? 1 : 0;
        }
        // A locked card is one of two sorts: exactly one social button and no progress panel, or
        // no social button and a progress text. Only the second sort goes on to the text checks.
        const bool social = shown > 0;
        socialCards += social ? 1 : 0;
        EXPECT_LE(shown, 1);
        EXPECT_EQ(Shown(card->progressPanel), !social) << "a social card has no progress area";
        if (social) continue;
        // Every kind of condition shows how far the records are toward it, capped at it.
        const auto shows = [&](int value, int threshold, const char* unit) {
            // With 7 kills, a threshold of 50 gives "7/50" and a threshold of 5 gives "5/5".
            // Survival time repeats the unit on both sides, so 45 against 60 gives "45s/60s".
            return std::to_string(std::min(value, threshold)) + unit + "/" + std::to_string(threshold) + unit;
        };
        std::string expected;
        // Zero means the card does not use that condition, and the first non-zero threshold
        // decides the text. The kind number below tests the fields in the same order, so both
        // always describe the same condition.
        if (card->killProgressCount) expected = shows(7, card->killProgressCount, "");
        else if (card->oneGameKillCount) expected = shows(3, card->oneGameKillCount, "");
        else if (card->scoreCount) expected = shows(120, card->scoreCount, "");
        else if (card->surviveTime) expected = shows(45, card->surviveTime, "s");
        else if (card->maxComboCount) expected = shows(2, card->maxComboCount, "");
        kinds.insert(card->killProgressCount ? 0 : card->oneGameKillCount ? 1 : card->scoreCount ? 2 : card->surviveTime ? 3 : 4);
        EXPECT_TRUE(Shown(&card->progressText->GetObject()));
        EXPECT_EQ(card->progressText->text, expected);
    }
    EXPECT_GT(socialCards, 0) << "the catalogue has a skin per social page";
    EXPECT_EQ(kinds.size(), 5u) << "the catalogue has a card for each kind of condition";
}

TEST(SkinsStrip, TheArrowsAreSpentAtTheEndsOfTheStrip) {
    HeadlessGame game;
    OpenSkins(game);
    SkinsPanel& panel = *UIManager::Instance->skinsPanel;
    engine::HorizontalScrollSnap& strip = *panel.skinsSlider;
    const int last = strip.PageCount() - 1;
    // At least three pages are needed: with only two, page 1 would also be the last page, and the
    // table would expect its next arrow to be both on and off.
    ASSERT_GT(last, 1);
    const struct {
        int page;
        bool previous, next;
    } cases[] = {{0, false, true}, {1, true, true}, {last, true, false}, {last - 1, true, true}, {0, false, true}};
    for (const auto& c : cases) {
        strip.GoToScreen(c.page);
        game.Seconds(0.6f);
        // Stops the test if the strip has not arrived within the 0.6 seconds, because the arrow
        // states would then belong to another page.
        ASSERT_EQ(strip.CurrentPage(), c.page);
        EXPECT_EQ(panel.skinsPrevButton->IsInteractable(), c.previous) << c.page;
        EXPECT_EQ(panel.skinsNextButton->IsInteractable(), c.next) << c.page;
    }
    // From page 0, one click on the next arrow must land on page 1.
    panel.skinsNextButton->Click();
    game.Seconds(0.6f);
    EXPECT_EQ(strip.CurrentPage(), 1);
}

TEST(SkinCards, AnUnlockedCardShowsItsFigureInFullColour) {
    HeadlessGame game;
    OpenSkins(game);
    SkinController& cook = *game.Director().skinsList[3];
    cook.unlockSkin();
    // The screen is opened a second time after the unlock, so the colour is checked on a card that
    // has been through an opening while unlocked.
    game.Director().GetSkinsScene();
    game.Frames(2);
    EXPECT_EQ(cook.bodyAnimation->color, engine::Color::White());
}

TEST(SkinCards, TheDefaultCardTakesTheStoredColourInBothPalettes) {
    HeadlessGame game;
    SaveManager::Instance->SetDefaultSkinColor(2);
    OpenSkins(game);
    const GameManager& gm = game.Director();
    const SkinController& card = *gm.skinsList.front();
    ASSERT_TRUE(card.isDefaultSkin);
    engine::SkeletonGraphic& figure = *card.bodyAnimation;
    // The stored number 2 indexes both palettes: the body takes the human colour, while the mouth
    // and hammer take the mouth colour at the same index.
    EXPECT_EQ(figure.FindSlot("body")->color, gm.humanColorList[2]);
    EXPECT_EQ(figure.FindSlot("attack_mouth_f0")->color, gm.mouthColorList[2]);
    EXPECT_EQ(figure.FindSlot("hammer_1_skin2")->color, gm.mouthColorList[2]) << "the card's hammer is in the mouth colour";
    EXPECT_EQ(card.background->color, palette::Pastel(gm.humanColorList[2])) << "its picture follows the colour";
    EXPECT_EQ(card.nameText->color, palette::Deep(gm.humanColorList[2]));
    EXPECT_TRUE(Shown(card.chooseColorPanel)) << "the worn default skin offers its colours";
    EXPECT_TRUE(Shown(card.equippedTextImage));
}

TEST(SkinCards, EquippingACardUnequipsTheOthers) {
    HeadlessGame game;
    SkinController& viking = *game.Director().skinsList[5];
    // Guards the fixed index 5: if the order of the catalogue changes, the test stops here instead
    // of equipping some other skin.
    ASSERT_EQ(viking.bodySkinName, "viking");
    // The saved status and the card's own flag are changed together, before the screen opens, so
    // the two agree when the card sets itself up.
    SaveManager::Instance->SetSkinStatus("viking", false);
    viking.isLocked = false;
    OpenSkins(game);
    EXPECT_TRUE(Shown(viking.equipButton));
    viking.equipSkin();
    EXPECT_EQ(SaveManager::Instance->state.equippedSkinName, "viking");
    // No frame runs between equipSkin and these checks, so the other cards must lose their
    // equipped mark within the call itself.
    for (const SkinController* card : game.Director().skinsList) {
        SCOPED_TRACE(card->bodySkinName);
        EXPECT_EQ(card->isEquipped, card == &viking);
        EXPECT_EQ(Shown(card->equippedTextImage), card == &viking);
    }
    EXPECT_FALSE(Shown(game.Director().skinsList.front()->chooseColorPanel)) << "the chooser goes with the default skin";
}

}  // namespace
}  // namespace thumpyard

namespace thumpyard {
namespace {

// The menus' figures wear what the player wears: the classic skin in its chosen colour, or a
// catalogue skin in its own colours (an untinted hammer stays white).
TEST(MenuFigures, TheMenusShowTheWornSkinInItsColours) {
    HeadlessGame game(HeadlessGameOptions().FirstLaunch());
    const GameManager& gm = game.Director();
    engine::SkeletonGraphic& portrait = *UIManager::Instance->firstPanel->GetObject()
                                             .GetComponentInChildren<engine::SkeletonGraphic>();
    // The colour index is read from the save instead of being fixed here, so the test holds for
    // whichever colour a first launch starts with.
    const int id = SaveManager::Instance->state.defaultSkinColorId;
    EXPECT_EQ(portrait.GetSkeleton().Skin()->name, SkinController::DEFAULT_SKIN_NAME);
    EXPECT_EQ(portrait.FindSlot("body")->color, gm.humanColorList[static_cast<size_t>(id)]);
    // Here the hammer follows the human colour, unlike on the default skin's card, where it takes
    // the mouth colour.
    EXPECT_EQ(portrait.FindSlot("hammer_1_skin2")->color, gm.humanColorList[static_cast<size_t>(id)]);

    SkinController& viking = *gm.skinsList[5];
    SaveManager::Instance->SetSkinStatus("viking", false);
    viking.isLocked = false;
    viking.equipSkin();
    game.StartMatch();  // the first Play opens the tutorial; closing it starts the match
    game.Director().CloseTutorial();
    game.Frames(1);
    ASSERT_TRUE(game.Player().GetObject().ActiveSelf());
    game.ClearField();
    game.Player().Die({0, 0, 0}, "Rex");
    // The dead panel's figure is read only after 2.5 seconds of game time have passed since the
    // death.
    game.Seconds(2.5f);
    engine::SkeletonGraphic& button = *UIManager::Instance->deadPanel->skinButtonAnimation;
    EXPECT_EQ(button.GetSkeleton().Skin()->name, "viking");
    EXPECT_EQ(button.FindSlot("body")->color, viking.skinColor);
    EXPECT_EQ(button.FindSlot("hammer_1_skin2")->color, engine::Color::White()) << "only cowboy and pirate tint it";
}

}  // namespace
}  // namespace thumpyard
