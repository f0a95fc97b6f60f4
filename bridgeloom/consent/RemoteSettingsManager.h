#pragma once
// Turns the encrypted remote-settings text into ad tuning: AES with the game's security key,
// then a JSON object {"adManager": {...}} whose values are copied into the ad parameters record
// the hub hands to the ad manager. A text that does not decrypt or read leaves everything as
// it was (the editor's values, or the last good remote ones).

#include <optional>
#include <string>

#include "bridgeloom/BridgeloomConfig.h"
#include "bridgeloom/ads/AdTypes.h"

namespace Kettlebird::Bridgeloom::Production {

struct RemoteSettingsData {
    AdManagerRemoteData adManager;
};

class RemoteSettingsManager {
public:
    // `target` is the record LoadVariables writes; it outlives the manager.
    RemoteSettingsManager(std::string securityKey, Records::AdManagerParametersConfig& target)
        : securityKey(std::move(securityKey)), target(target) {}

    // The EncryptedString setter: decrypts, reads and, when both succeed, applies (and returns
    // true).
    bool SetEncryptedString(const std::string& value);
    void LoadVariables();

    const std::optional<Production::RemoteSettingsData>& RemoteSettingsData() const { return remoteSettingsData; }

    // The JSON text of `data`; the same form the remote text decrypts to.
    static std::string ToJson(const Production::RemoteSettingsData& data);
    // Nullopt when `json` is not such an object; missing members take the defaults.
    static std::optional<Production::RemoteSettingsData> FromJson(const std::string& json);

private:
    std::string securityKey;
    Records::AdManagerParametersConfig& target;
    std::optional<Production::RemoteSettingsData> remoteSettingsData;
};

}  // namespace Kettlebird::Bridgeloom::Production
