#include "bridgeloom/analytics/AnalyticManager.h"

namespace Kettlebird::Bridgeloom::Production {

void AnalyticManager::SendEvent(std::string_view eventName, std::initializer_list<AnalyticPlatform> platforms) {
    if (!Active()) return;
    const std::string name(eventName);
    for (const AnalyticPlatform platform : platforms) OnEventSent.Invoke(name, platform);
}

}  // namespace Kettlebird::Bridgeloom::Production
