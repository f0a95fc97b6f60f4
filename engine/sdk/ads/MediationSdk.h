#pragma once
// What the game's ad mediation manager asks of an ad-mediation SDK: start-up with a consent
// input, plug-ins per ad format, loading and showing interstitials and rewarded videos by ad
// unit, banners, the consent dialog, and the callbacks by which the SDK answers. Answers always
// come on a later frame, never from inside a call.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine::sdk {

enum class SdkLogLevel { None, Info, Debug };

// A demand partner that mediation forwards settings to (the non-personalised-ads flag).
struct MediatedNetworkConfiguration {
    std::string networkName;
    std::map<std::string, std::string> mediationSettings;
};

struct MediationSdkConfiguration {
    std::string adUnitId;  // any ad unit of the app
    SdkLogLevel logLevel = SdkLogLevel::None;
    bool allowLegitimateInterest = false;
    std::vector<MediatedNetworkConfiguration> mediatedNetworks;
};

// Where a banner sits on the screen (the service layer's AdPosition).
enum class BannerPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    BottomLeft = 4,
    BottomCenter = 5,
    BottomRight = 6
};

struct MediationReward {
    std::string label;
    int amount = 0;
};

// The consent states of the SDK, numbered as the layer's Consent.Status.
enum class ConsentStatus { Unknown = 0, Denied = 1, DoNotTrack = 2, PotentialWhitelist = 3, Consented = 4 };

class IMediationSdk {
public:
    virtual ~IMediationSdk() = default;

    virtual void InitializeSdk(const MediationSdkConfiguration& configuration) = 0;
    virtual bool IsSdkInitialized() const = 0;
    virtual std::string GetSdkName() const = 0;
    virtual void EnableLocationSupport(bool shouldUseLocation) = 0;
    virtual void ReportApplicationOpen(const std::string& iTunesAppId) = 0;

    virtual void LoadBannerPluginsForAdUnits(const std::vector<std::string>& adUnitIds) = 0;
    virtual void LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& adUnitIds) = 0;
    virtual void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnitIds) = 0;

    // Banners come in the SDK's default size.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnitId, bool shouldShow) = 0;
    virtual void RefreshBanner(const std::string& adUnitId, const std::string& keywords,
                               const std::string& userDataKeywords) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;

    virtual void RequestInterstitialAd(const std::string& adUnitId, const std::string& keywords,
                                       const std::string& userDataKeywords) = 0;
    // Throws when the ad cannot be played.
    virtual void ShowInterstitialAd(const std::string& adUnitId) = 0;

    virtual void RequestRewardedVideo(const std::string& adUnitId,
                                      const std::vector<MediatedNetworkConfiguration>* mediationSettings,
                                      const std::string& keywords, const std::string& userDataKeywords, double latitude,
                                      double longitude, const std::string& customerId) = 0;
    virtual bool HasRewardedVideo(const std::string& adUnitId) = 0;
    virtual std::vector<MediationReward> GetAvailableRewards(const std::string& adUnitId) = 0;
    virtual void SelectReward(const std::string& adUnitId, const MediationReward& reward) = 0;
    virtual void ShowRewardedVideo(const std::string& adUnitId, const std::string& customData) = 0;

    // Consent: whether privacy rules apply (nullopt: not known yet), the dialog, the state.
    virtual std::optional<bool> IsGdprApplicable() const = 0;
    virtual bool ShouldShowConsentDialog() const = 0;
    virtual bool CanCollectPersonalInfo() const = 0;
    virtual ConsentStatus CurrentConsentState() const = 0;
    virtual void LoadConsentDialog() = 0;
    virtual bool IsConsentDialogReady() const = 0;
    virtual void ShowConsentDialog() = 0;
    virtual void GrantConsent() = 0;
    virtual void RevokeConsent() = 0;

    Event<std::string> OnSdkInitializedEvent;

    Event<std::string, float> OnAdLoadedEvent;  // banner unit, height
    Event<std::string, std::string> OnAdFailedEvent;
    Event<std::string> OnAdClickedEvent;
    Event<std::string> OnAdExpandedEvent;
    Event<std::string> OnAdCollapsedEvent;

    Event<std::string> OnInterstitialLoadedEvent;
    Event<std::string, std::string> OnInterstitialFailedEvent;  // unit, error text
    Event<std::string> OnInterstitialShownEvent;
    Event<std::string> OnInterstitialClickedEvent;
    Event<std::string> OnInterstitialDismissedEvent;
    Event<std::string> OnInterstitialExpiredEvent;

    Event<std::string> OnRewardedVideoLoadedEvent;
    Event<std::string, std::string> OnRewardedVideoFailedEvent;
    Event<std::string> OnRewardedVideoExpiredEvent;
    Event<std::string> OnRewardedVideoShownEvent;
    Event<std::string> OnRewardedVideoClickedEvent;
    Event<std::string, std::string> OnRewardedVideoFailedToPlayEvent;
    Event<std::string, std::string, float> OnRewardedVideoReceivedRewardEvent;  // unit, label, amount
    Event<std::string> OnRewardedVideoClosedEvent;
    Event<std::string> OnRewardedVideoLeavingApplicationEvent;

    Event<> OnConsentDialogLoadedEvent;
    Event<std::string> OnConsentDialogFailedEvent;
    Event<> OnConsentDialogShownEvent;
    Event<ConsentStatus, ConsentStatus, bool> OnConsentStatusChangedEvent;  // old, new, may collect
};

}  // namespace engine::sdk
