/*
 * Turns the game's analytic calls into calls on the service layer's manager, and into one line of
 * text for the observer when one is installed. The sending functions serve the observer first and
 * the manager second, and either can be absent without stopping the other. The Log functions build
 * a parameter list and meet in SendParameterised, while the three numbered dimensions meet in
 * SetSlot. For bucketed values the observer's text is looked up here, whereas the manager is
 * handed the raw value together with the table. The observer is the only state that changes.
 */
#include "glue/AnalyticUtility.h"

#include <utility>

#include "bridgeloom/Bridgeloom.h"
#include "bridgeloom/analytics/BucketRule.h"

namespace thumpyard {

namespace {

namespace BL = Kettlebird::Bridgeloom;

// Looked up again on each call and not cached, so a manager that appears or goes away later is
// noticed. Callers must check for null.
BL::IAnalyticManager* Manager() { return BL::Bridgeloom::AnalyticManager.get(); }

std::string Number(float value) {
    // Whole values print without a fraction: they are counts and seconds.
    const long whole = static_cast<long>(value);
    // The round trip through long shows whether there is a fraction: 3.0 prints as "3", while 2.5
    // prints as "2.500000", the six decimals of std::to_string.
    return static_cast<float>(whole) == value ? std::to_string(whole) : std::to_string(value);
}

// An entry that holds neither a string nor a float gives empty text, so it still keeps its place
// between the bars of the observer's line.
std::string Text(const BL::AnalyticParameters::value_type& entry) {
    if (const auto* s = std::get_if<std::string>(&entry.second)) return *s;
    if (const auto* f = std::get_if<float>(&entry.second)) return Number(*f);
    return {};
}

// The steps widen as the counts grow: 7 kills fall under Kills_5 and 300 under Kills_250. Each
// label repeats its threshold, so change the two together and keep the rows ascending.
constexpr AnalyticUtility::Bucket KILLS[] = {
    {"Kills_0", 0},   {"Kills_1", 1},   {"Kills_2", 2},   {"Kills_3", 3},   {"Kills_4", 4},
    {"Kills_5", 5},   {"Kills_10", 10}, {"Kills_15", 15}, {"Kills_20", 20}, {"Kills_25", 25},
    {"Kills_30", 30}, {"Kills_35", 35}, {"Kills_40", 40}, {"Kills_45", 45}, {"Kills_50", 50},
    {"Kills_60", 60}, {"Kills_75", 75}, {"Kills_100", 100}, {"Kills_150", 150}, {"Kills_250", 250}};
// A score of 1200 falls under Score_1000, and everything from 100000 up shares the last label.
constexpr AnalyticUtility::Bucket SCORES[] = {
    {"Score_0", 0},         {"Score_100", 100},     {"Score_250", 250},     {"Score_500", 500},
    {"Score_750", 750},     {"Score_1000", 1000},   {"Score_1500", 1500},   {"Score_2000", 2000},
    {"Score_2500", 2500},   {"Score_3000", 3000},   {"Score_3500", 3500},   {"Score_4000", 4000},
    {"Score_4500", 4500},   {"Score_5000", 5000},   {"Score_6000", 6000},   {"Score_7500", 7500},
    {"Score_10000", 10000}, {"Score_25000", 25000}, {"Score_50000", 50000}, {"Score_100000", 100000}};
// Steps of 5 up to 50, then wider: 65 falls under Time_60.
constexpr AnalyticUtility::Bucket TIMES[] = {
    {"Time_0", 0},     {"Time_5", 5},     {"Time_10", 10},   {"Time_15", 15},   {"Time_20", 20},
    {"Time_25", 25},   {"Time_30", 30},   {"Time_35", 35},   {"Time_40", 40},   {"Time_45", 45},
    {"Time_50", 50},   {"Time_60", 60},   {"Time_70", 70},   {"Time_80", 80},   {"Time_90", 90},
    {"Time_100", 100}, {"Time_150", 150}, {"Time_200", 200}, {"Time_250", 250}, {"Time_500", 500}};
// Plain thresholds without labels, since the property's text is the number itself: 7 shows are
// reported as 5.
constexpr int32_t AD_COUNTS[] = {0, 1, 2, 3, 4, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 60, 75, 100, 150, 250};

}  // namespace

const AnalyticUtility::Dimension AnalyticUtility::KillDimension{KILLS};
const AnalyticUtility::Dimension AnalyticUtility::ScoreDimension{SCORES};
const AnalyticUtility::Dimension AnalyticUtility::TimeDimension{TIMES};
// Both lists view the same array, so an edit to AD_COUNTS changes both properties. The array has
// static storage, which keeps the spans valid for the whole run.
const std::span<const int32_t> AnalyticUtility::InterstitialList{AD_COUNTS};
const std::span<const int32_t> AnalyticUtility::RewardedList{AD_COUNTS};

// The old observer is moved out as the new one moves in, so a caller can keep the result and hand
// it back later to restore what was there.
AnalyticUtility::Observer AnalyticUtility::SetObserver(Observer newObserver) {
    return std::exchange(observer, std::move(newObserver));
}

const char* AnalyticUtility::BucketKey(int value, Dimension table) {
    // The lambda tells the search which field to compare. With KillDimension, 12 gives Kills_10,
    // and -1 finds no bucket and comes back as null.
    const auto i = BL::BucketIndex(value, table, [](const Bucket& b) { return b.threshold; });
    return i ? table[*i].label : nullptr;
}

// Each call is put into words for the observer only when someone is listening.

void AnalyticUtility::SendEvent(std::string_view eventName, std::initializer_list<AnalyticPlatform> platforms) {
    // The observer hears the name alone; the list of platforms goes only to the manager.
    if (observer) observer(eventName);
    if (BL::IAnalyticManager* m = Manager()) m->SendEvent(eventName, platforms);
}

void AnalyticUtility::SendEvent(std::string_view eventName, float value) {
    if (observer) observer(std::string(eventName) + "=" + Number(value));
    if (BL::IAnalyticManager* m = Manager()) m->SendEvent(eventName, value);
}

// The value comes as a pointer so that null can mean "none" while 0 stays a real value. The
// observer's line leaves out the parameter names and puts the value last.
void AnalyticUtility::SendParameterised(std::string_view label, const BL::AnalyticParameters& parameters,
                                        const float* value) {
    if (observer) {
        std::string e(label);
        for (const auto& entry : parameters) e.append("|").append(Text(entry));
        if (value) e.append("|").append(Number(*value));
        observer(e);
    }
    BL::IAnalyticManager* m = Manager();
    if (!m) return;
    // Without a value the shorter overload is called; passing 0 in its place would report a number
    // nobody gave.
    if (value)
        m->SendEvent(label, parameters, *value);
    else
        m->SendEvent(label, parameters);
}

void AnalyticUtility::LogGD_PlayerEvent(std::string_view statusType, std::string_view stats,
                                        std::string_view skinName) {
    // Tested before the list is built, so no strings are copied when there is neither an observer
    // nor a manager. The other Log functions begin the same way.
    if (!observer && !Manager()) return;
    SendParameterised(EventLabel::GDPlayerLabel,
                      {{"StatusType", std::string(statusType)}, {"Stats", std::string(stats)},
                       {"SkinName", std::string(skinName)}},
                      nullptr);
}

void AnalyticUtility::LogGD_PlayerEvent(std::string_view statusType, std::string_view stats, std::string_view skinName,
                                        float value) {
    if (!observer && !Manager()) return;
    // The address of the by-value parameter is good until this call returns, and SendParameterised
    // reads it before then.
    SendParameterised(EventLabel::GDPlayerLabel,
                      {{"StatusType", std::string(statusType)}, {"Stats", std::string(stats)},
                       {"SkinName", std::string(skinName)}},
                      &value);
}

void AnalyticUtility::LogUI_ButtonEvent(std::string_view screenType, std::string_view buttonName,
                                        std::string_view skinName) {
    if (!observer && !Manager()) return;
    SendParameterised(EventLabel::UIButtonLabel,
                      {{"ScreenType", std::string(screenType)}, {"ButtonName", std::string(buttonName)},
                       {"SkinName", std::string(skinName)}},
                      nullptr);
}

// Shares its label with the overload above; the number of arguments chooses between them. The ad
// count travels inside the parameter list, not as the event's value, so the observer sees it as
// the last parameter.
void AnalyticUtility::LogUI_ButtonEvent(std::string_view screenType, std::string_view buttonName,
                                        std::string_view adStatus, float adCount) {
    if (!observer && !Manager()) return;
    SendParameterised(EventLabel::UIButtonLabel,
                      {{"ScreenType", std::string(screenType)}, {"ButtonName", std::string(buttonName)},
                       {"AdStatus", std::string(adStatus)}, {"AdCount", adCount}},
                      nullptr);
}

void AnalyticUtility::LogUI_PopupEvent(std::string_view screenType, std::string_view extra) {
    if (!observer && !Manager()) return;
    SendParameterised(EventLabel::UIPopupLabel,
                      {{"ScreenType", std::string(screenType)}, {"Extra", std::string(extra)}}, nullptr);
}

void AnalyticUtility::SetSlot(int slot, int value, Dimension table) {
    // A value below the table's first threshold has no key, so the observer hears nothing, yet the
    // manager still gets the value. In slot 2, 12 with KillDimension reads
    // "CustomDimension02|Kills_10".
    if (observer)
        if (const char* key = BucketKey(value, table))
            observer("CustomDimension0" + std::to_string(slot) + "|" + key);
    BL::IAnalyticManager* m = Manager();
    if (!m) return;
    switch (slot) {
        case 1: m->SetCustomDimension01(value, table); break;
        case 2: m->SetCustomDimension02(value, table); break;
        // Takes slot 3 and any other number; the public wrappers pass only 1, 2 and 3.
        default: m->SetCustomDimension03(value, table); break;
    }
}

// The observer is told of a labelled dimension in the form of a user property, with the bucket's
// label as its value: "Kills" at 12 reads "UserProperty|Kills|Kills_10".
void AnalyticUtility::SetCustomDimension(std::string_view label, int value, Dimension table) {
    if (observer)
        if (const char* key = BucketKey(value, table)) observer("UserProperty|" + std::string(label) + "|" + key);
    if (BL::IAnalyticManager* m = Manager()) m->SetCustomDimension(label, value, table);
}

void AnalyticUtility::SetUserProperty(std::string_view propertyLabel, int value, std::span<const int32_t> valueList) {
    // The observer gets the threshold and the manager the raw value: "Rewarded" at 7 reads
    // "UserProperty|Rewarded|5".
    if (observer)
        if (const auto i = BL::BucketIndex(value, valueList, [](int32_t t) { return t; }))
            observer("UserProperty|" + std::string(propertyLabel) + "|" + std::to_string(valueList[*i]));
    if (BL::IAnalyticManager* m = Manager()) m->SetUserProperty(propertyLabel, value, valueList);
}

// Text values have no buckets and go to both sides unchanged.
void AnalyticUtility::SetUserProperty(std::string_view propertyLabel, std::string_view value) {
    if (observer) observer("UserProperty|" + std::string(propertyLabel) + "|" + std::string(value));
    if (BL::IAnalyticManager* m = Manager()) m->SetUserProperty(propertyLabel, value);
}

}  // namespace thumpyard
