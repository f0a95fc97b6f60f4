/*
 * Plays out fights in a headless match and checks scoring, growth, strikes, sprints, knock-back
 * and death. Most tests start a match, clear the field of fighters they don't need, put the rest
 * in place and then call the Human methods directly. Effects that take time, such as swings, size
 * tweens, stuns and fades, move on only when Frames or Seconds is called, so the order of calls
 * and waits is part of each test. Limits and durations are mostly read from GameManager or Human,
 * which lets the expectations follow a change of tuning.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Object.h"
#include "game/Brain.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "game/PlayerController.h"
#include "game/PoolManager.h"
#include "screens/GamePanel.h"
#include "screens/UIManager.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

using engine::Vector2;
using engine::Vector3;

TEST(Combo, KillPointsAndLabelFollowTheComboCount) {
    HeadlessGame game;
    game.StartMatch();
    Human& p = game.Player();
    // From the second kill on the points are 55 + 30n, so n = 4 gives 175. The label follows its
    // own rule: 75 plus 20 for each further kill, up to 275 at the eleventh, where it stays.
    const struct {
        int n;           // combo count of this kill
        int points;      // what the kill adds, e = 1
        const char* label;
    } cases[] = {{1, 75, "+75"},    {2, 115, "+95"},   {3, 145, "+115"}, {4, 175, "+135"},
                 {10, 355, "+255"}, {11, 385, "+275"}, {12, 415, "+275"}};
    int previous = 0;
    // No frame runs between the kills, so the combo window cannot run out. Kills 5 to 9 have no
    // row in the table and just carry the count on.
    for (int n = 1; n <= 12; ++n) {
        p.GainScore(1.0f, true, true);
        for (const auto& c : cases)
            if (c.n == n) {
                EXPECT_EQ(p.score - previous, c.points) << "kill " << n;
                EXPECT_EQ(p.bonusScoreText->text, c.label) << "kill " << n;
            }
        previous = p.score;
    }
    const GameManager& gm = game.Director();
    EXPECT_EQ(p.tempHitCount, 12);
    EXPECT_EQ(gm.playerMaxCombo, 12);
    EXPECT_EQ(p.pController->maxComboCount, 12);
    EXPECT_EQ(gm.playerboardComboText->text, "12");
    EXPECT_EQ(gm.playerKillCount, 12);
    EXPECT_EQ(gm.playerScore, p.score);
}

// The score pop rises beside the name label, never over it, whether the name is short or
// long and the head small or grown, from the kill until it has faded.
TEST(ScorePop, RisesClearOfTheNameLabel) {
    const struct {
        const char* name;
        int kills;  // before the one that pops
    } cases[] = {{"Al", 0}, {"Alice", 0}, {"Maximilian Bonk", 0}, {"Alice", 40}, {"Maximilian Bonk", 40}};
    for (const auto& c : cases) {
        HeadlessGame game;
        game.StartMatch();
        game.ClearField();
        Human& p = game.Player();
        p.playerName->text = c.name;
        // The earlier kills pass false as the last argument; the one whose pop is followed passes
        // true.
        for (int i = 0; i < c.kills; ++i) p.GainScore(1.0f, true, false);
        p.GainScore(1.0f, true, true);
        int shown = 0;
        for (int frame = 0; frame < 90; ++frame) {
            game.Frames(1);
            // The pop is over once its object is inactive; the 90 frames are an upper limit.
            if (!p.bonusScoreText->GetObject().ActiveInHierarchy()) break;
            ++shown;
            const engine::Rect pop = p.bonusScoreText->WorldBounds(), name = p.playerName->WorldBounds();
            ASSERT_FALSE(pop.Overlaps(name)) << c.name << " after " << c.kills << " kills, frame " << frame;
        }
        // Without this the test would pass even if the pop never appeared, since the overlap check
        // would not run at all.
        EXPECT_GT(shown, 30) << "the pop shows for a while";
    }
}

TEST(Combo, BotsEarnTheBareKillAndAnExpiredWindowStartsOver) {
    HeadlessGame game;
    game.StartMatch();
    Human& bot = *game.Bots().front();
    game.ClearField({&bot});
    const int before = bot.score;
    bot.GainScore(2.0f, true, true);
    bot.GainScore(2.0f, true, true);
    // Two kills at 2.0 give 2 × 2 × 75 = 300, although the bot's combo count still rises to 2.
    EXPECT_EQ(bot.score - before, 300) << "no combo bonus for bots";
    EXPECT_EQ(bot.tempHitCount, 2);

    Human& p = game.Player();
    p.GainScore(1.0f, true, true);
    p.GainScore(1.0f, true, true);
    // The extra tenth of a second carries the clock clearly past the end of the window.
    game.Seconds(game.Director().initialComboTimer + 0.1f);
    EXPECT_EQ(p.tempHitCount, 0);
    const int score = p.score;
    p.GainScore(1.0f, true, true);
    EXPECT_EQ(p.score - score, 75) << "a kill after the window is a first kill again";
    // Worms, moles and pieces neither extend nor break a combo.
    p.GainScore(0.25f, false, true);
    EXPECT_EQ(p.tempHitCount, 1);
}

TEST(Growth, SizesAreCappedWithTheSprintsLargerCapWhileSprinting) {
    HeadlessGame game;
    game.StartMatch();
    Human& p = game.Player();
    const GameManager& gm = game.Director();
    // A gain of 1000 overshoots both caps by far, so the sizes must land exactly on them.
    p.GainScore(1000.0f, false, false);
    EXPECT_FLOAT_EQ(p.headSize, gm.maxHeadSize);
    EXPECT_FLOAT_EQ(p.hammerSize, gm.maxHammerSize);
    EXPECT_FLOAT_EQ(gm.playerHammerSize, gm.maxHammerSize);
    // Set by hand instead of through Sprint(), so no size tween runs and GainScore alone decides
    // the result.
    p.isSprinting = true;
    p.GainScore(1000.0f, false, false);
    EXPECT_FLOAT_EQ(p.headSize, gm.maxHeadSize * gm.sprintHeadSizeConstant);
    EXPECT_FLOAT_EQ(p.hammerSize, gm.maxHammerSize * gm.sprintHammerSizeConstant);
}

TEST(Growth, HammerNodesShiftWithTheHammerAndHammerSizeSetsTheFieldSize) {
    HeadlessGame game;
    game.StartMatch();
    Human& p = game.Player();
    const Vector2 initial = p.initialHammerLocalPosition;
    // With head and hammer both at 1 the node must sit at its initial place, which gives the
    // baseline for the shift checked below.
    p.headSize = 1.0f;
    p.hammerSize = 1.0f;
    p.UpdateHammer();
    EXPECT_FLOAT_EQ(p.hammerTransform->LocalPosition().x, initial.x);
    p.headSize = 2.0f;
    p.hammerSize = 3.0f;
    // UpdateBody has to run as well: the body takes scale 2 and the hammer the ratio 3 / 2 below
    // it, which makes 3 in the world.
    p.UpdateBody();
    p.UpdateHammer();
    EXPECT_NEAR(p.hammerTransform->LocalPosition().x, initial.x - 0.4f, 1e-6f);
    EXPECT_NEAR(p.hammerTransform->LossyScale().x, 3.0f, 1e-5f) << "body scale × hammer/head ratio";
}

TEST(Speed, BiggerHammerMovesSlower) {
    HeadlessGame game;
    game.StartMatch();
    game.ClearField();
    Human& p = game.Player();
    const GameManager& gm = game.Director();
    game.Frames(1);
    EXPECT_FLOAT_EQ(p.movementSpeed, gm.maxHumanMovementSpeed);
    p.hammerSize = gm.maxHammerSize;
    // Changing hammerSize does not touch the speed by itself; the frame works it out anew.
    game.Frames(1);
    EXPECT_FLOAT_EQ(p.movementSpeed, gm.minHumanMovementSpeed);
}

TEST(Strike, StrikeTimingHitBoxForTwoFramesAndFreeAgainAfterTheSwing) {
    HeadlessGame game;
    game.StartMatch();
    Human& p = game.Player();
    game.ClearField();
    p.Attack(false);
    EXPECT_TRUE(p.isAttacking);
    EXPECT_FALSE(p.canAttack);
    EXPECT_TRUE(p.rgbd->IsKinematic());
    int framesOn = 0, firstOn = -1;
    // Half a second of frames covers the whole swing, so the flags checked after the loop are
    // those of a finished strike.
    for (int f = 1; f <= 30; ++f) {
        game.Frames(1);
        if (p.hammerCollider->ActiveSelf()) {
            ++framesOn;
            if (firstOn < 0) firstOn = f;
        }
    }
    const float tau = Human::ATTACK_TIME_SCALE * Human::ATTACK_TIME_SCALE_BOOST;
    // The clip plays faster than game time by tau, so dividing by it gives seconds and × 60 gives
    // frames. Rounding up picks the first frame at or after that moment, which fits `f` counting
    // from 1.
    EXPECT_EQ(firstOn, static_cast<int>(std::ceil(Human::HIT_BOX_ON_CLIP_TIME / tau * 60.0f)));
    EXPECT_EQ(framesOn, 2);
    EXPECT_FALSE(p.isAttacking);
    EXPECT_TRUE(p.canAttack);
    EXPECT_FALSE(p.rgbd->IsKinematic());
    p.Attack(false);
    p.Attack(false);  // ignored: a strike is running
    EXPECT_TRUE(p.isAttacking);
}

TEST(Strike, OneOfTwoFightersStrikingEachOtherInTheSameMomentDies) {
    HeadlessGame game;
    game.StartMatch();
    std::vector<Human*> bots = game.Bots();
    Human& a = *bots[0];
    Human& b = *bots[1];
    game.ClearField({&a, &b});
    // Far from the two bots, so that the player cannot take part in the exchange.
    game.Player().GetTransform().SetPosition({40, 30, 0});
    // Face to face, each in the other's reach.
    a.GetTransform().SetPosition({0, 0.8f, 0});
    b.GetTransform().SetPosition({0, -0.8f, 0});
    a.body->SetLocalRotation(360);  // facing down
    b.body->SetLocalRotation(180);  // facing up
    a.Attack(false);
    b.Attack(false);
    game.Seconds(0.5f);
    // Exactly one must be dead: the check fails if both hammers land and also if neither does.
    EXPECT_NE(a.isDead, b.isDead) << "the first hit handled switches the other hammer off";
    Human& winner = a.isDead ? b : a;
    EXPECT_GE(winner.tempHitCount, 1);
}

TEST(Strike, DeadStrikerAndSelfHitsAreIgnored) {
    HeadlessGame game;
    game.StartMatch();
    std::vector<Human*> bots = game.Bots();
    Human& striker = *bots[0];
    Human& target = *bots[1];
    game.ClearField({&striker, &target});
    game.Player().GetTransform().SetPosition({40, 30, 0});
    striker.GetTransform().SetPosition({0, 0.8f, 0});
    // Out of reach for the first swing, so the striker's own body is the one thing its hammer
    // could hit.
    target.GetTransform().SetPosition({30, 0, 0});
    striker.body->SetLocalRotation(360);
    // A big head puts the fighter's own body inside its hammer's reach.
    striker.headSize = 2.0f;
    // Writing headSize changes just the number; these two calls carry it over to the body and the
    // hammer.
    striker.UpdateBody();
    striker.UpdateHammer();
    striker.Attack(false);
    game.Seconds(0.5f);
    EXPECT_FALSE(striker.isDead) << "a hammer never strikes its own fighter";
    EXPECT_EQ(striker.tempHitCount, 0);

    target.GetTransform().SetPosition({0, -0.8f, 0});
    striker.Attack(false);
    // Just the flag is set, without Die, so the swing already begun goes on and the hit has to be
    // refused because of isDead.
    striker.isDead = true;  // struck down just before its hit-box opens
    game.Seconds(0.5f);
    EXPECT_FALSE(target.isDead);
}

TEST(Sprint, GrowsAndShrinksBackKeepingEarnedGrowthInProportion) {
    HeadlessGame game;
    game.StartMatch();
    Human& p = game.Player();
    const GameManager& gm = game.Director();
    // One frame lets movementSpeed settle for the current hammer before it is taken as the base.
    game.Frames(1);
    const float head = p.headSize, hammer = p.hammerSize, speed = p.movementSpeed;
    p.Sprint();
    EXPECT_TRUE(p.isSprinting);
    EXPECT_FALSE(p.canUseSprint);
    // The speed changes at once, while the sizes swell over time and are checked 0.7 seconds
    // later.
    EXPECT_FLOAT_EQ(p.movementSpeed, speed * Human::SPRINT_SPEED_FACTOR);
    EXPECT_EQ(p.skillClickCount, 1);
    game.Seconds(0.7f);
    EXPECT_NEAR(p.headSize, head * gm.sprintHeadSizeConstant, 1e-4f);
    EXPECT_NEAR(p.hammerSize, hammer * gm.sprintHammerSizeConstant, 1e-4f);
    EXPECT_FALSE(p.isGrowingHammerInSprint);
    p.Sprint();  // ignored while sprinting
    EXPECT_EQ(p.skillClickCount, 1);
    game.Seconds(gm.sprintStayTime);
    EXPECT_FALSE(p.isSprinting);
    EXPECT_NEAR(p.headSize, head, 1e-4f);
    EXPECT_NEAR(p.hammerSize, hammer, 1e-4f);
    // The three waits add up to sprintCooldown + 0.1 seconds from the press: 0.7, then
    // sprintStayTime, then what is left of the cooldown.
    game.Seconds(gm.sprintCooldown - gm.sprintStayTime - 0.7f + 0.1f);
    EXPECT_TRUE(p.canUseSprint) << "recharged sprintCooldown seconds after the start";
}

TEST(Sprint, RespawnedBotDoesNotInheritALingeringSizeTween) {
    HeadlessGame game;
    game.StartMatch();
    Human& bot = *game.Bots().front();
    game.ClearField({&bot});
    bot.Sprint();
    game.Seconds(0.2f);  // mid-swell
    game.Pools().Despawn(bot.GetObject());
    // Read after the despawn, so a tween that was still running would move headSize away from this
    // value during the next second.
    const float head = bot.headSize;
    game.Seconds(1.0f);
    EXPECT_FLOAT_EQ(bot.headSize, head);
}

TEST(KnockBack, GlideStopsAtTheBorderThenOneSecondOfStun) {
    HeadlessGame game;
    game.StartMatch();
    Human& p = game.Player();
    const GameManager& gm = game.Director();
    game.ClearField();
    p.GetTransform().SetPosition({gm.max_x_position - 2, 0, 0});
    // The push runs from the given point through the fighter. That point lies one unit further in,
    // so the fighter glides outward over the 2 units to the border.
    p.StartRoutine(p.PushEffect({gm.max_x_position - 3, 0, 0}));
    EXPECT_TRUE(p.isPlayingPushEffect);
    game.Seconds(1.0f);
    const float x = p.Position2D().x;
    EXPECT_GT(x, gm.max_x_position) << "the glide goes on until the fighter is outside";
    EXPECT_LT(x, gm.max_x_position + 1.0f);
    EXPECT_TRUE(p.isPlayingPushEffect);
    game.Seconds(1.2f);
    EXPECT_FALSE(p.isPlayingPushEffect);
    // Unchanged since the first reading, so the fighter does not slide on or get put back inside
    // during the stun.
    EXPECT_FLOAT_EQ(p.Position2D().x, x);
}

TEST(KnockBack, PushFromOwnPositionOnlyStuns) {
    HeadlessGame game;
    game.StartMatch();
    game.ClearField();
    Human& p = game.Player();
    const Vector3 at = p.GetTransform().Position();
    // A push from the fighter's own position has no direction, so there is no glide and the stun
    // begins straight away. It must still hold after 0.5 seconds and be over after 1.1.
    p.StartRoutine(p.PushEffect(at));
    game.Seconds(0.5f);
    EXPECT_TRUE(p.isPlayingPushEffect);
    EXPECT_EQ(p.GetTransform().Position().XY(), at.XY());
    game.Seconds(0.6f);
    EXPECT_FALSE(p.isPlayingPushEffect);
}

TEST(Death, KillerNameIsCutAfterFourteenCharacters) {
    // The limit counts characters, not bytes. In the last row each accented letter takes two bytes
    // in UTF-8, yet 8 + 6 = 14 letters stay before the ellipsis; a name of exactly 14 is left
    // whole.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {{"Rex", "Killed by 'Rex'"},
                 {"Fourteen chars", "Killed by 'Fourteen chars'"},
                 {"Fifteen chars!!", "Killed by 'Fifteen chars!\u2026'"},
                 {"\u00c5ngstr\u00f6m\u00c5ngstr\u00f6m!", "Killed by '\u00c5ngstr\u00f6m\u00c5ngstr\u2026'"}};
    for (const auto& c : cases) EXPECT_EQ(Human::KilledByText(c.name), c.text) << c.name;
}

TEST(Death, BotComesBackFreshFromItsPoolAfterTheEffect) {
    HeadlessGame game;
    game.StartMatch();
    Human& bot = *game.Bots().front();
    bot.Die({0, 0, 0}, "someone");
    EXPECT_TRUE(bot.isDead);
    EXPECT_FALSE(bot.bodyCollider->GetObject().ActiveSelf());
    game.Seconds(0.5f);
    EXPECT_TRUE(bot.isDead);
    EXPECT_LT(bot.playerName->color.a, 1.0f) << "the name fades";
    // By now 0.8 seconds have passed since the death: the effect is over and the same object is
    // back in play with its flags and collider reset.
    game.Seconds(0.3f);
    EXPECT_FALSE(bot.isDead);
    EXPECT_TRUE(bot.GetObject().ActiveInHierarchy());
    EXPECT_TRUE(bot.bodyCollider->GetObject().ActiveSelf());
    // The revived bot is counted again, so the field is back to its full number.
    EXPECT_EQ(game.Pools().ActiveCount("Human"), 25);
}

TEST(Death, PlayerSeesItsKillerThenTheMatchEndsOnTheDeadPanel) {
    HeadlessGame game;
    game.StartMatch();
    game.ClearField();
    Human& p = game.Player();
    // Gives the survival clock a value above zero, so that its stopping at death can be seen.
    game.Seconds(2.0f);
    p.Die({0, 0, 0}, "Captain Crunch");
    // Taken straight after Die, as the value the clock must still show a second later.
    const float survived = game.Director().playerDieTime;
    EXPECT_EQ(p.pController->deadText->text, "Killed by 'Captain Crunch'");
    // The banner says it above the shade that dims the arena; the copy over the fighter stays away.
    const GamePanel& hud = *UIManager::Instance->gamePanel;
    EXPECT_TRUE(hud.gameOverKillerText->GetObject().ActiveInHierarchy());
    EXPECT_EQ(hud.gameOverKillerText->text, "Killed by 'Captain Crunch'");
    EXPECT_FALSE(p.pController->deadText->GetObject().ActiveSelf());
    game.Seconds(1.0f);
    EXPECT_FLOAT_EQ(game.Director().playerDieTime, survived) << "the survival clock stops at death";
    EXPECT_TRUE(p.GetObject().ActiveSelf());
    // The fighter is still active one second after death; after 2.5 seconds in all it is gone and
    // the dead panel is on top.
    game.Seconds(1.5f);
    EXPECT_FALSE(p.GetObject().ActiveSelf());
    EXPECT_TRUE(game.Director().waitingAfterDeathPassed);
    EXPECT_EQ(UIManager::Instance->GetTopPanelOrPopupType(), Panel::Type::Dead);
    // The cast drops the fraction, so a survival of 2.9 seconds would be kept as 2.
    EXPECT_EQ(game.Director().tempPlayerDieTime, static_cast<int>(survived));
}

}  // namespace
}  // namespace thumpyard
