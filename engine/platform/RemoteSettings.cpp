#include "engine/platform/RemoteSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

void RemoteSettings::Awake() { Read(); }

void RemoteSettings::Update() {
    if (!refreshPending) return;
    refreshPending = false;
    Read();
    Updated.Invoke();
}

bool RemoteSettings::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

std::string RemoteSettings::GetString(std::string_view key) const {
    const auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

void RemoteSettings::Read() {
    values.clear();
    std::ifstream in(filePath);
    if (!in) return;  // nothing published
    const nlohmann::json published = nlohmann::json::parse(in, nullptr, false);
    if (!published.is_object()) {
        Log::Warning(filePath + ": not a JSON object of published settings; none are used");
        return;
    }
    for (const auto& [key, value] : published.items())
        if (value.is_string()) values[key] = value.get<std::string>();
}

}  // namespace engine
