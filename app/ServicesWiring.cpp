#include "app/ServicesWiring.h"

#include "art/Palette.h"
#include "bridgeloom/Bridgeloom.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/ConfigFile.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebRequests.h"
#include "engine/sdk/ads/DesktopAdNetworkSdk.h"
#include "engine/sdk/ads/DesktopAdServer.h"
#include "engine/sdk/ads/DesktopMediationSdk.h"
#include "engine/sdk/analytics/DesktopAnalytics.h"
#include "engine/sdk/attribution/DesktopAttributionSdk.h"
#include "engine/sdk/games/DesktopGamesService.h"
#include "engine/sdk/notifications/DesktopPushService.h"
#include "engine/sdk/share/DesktopSharePlugin.h"
#include "glue/BridgeloomUtilityManager.h"
#include "glue/SocialPlatformUtility.h"
#include "progress/Utils.h"

namespace thumpyard {

namespace BL = Kettlebird::Bridgeloom;

namespace {

BL::DeviceDescription DescribeDevice(const std::string& bundleId) {
    BL::DeviceDescription d;
    // The unique identifier is worked out with the help of the preferences store; without a
    // current store the udid keeps its default value while the other fields are still filled.
    if (engine::Preferences* prefs = engine::Preferences::Current())
        d.udid = engine::DeviceFacts::DeviceUniqueIdentifier(*prefs);
    d.bundleId = bundleId;
    d.osVersion = engine::DeviceFacts::OperatingSystemName() + " " + engine::DeviceFacts::OperatingSystemVersion();
    d.device = engine::DeviceFacts::DeviceModel();
    d.appVersion = THUMPYARD_VERSION;
    // The two literals are joined by the compiler, so THUMPYARD_VERSION has to be a macro that
    // expands to a string literal.
    d.engineVersion = "Thumpyard engine " THUMPYARD_VERSION;
    return d;
}

// Carries references to the components on the "SDK" object from BuildSdks to BuildServices. It
// owns none of them, so it is valid only as long as that object lives.
struct Sdks {
    engine::sdk::DesktopAdServer& ads;
    engine::sdk::DesktopAttributionSdk& attribution;
    engine::sdk::DesktopAnalytics& analytics;
    engine::RemoteSettings& remoteSettings;
    engine::sdk::DesktopGamesService& games;
    engine::sdk::DesktopPushService& push;
    engine::sdk::DesktopSharePlugin& share;
};

// The consent card in the colours of the game's own prompts.
engine::sdk::ConsentCardLook GameLook() {
    namespace pal = palette;
    // The colours are matched to ConsentCardLook's fields by position alone, so a reordering there
    // must be repeated here. The games service and the share card use the same look.
    return {pal::SCRIM.WithAlpha(0.8f), pal::CARD, pal::INK, pal::GREY, pal::GREEN, pal::GREY, pal::WHITE};
}

// Puts all seven service components on one object. `records` must already contain the overrides
// from the options, because the settings address is copied out of it here.
Sdks BuildSdks(engine::Scene& scene, const ServiceOptions& options, const BL::Records::ServiceRecords& records) {
    // The desktop build uses the Android placements; the flag beside each name below is false for
    // the interstitial and true for the rewarded one.
    const BL::Records::UnityAdsManagerConfig& network = records.AndroidUnityAdsManagerConfig;
    engine::Object& o = scene.CreateObject("SDK", nullptr, false);
    auto& ads = o.AddComponent<engine::sdk::DesktopAdServer>();
    ads.behaviour = options.ads;
    ads.seed = options.seed;
    ads.dataDir = options.dataDir;
    ads.font = options.font;
    ads.consentAnswer = options.consent;
    ads.consentLook = GameLook();
    // The second network's dashboard: the placements this game id has.
    ads.AdNetwork().SetPlacements({{network.interstitialPlacement, false}, {network.rewardedPlacement, true}});
    auto& attribution = o.AddComponent<engine::sdk::DesktopAttributionSdk>();
    attribution.dataDir = options.dataDir;
    auto& analytics = o.AddComponent<engine::sdk::DesktopAnalytics>();
    analytics.dataDir = options.dataDir;
    auto& remote = o.AddComponent<engine::RemoteSettings>();
    // The settings file lives in the run's own data directory, like the data of the other
    // services, so runs with different directories do not share state.
    remote.filePath = options.dataDir + "/" + engine::RemoteSettings::FILE_NAME;
    remote.settingsUrl = records.RemoteSettingsConfig.settingsUrl;
    auto& games = o.AddComponent<engine::sdk::DesktopGamesService>();
    games.behaviour = options.games;
    games.dataDir = options.dataDir;
    games.font = options.font;
    games.look = GameLook();
    // The games service's dashboard: this game's four leaderboards.
    using Format = engine::sdk::DesktopGamesService::ScoreFormat;
    // The format belongs to the value each board receives: kills and score are plain counts,
    // survival is in seconds, and the combo has a format of its own.
    games.SetBoards({{SocialPlatformUtility::KillLeaderboardID, "Best kills", Format::Count},
                     {SocialPlatformUtility::ScoreLeaderboardID, "Best score", Format::Count},
                     {SocialPlatformUtility::SurviveTimeLeaderboardID, "Longest survival", Format::Seconds},
                     {SocialPlatformUtility::MaxComboboardID, "Best combo", Format::Combo}});
    auto& push = o.AddComponent<engine::sdk::DesktopPushService>();
    push.dataDir = options.dataDir;
    // A headless run pops nothing up on the desktop: its notifications are toasts.
    if (options.headless) push.desktopNotifier.clear();
    // The platform's native share plug-in on the desktop: it keeps the shares and says so on a card.
    auto& share = o.AddComponent<engine::sdk::DesktopSharePlugin>();
    share.dataDir = options.dataDir;
    share.font = options.font;
    share.look = GameLook();
    // In a headless run nobody is there to dismiss the card, so it closes by itself.
    share.autoClose = options.headless;
    // Activated only now that all seven components have their directories, fonts and options;
    // activating earlier would start them on defaults.
    o.SetActive(true);
    // Listed in the order of the fields of Sdks, which are bound by position.
    return {ads, attribution, analytics, remote, games, push, share};
}

}  // namespace

// Call once per scene, as each call creates a new set of objects and another web request system.
void BuildServices(engine::Scene& scene, const ServiceOptions& options) {
    const engine::ConfigFile file =
        engine::ConfigFile::Load(options.assetsRoot + "/config/services.json", "config/services.json");
    BL::Records::ServiceRecords records = BL::Records::ServiceRecords::Read(file);
    BL_AppTrackingConfig goals = BL_AppTrackingConfig::Read(file);
    Kettlebird::Utils::Links links = Kettlebird::Utils::Links::Read(file.Root()["Utils"]);
    // Copied out because `records` is moved into the hub further down, and Utils still needs the
    // identifier after that.
    const std::string applicationIdentifier = records.applicationIdentifier;
    engine::DeviceFacts::SetReachabilityOverride(options.reachability);
    // An address in the options wins over the one in the config file, and an unset option leaves
    // the file's value. Both overrides must come before BuildSdks and before the records are
    // moved, or they would reach nobody.
    if (!options.crossPromotionUrl.empty()) records.CrossPromotionConfig.serverUrl = options.crossPromotionUrl;
    if (!options.settingsUrl.empty()) records.RemoteSettingsConfig.settingsUrl = options.settingsUrl;
    auto& web = scene.AddSystem<engine::WebRequests>();
    // Headless runs wait for their web requests to complete, so the result does not depend on
    // timing.
    web.SetWaitForCompletion(options.headless);
    // Only a headless run is given a record file, placed in its data directory.
    engine::UrlOpener::RecordTo(options.headless ? options.dataDir + "/" + engine::UrlOpener::RECORD_FILE_NAME : "");

    const Sdks sdks = BuildSdks(scene, options, records);
    engine::Object& hubObject = scene.CreateObject("Bridgeloom", nullptr, false);
    auto& hub = hubObject.AddComponent<BL::Bridgeloom>();
    // Filled by position, so the entries must follow the order of the platform's fields. The
    // pointers refer to components on the "SDK" object and to the scene's web system, and both
    // have to outlive the hub. The device description is read from `records` here, while it still
    // has its contents.
    hub.platform = {&sdks.ads.Mediation(),
                    &sdks.ads.AdNetwork(),
                    &sdks.attribution,
                    &sdks.remoteSettings,
                    DescribeDevice(records.applicationIdentifier),
                    &sdks.analytics.GameAnalytics(),
                    &sdks.analytics.Firebase(),
                    &sdks.analytics.Facebook(),
                    &web,
                    &sdks.games,
                    &sdks.push,
                    &sdks.share};
    // From here on the local `records` has been emptied into the hub and must not be read again.
    // The move comes before activation so that the hub wakes with its configuration.
    hub.records = std::move(records);
    hubObject.SetActive(true);

    engine::Object& utility = scene.CreateObject("BridgeloomUtilityManager", nullptr, false);
    // Here BL_AppTrackingConfig is the component's member, which has the same name as the type of
    // `goals`. The goals are moved in while the object is still inactive.
    utility.AddComponent<BridgeloomUtilityManager>().BL_AppTrackingConfig = std::move(goals);
    utility.SetActive(true);

    engine::Object& pages = scene.CreateObject("Utils", nullptr, false);
    auto& utils = pages.AddComponent<Kettlebird::Utils>();
    // Uses the copy taken at the top, as the original went to the hub with the records.
    utils.applicationIdentifier = applicationIdentifier;
    utils.links = std::move(links);
    pages.SetActive(true);
}

}  // namespace thumpyard
