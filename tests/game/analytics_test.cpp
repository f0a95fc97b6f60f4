// The game keeps no history of its analytics: an event goes to the observer installed, if any,
// and is gone. (This file replaces the program's operator new to count allocations.)

#include <gtest/gtest.h>

#include "glue/AnalyticUtility.h"
#include "support/AnalyticsLog.h"
#include "support/HeapCounter.h"

namespace thumpyard {
namespace {

// A match end's worth of the calls the game makes.
void RaiseAMatchEndsEvents() {
    AnalyticUtility::SendEvent("GD_Player_Best_Kills", 12.0f);
    AnalyticUtility::LogGD_PlayerEvent("Best", "Kills", "", 12.0f);
    AnalyticUtility::SetCustomDimension01(12, AnalyticUtility::KillDimension);
    AnalyticUtility::SetCustomDimension(AnalyticUtility::PropertyLabel::KillsPropertyLabel, 12, AnalyticUtility::KillDimension);
    AnalyticUtility::SendEvent("UI_Button_MainMenu_Play", {AnalyticPlatform::GameAnalytics});
    AnalyticUtility::LogUI_ButtonEvent("MainMenu", "Play", "Default");
    AnalyticUtility::LogUI_PopupEvent("UnlockedSkin", "Cook");
    AnalyticUtility::SetUserProperty("UnlockedSkinCount", "3");
}

TEST(Analytics, WithoutAnObserverAnEventIsNeitherKeptNorEvenWritten) {
    const AnalyticUtility::Observer none = AnalyticUtility::SetObserver({});
    RaiseAMatchEndsEvents();  // warm
    EXPECT_EQ(CountAllocations([] {
                  for (int match = 0; match < 100; ++match) RaiseAMatchEndsEvents();
              }),
              0);
    AnalyticUtility::SetObserver(none);
}

TEST(Analytics, AnObserverSeesEachEventOnceInOrder) {
    const test::AnalyticsLog log;
    RaiseAMatchEndsEvents();
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"GD_Player_Best_Kills=12", "GD_Player|Best|Kills||12",
                                                      "CustomDimension01|Kills_10", "UserProperty|Kills|Kills_10",
                                                      "UI_Button_MainMenu_Play", "UI_Button|MainMenu|Play|Default",
                                                      "UI_Popup|UnlockedSkin|Cook", "UserProperty|UnlockedSkinCount|3"}));
}

}  // namespace
}  // namespace thumpyard
