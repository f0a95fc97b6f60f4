/*
 * Runs a headless game and checks how a bot's brain picks headings, aims and strikes. Tests
 * usually set up a Yard, place fighters and let the polls catch up. They then either make one
 * decision directly through DecideOnce, which reads back newDirection and isRotating, or step
 * frames and watch isAttacking, the beat counters and the velocities. Order matters: fields such
 * as nearestHuman or nearestDiglet are written by hand after the polls have run, because later
 * frames can replace them. Setting isRotating doubles as a switch that holds the bot's own
 * decisions. The last test plays a full match without a Yard.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/FollowCamera.h"
#include "game/AIManager.h"
#include "game/Brain.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "game/Mole.h"
#include "game/PoolManager.h"
#include "game/RunStats.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

using engine::Vector2;
using State = Brain::AIState;

constexpr float FRAME = HeadlessGame::FRAME;
// Field units per second, for a bot sent walking into something.
constexpr float WALK_SPEED = 3.0f;
// A heading no decision of the brain produces on its own in these set-ups.
constexpr Vector2 UNTOUCHED{0.6f, 0.8f};

// The state's enum value is the index into the brain's counters. The counters keep running, so
// tests take a value before an action and compare differences, not absolute counts.
int Beats(const Brain& brain, State s) { return brain.BeatsPerState()[static_cast<size_t>(s)]; }

int TotalBeats(const Brain& brain) {
    int total = 0;
    for (int n : brain.BeatsPerState()) total += n;
    return total;
}

// The tolerance is an absolute distance and the comparison is strict. The default of 1e-4 suits
// unit headings; checks on velocities pass a wider one.
bool Near(Vector2 a, Vector2 b, float tolerance = 1e-4f) { return Vector2::Distance(a, b) < tolerance; }

// A quiet field: only the first `keptBots` bots stay, and every mole and worm is taken away,
// so that the polls of the kept bots only ever see what a test puts near them.
class Yard {
public:
    explicit Yard(size_t keptBots, bool withMatch = false) : game(HeadlessGameOptions().Seed(3)) {
        // The match has to start before the bots are listed, so that the pointers kept below
        // belong to the fighters taking part in it.
        if (withMatch) game.StartMatch();
        const std::vector<Human*> bots = game.Bots();
        for (size_t i = 0; i < bots.size(); ++i) {
            if (i < keptBots) kept.push_back(bots[i]);
            else bots[i]->GetObject().SetActive(false);
        }
        // A sprint would swell and shrink the hammer sizes a test sets; a bot that enters the
        // field again gets its rhythm back.
        for (Human* bot : kept) bot->brain->boostCoolDown = 1e9f;
        for (const char* pool : {"Mole", "Diglet"})
            for (engine::Object* o : game.Pools().GetObjectPool(pool)->objectList) o->SetActive(false);
        // A bot starts polling within 2.3 s of entering the field.
        game.Seconds(2.5f);
    }

    // Indexing with at() makes a test that asks for more bots than it kept throw instead of
    // reading past the vector.
    Human& Bot(size_t i) { return *kept.at(i); }
    Brain& BrainOf(size_t i) { return *Bot(i).brain; }

    // Nobody moves: positions stay where a test puts them, decisions still run.
    void StillFighters() {
        GameManager& gm = game.Director();
        // Equal bounds leave no range to draw a speed from, so each speed worked out from them is
        // exactly zero. WalkInto overwrites both bounds when a test needs movement again.
        gm.minHumanMovementSpeed = gm.maxHumanMovementSpeed = 0.0f;
        // The velocities worked out before reach the bodies one frame later.
        game.Frames(2);
    }

    static void Place(Human& h, Vector2 at) { h.rgbd->MovePosition(at); }

    // The fighter stands there and decides nothing.
    static void Passive(Human& h) {
        // Disabling the brain stops new decisions, and stopping its routines drops an aim or
        // strike already scheduled. Both velocities are cleared too, since nothing would correct
        // the one left on the body once the brain is off.
        h.brain->SetEnabled(false);
        h.brain->StopAllRoutines();
        h.brain->velocity = {};
        h.rgbd->SetVelocity({});
    }

    // Lets the polls see what a test has just placed, with the bot's own decisions held
    // meanwhile, and waits for a strike already under way to end.
    // The first bot, still, settled at `offset` from the player and seeing it as the nearest.
    Human& StageBotBesidePlayer(Vector2 offset) {
        // Movement must stop before the bot is placed, otherwise the offset from the player would
        // drift while Settle steps frames. Callers start a match first and check nearestHuman
        // themselves.
        StillFighters();
        Human& bot = Bot(0);
        Place(bot, game.Player().Position2D() + offset);
        Settle(bot);
        return bot;
    }

    // Stopping the routines first drops a pending aim, whose end would otherwise clear the hold
    // that isRotating provides. The 0.25 s are 15 frames, longer than one beat. On return
    // isRotating is false, so the bot decides for itself from its next beat on: write any hand-set
    // fields right after this call.
    void Settle(Human& bot) {
        bot.brain->StopAllRoutines();
        bot.brain->isRotating = true;
        game.Seconds(0.25f);
        while (bot.isAttacking) game.Frames(1);
        bot.brain->isRotating = false;
    }

    // Sets every fighter walking at an easy pace and the bot heading for `target`, already turned.
    void WalkInto(Human& bot, const Human& target) {
        GameManager& gm = game.Director();
        gm.minHumanMovementSpeed = gm.maxHumanMovementSpeed = WALK_SPEED;
        // Setting both the current and the wanted heading skips the gradual turn. With
        // newDirection alone the bot would first walk a curve and could miss the target.
        bot.brain->direction = bot.brain->newDirection = (target.Position2D() - bot.Position2D()).Normalized();
    }

    // Steps up to `seconds`; true as soon as the fighter is seen striking.
    bool StrikesWithin(const Human& h, float seconds) {
        // The count is truncated to whole frames, so 0.5 s gives about 30. Each pass steps before
        // it looks, which means at least one frame has run when this returns true. It returns on
        // the very frame the strike shows, and callers rely on that to inspect timers as they
        // stood at the strike.
        for (int f = 0; f < static_cast<int>(seconds / FRAME); ++f) {
            game.Frames(1);
            if (h.isAttacking) return true;
        }
        return false;
    }

    HeadlessGame game;
    std::vector<Human*> kept;
};

enum class Choice { None, Charge, Flee };

const char* ChoiceName(Choice c) { return c == Choice::None ? "none" : c == Choice::Charge ? "charge" : "flee"; }

// Which way one decision sent the bot, relative to `toward`; and whether it began to aim.
struct Decision {
    // Read from newDirection after the decision: Charge if it equals the unit vector toward the
    // target, Flee if it equals the opposite, None if it kept the marker heading.
    Choice choice;
    bool aims;
};

template <class Decide>
Decision DecideOnce(Brain& brain, Vector2 toward, Decide&& decide) {
    // Routines from the previous trial are dropped first, so an old aim cannot finish during this
    // one. No frame is stepped here, so what is read back is the immediate result of `decide` and
    // no strike can follow yet. `toward` may have any length but zero, as it is normalized for the
    // comparison.
    brain.StopAllRoutines();
    brain.isRotating = false;
    brain.newDirection = UNTOUCHED;
    decide();
    const Vector2 d = brain.newDirection;
    if (Near(d, toward.Normalized())) return {Choice::Charge, brain.isRotating};
    if (Near(d, -toward.Normalized())) return {Choice::Flee, brain.isRotating};
    // A third heading is reported as a failure but the call still returns None, so the caller's
    // own assertion then names the case as well.
    EXPECT_TRUE(Near(d, UNTOUCHED)) << "a heading neither toward nor away: " << d.x << "," << d.y;
    return {Choice::None, brain.isRotating};
}

// ---------------------------------------------------------------------------------------------
// Fighters

struct Duel {
    // The tables fill these by position, so the order of the fields matters: {1.0f, 2.0f, true,
    // false, true, 11.9f} is a hammer of 1 against 2, the target striking, not dead, the bot able
    // to strike, 11.9 apart.
    float mine, theirs;
    bool targetStriking = false;
    bool targetDead = false;
    bool canAttack = true;
    float distance = 3.0f;
};

// Sets sizes and flags only. The distance in the Duel moves nobody: the caller either passes it to
// TargetAI as an offset or places the fighters itself.
void Arm(Human& me, Human& target, const Duel& d) {
    me.hammerSize = d.mine;
    me.canAttack = d.canAttack;
    target.hammerSize = d.theirs;
    target.isAttacking = d.targetStriking;
    target.isDead = d.targetDead;
    me.nearestHuman = &target;
}

TEST(BrainTargetting, SizeAndTheTargetsStrikeDecideWhenNoDrawIsNeeded) {
    Yard yard(2);
    yard.StillFighters();
    Human& me = yard.Bot(0);
    Human& target = yard.Bot(1);
    Yard::Passive(target);
    Brain& brain = *me.brain;
    const Vector2 toward{1.0f, 0.0f};
    const struct {
        const char* what;
        Duel duel;
        Choice expected;
    } cases[] = {
        {"smaller target", {2.0f, 1.0f}, Choice::Charge},
        {"smaller target striking", {2.0f, 1.0f, true}, Choice::Charge},
        {"equal target striking", {1.0f, 1.0f, true}, Choice::Flee},
        {"bigger target striking at the edge of sight", {1.0f, 2.0f, true, false, true, 11.9f}, Choice::Flee},
        {"target 12 away", {2.0f, 1.0f, false, false, true, 12.0f}, Choice::None},
        {"cannot strike now", {2.0f, 1.0f, false, false, false}, Choice::None},
    };
    for (const auto& c : cases) {
        Arm(me, target, c.duel);
        // Forty repeats show that no random draw is involved: an even draw would come out the same
        // way 40 times with a chance of about 2 to the power of minus 39. No frames pass, so the
        // offset handed to TargetAI stands in for the real positions. Sight ends between 11.9,
        // which still gets a reaction, and 12.0, which gets none.
        for (int trial = 0; trial < 40; ++trial) {
            const Decision d = DecideOnce(brain, toward, [&] { brain.TargetAI(toward * c.duel.distance); });
            ASSERT_EQ(d.choice, c.expected) << c.what << ": " << ChoiceName(d.choice);
            ASSERT_EQ(d.aims, c.expected != Choice::None) << c.what;
        }
    }
    me.nearestHuman = nullptr;
    EXPECT_EQ(DecideOnce(brain, toward, [&] { brain.TargetAI(toward * 3.0f); }).choice, Choice::None)
        << "no nearest fighter";
}

TEST(BrainTargetting, AtLeastAsBigALiveTargetIsChargedHalfTheTimeADeadOneLess) {
    Yard yard(2);
    yard.StillFighters();
    Human& me = yard.Bot(0);
    Human& target = yard.Bot(1);
    Yard::Passive(target);
    Brain& brain = *me.brain;
    // Five units long, so well within sight. Its unit vector is (-0.6, 0.8); with (3, 4) it would
    // be (0.6, 0.8), the same as UNTOUCHED, and a decision that did nothing would be counted as a
    // charge.
    const Vector2 toward = Vector2{-3.0f, 4.0f};
    const struct {
        const char* what;
        Duel duel;
        float chargeShare;
    } cases[] = {
        {"equal, live", {1.0f, 1.0f}, 0.5f},
        {"bigger, live", {1.0f, 2.5f}, 0.5f},
        {"equal, dead", {1.0f, 1.0f, false, true}, 0.35f},  // 5 in 10, then 7 in 10
        {"bigger, dead", {1.5f, 3.0f, false, true}, 0.35f},
    };
    // With 1000 draws at a share of 0.5 the standard deviation is about 0.016, so the 0.06 allowed
    // below is nearly four of them. Fewer trials would need a wider tolerance. For a dead target
    // two draws must both favour the charge: 0.5 * 0.7 = 0.35.
    constexpr int TRIALS = 1000;
    for (const auto& c : cases) {
        Arm(me, target, c.duel);
        int charges = 0;
        for (int trial = 0; trial < TRIALS; ++trial) {
            const Decision d = DecideOnce(brain, toward, [&] { brain.TargetAI(toward); });
            ASSERT_NE(d.choice, Choice::None) << c.what;
            ASSERT_TRUE(d.aims) << c.what;
            charges += d.choice == Choice::Charge ? 1 : 0;
        }
        EXPECT_NEAR(static_cast<float>(charges) / TRIALS, c.chargeShare, 0.06f) << c.what;
    }
    target.isDead = false;
}

TEST(BrainTargetting, AChargerStrikesAfterItsAimOnlyWithinItsHammersReachAFleerNever) {
    Yard yard(2);
    yard.StillFighters();
    Human& me = yard.Bot(0);
    Human& target = yard.Bot(1);
    Yard::Passive(target);
    // Reach: 5.5 at the smallest hammer, 3 more per unit of size above it.
    const struct {
        Duel duel;
        bool strikes;
    } cases[] = {{{1.0f, 0.5f, false, false, true, 5.3f}, true},
                 {{1.0f, 0.5f, false, false, true, 5.7f}, false},
                 {{2.0f, 1.0f, false, false, true, 8.3f}, true},
                 {{2.0f, 1.0f, false, false, true, 8.7f}, false},
                 // flees from a striking equal within reach, but clear of its body even when
                 // both have grown to the largest head
                 {{1.0f, 1.0f, true, false, true, 5.0f}, false}};
    for (const auto& c : cases) {
        Yard::Place(me, {0.0f, 0.0f});
        Yard::Place(target, {c.duel.distance, 0.0f});
        Arm(me, target, c.duel);
        // Here the strike is decided on real positions after the aim, so the polls must have seen
        // the new placement first. The rows bracket the reach: hammer 2 gives 5.5 + 3 * (2 - 1) =
        // 8.5, struck at 8.3 and not at 8.7.
        yard.Settle(me);
        ASSERT_EQ(me.nearestHuman, &target);
        me.brain->TargetAI(target.Position2D() - me.Position2D());
        ASSERT_TRUE(me.brain->isRotating);
        EXPECT_FALSE(me.isAttacking) << "the strike waits for the aim";
        // 1.3 s outlasts the longest aim of 1.2 s, so a false result means that the aim ended
        // without a strike and not that it was still running.
        EXPECT_EQ(yard.StrikesWithin(me, 1.3f), c.strikes) << "hammer " << c.duel.mine << " at " << c.duel.distance;
    }
}

TEST(BrainTargetting, TheBeatWaitsWhileTheBotAims) {
    Yard yard(2);
    yard.StillFighters();
    Human& me = yard.Bot(0);
    Human& target = yard.Bot(1);
    Yard::Passive(target);
    Yard::Place(me, {0.0f, 0.0f});
    Yard::Place(target, {3.0f, 0.0f});
    yard.Settle(me);
    Brain& brain = *me.brain;
    Arm(me, target, {2.0f, 1.0f});
    brain.StopAllRoutines();
    brain.TargetAI(target.Position2D() - me.Position2D());  // aims for 0.6 to 1.2 s
    const int before = TotalBeats(brain);
    // Just short of the shortest aim of 0.6 s, so the bot is certain to be aiming still, while two
    // beats and more would have fallen due without the hold.
    yard.game.Seconds(0.55f);
    EXPECT_TRUE(brain.isRotating);
    EXPECT_EQ(TotalBeats(brain), before) << "no decision while aiming";
    while (brain.isRotating) yard.game.Frames(1);
    // 15 frames have room for one beat of 12 or 13 frames but not for two, which is why exactly
    // one more is expected.
    yard.game.Seconds(0.25f);
    EXPECT_EQ(TotalBeats(brain), before + 1) << "the beat resumes after the aim";
}

TEST(BrainWander, AWanderingBotRunsFromANearFighterAndHoldsThatHeadingThreeTimesInTen) {
    Yard yard(2);
    yard.StillFighters();
    Human& me = yard.Bot(0);
    Human& other = yard.Bot(1);
    Yard::Passive(other);
    Brain& brain = *me.brain;
    Yard::Place(me, {0.0f, 0.0f});
    // MovementAI takes no offset, unlike TargetAI, so it works from this pointer and from where
    // the two fighters stand. That is why each case moves the other fighter for real.
    me.nearestHuman = &other;
    const struct {
        float distance;
        float holdShare;  // negative: no reaction at all
    } cases[] = {{5.0f, 0.3f}, {9.9f, 0.3f}, {10.0f, -1.0f}};
    constexpr int TRIALS = 1000;
    for (const auto& c : cases) {
        Yard::Place(other, {c.distance, 0.0f});
        int holds = 0;
        for (int trial = 0; trial < TRIALS; ++trial) {
            brain.movementDecisionTimer = 0.0f;  // no fresh wandering heading in the way
            const Decision d = DecideOnce(brain, Vector2{1.0f, 0.0f}, [&] { brain.MovementAI(); });
            // Fleeing is certain below 10 units; only the hold is drawn. The aims flag therefore
            // counts how often the bot commits to the heading, about 300 times in 1000.
            ASSERT_EQ(d.choice, c.holdShare < 0.0f ? Choice::None : Choice::Flee) << c.distance;
            holds += d.aims ? 1 : 0;
        }
        // The negative marker for no reaction becomes an expected share of zero here.
        EXPECT_NEAR(static_cast<float>(holds) / TRIALS, std::max(c.holdShare, 0.0f), 0.05f) << c.distance;
    }
}

TEST(BrainWander, AlonePickingANewHeadingTakesAboutRateTimesSixtyBeats) {
    Yard yard(1);
    yard.StillFighters();
    Brain& brain = yard.BrainOf(0);
    Yard::Place(yard.Bot(0), {0.0f, 0.0f});
    // The wander timer grows by a frame time per beat, not by the time between beats.
    const int expectedBeats = static_cast<int>(std::lround(brain.movementDecisionRate / FRAME));
    // Changes are noted as beat counts and not as frames, so the 12 or 13 frames between beats do
    // not blur the gaps. A rate of 0.5 s, for example, would mean 30 beats, or about 6 s between
    // headings.
    std::vector<int> changesAt;
    Vector2 heading = brain.newDirection;
    for (int f = 0; f < 60 * 20; ++f) {
        yard.game.Frames(1);
        ASSERT_EQ(brain.state, State::Idle);
        if (!Near(brain.newDirection, heading, 1e-6f)) {
            changesAt.push_back(Beats(brain, State::Idle));
            heading = brain.newDirection;
        }
    }
    ASSERT_GE(changesAt.size(), 3u);
    // The first change is only a starting mark, because the wander timer may have been part way
    // through when the test began. One beat either way allows for rounding as the frame times add
    // up.
    for (size_t i = 1; i < changesAt.size(); ++i) {
        const int gap = changesAt[i] - changesAt[i - 1];
        EXPECT_GE(gap, expectedBeats - 1);
        EXPECT_LE(gap, expectedBeats + 1);
    }
    EXPECT_NEAR(std::hypot(heading.x, heading.y), 1.0f, 1e-4f);
}

TEST(BrainWander, AWandererLeftWithoutAHeadingSetsOffAgainAtItsNextBeat) {
    Yard yard(1);
    Human& bot = yard.Bot(0);
    Brain& brain = *bot.brain;
    Yard::Place(bot, {0.0f, 0.0f});
    yard.game.Frames(1);
    // Both headings are cleared so that the smooth turn has nothing left to follow. With the timer
    // at zero the regular change of heading is not due either, so a heading at the next beat can
    // come only from the lack of one.
    brain.direction = brain.newDirection = {};
    brain.movementDecisionTimer = 0.0f;
    const int before = Beats(brain, State::Idle);
    while (Beats(brain, State::Idle) == before) yard.game.Frames(1);
    EXPECT_NEAR(brain.newDirection.Magnitude(), 1.0f, 1e-4f);
    yard.game.Seconds(0.5f);
    EXPECT_GT(brain.velocity.Magnitude(), 0.0f);
}

// ---------------------------------------------------------------------------------------------
// The player's protection and contact

TEST(BrainTargetting, ANewlyPlacedPlayerIsAvoidedUntilItsProtectionEnds) {
    Yard yard(1, true);
    Human& bot = yard.StageBotBesidePlayer(Vector2{4.0f, 0.0f});
    Human& player = yard.game.Player();
    Brain& brain = *bot.brain;
    ASSERT_EQ(bot.nearestHuman, &player);
    bot.hammerSize = 2.0f;  // bigger: once the protection ends it always goes for the player
    player.immunityTimer = 0.0f;  // as if placed just now
    const GameManager& gm = yard.game.Director();
    const int targettingBefore = Beats(brain, State::Targetting);
    // Stops 0.1 s before the protection runs out, so the checks inside never fall on the frames
    // where it ends and an aim becomes legitimate.
    while (player.immunityTimer < gm.immunityCooldown - 0.1f) {
        yard.game.Frames(1);
        ASSERT_FALSE(brain.isRotating) << "no aim at a protected player";
        ASSERT_FALSE(bot.isAttacking);
    }
    // Proves that the bot kept deciding about the player all along. Without it, the loop above
    // would also pass for a brain that did nothing.
    EXPECT_GE(Beats(brain, State::Targetting) - targettingBefore, 10);
    EXPECT_TRUE(Near(brain.newDirection, {1.0f, 0.0f})) << "turned straight away from the player";
    // Covers the worst case: 0.1 s of protection left, up to about 0.2 s to the next beat and an
    // aim of up to 1.2 s make 1.5 s.
    EXPECT_TRUE(yard.StrikesWithin(bot, 1.8f)) << "after the protection the bigger bot strikes";
}

TEST(BrainContact, ABotThatBumpsIntoAFighterStrikesEvenAProtectedPlayer) {
    Yard yard(1, true);
    Human& bot = yard.StageBotBesidePlayer(Vector2{0.0f, 4.0f});
    Human& player = yard.game.Player();
    ASSERT_EQ(bot.nearestHuman, &player);
    player.immunityTimer = 0.0f;
    bot.brain->isRotating = true;  // no decisions: only the contact can make it strike
    yard.WalkInto(bot, player);
    const RunStats& stats = *yard.game.Scene().GetSystem<RunStats>();
    const int contactStrikesBefore = stats.contactStrikes;

    // Four units at 3 units per second take at most 1.3 s, so 2 s are enough to reach the player's
    // body.
    ASSERT_TRUE(yard.StrikesWithin(bot, 2.0f));
    // Holds a meaning only because StrikesWithin returned on the frame of the strike; stepping on
    // before this line would let the timer grow.
    EXPECT_LT(player.immunityTimer, yard.game.Director().immunityCooldown) << "a contact strike ignores the protection";
    EXPECT_EQ(stats.contactStrikes, contactStrikesBefore + 1);
    // Both face down the line between them: the bodies met face to face.
    const auto halfHeight = [](const Human& h) { return 0.5f * h.bodyCollider->Size().y * h.headSize; };
    // Half of each collider's height, scaled by the head size, added together: the distance
    // between centres at which the two bodies just touch. The check below allows 0.05 of overlap.
    const float touching = halfHeight(bot) + halfHeight(player);
    EXPECT_GT(bot.Position2D().y - player.Position2D().y, touching - 0.05f) << "the bot stopped at the player's body";
}

TEST(BrainContact, ABotThatCannotStrikeTurnsAwayFromTheFighterItBumpedIntoAndHoldsThatHeading) {
    Yard yard(1, true);
    Human& bot = yard.StageBotBesidePlayer(Vector2{0.0f, 4.0f});
    Human& player = yard.game.Player();
    Brain& brain = *bot.brain;
    bot.canAttack = false;  // its beat decides nothing now either
    yard.WalkInto(bot, player);
    const Vector2 toward = brain.newDirection;
    // Watches for the first change of heading, for at most 120 frames or 2 s. With the beat
    // deciding nothing, only the contact can cause it. The bot came from straight above, so away
    // is (0, 1).
    for (int f = 0; f < 120 && Near(brain.newDirection, toward); ++f) yard.game.Frames(1);

    EXPECT_TRUE(Near(brain.newDirection, {0.0f, 1.0f}, 1e-3f)) << "straight away from the player";
    EXPECT_TRUE(brain.isRotating);
    EXPECT_FALSE(yard.StrikesWithin(bot, 0.4f));
}

TEST(BrainContact, AWallIsNoFighterToStrike) {
    Yard yard(1);
    yard.StillFighters();
    Human& bot = yard.Bot(0);
    const GameManager& gm = yard.game.Director();
    yard.Settle(bot);
    bot.brain->isRotating = true;  // no decisions: only the contact could make it strike
    // Pressed into the wall beyond the right border, which pushes it back out.
    const float pressed = gm.max_x_position + 1.0f;
    Yard::Place(bot, {pressed, 0.0f});
    EXPECT_FALSE(yard.StrikesWithin(bot, 0.5f));
    // The bot's own speed is zero, so only being pushed by the wall can have lowered x. This shows
    // that the contact took place and the missing strike means something.
    EXPECT_LT(bot.Position2D().x, pressed) << "the wall was met";
}

// ---------------------------------------------------------------------------------------------
// Moles and worms

TEST(BrainHunting, AMoleIsApproachedWhenCloseAndNineTimesInTenFartherOff) {
    Yard yard(1);
    yard.StillFighters();
    Human& bot = yard.Bot(0);
    Brain& brain = *bot.brain;
    Mole& mole = *AIManager::Instance->moles.front();
    // Written by hand and kept for the whole loop, as no frame runs in which a poll could replace
    // it. The distance comes solely from the offset given to HuntingAI.
    bot.nearestMole = &mole;
    const Vector2 toward{0.0f, -1.0f};
    const struct {
        float distance;
        bool canAttack;
        float approachShare;  // negative: no reaction at all
    } cases[] = {{3.9f, true, 1.0f}, {4.0f, true, 0.9f}, {9.9f, true, 0.9f}, {10.0f, true, -1.0f}, {3.0f, false, -1.0f}};
    constexpr int TRIALS = 800;
    for (const auto& c : cases) {
        bot.canAttack = c.canAttack;
        int approaches = 0;
        for (int trial = 0; trial < TRIALS; ++trial) {
            const Decision d = DecideOnce(brain, toward, [&] { brain.HuntingAI(toward * c.distance); });
            // A mole at 4 units or more but below 10 must always draw a reaction: the one time in
            // ten without an approach has to be a flight, not None. Rows with a negative share
            // must give None every time.
            ASSERT_EQ(d.choice == Choice::None, c.approachShare < 0.0f) << c.distance;
            ASSERT_EQ(d.aims, d.choice != Choice::None);
            approaches += d.choice == Choice::Charge ? 1 : 0;
        }
        EXPECT_NEAR(static_cast<float>(approaches) / TRIALS, std::max(c.approachShare, 0.0f), 0.04f) << c.distance;
    }
    bot.canAttack = true;
    bot.nearestMole = nullptr;
    EXPECT_EQ(DecideOnce(brain, toward, [&] { brain.HuntingAI(toward * 3.0f); }).choice, Choice::None) << "no mole";
}

TEST(BrainHunting, AnApproachStrikesOnlyAStoppedMoleWithinReachABackOffNever) {
    Yard yard(1);
    yard.StillFighters();
    Human& bot = yard.Bot(0);
    Brain& brain = *bot.brain;
    Mole& mole = *AIManager::Instance->moles.front();
    mole.GetObject().SetActive(true);
    // Held where the test puts it, up or down as the test says.
    mole.SetEnabled(false);
    mole.rgbd->SetVelocity({});
    Yard::Place(bot, {0.0f, 0.0f});
    const struct {
        float distance;
        bool stopped;
        Choice choice;  // drawn again until the decision goes this way
        bool strikes;
    } cases[] = {{3.0f, false, Choice::Charge, false},
                 {6.0f, true, Choice::Charge, false},
                 {4.5f, true, Choice::Flee, false},
                 {3.0f, true, Choice::Charge, true}};
    const Vector2 toward{1.0f, 0.0f};
    for (const auto& c : cases) {
        mole.isStopped = false;  // nothing to strike while the polls catch up
        mole.GetTransform().SetPosition({c.distance, 0.0f, mole.GetTransform().Position().z});
        yard.Settle(bot);
        ASSERT_EQ(bot.nearestMole, &mole);
        // Set only after settling. HuntingAI is then called before another frame passes, so the
        // strike at the end of the aim sees the state this row asks for.
        mole.isStopped = c.stopped;
        // Draws until the wanted way comes up, about ten tries for a flight. A Flee row must
        // therefore lie from 4 to below 10 units: a nearer mole is always approached and the loop
        // would never end.
        while (DecideOnce(brain, toward, [&] { brain.HuntingAI(toward * c.distance); }).choice != c.choice) {
        }
        EXPECT_EQ(yard.StrikesWithin(bot, 0.3f), c.strikes)
            << c.distance << (c.stopped ? " stopped " : " moving ") << ChoiceName(c.choice);
    }
}

TEST(BrainFarming, AWormInReachIsStruckOnAFarmingBeatOneFartherOffIsLeftAlone) {
    const struct {
        float offset;
        bool strikes;
    } cases[] = {{3.0f, true}, {5.5f, false}};
    for (const auto& c : cases) {
        // A fresh game per row, so a strike, its recovery or a moved worm from one row cannot
        // affect the next.
        Yard yard(1);
        yard.StillFighters();
        Human& bot = yard.Bot(0);
        Brain& brain = *bot.brain;
        Yard::Place(bot, {10.0f, 5.0f});
        engine::Object& worm = *yard.game.Pools().GetObjectPool("Diglet")->objectList.front();
        worm.SetActive(true);
        worm.transform.SetPosition({10.0f + c.offset, 5.0f, worm.transform.Position().z});
        // Worms are looked for only while the bot is on screen.
        engine::FollowCamera& camera = *yard.game.Director().followCamera;
        const int farmingBefore = Beats(brain, State::Farming);
        bool struck = false;
        // Up to 240 frames, or 4 s, which is about 18 to 20 beats. The camera is put back on the
        // bot before every frame, so the worm poll stays active throughout.
        for (int f = 0; f < 4 * 60 && !struck; ++f) {
            camera.target = &bot.GetTransform();
            camera.SnapToTarget();
            yard.game.Frames(1);
            struck = bot.isAttacking;
        }
        // Keeps the row without a strike meaningful: the bot must have had at least one farming
        // beat in which it could have struck.
        EXPECT_GT(Beats(brain, State::Farming), farmingBefore) << c.offset;
        EXPECT_EQ(struck, c.strikes) << c.offset;
    }
}

TEST(BrainFarming, AFarmingBotGoesForTheLastReportedWormAndStrikesIfItIsStillInReach) {
    Yard yard(1);
    yard.StillFighters();
    Human& bot = yard.Bot(0);
    Brain& brain = *bot.brain;
    GameManager& gm = yard.game.Director();
    engine::FollowCamera& camera = *gm.followCamera;
    // Off screen the worm poll leaves the reported position alone: the test writes it.
    auto offScreen = [&] {
        camera.target = nullptr;
        camera.GetTransform().SetPosition({gm.max_x_position, gm.max_y_position, camera.GetTransform().Position().z});
    };
    const Vector2 at{-20.0f, -10.0f};
    // The position that stands for no worm. It is also a real point on the field, which is why the
    // last row puts the bot right beside it.
    const Vector2 none{-1.0f, -1.0f};
    const struct {
        const char* what;
        Vector2 worm;       // as reported when the bot decides
        Vector2 wormLater;  // as reported when its aim ends
        Choice choice;
        bool strikes;
    } cases[] = {
        {"in reach", at + Vector2{0.0f, 4.9f}, at + Vector2{0.0f, 4.9f}, Choice::Charge, true},
        {"gone out of reach", at + Vector2{0.0f, 4.9f}, at + Vector2{0.0f, 5.1f}, Choice::Charge, false},
        {"gone", at + Vector2{0.0f, 4.9f}, none, Choice::Charge, false},
        {"out of reach", at + Vector2{0.0f, 5.0f}, at + Vector2{0.0f, 5.0f}, Choice::None, false},
        // The poll's answer when it finds nothing is no worm, however close that point is.
        {"none next to the bot", none, none, Choice::None, false},
    };
    for (const auto& c : cases) {
        // At (0, -1) the bot is one unit from the point (-1, -1), well within reach, so only
        // recognising the marker can hold it back. The other rows use the far spot, where the worm
        // lies straight above the bot.
        const Vector2 here = c.worm == none ? Vector2{0.0f, -1.0f} : at;
        Yard::Place(bot, here);
        offScreen();
        yard.Settle(bot);
        // Has to follow Settle, whose frames let the polls run. From here on the camera stays away
        // from the bot, so the value written here is the one the decision reads.
        bot.nearestDiglet = c.worm;
        const Decision d = DecideOnce(brain, {0.0f, 1.0f}, [&] { brain.HitDiglet(bot.nearestDiglet - bot.Position2D()); });
        ASSERT_EQ(d.choice, c.choice) << c.what;
        ASSERT_EQ(d.aims, c.choice != Choice::None) << c.what;
        // Changed between the decision and the end of the aim, with no frame in between. The row
        // that goes from 4.9 to 5.1 shows that the strike checks the position again and does not
        // reuse the one it decided on.
        bot.nearestDiglet = c.wormLater;
        bool struck = false;
        for (int f = 0; f < 20 && !struck; ++f) {
            offScreen();
            yard.game.Frames(1);
            struck = bot.isAttacking;
        }
        EXPECT_EQ(struck, c.strikes) << c.what;
    }
}

// ---------------------------------------------------------------------------------------------
// Every frame: beat, steering, facing, field edge, sprint, standing still

TEST(BrainBeat, DecisionsComeFiveTimesASecond) {
    Yard yard(1);
    yard.StillFighters();
    Brain& brain = yard.BrainOf(0);
    Yard::Place(yard.Bot(0), {0.0f, 0.0f});
    const int before = TotalBeats(brain);
    yard.game.Seconds(6.0f);
    // A beat every 12 or 13 frames of 1/60 s.
    EXPECT_GE(TotalBeats(brain) - before, 27);
    // 6 s are 360 frames: 360 / 12 = 30 beats at most, and 360 / 13 = 27.7, so at least 27 whole
    // ones.
    EXPECT_LE(TotalBeats(brain) - before, 30);
}

TEST(BrainSteering, TheHeadingTurnsSmoothlyWithAboutAFifthOfASecondTimeConstant) {
    Yard yard(1);
    Human& bot = yard.Bot(0);
    Brain& brain = *bot.brain;
    Yard::Place(bot, {0.0f, 0.0f});
    brain.movementDecisionRate = 1e9f;  // no wandering heading changes during the turn
    yard.game.Seconds(1.0f);
    const Vector2 from = brain.direction;
    const Vector2 to = from.Rotated(90.0f);
    brain.newDirection = to;

    yard.game.Frames(1);
    const float firstFrame = Vector2::Angle(from, brain.direction);
    EXPECT_GT(firstFrame, 0.5f);
    EXPECT_LT(firstFrame, 10.0f) << "no snapping";
    // Together with the first frame this makes 12 frames, or 0.2 s. Of the 90 degrees, 90 * e^-1 =
    // 33 should then remain, in the middle of the bounds below.
    yard.game.Frames(11);
    const float left = Vector2::Angle(brain.direction, to);
    EXPECT_GT(left, 20.0f);
    EXPECT_LT(left, 50.0f) << "about e^-1 of the turn is left after 0.2 s";
    yard.game.Seconds(1.5f);
    EXPECT_LT(Vector2::Angle(brain.direction, to), 1.0f);

    yard.game.Frames(1);
    // Blending two headings shortens the vector part way through the turn, so its length is
    // checked: a shorter heading would also slow the bot down, since the velocity is heading times
    // speed.
    EXPECT_NEAR(brain.direction.Magnitude(), 1.0f, 1e-4f);
    EXPECT_GT(bot.movementSpeed, 0.0f);
    EXPECT_TRUE(Near(brain.velocity, brain.direction * bot.movementSpeed, 1e-3f));
    EXPECT_TRUE(Near(bot.velocity, bot.rgbd->Velocity(), 1e-3f)) << "the body moves as the brain said";
    EXPECT_NEAR(bot.body->LocalRotation(), FacingAngle(brain.direction), 0.05f);
}

// The expected angle is that of the heading plus 90 degrees, brought into the range above 0 up to
// 360. Heading (1, -1) is -45 + 90 = 45, while straight down gives 360 and not 0. A zero heading
// must give 90, the same as heading right.
TEST(BrainSteering, TheBodyFacesTheHeadingWithTheArtPointingDown) {
    const struct {
        Vector2 heading;
        float angle;
    } cases[] = {{{1, 0}, 90.0f},  {{0, 1}, 180.0f},   {{-1, 0}, 270.0f}, {{0, -1}, 360.0f},
                 {{1, 1}, 135.0f}, {{1, -1}, 45.0f}, {{0, 0}, 90.0f}};
    for (const auto& c : cases) EXPECT_NEAR(FacingAngle(c.heading.Normalized()), c.angle, 1e-3f) << c.heading.x << "," << c.heading.y;
}

TEST(BrainBoundary, ABotOutsideTheFieldHeadsStraightBackAndDecidesEveryFrame) {
    Yard yard(1);
    yard.StillFighters();
    Human& bot = yard.Bot(0);
    Brain& brain = *bot.brain;
    // Stops fresh wandering headings, which would overwrite the marker in the row that stands on
    // the border and should see no change.
    brain.movementDecisionRate = 1e9f;
    const GameManager& gm = yard.game.Director();
    const float over = 1.0f;  // the walls stand a little farther out
    const struct {
        Vector2 at;
        Vector2 heading;  // UNTOUCHED: inside
    } cases[] = {
        {{gm.max_x_position + over, 0.0f}, Brain::left},
        {{gm.min_x_position - over, 0.0f}, Brain::right},
        {{0.0f, gm.max_y_position + over}, Brain::down},
        {{0.0f, gm.min_y_position - over}, Brain::up},
        {{gm.max_x_position + over, gm.min_y_position - over}, Brain::left},  // x is tested first
        {{gm.min_x_position - over, gm.max_y_position + over}, Brain::right},
        {{gm.max_x_position, gm.max_y_position}, UNTOUCHED},  // the border is inside
    };
    for (const auto& c : cases) {
        Yard::Place(bot, c.at);
        yard.game.Frames(1);
        // Written after one frame at the new place, so that whatever is read ten frames later was
        // set by the brain while it stood there.
        brain.newDirection = UNTOUCHED;
        const int before = TotalBeats(brain);
        yard.game.Frames(10);
        EXPECT_TRUE(Near(brain.newDirection, c.heading)) << c.at.x << "," << c.at.y;
        const bool outside = !Near(c.heading, UNTOUCHED);
        // Outside, each of the 10 frames brings a decision. Inside, beats are at least 12 frames
        // apart, so 10 frames can hold one at most.
        if (outside) EXPECT_EQ(TotalBeats(brain) - before, 10) << c.at.x << "," << c.at.y;
        else EXPECT_LE(TotalBeats(brain) - before, 1);
    }
}

TEST(BrainBoundary, ABotThatLeftTheFieldIsSoonBackInside) {
    Yard yard(1);
    Human& bot = yard.Bot(0);
    const GameManager& gm = yard.game.Director();
    const struct {
        Vector2 at;
    } cases[] = {{{gm.max_x_position + 1.0f, 3.0f}}, {{-3.0f, gm.min_y_position - 1.0f}}};
    for (const auto& c : cases) {
        Yard::Place(bot, c.at);
        // Measured from the middle of the field this points outward, so the bot has to turn round
        // first and cannot drift back in by luck.
        bot.brain->direction = bot.brain->newDirection = c.at.Normalized();  // heading out
        int frames = 0;
        while (bot.isHitBorder() && frames < 90) {
            yard.game.Frames(1);
            ++frames;
        }
        EXPECT_FALSE(bot.isHitBorder()) << c.at.x << "," << c.at.y << " still outside after 1.5 s";
    }
}

TEST(BrainSprint, SprintsAreTriedOnAWholeSecondRhythmAndTheFighterRefusesWhileRecharging) {
    Yard yard(1);
    yard.StillFighters();
    Human& bot = yard.Bot(0);
    yard.game.Pools().Despawn(bot.GetObject());  // enters the field now
    const double enteredAt = yard.game.Scene().time.time;
    // Times since entry of the sprints that were accepted. They are found by watching
    // skillClickCount change after each frame, so every entry can be late by up to a frame.
    std::vector<double> sprints;
    int seen = bot.skillClickCount;
    for (int f = 0; f < 60 * 40; ++f) {
        yard.game.Frames(1);
        if (bot.skillClickCount != seen) {
            seen = bot.skillClickCount;
            sprints.push_back(yard.game.Scene().time.time - enteredAt);
        }
    }
    ASSERT_GE(sprints.size(), 4u);
    const double slack = 2.5 * FRAME;
    EXPECT_GE(sprints[0], 5.0 - slack);
    EXPECT_LE(sprints[0], 6.0 + slack) << "the first try comes 5 or 6 s after entering";
    const double recharge = yard.game.Director().sprintCooldown;
    for (size_t i = 1; i < sprints.size(); ++i) {
        const double gap = sprints[i] - sprints[i - 1];
        EXPECT_NEAR(gap, std::round(gap), slack) << "tries come whole seconds apart";
        EXPECT_GE(gap, recharge - slack) << "a try while the skill recharges is refused";
        // Tries fall on whole seconds and one made during the recharge is lost, so the gap is the
        // recharge time plus the wait for the next try, which may add up to 4 s.
        EXPECT_LE(gap, recharge + 4.0 + slack) << "the next try is at most 4 s later";
    }
}

TEST(BrainSteering, ABotStandsStillWhileStrikingOrKnockedBack) {
    Yard yard(1);
    Human& bot = yard.Bot(0);
    Brain& brain = *bot.brain;
    Yard::Place(bot, {0.0f, 0.0f});
    yard.game.Seconds(0.5f);
    ASSERT_GT(brain.velocity.Magnitude(), 0.0f);

    // Each row gives a way to start the hold and a way to end it. A strike runs out by itself, so
    // its release is empty; the push effect is only a flag here and must be cleared by hand.
    const struct {
        const char* what;
        void (*hold)(Human&);
        void (*release)(Human&);
        bool bodyStopsAtOnce;  // else it takes the velocity worked out in the last frame first
    } cases[] = {
        {"striking", [](Human& h) { h.Attack(false); }, [](Human&) {}, true},
        {"knocked back", [](Human& h) { h.isPlayingPushEffect = true; },
         [](Human& h) { h.isPlayingPushEffect = false; }, false},
    };
    for (const auto& c : cases) {
        c.hold(bot);
        brain.newDirection = -brain.direction;  // a turn the body must not show yet
        const float facing = bot.body->LocalRotation();
        yard.game.Frames(1);
        // Checked after a single frame for the striker only. The other row still moves for that
        // frame, so the common checks wait for the second one.
        if (c.bodyStopsAtOnce) {
            EXPECT_EQ(bot.rgbd->Velocity(), Vector2{}) << c.what << ": the brain leaves a striker's body alone";
        }
        yard.game.Frames(1);
        for (int f = 0; f < 8; ++f) {
            // Guards the loop against a strike that ends too soon, in which case the zero
            // velocities below would no longer be expected.
            ASSERT_TRUE(bot.isAttacking || bot.isPlayingPushEffect) << c.what;
            EXPECT_EQ(brain.velocity, Vector2{}) << c.what;
            EXPECT_EQ(bot.velocity, Vector2{}) << c.what;
            EXPECT_EQ(bot.rgbd->Velocity(), Vector2{}) << c.what;
            EXPECT_EQ(bot.body->LocalRotation(), facing) << c.what;
            yard.game.Frames(1);
        }
        c.release(bot);
        yard.game.Seconds(0.5f);
        EXPECT_GT(brain.velocity.Magnitude(), 0.0f) << c.what << ": moving again afterwards";
        // The reversed heading set during the hold shows only now, which proves that the turn was
        // held back and not lost.
        EXPECT_NE(bot.body->LocalRotation(), facing) << c.what;
    }
}

// ---------------------------------------------------------------------------------------------
// A whole match

TEST(BrainMatch, BotsKeepWanderingAllOverTheFieldAndInsideIt) {
    // Uses the game directly, so all bots, moles and worms stay in play and sprints keep their
    // normal rhythm.
    HeadlessGame game(HeadlessGameOptions().Seed(3));
    game.StartMatch();
    const GameManager& gm = game.Director();
    const std::vector<Human*> bots = game.Bots();
    std::vector<Vector2> last;
    for (const Human* bot : bots) last.push_back(bot->Position2D());
    int samples = 0, nearBorder = 0, outside = 0, moving = 0;
    for (int second = 0; second < 40; ++second) {
        game.Seconds(1.0f);
        for (size_t i = 0; i < bots.size(); ++i) {
            const Vector2 p = bots[i]->Position2D();
            // Distance to the nearest border, negative outside: a bot 2 units beyond the right
            // border has an inset of -2 and is counted both as near the border and as outside.
            const float inset = std::min({p.x - gm.min_x_position, gm.max_x_position - p.x, p.y - gm.min_y_position,
                                          gm.max_y_position - p.y});
            ++samples;
            nearBorder += inset < 3.0f ? 1 : 0;
            outside += inset < -1.0f ? 1 : 0;
            // Compares with the position one second earlier, so a bot that circles back to the
            // same spot within the second counts as standing still.
            moving += Vector2::Distance(p, last[i]) > 1.0f ? 1 : 0;
            last[i] = p;
        }
    }
    // A 3-unit strip along the border is 12 % of this field: bots must not pile up there.
    EXPECT_LT(static_cast<float>(nearBorder) / samples, 0.25f);
    EXPECT_LT(static_cast<float>(outside) / samples, 0.02f);
    EXPECT_GT(static_cast<float>(moving) / samples, 0.7f) << "bots keep going, second after second";
    std::array<int, Brain::AI_STATE_COUNT> beats{};
    for (const Human* bot : bots)
        for (size_t s = 0; s < beats.size(); ++s) beats[s] += bot->brain->BeatsPerState()[s];
    EXPECT_GT(beats[static_cast<size_t>(State::Idle)], 0);
    EXPECT_GT(beats[static_cast<size_t>(State::Targetting)], 0);
}

}  // namespace
}  // namespace thumpyard
