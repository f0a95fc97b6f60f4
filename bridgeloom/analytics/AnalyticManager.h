#pragma once
// Analytics dispatch to the three services through one handler each. It does nothing until it
// is both initialised and enabled, which the hub does once the player's consent allows
// collecting personal data; consent withdrawn disables it again without tearing the services
// down. Calls made while it is inactive are dropped, not queued. Each call counts, per service
// it was meant for, as reaching it or as dropped.

#include "bridgeloom/analytics/FacebookAnalyticsHandler.h"
#include "bridgeloom/analytics/FirebaseAnalyticsHandler.h"
#include "bridgeloom/analytics/GameAnalyticsHandler.h"
#include "bridgeloom/analytics/IAnalyticManager.h"

namespace Kettlebird::Bridgeloom::Production {

class AnalyticManager : public IAnalyticManager {
public:
    struct Sdks {
        engine::sdk::IGameAnalyticsSdk& gameAnalytics;
        engine::sdk::IFirebaseAnalyticsSdk& firebase;
        engine::sdk::IFacebookSdk& facebook;
    };
    explicit AnalyticManager(const Sdks& sdks);

    void Initialize() override;
    bool IsInitialized() const override { return isInitialized; }
    void EnableAnalytics() override { isEnabled = true; }
    void DisableAnalytics() override { isEnabled = false; }
    bool IsEnabled() const override { return isEnabled; }
    void SendEvent(std::string_view eventName, std::initializer_list<AnalyticPlatform> platforms) override;
    void SendEvent(std::string_view eventName, float value) override;
    void SendEvent(std::string_view label, const AnalyticParameters& parameters) override;
    void SendEvent(std::string_view label, const AnalyticParameters& parameters, float value) override;
    void SetCustomDimension(std::string_view label, int value, AnalyticDimension dimension) override;
    void SetCustomDimension01(int value, AnalyticDimension dimension) override { SetSlot(1, value, dimension); }
    void SetCustomDimension02(int value, AnalyticDimension dimension) override { SetSlot(2, value, dimension); }
    void SetCustomDimension03(int value, AnalyticDimension dimension) override { SetSlot(3, value, dimension); }
    void SetUserProperty(std::string_view propertyLabel, int value, AnalyticValueList valueList) override;
    void SetUserProperty(std::string_view propertyLabel, std::string_view value) override;
    // Resuming reports an app activation to the app-event service, or starts it again.
    void OnApplicationPause(bool paused) override;

    bool IsServiceActive(AnalyticPlatform platform) const override;
    const AnalyticStatistics& Statistics() const override { return statistics; }

private:
    bool Active() const { return isInitialized && isEnabled; }
    // Active; otherwise the call is counted as dropped for each service it was meant for.
    bool Gate(std::initializer_list<AnalyticPlatform> meantFor);
    void Count(AnalyticPlatform platform, bool reached);
    void SetSlot(int slot, int value, AnalyticDimension dimension);

    GameAnalyticsHandler gameAnalyticsHandler;
    FirebaseAnalyticsHandler firebaseAnalyticsHandler;
    FacebookAnalyticsHandler facebookAnalyticsHandler;
    bool isEnabled = false;
    bool isInitialized = false;
    AnalyticStatistics statistics;
};

}  // namespace Kettlebird::Bridgeloom::Production
