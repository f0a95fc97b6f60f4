#pragma once
// The remote-settings service of the desktop build: the values a studio publishes to its
// players, key to text. A desktop has no settings server, so the published values are the
// JSON object in one file of the data folder (`<data dir>/remote-settings.json`, e.g.
// {"thumpyard_settings": "...encrypted text..."}); without the file no key is published.
// The values are read when the component wakes and again on ForceUpdate, which, like a
// fetch, answers on a later frame with Updated.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class RemoteSettings : public Component {
public:
    static constexpr const char* FILE_NAME = "remote-settings.json";

    std::string filePath;  // set before the object wakes

    Event<> Updated;

    void Awake() override;
    void Update() override;

    bool HasKey(std::string_view key) const;
    // The published text, or empty when the key is not published.
    std::string GetString(std::string_view key) const;
    // Fetches the values again; Updated follows on the next frame.
    void ForceUpdate() { refreshPending = true; }

private:
    void Read();

    std::map<std::string, std::string, std::less<>> values;
    bool refreshPending = false;
};

}  // namespace engine
