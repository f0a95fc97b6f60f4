#pragma once
// The consent dialog and consent state of the mediation SDK, and the player's last answer kept
// in the preference store ("BL_GDPR_CONSENT": 1 or 0, true when absent) so that the next
// launch can hand it to the mediation network before the SDK has settled.

#include <optional>
#include <string>

#include "bridgeloom/consent/Consent.h"
#include "engine/core/Event.h"
#include "engine/core/Subscriptions.h"

namespace engine::sdk {
class IMediationSdk;
}

namespace Kettlebird::Bridgeloom::Production {

class GDPRManager {
public:
    static constexpr const char* CONSENT_KEY = "BL_GDPR_CONSENT";

    // Subscribes to the SDK's consent callbacks.
    explicit GDPRManager(engine::sdk::IMediationSdk& sdk);

    engine::Event<> OnConsentDialogLoaded;
    engine::Event<std::string> OnConsentDialogFailed;
    engine::Event<> OnConsentDialogShown;
    engine::Event<Consent::Status, Consent::Status, bool> OnConsentStatusChanged;

    std::optional<bool> IsGdprApplicable() const;
    bool ShouldShowConsentDialog() const;
    void LoadConsentDialog();
    bool IsConsentDialogReady() const;
    // Shows the dialog when it is loaded; otherwise loads it and shows it once it has loaded.
    void ShowConsentDialog();
    bool CanCollectPersonalInfo() const;
    Consent::Status GetCurrentConsentStatus() const;
    void GrantConsent();
    void RevokeConsent();

    static bool BL_GDPR_CONSENT();
    static void SetBL_GDPR_CONSENT(bool consent);

private:
    engine::sdk::IMediationSdk& sdk;
    bool _showConsentImmediately = false;
    engine::Subscriptions subscriptions;
};

}  // namespace Kettlebird::Bridgeloom::Production
