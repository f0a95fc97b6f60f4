/*
 * Turns the parsed configuration tree into one ServiceRecords value, section by section. The small
 * helpers set how strict each key is: some accept empty text, others call Fail on the offending
 * node, which ends the read, so a caller never gets half-filled records. Three values pass through
 * Setting, which lets the environment replace what the file says. Records are filled by position,
 * so the order of the arguments must follow the order of the fields in the header.
 */
#include "bridgeloom/BridgeloomConfig.h"

#include <cstdlib>

#include "engine/platform/ConfigFile.h"
#include "engine/platform/WebAddress.h"

namespace Kettlebird::Bridgeloom::Records {

namespace {

using Node = engine::ConfigFile::Node;

// Lets an empty string through, for values a game may leave blank; NonEmpty is the strict form.
std::string Text(const Node& section, const char* key) { return section.String(key); }

std::string NonEmpty(const Node& section, const char* key) {
    std::string value = section.String(key);
    if (value.empty()) section[key].Fail("must not be empty");
    return value;
}

bool Flag(const Node& section, const char* key) {
    (void)section[key];  // missing is an error here, not a default
    // A missing key has already failed on the line above, so the false given here never stands in
    // for one.
    return section.BoolOr(key, false);
}

std::vector<int32_t> Intervals(const Node& section, const char* key) {
    std::vector<int32_t> seconds;
    for (const Node& item : section[key].Items()) {
        const int s = item.Integer();
        // Zero and negative waits are refused: 1, 15, 30 passes, while 0, 15 fails on its first
        // item, and the error points at that item rather than the list.
        if (s < 1) item.Fail("must be a whole number of seconds from 1 up");
        seconds.push_back(s);
    }
    if (seconds.empty()) section[key].Fail("must hold at least one interval");
    return seconds;
}

// The id is required but the label may be empty. A list without entries is accepted and gives no
// units.
std::vector<MoPubAdManagerConfig::AdInfo> Units(const Node& section, const char* key) {
    std::vector<MoPubAdManagerConfig::AdInfo> units;
    for (const Node& item : section[key].Items()) units.push_back({Text(item, "name"), NonEmpty(item, "id")});
    return units;
}

// All four lists have the same type, so two of them swapped would still compile and put units
// under the wrong ad format.
MoPubAdManagerConfig ReadMoPub(const Node& n) {
    return {Units(n, "InterstitialAdUnits"), Units(n, "RewardedAdUnits"), Units(n, "RichMediaAdUnits"),
            Units(n, "BannerAdUnits")};
}

UnityAdsManagerConfig ReadUnityAds(const Node& n) {
    return {Text(n, "gameId"), NonEmpty(n, "interstitialPlacement"), NonEmpty(n, "rewardedPlacement")};
}

// An address the game may reach, or empty; a trailing slash is dropped.
std::string Address(const Node& section, const char* key) {
    std::string url = section.Has(key) ? section.String(key) : std::string();
    // A missing key and an empty one both end here, before the check, because an empty address is
    // a valid way to turn the feature off.
    if (url.empty()) return url;
    if (const std::string problem = engine::WebAddress::Problem(url); !problem.empty())
        section[key].Fail("must be an https address (http only on this machine): " + problem);
    while (url.ends_with('/')) url.pop_back();
    return url;
}

// The environment's value when it is set and not empty, else the file's.
std::string Setting(const char* variable, std::string fromFile) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty counts as unset, so it cannot blank out a value from the
    // file.
    return value && *value ? std::string(value) : std::move(fromFile);
}

}  // namespace

ServiceRecords ServiceRecords::Read(const engine::ConfigFile& file) {
    const Node root = file.Root();
    ServiceRecords r;
    r.applicationIdentifier = NonEmpty(root, "applicationIdentifier");

    const Node settings = root["BridgeloomSettings"];
    r.BridgeloomSettings = {Flag(settings, "logging"), Flag(settings, "production")};

    const Node ads = root["AdManagerParametersConfig"];
    // The two flags are both bool and filled by position: mopubEnabled must stay ahead of
    // unityAdsEnabled.
    r.AdManagerParametersConfig = {Intervals(ads, "interstitialRequestWaitIntervals"),
                                   Intervals(ads, "rewardedRequestWaitIntervals"), Flag(ads, "mopubEnabled"),
                                   Flag(ads, "unityAdsEnabled")};

    // The sections of both platforms are read and checked, so a mistake in an iOS section stops
    // the load even though the hub uses only the Android records.
    r.AndroidMoPubAdManagerConfig = ReadMoPub(root["AndroidMoPubAdManagerConfig"]);
    r.IOSMoPubAdManagerConfig = ReadMoPub(root["IOSMoPubAdManagerConfig"]);
    r.AndroidUnityAdsManagerConfig = ReadUnityAds(root["AndroidUnityAdsManagerConfig"]);
    r.IOSUnityAdsManagerConfig = ReadUnityAds(root["IOSUnityAdsManagerConfig"]);

    const Node cross = root["CrossPromotionConfig"];
    r.CrossPromotionConfig = {Setting(API_KEY_VARIABLE, Text(cross, "API_KEY")),
                              Setting(API_SECRET_VARIABLE, Text(cross, "API_SECRET")), cross["BUILD"].Integer(),
                              Address(cross, "serverUrl")};

    const Node notifications = root["NotificationManagerConfig"];
    r.NotificationManagerConfig = {Text(notifications, "appId"), Text(notifications, "projectNumber")};

    const Node tracking = root["AppTrackingManagerConfig"];
    r.AppTrackingManagerConfig = {NonEmpty(tracking, "appToken"), NonEmpty(tracking, "interstitialEventId"),
                                  NonEmpty(tracking, "rewardedEventId")};

    const Node remote = root["RemoteSettingsConfig"];
    // The securityKey must be the one that defaultSettings and the published text were encrypted
    // with, so replacing it through the environment means those texts must match the new key.
    r.RemoteSettingsConfig = {NonEmpty(remote, "remoteSettingsKey"), Text(remote, "defaultSettings"),
                              Setting(SECURITY_KEY_VARIABLE, Text(remote, "securityKey")), Address(remote, "settingsUrl")};

    r.RatingSystemConfig = {Text(root["RatingSystemConfig"], "appleAppID")};
    return r;
}

}  // namespace Kettlebird::Bridgeloom::Records
