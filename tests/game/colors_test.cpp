/*
 * Drives a ColorSelector through both ends of the palette, then checks that the last choice has
 * reached the stored preferences and is worn in the next match.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "progress/ColorSelector.h"
#include "progress/SaveManager.h"
#include "support/HeadlessGame.h"

namespace thumpyard {
namespace {

TEST(ColorSelector, WrapsAtBothEndsAndStoresEveryPressAtOnce) {
    HeadlessGame game;
    const GameManager& gm = game.Director();
    const int n = static_cast<int>(gm.humanColorList.size());
    engine::Object& o = game.Scene().CreateObject("chooser", nullptr, false);
    auto& chooser = o.AddComponent<ColorSelector>();
    chooser.humanColorList = &gm.humanColorList;
    chooser.mouthColorList = &gm.mouthColorList;
    // The palettes and the stored default are set before activation, because the chooser must show
    // the stored colour as soon as it is active.
    SaveManager::Instance->SetDefaultSkinColor(n - 1);
    o.SetActive(true);
    EXPECT_EQ(chooser.colorId, n - 1);
    chooser.GetNextColor();
    EXPECT_EQ(chooser.colorId, 0);
    chooser.GetPrevColor();
    EXPECT_EQ(chooser.colorId, n - 1);
    chooser.GetPrevColor();
    EXPECT_EQ(chooser.colorId, n - 2);
    // Stored and flushed: another reader of the file sees the last press.
    std::string error;
    // A second Preferences opened on the same directory knows just what has been written there. It
    // is made current while the record is dumped, and the game's own is put back before an ASSERT
    // can leave the test.
    const auto reader = engine::Preferences::Open(game.DataDir(), &error);
    ASSERT_TRUE(reader) << error;
    engine::Preferences* game_ = engine::Preferences::Current();
    engine::Preferences::SetCurrent(reader.get());
    const auto xml = SaveManager::DumpStoredRecord(&error);
    engine::Preferences::SetCurrent(game_);
    ASSERT_TRUE(xml) << error;
    EXPECT_NE(xml->find("<defaultSkinColorId>" + std::to_string(n - 2) + "</defaultSkinColorId>"), std::string::npos);
    // The player's next match wears it.
    game.StartMatch();
    EXPECT_EQ(game.Player().colorId, n - 2);
}

}  // namespace
}  // namespace thumpyard
