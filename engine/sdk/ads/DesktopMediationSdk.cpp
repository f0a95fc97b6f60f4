/*
 * Turns the calls of a mediation SDK into loads and shows on the shared server, and the server's
 * answers back into the SDK's events. A unit can be requested once initialisation has begun and
 * its plug-in is listed; the load then reports to Answered or Expired, which pick the event by ad
 * format. Results that are known at once are mostly raised through a zero-delay task, so the
 * caller has returned before its listeners run. Banners live here as strips in the scene, and the
 * player's consent is kept in memory and in the preferences.
 */
#include "engine/sdk/ads/DesktopMediationSdk.h"

#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "engine/sdk/ads/AdWidgets.h"
#include "engine/sdk/ads/DesktopAdServer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::sdk {

namespace {

constexpr const char* SDK = "mediation";
constexpr float BANNER_HEIGHT = 50.0f;  // the default banner, in the SDK's points

void NoteUnits(DesktopAdServer& server, const char* call, const std::vector<std::string>& ids) {
    JsonWriter& line = server.Line(SDK, call).Key("units").BeginArray();
    for (const std::string& id : ids) line.String(id);
    line.EndArray();
    server.Noted();
}

// The player's last answer; anything else another tool left under the key counts as none.
ConsentStatus StoredConsent() {
    const Preferences* prefs = Preferences::Current();
    const int stored = prefs ? prefs->GetInt(DesktopMediationSdk::CONSENT_KEY, 0) : 0;
    // The range check takes Consented as the highest value: a status numbered above it would be
    // read back as Unknown.
    return stored >= 0 && stored <= static_cast<int>(ConsentStatus::Consented) ? static_cast<ConsentStatus>(stored)
                                                                                : ConsentStatus::Unknown;
}

// Anchor of a banner strip on the 1920x1080 layout for each position, by its value.
constexpr Vector2 BANNER_ANCHORS[] = {{0, 1}, {0.5f, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0.5f, 0}, {1, 0}};

}  // namespace

void DesktopMediationSdk::InitializeSdk(const MediationSdkConfiguration& given) {
    if (initialized || initializationStarted) return;
    // Copied, because the delayed task below still needs the unit id after the caller's object may
    // be gone. A later call is ignored, so the first configuration stays.
    configuration = given;
    initializationStarted = true;
    consent = StoredConsent();
    JsonWriter& line = server.Line(SDK, "initialize").Key("networks").BeginArray();
    for (const MediatedNetworkConfiguration& n : given.mediatedNetworks) {
        line.BeginObject().Field("network", n.networkName).Key("settings").BeginObject();
        for (const auto& [key, value] : n.mediationSettings) line.Field(key, value);
        line.EndObject().EndObject();
    }
    line.EndArray().Field("unit", given.adUnitId);
    server.Noted();
    server.After(server.behaviour.latencySeconds, [this] {
        initialized = true;
        server.Note(SDK, "initialized", configuration.adUnitId);
        OnSdkInitializedEvent.Invoke(configuration.adUnitId);
    });
}

void DesktopMediationSdk::EnableLocationSupport(bool shouldUseLocation) {
    server.Line(SDK, "location").Field("enabled", shouldUseLocation);
    server.Noted();
}

void DesktopMediationSdk::ReportApplicationOpen(const std::string& iTunesAppId) {
    server.Line(SDK, "applicationOpen").Field("appId", iTunesAppId);
    server.Noted();
}

void DesktopMediationSdk::LoadBannerPluginsForAdUnits(const std::vector<std::string>& adUnitIds) {
    // Ids add up over several calls, and one given twice counts once. The interstitial and
    // rewarded lists work the same way, and each format is checked against its own list.
    bannerPlugins.insert(adUnitIds.begin(), adUnitIds.end());
    NoteUnits(server, "bannerPlugins", adUnitIds);
}

void DesktopMediationSdk::LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& adUnitIds) {
    interstitialPlugins.insert(adUnitIds.begin(), adUnitIds.end());
    NoteUnits(server, "interstitialPlugins", adUnitIds);
}

void DesktopMediationSdk::LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnitIds) {
    rewardedPlugins.insert(adUnitIds.begin(), adUnitIds.end());
    NoteUnits(server, "rewardedPlugins", adUnitIds);
}

