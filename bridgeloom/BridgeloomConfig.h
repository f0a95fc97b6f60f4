#pragma once
// The configuration records of the service layer, as the studio authors them for a game: ad
// units, placements, intervals, switches, tokens, keys and identifiers. They come from
// assets/config/services.json, checked at start-up; the two secrets (the cross-promotion API
// secret and the remote-settings key) and the cross-promotion API key may instead come from the
// environment, so that a build never has to carry them. Nothing in the layer logs them.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class ConfigFile;
}

namespace Kettlebird::Bridgeloom::Records {

struct AdManagerParametersConfig {
    std::vector<int32_t> interstitialRequestWaitIntervals{1, 15, 30};  // seconds
    std::vector<int32_t> rewardedRequestWaitIntervals{1, 15, 30};      // seconds
    bool mopubEnabled = true;
    bool unityAdsEnabled = false;
};

struct MoPubAdManagerConfig {
    struct AdInfo {
        std::string name;  // a label
        std::string id;    // the network's ad-unit identifier
    };
    // The game uses the first entry of each list.
    std::vector<AdInfo> InterstitialAdUnits, RewardedAdUnits, RichMediaAdUnits, BannerAdUnits;
};

struct UnityAdsManagerConfig {
    std::string gameId, interstitialPlacement, rewardedPlacement;
};

struct CrossPromotionConfig {
    std::string API_KEY;     // 32 characters, sent with every request
    std::string API_SECRET;  // 32 characters, the cipher key; never leaves the device
    int32_t BUILD = 0;
    // The base address of the studio's cross-promotion server (https; http only on this
    // machine), without a trailing slash; empty: no campaign is asked for.
    std::string serverUrl;
};

struct NotificationManagerConfig {
    std::string appId, projectNumber;
};

struct AppTrackingManagerConfig {
    std::string appToken, interstitialEventId, rewardedEventId;
};

struct RemoteSettingsConfig {
    std::string remoteSettingsKey;  // the key the settings are published under
    std::string defaultSettings;    // encrypted settings used when none are published
    std::string securityKey;        // the cipher key of both (32 letters and digits)
    // Where the published settings are fetched from (https; http only on this machine); empty:
    // the data folder's remote-settings.json stands in for them.
    std::string settingsUrl;
};

struct RatingSystemConfig {
    std::string appleAppID;
};

struct BridgeloomSettingsRecord {
    bool logging = false;
    bool production = false;
};

// Everything services.json gives the layer.
struct ServiceRecords {
    static constexpr const char* API_KEY_VARIABLE = "THUMPYARD_CROSSPROMO_API_KEY";
    static constexpr const char* API_SECRET_VARIABLE = "THUMPYARD_CROSSPROMO_API_SECRET";
    static constexpr const char* SECURITY_KEY_VARIABLE = "THUMPYARD_REMOTE_SETTINGS_KEY";

    std::string applicationIdentifier;  // the game's package name
    BridgeloomSettingsRecord BridgeloomSettings;
    Records::AdManagerParametersConfig AdManagerParametersConfig;
    MoPubAdManagerConfig AndroidMoPubAdManagerConfig, IOSMoPubAdManagerConfig;
    UnityAdsManagerConfig AndroidUnityAdsManagerConfig, IOSUnityAdsManagerConfig;
    Records::CrossPromotionConfig CrossPromotionConfig;
    Records::NotificationManagerConfig NotificationManagerConfig;
    Records::AppTrackingManagerConfig AppTrackingManagerConfig;
    Records::RemoteSettingsConfig RemoteSettingsConfig;
    Records::RatingSystemConfig RatingSystemConfig;

    // Reads and checks the records of `file`; throws engine::ConfigError naming the key. The
    // environment variables above, when set and not empty, replace the file's values.
    static ServiceRecords Read(const engine::ConfigFile& file);
};

}  // namespace Kettlebird::Bridgeloom::Records
