#pragma once
// Analytics dispatch. It does nothing until it is both initialised and enabled, which the hub
// does once the player's consent allows collecting personal data; consent withdrawn disables
// it again. The three analytics services are not wired in yet: while active, each event goes,
// per service and in order, to the OnEventSent observers (the tests and, later, the services'
// handlers); while inactive it is dropped.

#include <string>

#include "bridgeloom/analytics/IAnalyticManager.h"
#include "engine/core/Event.h"

namespace Kettlebird::Bridgeloom::Production {

class AnalyticManager : public IAnalyticManager {
public:
    engine::Event<std::string, AnalyticPlatform> OnEventSent;

    void Initialize() override { isInitialized = true; }
    bool IsInitialized() const override { return isInitialized; }
    void EnableAnalytics() override { isEnabled = true; }
    void DisableAnalytics() override { isEnabled = false; }
    bool IsEnabled() const override { return isEnabled; }
    void SendEvent(std::string_view eventName, std::initializer_list<AnalyticPlatform> platforms) override;
    // Resuming reports an app activation to the social network's service, which is not wired
    // in yet; nothing else happens on a pause.
    void OnApplicationPause(bool /*paused*/) override {}

private:
    bool Active() const { return isInitialized && isEnabled; }

    bool isEnabled = false;
    bool isInitialized = false;
};

}  // namespace Kettlebird::Bridgeloom::Production