// Decides whether a load may go ahead and, if not, reports why through `failed`. Initialisation
// needs only to have started: a request made during its latency is accepted. A request for unit
// "a" before InitializeSdk fails with "Cannot load ad unit a: the SDK is not initialised",
// whatever plug-ins are listed.
bool DesktopMediationSdk::Refuses(const std::set<std::string>& plugins, const std::string& adUnitId,
                                  Event<std::string, std::string>& failed) const {
    const char* why = !initializationStarted    ? "the SDK is not initialised"
                      : plugins.count(adUnitId) ? nullptr
                                                : "no plug-in is loaded for the unit";
    if (!why) return false;
    const std::string error = std::string("Cannot load ad unit ") + adUnitId + ": " + why;
    server.Line(SDK, "refuse").Field("error", error).Field("unit", adUnitId);
    server.Noted();
    // The event is captured by reference and raised later, so it must outlive the task; the
    // callers pass members of this object. The two strings are copied, as the caller's may be gone
    // by then.
    server.After(0.0f, [&failed, adUnitId, error] { failed.Invoke(adUnitId, error); });
    return true;
}

// ---- Interstitials ----

void DesktopMediationSdk::RequestInterstitialAd(const std::string& adUnitId, const std::string& /*keywords*/,
                                                const std::string& /*userDataKeywords*/) {
    if (Refuses(interstitialPlugins, adUnitId, OnInterstitialFailedEvent)) return;
    server.Load(SDK, adUnitId, AdFormat::Interstitial, *this);
}

void DesktopMediationSdk::ShowInterstitialAd(const std::string& adUnitId) {
    // Unlike a rewarded video, an interstitial that cannot be shown throws at once and raises no
    // event. Both checks come before ShowCard, so a throw leaves any held ad in place.
    if (!server.HasAd(adUnitId)) throw std::runtime_error("no interstitial is loaded for ad unit " + adUnitId);
    if (server.IsShowFailing())
        throw std::runtime_error("the interstitial of ad unit " + adUnitId + " could not be played");
    server.ShowCard(SDK, adUnitId, AdFormat::Interstitial,
                    {[this, adUnitId] { OnInterstitialClickedEvent.Invoke(adUnitId); }, nullptr,
                     [this, adUnitId](bool) { OnInterstitialDismissedEvent.Invoke(adUnitId); }});
    // Raised from the server's Update, so the caller has returned from this method before it hears
    // that the ad is up.
    server.After(0.0f, [this, adUnitId] { OnInterstitialShownEvent.Invoke(adUnitId); });
}

// ---- Rewarded videos ----

void DesktopMediationSdk::RequestRewardedVideo(const std::string& adUnitId,
                                               const std::vector<MediatedNetworkConfiguration>* /*mediationSettings*/,
                                               const std::string& /*keywords*/, const std::string& /*userDataKeywords*/,
                                               double /*latitude*/, double /*longitude*/,
                                               const std::string& /*customerId*/) {
    if (Refuses(rewardedPlugins, adUnitId, OnRewardedVideoFailedEvent)) return;
    server.Load(SDK, adUnitId, AdFormat::Rewarded, *this);
}

bool DesktopMediationSdk::HasRewardedVideo(const std::string& adUnitId) {
    return rewardedPlugins.count(adUnitId) && server.HasAd(adUnitId);
}

std::vector<MediationReward> DesktopMediationSdk::GetAvailableRewards(const std::string& adUnitId) {
    // The offer depends on the plug-in alone: a listed unit has its one reward whether or not a
    // video is loaded.
    if (!rewardedPlugins.count(adUnitId)) return {};
    return {{REWARD_LABEL, REWARD_AMOUNT}};
}

void DesktopMediationSdk::SelectReward(const std::string& adUnitId, const MediationReward& reward) {
    // The choice stays for later shows of the unit until another replaces it, and it is not
    // compared with what GetAvailableRewards offers.
    selectedRewards[adUnitId] = reward;
    server.Line(SDK, "selectReward").Field("amount", reward.amount).Field("label", reward.label).Field("unit", adUnitId);
    server.Noted();
}

