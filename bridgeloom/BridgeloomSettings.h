#pragma once
// The layer's settings record: whether its managers write their step-by-step diagnostics to
// the log (`logging`), and whether this is a production build (`production`, which nothing
// reads yet). The record comes from the "BridgeloomSettings" entry of the service records.

#include "bridgeloom/BridgeloomConfig.h"

namespace Kettlebird::Bridgeloom {

class BridgeloomSettings {
public:
    static constexpr const char* RESOURCE_NAME = "BridgeloomSettings";
    static constexpr const char* EDITOR_FOLDER = "Kettlebird/Bridgeloom/Resources";
    static constexpr const char* FILE_EXTENSION = ".asset";

    BridgeloomSettings() = delete;

    // The cached record; both flags false until one is loaded.
    static const Records::BridgeloomSettingsRecord& Instance() { return instance; }
    static void Load(const Records::BridgeloomSettingsRecord& record) { instance = record; }
    static bool Logging() { return instance.logging; }
    static void SetLogging(bool logging) { instance.logging = logging; }
    static bool Production() { return instance.production; }
    static void SetProduction(bool production) { instance.production = production; }

private:
    static inline Records::BridgeloomSettingsRecord instance;
};

}  // namespace Kettlebird::Bridgeloom
