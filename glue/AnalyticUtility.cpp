#include "glue/AnalyticUtility.h"

#include <utility>

namespace thumpyard {

AnalyticUtility::Observer AnalyticUtility::SetObserver(Observer newObserver) {
    return std::exchange(observer, std::move(newObserver));
}

void AnalyticUtility::Raise(const std::string& event) { observer(event); }

// Each event is put into words only when someone is listening.

void AnalyticUtility::SendEvent(std::string_view eventName, std::initializer_list<AnalyticPlatform> /*platforms*/) {
    if (observer) Raise(std::string(eventName));
}

void AnalyticUtility::LogUI_ButtonEvent(std::string_view screenType, std::string_view buttonName,
                                        std::string_view skinName) {
    if (!observer) return;
    std::string e = "UI_Button|";
    e.append(screenType).append("|").append(buttonName).append("|").append(skinName);
    Raise(e);
}

void AnalyticUtility::LogUI_PopupEvent(std::string_view screenType, std::string_view extra) {
    if (!observer) return;
    std::string e = "UI_Popup|";
    e.append(screenType).append("|").append(extra);
    Raise(e);
}

namespace {
std::string Number(float value) {
    // Whole values print without a fraction: they are counts and seconds.
    const long whole = static_cast<long>(value);
    return static_cast<float>(whole) == value ? std::to_string(whole) : std::to_string(value);
}
}  // namespace

void AnalyticUtility::SendEvent(std::string_view eventName, float value) {
    if (!observer) return;
    std::string e(eventName);
    e.append("=").append(Number(value));
    Raise(e);
}

void AnalyticUtility::LogGD_PlayerEvent(std::string_view statusType, std::string_view stats, std::string_view skinName,
                                        float value) {
    if (!observer) return;
    std::string e = "GD_Player|";
    e.append(statusType).append("|").append(stats).append("|").append(skinName).append("|").append(Number(value));
    Raise(e);
}

}  // namespace thumpyard

namespace thumpyard {

namespace {

constexpr AnalyticUtility::Bucket KILLS[] = {
    {"Kills_0", 0},   {"Kills_1", 1},   {"Kills_2", 2},   {"Kills_3", 3},   {"Kills_4", 4},
    {"Kills_5", 5},   {"Kills_10", 10}, {"Kills_15", 15}, {"Kills_20", 20}, {"Kills_25", 25},
    {"Kills_30", 30}, {"Kills_35", 35}, {"Kills_40", 40}, {"Kills_45", 45}, {"Kills_50", 50},
    {"Kills_60", 60}, {"Kills_75", 75}, {"Kills_100", 100}, {"Kills_150", 150}, {"Kills_250", 250}};
constexpr AnalyticUtility::Bucket SCORES[] = {
    {"Score_0", 0},         {"Score_100", 100},     {"Score_250", 250},     {"Score_500", 500},
    {"Score_750", 750},     {"Score_1000", 1000},   {"Score_1500", 1500},   {"Score_2000", 2000},
    {"Score_2500", 2500},   {"Score_3000", 3000},   {"Score_3500", 3500},   {"Score_4000", 4000},
    {"Score_4500", 4500},   {"Score_5000", 5000},   {"Score_6000", 6000},   {"Score_7500", 7500},
    {"Score_10000", 10000}, {"Score_25000", 25000}, {"Score_50000", 50000}, {"Score_100000", 100000}};
constexpr AnalyticUtility::Bucket TIMES[] = {
    {"Time_0", 0},     {"Time_5", 5},     {"Time_10", 10},   {"Time_15", 15},   {"Time_20", 20},
    {"Time_25", 25},   {"Time_30", 30},   {"Time_35", 35},   {"Time_40", 40},   {"Time_45", 45},
    {"Time_50", 50},   {"Time_60", 60},   {"Time_70", 70},   {"Time_80", 80},   {"Time_90", 90},
    {"Time_100", 100}, {"Time_150", 150}, {"Time_200", 200}, {"Time_250", 250}, {"Time_500", 500}};

}  // namespace

const AnalyticUtility::Dimension AnalyticUtility::KillDimension{KILLS};
const AnalyticUtility::Dimension AnalyticUtility::ScoreDimension{SCORES};
const AnalyticUtility::Dimension AnalyticUtility::TimeDimension{TIMES};

const char* AnalyticUtility::BucketKey(int value, Dimension table) {
    if (table.empty()) return nullptr;
    if (value >= table.back().threshold) return table.back().key;
    for (size_t i = 0; i < table.size(); ++i) {
        if (value < table[i].threshold) return i == 0 ? nullptr : table[i - 1].key;
    }
    return nullptr;
}

void AnalyticUtility::SetDimension(std::string_view slot, int value, Dimension table) {
    const char* key = BucketKey(value, table);
    if (!key || !observer) return;
    std::string e(slot);
    e.append("|").append(key);
    Raise(e);
}

void AnalyticUtility::SetCustomDimension(std::string_view label, int value, Dimension table) {
    const char* key = BucketKey(value, table);
    if (!key || !observer) return;
    std::string e = "UserProperty|";
    e.append(label).append("|").append(key);
    Raise(e);
}

}  // namespace thumpyard

namespace thumpyard {

void AnalyticUtility::SetUserProperty(std::string_view propertyLabel, std::string_view value) {
    if (!observer) return;
    std::string e = "UserProperty|";
    e.append(propertyLabel).append("|").append(value);
    Raise(e);
}

}  // namespace thumpyard

namespace thumpyard {

namespace {

constexpr int AD_COUNTS[] = {0, 1, 2, 3, 4, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 60, 75, 100, 150, 250};

}  // namespace

const std::span<const int> AnalyticUtility::InterstitialList{AD_COUNTS};
const std::span<const int> AnalyticUtility::RewardedList{AD_COUNTS};

void AnalyticUtility::SetUserProperty(std::string_view propertyLabel, int value, std::span<const int> valueList) {
    if (valueList.empty() || value < valueList.front()) return;
    int bucket = valueList.front();
    for (const int threshold : valueList)
        if (value >= threshold) bucket = threshold;
    SetUserProperty(propertyLabel, std::to_string(bucket));
}

}  // namespace thumpyard
