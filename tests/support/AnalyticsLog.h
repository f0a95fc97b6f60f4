#pragma once
// The analytics events raised while it lives, in order: a test's observer of AnalyticUtility,
// put back to the one before at scope end.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "glue/AnalyticUtility.h"

namespace thumpyard::test {

class AnalyticsLog {
public:
    AnalyticsLog()
        : previous_(AnalyticUtility::SetObserver([this](std::string_view event) { events_.emplace_back(event); })) {}
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;
    ~AnalyticsLog() { AnalyticUtility::SetObserver(previous_); }

    bool Has(std::string_view event) const { return std::ranges::find(events_, event) != events_.end(); }
    const std::vector<std::string>& Events() const { return events_; }

private:
    std::vector<std::string> events_;
    AnalyticUtility::Observer previous_;
};

}  // namespace thumpyard::test
