/*
 * Checks the in-match display and smaller screen pieces by starting an effect in a headless game,
 * running it to a chosen moment and reading the widgets' state. The panels are reached through
 * UIManager::Instance, so a HeadlessGame has to exist first. Time advances in frames, which is why
 * timed checks stand a little before or after the moment they are about. Where a screen shows
 * saved results or the worn skin, the test writes them through SaveManager before the panel or the
 * match reads them.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "config/GameConfig.h"
#include "game/Human.h"
#include "progress/SkinController.h"
#include "progress/SaveManager.h"
#include "screens/ButtonAnim.h"
#include "screens/DeadPanel.h"
#include "screens/FieldFocus.h"
#include "screens/GamePanel.h"
#include "screens/PopIn.h"
#include "screens/SetPanelBounds.h"
#include "screens/UIManager.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

// Looks the panel up on each call and does not cache it, since the sprint button test builds a new
// game for each skin.
GamePanel& Hud() { return *UIManager::Instance->gamePanel; }

// ComboText is static, so no game is needed. The values guard both ways of getting the format
// wrong: 2.5 must keep its fraction, 3.0 must lose it, and 10.0 must not lose its own zero along
// with the decimals and turn into x1.
TEST(ComboBanner, ReadsTheValueInItsShortestForm) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{3.0f, "Combo x3"}, {10.0f, "Combo x10"}, {2.5f, "Combo x2.5"}, {12.0f, "Combo x12"}};
    for (const auto& c : cases) EXPECT_EQ(GamePanel::ComboText(c.value), c.text);
}

TEST(ComboBanner, ASecondComboRestartsTheAnimationFromTheStart) {
    HeadlessGame game;
    game.StartMatch();
    GamePanel& hud = Hud();
    engine::Text& banner = *hud.comboIndicatorText;
    auto& tilt = *banner.GetObject().GetComponent<engine::RectTransform>();
    hud.ComboIndicatorAnim(2);
    // Stops at four fifths of the opening phase, when the banner is already enlarged and tilted,
    // so that the restart has something to undo.
    game.Seconds(hud.comboAnimStartTime * 0.8f);
    EXPECT_GT(banner.fontSize, 50.0f);
    EXPECT_NE(tilt.localRotation, 0.0f);
    hud.ComboIndicatorAnim(3);
    EXPECT_EQ(banner.text, "Combo x3");
    // No frame has run since the second call. The reset must therefore happen inside
    // ComboIndicatorAnim itself, or one frame would show the new text at the old size and angle.
    EXPECT_FLOAT_EQ(banner.fontSize, GamePanel::comboTextFirstFontSize);
    EXPECT_FLOAT_EQ(tilt.localRotation, 0.0f);
    EXPECT_FLOAT_EQ(banner.color.a, 1.0f);
    EXPECT_TRUE(banner.GetObject().ActiveSelf());
    game.Seconds(hud.comboAnimStartTime + 0.05f);
    EXPECT_FLOAT_EQ(banner.fontSize, GamePanel::COMBO_FONT_SIZE);
    const float angle = tilt.localRotation;
    // The tilt may go to either side, but its size lies between 5 and 10 degrees. A value near
    // zero would fail as much as one that is too large.
    EXPECT_TRUE((angle >= 5.0f && angle <= 10.0f) || (angle >= -10.0f && angle <= -5.0f)) << angle;
    // Waiting the full initial combo time on top of the opening phase covers the hold and the
    // fade, after which the object must be switched off.
    game.Seconds(game.Director().initialComboTimer);
    EXPECT_FALSE(banner.GetObject().ActiveSelf()) << "the banner fades out and is reset";
}

// A mouse click strikes, unless it lands on a button: the sprint button sprints and no more.
TEST(HudClicks, ButtonsKeepTheirClicksAndTheLawnAndStickZoneStrike) {
    HeadlessGame game;
    game.StartMatch();
    game.ClearField();
    GamePanel& hud = Hud();
    // The pixels are worked out once, before the loop. The sprint button comes first, and the two
    // strikes follow it.
    const struct {
        const char* where;
        engine::Vector2 pixel;
        bool strikes;
    } cases[] = {{"the sprint button", game.PixelOf(*hud.skillButtonObject), false},
                 {"the joystick's zone", game.PixelOf(hud.joystick->GetObject()), true},
                 {"open lawn", {640, 200}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        game.Seconds(1.5f);  // the last strike and its cooldown are over
        // Without this check a strike left over from the case before could pass for the result of
        // this click.
        ASSERT_FALSE(game.Player().isAttacking);
        game.ClickAt(c.pixel);
        EXPECT_EQ(game.Player().isAttacking, c.strikes);
    }
    // Read after the whole loop, at least 3 s after the sprint click. The sprint itself may have
    // ended by then, so a sprint that cannot be used yet is accepted as proof as well.
    EXPECT_TRUE(game.Player().isSprinting || !game.Player().canUseSprint) << "the sprint button sprinted";
}

TEST(GameOverBanner, GrowsOverTheDimmedArenaWithoutControlsAndIsResetWhenTheHudComesBack) {
    HeadlessGame game;
    game.StartMatch();
    GamePanel& hud = Hud();
    ASSERT_TRUE(hud.joystick->GetObject().ActiveInHierarchy());
    hud.GameOverIndicatorAnim();
    game.Seconds(hud.comboAnimStartTime + 0.1f);
    EXPECT_FLOAT_EQ(hud.gameOverIndicatorText->fontSize, GamePanel::GAME_OVER_FONT_SIZE);
    EXPECT_FLOAT_EQ(hud.gameOverShade->color.a, GamePanel::GAME_OVER_SHADE);
    EXPECT_TRUE(hud.gameOverShade->GetObject().ActiveInHierarchy());
    // ActiveInHierarchy is asked and not ActiveSelf, so it does not matter whether a control is
    // switched off itself or through a parent.
    for (const engine::Object* control : {&hud.joystick->GetObject(), &hud.attackButton->GetObject(),
                                          hud.skillButtonObject, &hud.takeScreenshotButton->GetObject()})
        EXPECT_FALSE(control->ActiveInHierarchy()) << control->name << " is hidden behind GAME OVER";
    // Hiding and showing the panel stands in for the next match. No frame runs in between, so the
    // banner, the shade and the controls must be back in order from the switch alone.
    hud.GetObject().SetActive(false);
    hud.GetObject().SetActive(true);
    EXPECT_FALSE(hud.gameOverIndicatorText->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(hud.gameOverIndicatorText->fontSize, GamePanel::gameOverTextFirstFontSize);
    EXPECT_FALSE(hud.gameOverShade->GetObject().ActiveSelf());
    EXPECT_TRUE(hud.joystick->GetObject().ActiveInHierarchy()) << "the next match has its controls";
    EXPECT_TRUE(hud.skillButtonObject->ActiveInHierarchy());
}

// The name field is ringed while it is typed into, and faintly while the mouse is over it.
TEST(NameField, ShowsItsFocusAndTheMouseOverIt) {
    HeadlessGame game(HeadlessGameOptions().FirstLaunch());
    engine::InputField& field = *game.Director().mainSceneInputField;
    const auto& focus = *field.GetObject().GetComponent<FieldFocus>();
    const engine::Object& ring = focus.frame->GetObject();
    game.Frames(1);
    EXPECT_FALSE(ring.ActiveSelf()) << "untouched";
    // Moves the pointer without pressing, so the ring that appears in the next frame can come from
    // hovering alone.
    game.Scene().input.SetMousePosition(game.PixelOf(field.GetObject()));
    game.Frames(1);
    ASSERT_TRUE(ring.ActiveSelf()) << "the mouse over it";
    EXPECT_FLOAT_EQ(focus.frame->color.a, FieldFocus::HOVER_ALPHA);
    game.Click(field.GetObject());
    // The click left the pointer on the field. It is moved to the corner so that hovering can no
    // longer explain the ring, and the full alpha below tells the editing state from the fainter
    // hover state.
    game.Scene().input.SetMousePosition({1, 1});
    game.Frames(1);
    ASSERT_TRUE(ring.ActiveSelf()) << "typed into, the mouse elsewhere";
    EXPECT_FLOAT_EQ(focus.frame->color.a, 1.0f);
    game.TapKey(engine::Key::Return);
    game.Frames(1);
    EXPECT_FALSE(ring.ActiveSelf()) << "the edit is over";
}

// The sprint caption pops up over the sprint button, not over the arena, and goes away.
TEST(SprintCaption, PopsOverTheSprintButtonAndFades) {
    HeadlessGame game;
    game.StartMatch();
    engine::Text& caption = *game.Director().skillText;
    // Sprints through the player directly, so the caption is tested apart from the button's click.
    game.Player().Sprint();
    game.Frames(1);
    ASSERT_TRUE(caption.GetObject().ActiveInHierarchy());
    const engine::Rect button = Hud().skillButtonRectTransform->WorldRect();
    const engine::Rect shown = caption.GetObject().GetComponent<engine::RectTransform>()->WorldRect();
    // World y grows upwards here: y is a rectangle's lower edge and y + height its upper one. The
    // caption's lower edge must therefore be at or above the button's top.
    EXPECT_GE(shown.y, button.y + button.height) << "above the button";
    EXPECT_NEAR(shown.x + shown.width / 2, button.x + button.width / 2, 1.0f) << "centred on it";
    // Hold and fade are added from the game's own constants, so the test follows if they are
    // changed; the extra 0.1 s covers frame rounding.
    game.Seconds(GameManager::SPRINT_TEXT_HOLD + GameManager::SPRINT_TEXT_FADE + 0.1f);
    EXPECT_FALSE(caption.GetObject().ActiveSelf());
}

TEST(ScreenshotButton, SlidesInAndAClosingSlideMidWayEndsHidden) {
    HeadlessGame game;
    game.StartMatch();  // the director slides the button in by itself after 3 s: stay below
    GamePanel& hud = Hud();
    engine::RectTransform& button = *hud.takeScreenshotButton;
    EXPECT_EQ(button.anchoredPosition, hud.TakeScreenshotButtonFirstPosition());
    // The waits from here on are 0.6, 0.6, 0.2 and 0.6 s. That makes 2.0 s, which stays below the
    // 3 s after which the director would move the button too. A longer test would have to allow
    // for that.
    hud.takeScreenshotButtonMover(true);
    game.Seconds(0.6f);
    EXPECT_EQ(button.anchoredPosition, hud.TakeScreenshotButtonEndPosition());
    // First minus end is positive, so the shown position lies to the left of the hidden one by the
    // full travel.
    EXPECT_FLOAT_EQ(hud.TakeScreenshotButtonFirstPosition().x - hud.TakeScreenshotButtonEndPosition().x,
                    GamePanel::SCREENSHOT_BUTTON_TRAVEL);

    hud.takeScreenshotButtonMover(false);
    game.Seconds(0.6f);
    hud.takeScreenshotButtonMover(true);
    game.Seconds(0.2f);  // still sliding in
    // Asks for the way back while the opening slide is still running. If both kept running they
    // would write the same position in turn, and the button could end up shown.
    hud.takeScreenshotButtonMover(false);
    game.Seconds(0.6f);
    EXPECT_EQ(button.anchoredPosition, hud.TakeScreenshotButtonFirstPosition()) << "the closing slide replaced the opening";
}

TEST(ScreenshotFlash, RisesToItsPeakThenFadesOutAndHides) {
    HeadlessGame game;
    game.StartMatch();
    GamePanel& hud = Hud();
    hud.StartScreenshotFlash();
    // At 4 per second, 0.1 s gives an alpha of 0.4, still below the peak of 0.45. The tolerance of
    // 0.02 is less than the step of one frame, about 0.067.
    game.Seconds(0.1f);
    const float rising = hud.screenshotFlashImage->color.a;
    EXPECT_NEAR(rising, 0.4f, 0.02f) << "4 per second";
    // Rising on for 0.2 s would give 0.8, so the limit below shows that the flash has turned. It
    // meets 0.45 after about 0.11 s and falls from there.
    game.Seconds(0.1f);
    EXPECT_LE(hud.screenshotFlashImage->color.a, 0.45f);
    // Now 0.45 s after the start. About 0.34 has been lost since the peak, which leaves roughly
    // 0.11, so the flash must still be on. It reaches zero near 0.56 s, and the next check at 0.65
    // s is past that.
    game.Seconds(0.25f);
    EXPECT_TRUE(hud.IsFlashing()) << "falling at 1 per second from 0.45";
    game.Seconds(0.2f);
    EXPECT_FALSE(hud.IsFlashing());
    EXPECT_FALSE(hud.screenshotFlashImage->GetObject().ActiveSelf());
}

TEST(ButtonAnim, PulsesBetweenItsScaleAndATenthMoreWithYFollowingX) {
    HeadlessGame game;
    // Created inactive, so that the scale and the component are in place before the object is
    // first switched on.
    engine::Object& o = game.Scene().CreateObject("pulse", &UIManager::Instance->GetObject(), false);
    // The y scale differs from x on purpose; with equal values the check that y follows x would
    // pass without anything being done.
    o.AddComponent<engine::RectTransform>().localScale = {1.0f, 0.8f};
    auto& pulse = o.AddComponent<ButtonAnim>();
    o.SetActive(true);
    game.Frames(1);
    EXPECT_FLOAT_EQ(pulse.CurrentScale().y, pulse.CurrentScale().x) << "y follows x from the first frame";
    float largest = 0.0f;
    // Growing from 1.0 to 1.1 at 0.2 per second takes half a second, or 30 frames. Together with
    // the frame above, 36 are run, so the top is surely among the samples.
    for (int f = 0; f < 35; ++f) {
        game.Frames(1);
        largest = std::max(largest, pulse.CurrentScale().x);
    }
    EXPECT_GE(largest, 1.1f);
    EXPECT_LT(largest, 1.1f + 0.2f / 60.0f + 1e-4f) << "at most one frame's step past the top";
    // This brings the run to about 1.1 s. The scale was back at 1.0 near 1.0 s and has climbed
    // again by some 0.02, well below the 1.05 limit.
    game.Seconds(0.5f);
    EXPECT_LT(pulse.CurrentScale().x, 1.05f) << "and back down";
    o.SetActive(false);
    o.SetActive(true);
    // Read from the transform with no frame in between, so the start value must be written when
    // the object is shown and not at the next update.
    EXPECT_FLOAT_EQ(o.GetComponent<engine::RectTransform>()->localScale.x, 1.0f) << "showing it starts over";
}

TEST(PopIn, ACardGrowsInWithAnOvershootAndEndsAtItsLaidOutScale) {
    HeadlessGame game;
    engine::Object& card = game.Scene().CreateObject("card", &UIManager::Instance->GetObject(), false);
    // A laid-out scale of 2 and not 1 shows that the entrance works relative to the card's own
    // size. An animation that ended at a fixed 1 would fail.
    card.AddComponent<engine::RectTransform>().localScale = {2.0f, 2.0f};
    card.AddComponent<PopIn>();
    card.SetActive(true);
    // A reference to the live scale, so the later reads see each frame's value.
    const auto& scale = card.GetComponent<engine::RectTransform>()->localScale;
    // 0.9 times 2.0 is 1.8, and it must be there before the first frame, or the card would flash
    // up at full size.
    EXPECT_FLOAT_EQ(scale.x, 1.8f) << "it starts at nine tenths of its laid-out scale";
    float largest = 0.0f;
    for (int f = 0; f < 30; ++f) {
        game.Frames(1);
        largest = std::max(largest, scale.x);
    }
    EXPECT_GT(largest, 2.0f) << "it springs past its size";
    EXPECT_FLOAT_EQ(scale.x, 2.0f);
    // Hidden in mid-entrance, it is whole when shown again and starts over.
    card.SetActive(false);
    card.SetActive(true);
    // Three frames leave the card in the middle of its entrance. Hiding it then must put the full
    // scale back; otherwise a half-grown value could be taken for the laid-out size at the next
    // showing, and the card would shrink a little more each time.
    game.Frames(3);
    card.SetActive(false);
    EXPECT_FLOAT_EQ(scale.x, 2.0f);
}

TEST(SetPanelBounds, AnchorsFollowTheSafeAreaAsFractionsOfTheScreen) {
    HeadlessGame game;
    engine::Object& o = game.Scene().CreateObject("bounded", &UIManager::Instance->GetObject());
    auto& rect = o.AddComponent<engine::RectTransform>();
    auto& bounds = o.AddComponent<SetPanelBounds>();
    bounds.panel = &rect;
    SetPanelBounds::SetScreenPixels({1920, 1080});
    // The second area starts at 96 of 1920 pixels, which is 0.05, and ends at 96 + 1728 = 1824,
    // which is 0.95. The third does the same in height: 54 / 1080 = 0.05 and (54 + 972) / 1080 =
    // 0.95.
    const struct {
        engine::Rect area;
        engine::Vector2 min, max;
    } cases[] = {{{0, 0, 1920, 1080}, {0, 0}, {1, 1}}, {{96, 0, 1728, 1080}, {0.05f, 0}, {0.95f, 1}},
                 {{0, 54, 1920, 972}, {0, 0.05f}, {1, 0.95f}}};
    // The areas are applied one after another to the same rectangle, so each call must set the
    // anchors outright and not add to what the last one left.
    for (const auto& c : cases) {
        bounds.ApplySafeArea(c.area);
        EXPECT_NEAR(rect.anchorMin.x, c.min.x, 1e-6f);
        EXPECT_NEAR(rect.anchorMin.y, c.min.y, 1e-6f);
        EXPECT_NEAR(rect.anchorMax.x, c.max.x, 1e-6f);
        EXPECT_NEAR(rect.anchorMax.y, c.max.y, 1e-6f);
    }
    EXPECT_EQ(SetPanelBounds::GetSafeArea().width, 1920.0f) << "a desktop window has no cut-outs";
}

TEST(DeadPanelSocial, OneButtonShowsPreferringPagesNotFollowedYet) {
    HeadlessGame game;
    DeadPanel& dead = *UIManager::Instance->deadPanel;
    SaveManager& save = *SaveManager::Instance;
    dead.GetObject().SetActive(true);
    // Collects the distinct buttons seen in 200 draws. With four equally likely buttons, the
    // chance of missing one is so small that comparing the whole set is reliable, although the
    // draw is random.
    auto draws = [&] {
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            dead.ShowRandomLockedSocialButton();
            seen.insert(dead.VisibleSocialId());
        }
        return seen;
    };
    // Leaves a single page not followed, which makes the random choice certain: one other id in
    // 200 draws would fail the comparison.
    save.state.facebookLiked = save.state.twitterFollowed = save.state.instagramFollowed = true;
    EXPECT_EQ(draws(), std::set<int>{DeadPanel::youtubeId}) << "the one page not followed";
    save.state.youtubeSubscribed = true;
    EXPECT_EQ(draws(), (std::set<int>{0, 1, 2, 3})) << "all followed: any of the four";
    const struct {
        // Ids 0 to 3 show their own button. Values outside the range, here 7 and -1, fall back to
        // button 0, so the panel is not left without one.
        int id, shown;
    } ids[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 0}, {-1, 0}};
    for (const auto& c : ids) {
        dead.ShowSocialButtonWithId(c.id);
        EXPECT_EQ(dead.VisibleSocialId(), c.shown) << c.id;
    }
}

TEST(DeadPanelResults, TextsComeFromTheRecord) {
    HeadlessGame game;
    SaveManager& save = *SaveManager::Instance;
    save.SetBestKill(12);
    save.SetBestScore(3450);
    // Zero is a valid time and must be written as "0s", not left blank.
    save.SetBestSurviveTime(0);
    save.SetBestMaxCombo(4);
    DeadPanel& dead = *UIManager::Instance->deadPanel;
    // Called directly because the records were changed without a match ending, and the texts are
    // filled in by this call.
    dead.WriteBestScores();
    EXPECT_EQ(dead.bestKillText->text, "12");
    EXPECT_EQ(dead.bestPlayerScoreText->text, "3450");
    EXPECT_EQ(dead.bestSurviveTimeText->text, "0s");
    EXPECT_EQ(dead.bestMaxComboText->text, "x4");
}

// The combo line shows "x" and the best combo; a match without a combo (the count only starts
// at two kills in a row) shows a dash in its place, while the text still holds "x0".
TEST(DeadPanelResults, NoComboShowsADashInPlaceOfXZero) {
    // The list ends on zero again after two real combos. Since one game runs through it, this
    // checks that the dash comes back and not just that it goes away.
    const struct {
        int combo;
        bool dash;
    } cases[] = {{0, true}, {2, false}, {7, false}, {0, true}};
    HeadlessGame game;
    SaveManager& save = *SaveManager::Instance;
    DeadPanel& dead = *UIManager::Instance->deadPanel;
    for (const auto& c : cases) {
        save.SetLastMaxCombo(c.combo);
        save.SetBestMaxCombo(c.combo);
        dead.WriteLastScores();
        dead.WriteBestScores();
        const std::string text = "x" + std::to_string(c.combo);
        EXPECT_EQ(dead.lastMaxComboText->text, text);
        EXPECT_EQ(dead.bestMaxComboText->text, text);
        EXPECT_EQ(dead.lastNoComboMark->ActiveSelf(), c.dash) << c.combo;
        EXPECT_EQ(dead.bestNoComboMark->ActiveSelf(), c.dash) << c.combo;
        // Unequal to the dash flag means that exactly one of the two is visible, the text or the
        // mark. Both at once would overlap, and neither would leave a gap.
        EXPECT_NE(dead.lastMaxComboText->GetObject().ActiveSelf(), c.dash) << c.combo;
        EXPECT_NE(dead.bestMaxComboText->GetObject().ActiveSelf(), c.dash) << c.combo;
    }
}

// Looks through the button's direct children by name and throws if the icon is not there, so a
// changed layout fails with a message of its own.
engine::Image& SprintBolt() {
    for (const engine::Transform* child : Hud().skillButtonObject->transform.Children())
        if (child->GetObject().name == "skillIcon") return *child->GetObject().GetComponent<engine::Image>();
    throw std::runtime_error("no bolt on the sprint button");
}

// Whatever skin the player wears, the sprint button takes the skin's plate and its bolt the
// skin's icon colour (the classic skin: the colour's entry of the palette), which stands out
// from the plate.
TEST(SprintButton, EachSkinGivesThePlateItsOwnColourAndTheBoltStandsOutFromIt) {
    std::vector<std::string> names;
    {
        // This game exists just to list the skins. The names are copied as strings because the
        // controllers go away with the game at the end of the block, before the next games are
        // built.
        HeadlessGame game;
        for (const SkinController* skin : game.Director().skinsList) names.push_back(skin->bodySkinName);
    }
    // Guards the loop below, which would pass without checking a thing if the list came back
    // empty.
    ASSERT_GE(names.size(), 12u);
    for (const std::string& name : names) {
        HeadlessGame game;
        // The name has to be in the save before StartMatch, since the match dresses the player
        // from it. A fresh game per skin keeps one skin's colours from lingering into the next
        // case.
        SaveManager::Instance->SetEquippedSkinName(name);
        game.StartMatch();
        game.Frames(2);
        const SkinController& worn = *game.Player().equippedSkin;
        // If the name had not taken effect, the colours below would be those of some other skin
        // and could still agree with each other.
        ASSERT_EQ(worn.bodySkinName, name);
        const engine::Image& plate = *Hud().skillButtonObject->GetComponent<engine::Button>()->targetGraphic;
        const engine::Image& bolt = SprintBolt();
        EXPECT_EQ(plate.color, worn.skillButtonColor) << name;
        // The default skin takes its icon colour from the palette entry and not from
        // skillIconColor, so it is left out of this comparison. The contrast check after it still
        // applies to that skin.
        if (!worn.isDefaultSkin) {
            EXPECT_EQ(bolt.color, worn.skillIconColor) << name;
        }
        EXPECT_GE(ContrastRatio(bolt.color, plate.color), SkinDefinition::MIN_SPRINT_ICON_CONTRAST) << name;
    }
}

}  // namespace
}  // namespace thumpyard
