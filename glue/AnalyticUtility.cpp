#include "glue/AnalyticUtility.h"

namespace thumpyard {

void AnalyticUtility::SendEvent(std::string_view eventName, std::initializer_list<AnalyticPlatform> /*platforms*/) {
    sentEvents.emplace_back(eventName);
}

void AnalyticUtility::LogUI_ButtonEvent(std::string_view screenType, std::string_view buttonName,
                                        std::string_view skinName) {
    std::string e = "UI_Button|";
    e.append(screenType).append("|").append(buttonName).append("|").append(skinName);
    sentEvents.push_back(std::move(e));
}

void AnalyticUtility::LogUI_PopupEvent(std::string_view screenType, std::string_view extra) {
    std::string e = "UI_Popup|";
    e.append(screenType).append("|").append(extra);
    sentEvents.push_back(std::move(e));
}

}  // namespace thumpyard

namespace thumpyard {

namespace {
std::string Number(float value) {
    // Whole values print without a fraction: they are counts and seconds.
    const long whole = static_cast<long>(value);
    return static_cast<float>(whole) == value ? std::to_string(whole) : std::to_string(value);
}
}  // namespace

void AnalyticUtility::SendEvent(std::string_view eventName, float value) {
    std::string e(eventName);
    e.append("=").append(Number(value));
    sentEvents.push_back(std::move(e));
}

void AnalyticUtility::LogGD_PlayerEvent(std::string_view statusType, std::string_view stats, std::string_view skinName,
                                        float value) {
    std::string e = "GD_Player|";
    e.append(statusType).append("|").append(stats).append("|").append(skinName).append("|").append(Number(value));
    sentEvents.push_back(std::move(e));
}

}  // namespace thumpyard
