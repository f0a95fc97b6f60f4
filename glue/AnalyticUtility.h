#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "bridgeloom/analytics/IAnalyticManager.h"

namespace thumpyard {

using AnalyticPlatform = Kettlebird::Bridgeloom::AnalyticPlatform;

// The game's door to analytics: its vocabulary (labels, bucket tables) and every call, handed to
// the service layer's analytics manager, which sends only while consent allows it. An observer,
// when one is installed (tests), sees each call as it is made; nothing is kept, and nothing here
// can fail or block the game.
class AnalyticUtility {
public:
    // Names of the parameterised events.
    struct EventLabel {
        static constexpr const char* UIButtonLabel = "UI_Button";
        static constexpr const char* UIPopupLabel = "UI_Popup";
        static constexpr const char* GDPlayerLabel = "GD_Player";
    };
    // User-property names.
    struct PropertyLabel {
        static constexpr const char* InterstitialPropertyLabel = "Interstitial";
        static constexpr const char* RewardedPropertyLabel = "Rewarded";
        static constexpr const char* KillsPropertyLabel = "Kills";
        static constexpr const char* ScorePropertyLabel = "Score";
        static constexpr const char* TimePropertyLabel = "Time";
    };

    // A bucket table: labels with their thresholds, ascending; the order matters.
    using Bucket = Kettlebird::Bridgeloom::AnalyticDimensionEntry;
    using Dimension = Kettlebird::Bridgeloom::AnalyticDimension;
    static const Dimension KillDimension;
    static const Dimension ScoreDimension;
    static const Dimension TimeDimension;
    // The label of the largest threshold not above `value` (the last label at or past the
    // last threshold); null below the first threshold.
    static const char* BucketKey(int value, Dimension table);

    // Value lists of the ad-count user properties, ascending.
    static const std::span<const int32_t> InterstitialList;
    static const std::span<const int32_t> RewardedList;

    // A named event without a value to each listed service, in list order.
    static void SendEvent(std::string_view eventName, std::initializer_list<AnalyticPlatform> platforms);
    // A design event carrying a value.
    static void SendEvent(std::string_view eventName, float value);
    static void LogGD_PlayerEvent(std::string_view statusType, std::string_view stats, std::string_view skinName);
    static void LogGD_PlayerEvent(std::string_view statusType, std::string_view stats, std::string_view skinName,
                                  float value);
    static void LogUI_ButtonEvent(std::string_view screenType, std::string_view buttonName, std::string_view skinName);
    static void LogUI_ButtonEvent(std::string_view screenType, std::string_view buttonName, std::string_view adStatus,
                                  float adCount);
    static void LogUI_PopupEvent(std::string_view screenType, std::string_view extra);

    // Design-event custom dimensions 01..03 and user properties, as the bucket of `value`.
    static void SetCustomDimension01(int value, Dimension table) { SetSlot(1, value, table); }
    static void SetCustomDimension02(int value, Dimension table) { SetSlot(2, value, table); }
    static void SetCustomDimension03(int value, Dimension table) { SetSlot(3, value, table); }
    static void SetCustomDimension(std::string_view label, int value, Dimension table);
    // The property = the largest threshold of `valueList` not above `value` (nothing below the
    // first), in decimal.
    static void SetUserProperty(std::string_view propertyLabel, int value, std::span<const int32_t> valueList);
    static void SetUserProperty(std::string_view propertyLabel, std::string_view value);

    // Sees every call as it is made, as "name", "name=value" or "label|param|param...";
    // dimensions and user properties as "CustomDimension01|key" and "UserProperty|label|key".
    using Observer = std::function<void(std::string_view event)>;
    // Installs `observer` (an empty one: none) and returns the one it replaces.
    static Observer SetObserver(Observer observer);

private:
    static void SetSlot(int slot, int value, Dimension table);
    static void SendParameterised(std::string_view label, const Kettlebird::Bridgeloom::AnalyticParameters& parameters,
                                  const float* value);

    static inline Observer observer;
};

}  // namespace thumpyard
