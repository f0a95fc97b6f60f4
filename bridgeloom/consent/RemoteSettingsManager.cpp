/*
 * Decrypts the settings text, parses it into a fresh record and copies part of that record into
 * the shared ad parameters. Data moves from SetEncryptedString through FromJson to LoadVariables,
 * and the target is written in that last step alone. A text that fails to decrypt or parse ends
 * the call with false before it. ToJson writes the same layout that FromJson reads.
 */
#include "bridgeloom/consent/RemoteSettingsManager.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "progress/KettlebirdSecurity.h"

namespace Kettlebird::Bridgeloom::Production {

namespace {

template <class T>
void Take(const nlohmann::json& from, const char* key, T& into) {
    // An absent key keeps the default already held by the destination; a value of an incompatible
    // type makes get throw, which FromJson turns into nullopt.
    if (from.contains(key)) into = from.at(key).get<T>();
}

}  // namespace

bool RemoteSettingsManager::SetEncryptedString(const std::string& value) {
    std::optional<Production::RemoteSettingsData> decoded;
    try {
        decoded = FromJson(thumpyard::KettlebirdSecurity::DecryptStringAES(value, securityKey));
    } catch (const std::exception&) {
        decoded.reset();  // not ours: a missing, empty or damaged text, or another key
    }
    if (!decoded) {
        if (!remoteSettingsData) remoteSettingsData.emplace();  // defaults, never applied
        return false;
    }
    // Replaces the record as a whole: a member missing from the new text goes back to its default,
    // not to the value of the previous text.
    remoteSettingsData = std::move(decoded);
    LoadVariables();
    return true;
}

void RemoteSettingsManager::LoadVariables() {
    if (!remoteSettingsData) return;
    const AdManagerRemoteData& ads = remoteSettingsData->adManager;
    target.interstitialRequestWaitIntervals = ads.interstitialRequestWaitIntervals;
    target.rewardedRequestWaitIntervals = ads.rewardedRequestWaitIntervals;
    // The layer's switches take the Android values; the IOS members are parsed and kept but not
    // copied.
    target.unityAdsEnabled = ads.unityAdsEnabledForAndroid;
    target.mopubEnabled = ads.mopubEnabledForAndroid;
}

std::string RemoteSettingsManager::ToJson(const Production::RemoteSettingsData& data) {
    const AdManagerRemoteData& a = data.adManager;
    return nlohmann::json{{"adManager",
                           {{"interstitialRequestWaitIntervals", a.interstitialRequestWaitIntervals},
                            {"rewardedRequestWaitIntervals", a.rewardedRequestWaitIntervals},
                            {"mopubEnabledForAndroid", a.mopubEnabledForAndroid},
                            {"mopubEnabledForIOS", a.mopubEnabledForIOS},
                            {"unityAdsEnabledForAndroid", a.unityAdsEnabledForAndroid},
                            {"unityAdsEnabledForIOS", a.unityAdsEnabledForIOS}}}}
        .dump();
}

std::optional<Production::RemoteSettingsData> RemoteSettingsManager::FromJson(const std::string& json) {
    // With exceptions off, malformed text parses to a discarded value, which is_object rejects.
    // The contains check has to come before the lookup, since operator[] on a const object must
    // not be given an absent key.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (!root.is_object() || !root.contains("adManager") || !root["adManager"].is_object()) return std::nullopt;
    const nlohmann::json& ads = root["adManager"];
    Production::RemoteSettingsData data;
    AdManagerRemoteData& a = data.adManager;
    try {
        Take(ads, "interstitialRequestWaitIntervals", a.interstitialRequestWaitIntervals);
        Take(ads, "rewardedRequestWaitIntervals", a.rewardedRequestWaitIntervals);
        Take(ads, "mopubEnabledForAndroid", a.mopubEnabledForAndroid);
        Take(ads, "mopubEnabledForIOS", a.mopubEnabledForIOS);
        Take(ads, "unityAdsEnabledForAndroid", a.unityAdsEnabledForAndroid);
        Take(ads, "unityAdsEnabledForIOS", a.unityAdsEnabledForIOS);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;  // a member of the wrong type
    }
    return data;
}

}  // namespace Kettlebird::Bridgeloom::Production
