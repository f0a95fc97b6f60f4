#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace thumpyard {

// The analytics services by index.
enum class AnalyticPlatform { GameAnalytics = 0, Firebase = 1, Facebook = 2 };

// The game's door to analytics. Each event goes to the observer, if one is installed (the
// service layer's handlers, tests), as it is raised; nothing is kept, and nothing here can fail
// or block the game.
class AnalyticUtility {
public:
    // User-property names.
    struct PropertyLabel {
        static constexpr const char* InterstitialPropertyLabel = "Interstitial";
        static constexpr const char* RewardedPropertyLabel = "Rewarded";
        static constexpr const char* KillsPropertyLabel = "Kills";
        static constexpr const char* ScorePropertyLabel = "Score";
        static constexpr const char* TimePropertyLabel = "Time";
    };

    // A bucket table: labels with their thresholds, ascending; the order matters.
    struct Bucket {
        const char* key;
        int threshold;
    };
    using Dimension = std::span<const Bucket>;
    static const Dimension KillDimension;
    static const Dimension ScoreDimension;
    static const Dimension TimeDimension;
    // The label of the largest threshold not above `value` (the last label at or past the
    // last threshold); null below the first threshold.
    static const char* BucketKey(int value, Dimension table);

    static void SendEvent(std::string_view eventName, std::initializer_list<AnalyticPlatform> platforms);
    static void LogUI_ButtonEvent(std::string_view screenType, std::string_view buttonName, std::string_view skinName);
    static void LogUI_PopupEvent(std::string_view screenType, std::string_view extra);
    // A design event carrying a value.
    static void SendEvent(std::string_view eventName, float value);
    static void LogGD_PlayerEvent(std::string_view statusType, std::string_view stats, std::string_view skinName, float value);

    // Design-event custom dimensions 01..03 and user properties, as the bucket of `value`.
    static void SetCustomDimension01(int value, Dimension table) { SetDimension("CustomDimension01", value, table); }
    static void SetCustomDimension02(int value, Dimension table) { SetDimension("CustomDimension02", value, table); }
    static void SetCustomDimension03(int value, Dimension table) { SetDimension("CustomDimension03", value, table); }
    static void SetCustomDimension(std::string_view label, int value, Dimension table);
    static void SetUserProperty(std::string_view propertyLabel, std::string_view value);

    // Value lists of the ad-count user properties, ascending; a count sets the property to
    // the largest threshold not above it (nothing below the first).
    static const std::span<const int> InterstitialList;
    static const std::span<const int> RewardedList;
    static void SetUserProperty(std::string_view propertyLabel, int value, std::span<const int> valueList);


    // Sees every event as it is raised, as "name", "name=value" or "name|param|param";
    // dimensions and user properties as "CustomDimension01|key" and "UserProperty|label|key".
    using Observer = std::function<void(std::string_view event)>;
    // Installs `observer` (an empty one: none) and returns the one it replaces.
    static Observer SetObserver(Observer observer);

private:
    static void SetDimension(std::string_view slot, int value, Dimension table);
    static void Raise(const std::string& event);

    static inline Observer observer;
};

}  // namespace thumpyard
