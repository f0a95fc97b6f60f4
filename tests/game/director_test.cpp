/*
 * Runs the director in a whole headless game: whom the camera watches, how it moves and zooms, how
 * the back key quits, and what starting a match sets up. The tests change public fields, step
 * frames and read the result back. Toasts, the quit request, the current preferences and the start
 * event are reached through static members, not through the game object. A test that counts toasts
 * therefore resets them first, and a handler added to the event is removed again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Toast.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "game/PlayerController.h"
#include "screens/UIManager.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

TEST(Spectator, FollowsOnlyBotsWhileThePlayerIsInactive) {
    HeadlessGame game(HeadlessGameOptions().Seed(3));
    GameManager& gm = game.Director();
    // Kept before the field is overwritten, because the wait already running still lasts as long
    // as the old cooldown.
    const float firstWait = gm.cameraChangeTargetCooldown;
    gm.cameraChangeTargetCooldown = 1.0f / 60.0f;  // a new pick every frame, once the first wait is over
    game.Seconds(firstWait);
    std::set<const Human*> seen;
    // With one pick a frame, 400 frames give each of the 25 bots 16 picks on average, and the
    // fixed seed keeps the draws the same from run to run.
    for (int i = 0; i < 400; ++i) {
        game.Frames(1);
        ASSERT_NE(gm.CameraTarget(), nullptr);
        ASSERT_FALSE(gm.CameraTarget()->IsPlayer());
        ASSERT_EQ(gm.followCamera->target, &gm.CameraTarget()->GetTransform());
        seen.insert(gm.CameraTarget());
    }
    EXPECT_EQ(seen.size(), 25u) << "every bot gets watched, the player never";
}

TEST(Spectator, ADeadTargetIsReplacedOnTheNextFrame) {
    HeadlessGame game(HeadlessGameOptions().Seed(8));
    GameManager& gm = game.Director();
    gm.cameraChangeTargetCooldown = 1000.0f;  // only the death rule can change the target
    game.Frames(2);
    Human* watched = gm.CameraTarget();
    ASSERT_NE(watched, nullptr);
    game.Frames(30);
    ASSERT_EQ(gm.CameraTarget(), watched) << "the cooldown holds the target";
    // The flag is set directly instead of calling Die, so nothing but the flag can make the
    // director drop this bot while the cooldown still has most of its 1000 seconds to go.
    watched->isDead = true;
    game.Frames(2);
    EXPECT_NE(gm.CameraTarget(), watched);
}

TEST(Spectator, CameraFollowsThePlayerDuringAMatch) {
    HeadlessGame game;
    game.StartMatch();
    game.Frames(2);
    GameManager& gm = game.Director();
    EXPECT_EQ(gm.followCamera->target, &game.Player().GetTransform());
    const engine::Vector3 cam = gm.followCamera->GetTransform().Position();
    EXPECT_NEAR(cam.x, game.Player().Position2D().x, 0.01f) << "snapped onto the player at the match's start";
}

// Dropping z leaves the camera's own depth out of the distance, so it can be compared with a
// fighter's Position2D.
engine::Vector2 CameraAt(const GameManager& gm) { return gm.followCamera->GetTransform().Position().XY(); }

float CameraToPlayer(HeadlessGame& game) {
    return engine::Vector2::Distance(CameraAt(game.Director()), game.Player().Position2D());
}

TEST(Spectator, EveryMatchOpensOnThePlayerAndBetweenMatchesTheCameraGlidesToItsNextBot) {
    HeadlessGame game;
    GameManager& gm = game.Director();
    engine::FollowCamera& follow = *gm.followCamera;
    const float damping = follow.damping;
    ASSERT_GT(damping, 0.0f);
    // The second round starts from wherever the camera was left after the first death, so the jump
    // to the player is tried from two different situations.
    for (int match = 0; match < 2; ++match) {
        gm.ClickedPlayButton("test");
        EXPECT_LT(CameraToPlayer(game), 1e-3f) << "at once, match " << match;
        game.Frames(1);
        EXPECT_LT(CameraToPlayer(game), 1e-3f) << "no glide, match " << match;
        // A jump made by changing the damping would have to put it back, or the glide measured
        // further down would use the wrong lag.
        EXPECT_EQ(follow.damping, damping);
        game.Player().Die({0, 0, 0}, "Rex");
        game.Seconds(2.5f);
        ASSERT_FALSE(game.Player().GetObject().ActiveSelf());
    }

    const Human* watched = gm.CameraTarget();
    engine::Vector2 before = CameraAt(gm);
    // `before` is refreshed ahead of each step, so on leaving the loop it holds the camera's place
    // just before the frame that changed the target. The cap of 600 frames ends a run in which no
    // change comes, and the assertion after the loop reports it.
    for (int f = 0; f < 60 * 10 && gm.CameraTarget() == watched; ++f) {
        before = CameraAt(gm);
        game.Frames(1);
    }
    ASSERT_NE(gm.CameraTarget(), watched);
    const engine::Vector2 target = gm.CameraTarget()->Position2D();
    // With a gap near zero, a cut and a glide would end in the same place and the check below
    // would prove nothing.
    ASSERT_GT(engine::Vector2::Distance(before, target), 1.0f);
    // One frame closes the share of the gap that a lag of `damping` seconds closes.
    const float share = 1.0f - std::exp(-HeadlessGame::FRAME / damping);
    // If the damping were 0.5 s, a frame of 1/60 s would give a share of about 0.033, so the
    // camera would cover roughly a thirtieth of the gap.
    const engine::Vector2 expected = engine::Vector2::Lerp(before, target, share);
    EXPECT_LT(engine::Vector2::Distance(CameraAt(gm), expected), 1e-3f) << "glides rather than cuts";
}

TEST(Zoom, CameraPullsOutWithTheHammerClosingAFifthOfTheGapEachFrame) {
    HeadlessGame game;
    game.StartMatch();
    GameManager& gm = game.Director();
    PlayerController& pc = *gm.playerController;
    engine::Camera& cam = *pc.gameCamera;
    game.ClearField();
    // Closing a fifth of the gap leaves 0.8 of it each frame; after some 120 frames that is far
    // below the tolerance, so the zoom counts as settled.
    game.Seconds(2);
    EXPECT_NEAR(cam.orthographicSize, pc.initialZoomFactor, 1e-3f) << "smallest hammer, closest view";

    Human& player = game.Player();
    player.hammerSize = gm.maxHammerSize;
    const float before = cam.orthographicSize;
    game.Frames(1);
    // From a view of 5 towards a limit of 10, for example, one frame would give 6.
    EXPECT_NEAR(cam.orthographicSize, before + 0.2f * (pc.minZoomValue - before), 1e-4f);
    game.Seconds(2);
    EXPECT_NEAR(cam.orthographicSize, pc.minZoomValue, 1e-3f);

    // While sprinting the zoom ignores the sprint's swell; while the swell grows it holds.
    player.isSprinting = true;
    player.hammerSize = gm.maxHammerSize * gm.sprintHammerSizeConstant;
    game.Seconds(1);
    EXPECT_NEAR(cam.orthographicSize, pc.minZoomValue, 1e-3f);
    player.isGrowingHammerInSprint = true;
    // The smallest hammer alone would call for the closest view, so a zoom that stays put for a
    // whole second shows that the growing flag holds it.
    player.hammerSize = gm.minHammerSize;
    game.Seconds(1);
    EXPECT_NEAR(cam.orthographicSize, pc.minZoomValue, 1e-3f);
}

TEST(BackKey, TwoPressesWithinTheCooldownQuitAfterItAToastAgain) {
    HeadlessGame game;
    GameManager& gm = game.Director();
    // The count is static and may hold toasts from an earlier test, while the checks below expect
    // it to start from zero.
    engine::Toast::Reset();
    game.TapKey(engine::Key::Escape);
    EXPECT_EQ(engine::Toast::ShownCount(), 1);
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    EXPECT_TRUE(gm.IsBackButtonPressed());

    game.Seconds(gm.backButtonCooldown + 0.1f);
    EXPECT_FALSE(gm.IsBackButtonPressed());
    game.TapKey(engine::Key::Escape);
    EXPECT_EQ(engine::Toast::ShownCount(), 2) << "after the cooldown a press only warns again";
    EXPECT_FALSE(engine::Application::IsQuitRequested());

    // The first window has run out, so this press counts against the one opened by the second
    // press. It quits without a third toast.
    game.Seconds(gm.backButtonCooldown * 0.5f);
    game.TapKey(engine::Key::Escape);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_EQ(engine::Toast::ShownCount(), 2);
}

TEST(StartGame, FirstMatchNamesAnUnnamedPlayerAndStoresTheNameAtOnce) {
    HeadlessGame game;
    game.StartMatch();
    EXPECT_EQ(game.Player().humanName, "thumpyard.io");
    EXPECT_TRUE(game.Player().GetObject().ActiveSelf());
    EXPECT_EQ(UIManager::Instance->GetTopPanelOrPopupType(), Panel::Type::Game);
    // The store was flushed: a second reader of the same file sees the name.
    std::string error;
    const auto reader = engine::Preferences::Open(game.DataDir(), &error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(reader->GetString("PlayerName"), "thumpyard.io");
}

TEST(StartGame, AStoredNameIsKeptAndASecondPlayDoesNothingWhileAMatchRuns) {
    HeadlessGame game;
    engine::Preferences::Current()->SetString("PlayerName", "Ada");
    int starts = 0;
    // The handler captures a local by reference and the event outlives this test, so the token is
    // needed to remove it before `starts` goes out of scope.
    const auto token = GameManager::OnGameStart.Add([&] { ++starts; });
    game.StartMatch();
    const engine::Vector2 at = game.Player().Position2D();
    game.Director().ClickedPlayButton("again");
    GameManager::OnGameStart.Remove(token);
    EXPECT_EQ(starts, 1);
    // A restart would show as a second start event, a moved player or a higher play count, so all
    // three are checked.
    EXPECT_EQ(game.Player().Position2D(), at);
    EXPECT_NE(game.Player().humanName, "thumpyard.io");
    EXPECT_EQ(game.Director().PlayCount(), 1);
}

TEST(StartGame, WithoutTheTutorialSeenPlayOpensItAndClosingItStartsTheMatch) {
    HeadlessGame game(HeadlessGameOptions().FirstLaunch());
    GameManager& gm = game.Director();
    int starts = 0;
    const auto token = GameManager::OnGameStart.Add([&] { ++starts; });
    game.StartMatch();
    EXPECT_EQ(starts, 1) << "the start event is raised for the tutorial too";
    EXPECT_FALSE(game.Player().GetObject().ActiveSelf());
    EXPECT_EQ(UIManager::Instance->GetTopPanelOrPopupType(), Panel::Type::Tutorial);
    // Closing the tutorial records it as seen and goes on to the match itself, which raises the
    // event again: one start for the tutorial and one for the match make 2.
    gm.CloseTutorial();
    GameManager::OnGameStart.Remove(token);
    EXPECT_TRUE(game.Player().GetObject().ActiveSelf());
    EXPECT_EQ(engine::Preferences::Current()->GetInt("TutorialSeen"), 1);
    EXPECT_FLOAT_EQ(gm.immunityCooldown, 7.0f);
    EXPECT_EQ(starts, 2);
}

TEST(StartGame, PlayerStartsResetAndFacingDown) {
    HeadlessGame game;
    game.StartMatch();
    const Human& p = game.Player();
    const GameManager& gm = game.Director();
    EXPECT_EQ(p.score, 0);
    EXPECT_FLOAT_EQ(p.hammerSize, gm.minHammerSize);
    EXPECT_FLOAT_EQ(p.headSize, gm.minHeadSize);
    // The stored number is compared, so the same direction written as 0 would fail here.
    EXPECT_FLOAT_EQ(p.pController->angle, 360.0f);
    EXPECT_FALSE(p.hammerCollider->ActiveSelf());
    EXPECT_FLOAT_EQ(p.sprintCooldown, gm.sprintCooldown) << "the sprint starts charged";
}

}  // namespace
}  // namespace thumpyard
