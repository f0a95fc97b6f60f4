/*
 * Forwards consent questions and commands to the mediation SDK and re-raises its callbacks as the
 * manager's own events, with statuses converted to the layer's enum. A show request made before
 * the dialog is loaded is remembered in a flag that the loaded callback consumes. Granting or
 * revoking goes both to the preference store and to the SDK.
 */
#include "bridgeloom/consent/GDPRManager.h"

#include "engine/platform/Preferences.h"
#include "engine/sdk/ads/MediationSdk.h"

namespace Kettlebird::Bridgeloom::Production {

namespace {
// Converts by number, so both enums must keep the same values: an SDK status of 4 becomes
// Consented.
Consent::Status FromSdk(engine::sdk::ConsentStatus s) { return static_cast<Consent::Status>(static_cast<int>(s)); }
}  // namespace

GDPRManager::GDPRManager(engine::sdk::IMediationSdk& mediationSdk) : sdk(mediationSdk) {
    subscriptions.Add(sdk.OnConsentDialogLoadedEvent, [this] {
        if (_showConsentImmediately) {
            // Lowered before the call, because ShowConsentDialog raises it again if the SDK still
            // reports the dialog as not ready.
            _showConsentImmediately = false;
            ShowConsentDialog();
        }
        OnConsentDialogLoaded.Invoke();
    });
    subscriptions.Add(sdk.OnConsentDialogFailedEvent,
                      [this](const std::string& reason) { OnConsentDialogFailed.Invoke(reason); });
    subscriptions.Add(sdk.OnConsentDialogShownEvent, [this] { OnConsentDialogShown.Invoke(); });
    subscriptions.Add(sdk.OnConsentStatusChangedEvent, [this](engine::sdk::ConsentStatus oldStatus,
                                                              engine::sdk::ConsentStatus newStatus, bool canCollect) {
        OnConsentStatusChanged.Invoke(FromSdk(oldStatus), FromSdk(newStatus), canCollect);
    });
}

std::optional<bool> GDPRManager::IsGdprApplicable() const { return sdk.IsGdprApplicable(); }
bool GDPRManager::ShouldShowConsentDialog() const { return sdk.ShouldShowConsentDialog(); }
void GDPRManager::LoadConsentDialog() { sdk.LoadConsentDialog(); }
bool GDPRManager::IsConsentDialogReady() const { return sdk.IsConsentDialogReady(); }
bool GDPRManager::CanCollectPersonalInfo() const { return sdk.CanCollectPersonalInfo(); }
Consent::Status GDPRManager::GetCurrentConsentStatus() const { return FromSdk(sdk.CurrentConsentState()); }

void GDPRManager::ShowConsentDialog() {
    if (sdk.IsConsentDialogReady()) {
        sdk.ShowConsentDialog();
        return;
    }
    // Set before loading, so that a load completing within the call still shows the dialog.
    _showConsentImmediately = true;
    sdk.LoadConsentDialog();
}

void GDPRManager::GrantConsent() {
    SetBL_GDPR_CONSENT(true);
    sdk.GrantConsent();
}

void GDPRManager::RevokeConsent() {
    SetBL_GDPR_CONSENT(false);
    sdk.RevokeConsent();
}

bool GDPRManager::BL_GDPR_CONSENT() {
    const engine::Preferences* prefs = engine::Preferences::Current();
    // With no preference store the answer is also true, and any stored number other than 0 counts
    // as consent.
    return !prefs || prefs->GetInt(CONSENT_KEY, 1) != 0;
}

void GDPRManager::SetBL_GDPR_CONSENT(bool consent) {
    if (engine::Preferences* prefs = engine::Preferences::Current()) prefs->SetInt(CONSENT_KEY, consent ? 1 : 0);
}

}  // namespace Kettlebird::Bridgeloom::Production
