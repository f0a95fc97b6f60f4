#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace thumpyard {

// The analytics services by index.
enum class AnalyticPlatform { GameAnalytics = 0, Firebase = 1, Facebook = 2 };

// The game's door to analytics. Events are kept in order (the service layer's handlers
// will consume them); nothing here can fail or block the game.
class AnalyticUtility {
public:
    static void SendEvent(std::string_view eventName, std::initializer_list<AnalyticPlatform> platforms);
    static void LogUI_ButtonEvent(std::string_view screenType, std::string_view buttonName, std::string_view skinName);
    static void LogUI_PopupEvent(std::string_view screenType, std::string_view extra);
    // A design event carrying a value.
    static void SendEvent(std::string_view eventName, float value);
    static void LogGD_PlayerEvent(std::string_view statusType, std::string_view stats, std::string_view skinName, float value);

    // Every event raised this run, as "name" or "name|param|param".
    static const std::vector<std::string>& SentEvents() { return sentEvents; }
    static void ClearSentEvents() { sentEvents.clear(); }

private:
    static inline std::vector<std::string> sentEvents;
};

}  // namespace thumpyard
