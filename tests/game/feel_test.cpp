// How hits feel: the hit-pause and shake of the player's kills, the burst in the victim's
// colour, the pop of a pick-up; and a seeded run that still replays the same.

#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/DeathBurst.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "game/KillFeel.h"
#include "game/PickupPop.h"
#include "game/PlayerController.h"
#include "game/PoolManager.h"
#include "game/RunStats.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

using engine::Vector3;

constexpr float FRAME = HeadlessGame::FRAME;

// The division drops the fraction, so two frames are added to be sure the time has passed: 0.12 s
// at sixty frames a second is 7.2, cut to 7, and gives 9.
int FramesOf(float seconds) { return static_cast<int>(seconds / FRAME) + 2; }

TEST(KillFeel, APlayersKillPausesTheGameForAMomentAndShakesTheCameraBackToRest) {
    HeadlessGame game;
    game.StartMatch();
    game.ClearField();
    engine::Scene& scene = game.Scene();
    const engine::Transform& camera = game.Director().playerController->gameCamera->GetTransform();
    // Taken before the kill and in local coordinates, so movement of a parent does not count as
    // shake.
    const Vector3 rest = camera.LocalPosition();

    // The kill is reported straight through the score call, and the time scale has to drop within
    // that call, before any frame is stepped.
    game.Player().GainScore(1.0f, true, true);
    EXPECT_FLOAT_EQ(scene.time.timeScale, KillFeel::PAUSE_TIME_SCALE);
    game.Frames(1);
    EXPECT_FLOAT_EQ(scene.time.deltaTime, FRAME * KillFeel::PAUSE_TIME_SCALE) << "game time crawls";
    EXPECT_GT(Vector3::Distance(camera.LocalPosition(), rest), 0.01f) << "the camera is shaken";

    // These frames are counted in real time. A pause that ran on game time would last longer by
    // the inverse of its own scale, ten times as long at a scale of 0.1, and would still be on
    // here.
    game.Frames(FramesOf(KillFeel::PAUSE_SECONDS));
    EXPECT_FLOAT_EQ(scene.time.timeScale, 1.0f) << "the pause is over after a few real frames";
    game.Frames(FramesOf(KillFeel::SHAKE_SECONDS));
    EXPECT_EQ(camera.LocalPosition(), rest) << "the shake ends where it began";
}

TEST(KillFeel, OnlyThePlayersKillsPauseAndAKillerDeactivatedMidPauseLetsGo) {
    HeadlessGame game;
    game.StartMatch();
    game.ClearField();
    Human& bot = *game.Bots().front();
    bot.GainScore(1.0f, true, true);
    EXPECT_FLOAT_EQ(game.Scene().time.timeScale, 1.0f) << "a bot's kill is not the player's moment";
    game.Player().GainScore(0.1f, false, false);
    EXPECT_FLOAT_EQ(game.Scene().time.timeScale, 1.0f) << "a piece is no kill";

    game.Player().GainScore(1.0f, true, true);
    ASSERT_LT(game.Scene().time.timeScale, 1.0f);
    // Time must be restored by the deactivation itself, with no frame in between; otherwise the
    // slow motion could outlast the fighter that caused it and hold up the whole game.
    game.Player().GetObject().SetActive(false);
    EXPECT_FLOAT_EQ(game.Scene().time.timeScale, 1.0f);
}

TEST(KillFeel, TheShakeStartsStrongWobblesOnBothAxesAndDiesOut) {
    float largest = 0.0f;
    bool movedX = false, movedY = false;
    for (float t = 0.0f; t < KillFeel::SHAKE_SECONDS; t += FRAME) {
        const engine::Vector2 o = KillFeel::ShakeOffset(t);
        // Full amplitude on both axes at once would give a length of about 1.41 amplitudes, which
        // this limit still admits.
        EXPECT_LE(o.Magnitude(), KillFeel::SHAKE_AMPLITUDE * 1.5f);
        largest = std::max(largest, o.Magnitude());
        movedX |= std::abs(o.x) > 0.05f;
        movedY |= std::abs(o.y) > 0.05f;
    }
    EXPECT_GT(largest, KillFeel::SHAKE_AMPLITUDE * 0.5f);
    EXPECT_TRUE(movedX && movedY);
    // The end has to be exactly zero, because the camera's return to its rest position is checked
    // elsewhere with plain equality.
    EXPECT_EQ(KillFeel::ShakeOffset(KillFeel::SHAKE_SECONDS).Magnitude(), 0.0f);
}

