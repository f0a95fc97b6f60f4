#pragma once
// The remote-settings service of the desktop build: the values a studio publishes to its
// players, key to text, as one JSON object (e.g. {"thumpyard_settings": "...encrypted text..."}).
//
// Where they come from:
// - `settingsUrl` set: the object the settings address answers (https, or http on this machine).
//   Each fetch that brings a well-formed object is kept in the preference store, and a launch
//   starts from what the last one brought, so that a game offline or before its first answer
//   still has the settings it saw last. A failed fetch keeps the values as they are.
// - no address: the object in one file of the data folder (`<data dir>/remote-settings.json`),
//   read when the component wakes and on every refresh; without the file no key is published.
//
// ForceUpdate fetches the values again; like a fetch on a phone, Updated follows on a later
// frame (after a fetch that failed, it does not).

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/WebRequests.h"

namespace engine {

class RemoteSettings : public Component {
public:
    static constexpr const char* FILE_NAME = "remote-settings.json";
    // The preference key of the last object the settings address answered.
    static constexpr const char* STORED_KEY = "RemoteSettingsPublished";
    static constexpr size_t MAX_ANSWER_BYTES = 64 * 1024;
    static constexpr double TIMEOUT_SECONDS = 5.0;

    // Where the values in force came from.
    enum class Origin { None, File, Server, Stored };
    static const char* OriginName(Origin origin);

    // Set before the object wakes.
    std::string filePath;
    std::string settingsUrl;

    Event<> Updated;

    void Awake() override;
    void Update() override;

    bool HasKey(std::string_view key) const;
    // The published text, or empty when the key is not published.
    std::string GetString(std::string_view key) const;
    // Fetches the values again; Updated follows on a later frame.
    void ForceUpdate();

    Origin ValuesOrigin() const { return origin; }

private:
    using Values = std::map<std::string, std::string, std::less<>>;

    // The string members of a JSON object's text; false when the text is no JSON object.
    static bool ReadObject(std::string_view text, Values& into);
    void ReadFile();
    void ReadStored();
    void TakeAnswer();

    Values values;
    Origin origin = Origin::None;
    bool refreshPending = false;
    WebRequest fetch;
    bool fetching = false;
};

}  // namespace engine
