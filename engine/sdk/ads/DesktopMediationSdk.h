#pragma once
// The mediation SDK face of the desktop ad network. Interstitial and rewarded units load through
// the server and show on its card; banners load the same way and show as a strip at their
// position. Privacy rules apply: until the player has answered its consent dialog (the server's
// consent card) the dialog is due and no personal data may be collected. The answer is kept in
// the preference store, as a phone SDK keeps it in the app's storage, and read at start-up.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/sdk/ads/DesktopAdServer.h"
#include "engine/sdk/ads/MediationSdk.h"

namespace engine {
class Object;
}

namespace engine::sdk {

class DesktopAdServer;
enum class AdFormat;

class DesktopMediationSdk : public IMediationSdk, private LoadListener {
public:
    static constexpr const char* SDK_NAME = "Thumpyard desktop ad network 1.0";
    static constexpr const char* REWARD_LABEL = "Coins";
    static constexpr int REWARD_AMOUNT = 10;
    static constexpr const char* CONSENT_KEY = "DesktopAdNetworkConsent";
    static constexpr float CONSENT_DIALOG_LOAD_SECONDS = 0.5f;

    explicit DesktopMediationSdk(DesktopAdServer& server) : server(server) {}

    void InitializeSdk(const MediationSdkConfiguration& configuration) override;
    bool IsSdkInitialized() const override { return initialized; }
    std::string GetSdkName() const override { return SDK_NAME; }
    void EnableLocationSupport(bool shouldUseLocation) override;
    void ReportApplicationOpen(const std::string& iTunesAppId) override;

    void LoadBannerPluginsForAdUnits(const std::vector<std::string>& adUnitIds) override;
    void LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& adUnitIds) override;
    void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnitIds) override;

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void ShowBanner(const std::string& adUnitId, bool shouldShow) override;
    void RefreshBanner(const std::string& adUnitId, const std::string& keywords,
                       const std::string& userDataKeywords) override;
    void DestroyBanner(const std::string& adUnitId) override;

    void RequestInterstitialAd(const std::string& adUnitId, const std::string& keywords,
                               const std::string& userDataKeywords) override;
    void ShowInterstitialAd(const std::string& adUnitId) override;

    void RequestRewardedVideo(const std::string& adUnitId,
                              const std::vector<MediatedNetworkConfiguration>* mediationSettings,
                              const std::string& keywords, const std::string& userDataKeywords, double latitude,
                              double longitude, const std::string& customerId) override;
    bool HasRewardedVideo(const std::string& adUnitId) override;
    std::vector<MediationReward> GetAvailableRewards(const std::string& adUnitId) override;
    void SelectReward(const std::string& adUnitId, const MediationReward& reward) override;
    void ShowRewardedVideo(const std::string& adUnitId, const std::string& customData) override;

    std::optional<bool> IsGdprApplicable() const override;
    bool ShouldShowConsentDialog() const override { return initialized && consent == ConsentStatus::Unknown; }
    bool CanCollectPersonalInfo() const override { return consent == ConsentStatus::Consented; }
    ConsentStatus CurrentConsentState() const override { return consent; }
    void LoadConsentDialog() override;
    bool IsConsentDialogReady() const override { return dialogLoaded; }
    // A loaded dialog is used up by showing it.
    void ShowConsentDialog() override;
    void GrantConsent() override { ChangeConsent(ConsentStatus::Consented, "grantConsent"); }
    void RevokeConsent() override { ChangeConsent(ConsentStatus::Denied, "revokeConsent"); }

    // Whether the unit's banner strip is on screen.
    bool IsBannerVisible(const std::string& adUnitId) const;

private:
    struct Banner {
        BannerPosition position = BannerPosition::BottomCenter;
        bool loaded = false;
        Object* strip = nullptr;
    };

    // Units whose plug-in of that format is loaded: a load without it fails, as a real SDK does.
    bool Refuses(const std::set<std::string>& plugins, const std::string& adUnitId,
                 Event<std::string, std::string>& failed) const;
    void LoadBanner(const std::string& adUnitId);
    // The server's answers, raised as the event of the load's format.
    void Answered(AdFormat format, const std::string& unit, const LoadAnswer& answer) override;
    void Expired(AdFormat format, const std::string& unit) override;
    Object& StripFor(const std::string& adUnitId, BannerPosition position);
    void ChangeConsent(ConsentStatus next, const char* call);

    DesktopAdServer& server;
    MediationSdkConfiguration configuration;
    bool initialized = false;
    bool initializationStarted = false;
    std::set<std::string> interstitialPlugins, rewardedPlugins, bannerPlugins;
    std::map<std::string, MediationReward> selectedRewards;
    std::map<std::string, Banner> banners;
    Object* bannerCanvas = nullptr;
    ConsentStatus consent = ConsentStatus::Unknown;
    bool dialogLoaded = false;
};

}  // namespace engine::sdk