TEST(DeathBurst, TheFlashAndThePuffTakeTheVictimsColour) {
    HeadlessGame game;
    game.StartMatch();
    const std::vector<Human*> bots = game.Bots();
    // Two victims are kept, so a burst painted in one fixed colour fails as soon as their colours
    // differ.
    game.ClearField({bots[0], bots[1]});
    for (Human* victim : {bots[0], bots[1]}) {
        victim->Die(Vector3{}, "Rex");
        const DeathBurst& burst = *victim->dieEffect->GetComponent<DeathBurst>();
        const engine::Color colour = victim->humanColor;
        EXPECT_EQ(burst.particles->startColor, colour);
        const engine::Color flash = victim->hitEffectAnimation->color;
        // The blend moves each channel part of the way to 1: with a share of 0.5, a red of 0.2
        // becomes 0.6. Channels up to 1 can only rise, which is why the sum below cannot fall.
        EXPECT_EQ(flash, engine::Color::Lerp(colour, engine::Color::White(), DeathBurst::FLASH_LIGHTEN));
        EXPECT_GE(flash.r + flash.g + flash.b, colour.r + colour.g + colour.b) << "brighter, never duller";
    }
}

TEST(PickupPop, APiecePicksUpWithARingOfItsColourThatOpensAndGoes) {
    HeadlessGame game;
    game.StartMatch();
    game.ClearField();
    Human& player = game.Player();
    const PickupPop& pop = *player.GetComponent<PickupPop>();
    // Spawning on the player's own position gets the piece picked up within the next two frames.
    // Its colour is set before the first of them, in time for the ring to take it over.
    engine::Object& piece = *game.Pools().Spawn("Piece", player.GetTransform().Position(), 0.0f);
    const engine::Color colour{0.2f, 0.6f, 1.0f, 1.0f};
    piece.GetComponent<engine::SpriteRenderer>()->color = colour;
    game.Frames(2);
    ASSERT_FALSE(piece.ActiveSelf()) << "the player picked it up";
    ASSERT_TRUE(pop.IsPopping());
    const engine::Object& ring = pop.ring->GetObject();
    EXPECT_TRUE(ring.ActiveSelf());
    // Alpha is forced to 1 before comparing, so the ring may be partly transparent and still match
    // the piece's colour.
    EXPECT_EQ(pop.ring->color.WithAlpha(1.0f), colour);
    const float early = ring.transform.LocalScale().x;
    game.Frames(FramesOf(PickupPop::SECONDS / 2));
    EXPECT_GT(ring.transform.LocalScale().x, early) << "it opens";
    // Together with the wait above this is longer than SECONDS, however the frame counts round.
    game.Frames(FramesOf(PickupPop::SECONDS));
    EXPECT_FALSE(ring.ActiveSelf());
}

// The hit-pause changes game time, but on the real clock of fixed frames: the same seed plays
// the same match, kills and pauses included.
TEST(KillFeel, ASeededMatchWithKillsReplaysTheSame) {
    struct Outcome {
        int kills = 0, score = 0;
        std::vector<Vector3> places;
    };
    // Each run builds and destroys its own game inside the lambda, so the two never exist
    // together, and only plain values are carried out of it.
    const auto play = [] {
        HeadlessGame game(HeadlessGameOptions{}.Seed(1).Autostart().Autopilot());
        game.Seconds(15.0f);
        Outcome o{game.Scene().GetSystem<RunStats>()->playerKills, game.Director().playerScore, {}};
        // Positions are kept in list order and later compared without tolerance, so a single
        // differing coordinate, or the same fighters in another order, breaks the match.
        for (const Human* h : game.Director().humans) o.places.push_back(h->GetTransform().Position());
        return o;
    };
    const Outcome a = play(), b = play();
    ASSERT_GT(a.kills, 0) << "the run must hold a kill of the player's to say anything";
    EXPECT_EQ(a.kills, b.kills);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.places, b.places);
}

}  // namespace
}  // namespace thumpyard
