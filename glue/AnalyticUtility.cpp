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