void DesktopMediationSdk::ShowRewardedVideo(const std::string& adUnitId, const std::string& /*customData*/) {
    if (!HasRewardedVideo(adUnitId) || server.IsShowFailing()) {
        // Asked again to tell the two causes apart: with a video held, the failure must come from
        // the behaviour's setting.
        const std::string error = HasRewardedVideo(adUnitId) ? "the video could not be played" : "no video is loaded";
        server.Line(SDK, "showFailed").Field("error", error).Field("unit", adUnitId);
        server.Noted();
        // Closed follows the failure, so a game that waits for Closed before going on is released
        // here too.
        server.After(0.0f, [this, adUnitId, error] {
            OnRewardedVideoFailedToPlayEvent.Invoke(adUnitId, error);
            OnRewardedVideoClosedEvent.Invoke(adUnitId);
        });
        return;
    }
    const auto chosen = selectedRewards.find(adUnitId);
    // Taken by value when the show starts, so a SelectReward made while the video plays affects
    // only the next show. Without a choice the default reward is paid.
    const MediationReward reward =
        chosen != selectedRewards.end() ? chosen->second : MediationReward{REWARD_LABEL, REWARD_AMOUNT};
    server.ShowCard(SDK, adUnitId, AdFormat::Rewarded,
                    {[this, adUnitId] { OnRewardedVideoClickedEvent.Invoke(adUnitId); },
                     [this, adUnitId, reward] {
                         OnRewardedVideoReceivedRewardEvent.Invoke(adUnitId, reward.label,
                                                                   static_cast<float>(reward.amount));
                     },
                     [this, adUnitId](bool) { OnRewardedVideoClosedEvent.Invoke(adUnitId); }});
    server.After(0.0f, [this, adUnitId] { OnRewardedVideoShownEvent.Invoke(adUnitId); });
}

// ---- Banners ----

void DesktopMediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    if (Refuses(bannerPlugins, adUnitId, OnAdFailedEvent)) return;
    // The entry must exist before the load is answered, since Answered drops a banner answer whose
    // unit has no entry.
    banners[adUnitId].position = position;
    LoadBanner(adUnitId);
}

void DesktopMediationSdk::LoadBanner(const std::string& adUnitId) {
    server.Load(SDK, adUnitId, AdFormat::Banner, *this);
}

void DesktopMediationSdk::Answered(AdFormat format, const std::string& unit, const LoadAnswer& a) {
    switch (format) {
        case AdFormat::Interstitial:
            if (a.filled)
                OnInterstitialLoadedEvent.Invoke(unit);
            else
                OnInterstitialFailedEvent.Invoke(unit, a.error);
            return;
        case AdFormat::Rewarded:
            if (a.filled)
                OnRewardedVideoLoadedEvent.Invoke(unit);
            else
                OnRewardedVideoFailedEvent.Invoke(unit, a.error);
            return;
        case AdFormat::Banner: {
            const auto it = banners.find(unit);
            if (it == banners.end()) return;  // destroyed while loading
            // A failed refresh changes neither `loaded` nor the strip, so an ad that is already up
            // stays up.
            if (!a.filled) {
                OnAdFailedEvent.Invoke(unit, a.error);
                return;
            }
            it->second.loaded = true;
            // The strip is active before the event goes out, so a listener that asks
            // IsBannerVisible gets true.
            StripFor(unit, it->second.position).SetActive(true);  // a banner shows once it loads
            OnAdLoadedEvent.Invoke(unit, BANNER_HEIGHT);
            return;
        }
    }
}

void DesktopMediationSdk::Expired(AdFormat format, const std::string& unit) {
    switch (format) {
        case AdFormat::Interstitial: OnInterstitialExpiredEvent.Invoke(unit); return;
        case AdFormat::Rewarded: OnRewardedVideoExpiredEvent.Invoke(unit); return;
        case AdFormat::Banner: return;  // a banner keeps its ad and refreshes itself
    }
}

void DesktopMediationSdk::ShowBanner(const std::string& adUnitId, bool shouldShow) {
    server.Note(SDK, shouldShow ? "showBanner" : "hideBanner", adUnitId);
    const auto it = banners.find(adUnitId);
    // The strip is made by the first filled answer; until then a call here does no more than write
    // its diary line.
    if (it != banners.end() && it->second.strip) it->second.strip->SetActive(shouldShow && it->second.loaded);
}

void DesktopMediationSdk::RefreshBanner(const std::string& adUnitId, const std::string& keywords,
                                        const std::string& /*userDataKeywords*/) {
    server.Line(SDK, "refreshBanner").Field("keywords", keywords).Field("unit", adUnitId);
    server.Noted();
    // A unit without a created banner gets the diary line but no load. The keywords go to the
    // diary and do not affect the answer.
    if (banners.count(adUnitId)) LoadBanner(adUnitId);
}

