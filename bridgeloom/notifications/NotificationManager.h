#pragma once
// Push notifications, as far as the hub drives them today: the consent requirement, the
// player's consent answer and the start-up when the game decides to ask for permission. The
// desktop's push service (an inbox folder shown through the desktop's notifications) arrives
// with notifications; until then this keeps what the push SDK would have been told.

#include <optional>

#include "bridgeloom/BridgeloomConfig.h"
#include "engine/core/Event.h"

namespace Kettlebird::Bridgeloom::Production {

class NotificationManager {
public:
    engine::Event<> OnInitialized;

    // Once: keeps the configuration and announces OnInitialized.
    void Initialize(const Records::NotificationManagerConfig& config);
    bool IsInitialized() const { return initialized; }
    void SetRequiresUserPrivacyConsent(bool required) { requiresUserPrivacyConsent = required; }
    bool RequiresUserPrivacyConsent() const { return requiresUserPrivacyConsent; }
    void UserDidProvideConsent(bool granted) { providedConsent = granted; }
    // The last consent answer passed on, if any.
    std::optional<bool> ProvidedConsent() const { return providedConsent; }

private:
    Records::NotificationManagerConfig config;
    bool initialized = false;
    bool requiresUserPrivacyConsent = false;
    std::optional<bool> providedConsent;
};

}  // namespace Kettlebird::Bridgeloom::Production
