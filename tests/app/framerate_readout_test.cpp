#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "engine/core/Input.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

// F3 shows the frame-rate readout and hides it again, on the menu and in a match.
TEST(FrameRateReadout, F3ShowsAndHidesItOnEveryScreen) {
    HeadlessGame game;
    GameSession& session = game.Session();
    EXPECT_FALSE(session.FrameRateShown()) << "hidden at first";
    game.TapKey(engine::Key::F3);
    EXPECT_TRUE(session.FrameRateShown());
    game.StartMatch();
    game.TapKey(engine::Key::F3);
    EXPECT_FALSE(session.FrameRateShown());
    game.TapKey(engine::Key::F3);
    EXPECT_TRUE(session.FrameRateShown()) << "in a match too";
}

}  // namespace
}  // namespace thumpyard