void DesktopMediationSdk::DestroyBanner(const std::string& adUnitId) {
    server.Note(SDK, "destroyBanner", adUnitId);
    const auto it = banners.find(adUnitId);
    if (it == banners.end()) return;
    // The strip goes before the entry that holds the only pointer to it here. The canvas stays for
    // the other banners, and a banner created again under this id gets a new strip.
    if (it->second.strip) server.GetScene().Destroy(*it->second.strip);
    banners.erase(it);
}

bool DesktopMediationSdk::IsBannerVisible(const std::string& adUnitId) const {
    const auto it = banners.find(adUnitId);
    return it != banners.end() && it->second.strip && it->second.strip->ActiveSelf();
}

Object& DesktopMediationSdk::StripFor(const std::string& adUnitId, BannerPosition position) {
    Banner& banner = banners[adUnitId];
    // One strip serves a banner through all its refreshes, so `position` counts only when the
    // strip is made.
    if (banner.strip) return *banner.strip;
    if (!bannerCanvas) {
        bannerCanvas = &server.GetScene().CreateObject("AdBanners", &server.GetObject());
        bannerCanvas->AddComponent<RectTransform>();
        bannerCanvas->AddComponent<Canvas>();
    }
    using namespace widgets;
    // The position's value is the index into the anchors, so the enum and the table must keep the
    // same order and length: value 5 gives the anchor (0.5, 0), and a value above 6 would read
    // past the end.
    Object& strip = Place(*bannerCanvas, "banner", BANNER_ANCHORS[static_cast<int>(position)], {0, 0}, {640, 100});
    // The background takes no presses, so it does not block what lies beneath it.
    Fill(strip, {0.12f, 0.13f, 0.16f, 0.95f}, 12.0f).raycastTarget = false;
    Words(Cover(strip, "label"), server.font, "Advertisement - " + adUnitId, 28.0f, Color::White());
    banner.strip = &strip;
    return strip;
}

// ---- Consent ----

std::optional<bool> DesktopMediationSdk::IsGdprApplicable() const {
    // Empty means not known yet, which is different from false; once initialised the answer is
    // true for every player.
    return initialized ? std::optional<bool>(true) : std::nullopt;
}

void DesktopMediationSdk::LoadConsentDialog() {
    server.Note(SDK, "loadConsentDialog");
    // Stricter than ad requests: here initialisation must have finished, not just started.
    if (!initialized) {
        server.After(0.0f, [this] { OnConsentDialogFailedEvent.Invoke("the SDK is not initialised"); });
        return;
    }
    server.After(CONSENT_DIALOG_LOAD_SECONDS, [this] {
        // Set before the event, so a listener may call ShowConsentDialog straight from it.
        dialogLoaded = true;
        server.Note(SDK, "consentDialogLoaded");
        OnConsentDialogLoadedEvent.Invoke();
    });
}

void DesktopMediationSdk::ShowConsentDialog() {
    if (!dialogLoaded) {
        server.Line(SDK, "showConsentDialog").Field("error", "the dialog is not loaded");
        server.Noted();
        return;
    }
    // One load is good for one show: the dialog must be loaded again before it can be shown a
    // second time.
    dialogLoaded = false;
    server.Note(SDK, "showConsentDialog");
    server.ConsentDialog().Show(server.consentAnswer, [this](bool accepted) {
        ChangeConsent(accepted ? ConsentStatus::Consented : ConsentStatus::Denied,
                      accepted ? "consentAccepted" : "consentDeclined");
    });
    server.After(0.0f, [this] { OnConsentDialogShownEvent.Invoke(); });
}

void DesktopMediationSdk::ChangeConsent(ConsentStatus next, const char* call) {
    const ConsentStatus old = consent;
    consent = next;
    // The next InitializeSdk reads this value back through StoredConsent. Without preferences the
    // answer lasts only as long as this object.
    if (Preferences* prefs = Preferences::Current()) prefs->SetInt(CONSENT_KEY, static_cast<int>(next));
    server.Note(SDK, call);
    // The old and new status are fixed now, but CanCollectPersonalInfo is asked when the task
    // runs, after `consent` has changed.
    server.After(0.0f, [this, old, next] { OnConsentStatusChangedEvent.Invoke(old, next, CanCollectPersonalInfo()); });
}

}  // namespace engine::sdk
