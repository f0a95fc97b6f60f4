/*
 * Keeps a map of published text values filled from one of three sources, and tells listeners when
 * it changes. Awake loads the starting values, from the file or from the stored copy depending on
 * whether an address is set. ForceUpdate only marks a refresh or sends a request; Update finishes
 * it on a later frame and invokes Updated. The file, the stored copy and the answer all go through
 * ReadObject.
 */
#include "engine/platform/RemoteSettings.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WebAddress.h"

namespace engine {

const char* RemoteSettings::OriginName(Origin origin) {
    switch (origin) {
        case Origin::None: return "none";
        case Origin::File: return "file";
        case Origin::Server: return "server";
        case Origin::Stored: return "stored";
    }
    return "none";
}

void RemoteSettings::Awake() {
    if (settingsUrl.empty()) ReadFile();
    else ReadStored();
}

void RemoteSettings::Update() {
    // The flag drops before TakeAnswer, so a listener of Updated that calls ForceUpdate starts a
    // new fetch whose flag survives.
    if (fetching && fetch.IsDone()) {
        fetching = false;
        TakeAnswer();
        return;
    }
    if (!refreshPending) return;
    refreshPending = false;
    ReadFile();
    Updated.Invoke();
}

void RemoteSettings::ForceUpdate() {
    if (settingsUrl.empty()) {
        refreshPending = true;
        return;
    }
    WebRequests* web = GetScene().GetSystem<WebRequests>();
    if (!web) {
        Log::Warning("remote settings: this run makes no web requests; the settings stay as they are");
        return;
    }
    fetch = web->Send({WebMethod::Get, settingsUrl, {}, {}, TIMEOUT_SECONDS, MAX_ANSWER_BYTES});
    fetching = true;
}

bool RemoteSettings::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

std::string RemoteSettings::GetString(std::string_view key) const {
    const auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

// Parses without exceptions: malformed text gives a value that is no object. `into` is cleared
// only after that check, so a failure leaves it untouched. Members that are not strings are
// skipped: {"a":"x","b":3} yields only "a".
bool RemoteSettings::ReadObject(std::string_view text, Values& into) {
    const nlohmann::json published = nlohmann::json::parse(text, nullptr, false);
    if (!published.is_object()) return false;
    into.clear();
    for (const auto& [key, value] : published.items())
        if (value.is_string()) into[key] = value.get<std::string>();
    return true;
}

void RemoteSettings::ReadFile() {
    // Cleared first, so a missing or malformed file leaves no keys, unlike a failed fetch.
    values.clear();
    origin = Origin::None;
    std::ifstream in(filePath);
    if (!in) return;  // nothing published
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    if (!ReadObject(text, values)) {
        Log::Warning(filePath + ": not a JSON object of published settings; none are used");
        return;
    }
    origin = Origin::File;
}

void RemoteSettings::ReadStored() {
    const Preferences* prefs = Preferences::Current();
    if (prefs && ReadObject(prefs->GetString(STORED_KEY), values)) origin = Origin::Stored;
}

void RemoteSettings::TakeAnswer() {
    const WebAnswer& answer = fetch.Answer();
    const std::string where = Shortened(settingsUrl, 120);
    std::string why = answer.error;
    if (answer.answered && answer.status != 200) why = "status " + std::to_string(answer.status);
    // Parsed aside, so a bad body cannot disturb the values in force.
    Values fresh;
    if (why.empty() && !ReadObject(answer.body, fresh)) why = "not a JSON object of published settings";
    if (!why.empty()) {
        Log::Warning("remote settings: " + where + ": " + why + "; the settings stay as they are");
        return;
    }
    values = std::move(fresh);
    origin = Origin::Server;
    if (Preferences* prefs = Preferences::Current()) {
        // Stores the body as received, which ReadStored parses again at the next launch.
        prefs->SetString(STORED_KEY, answer.body);
        prefs->Save();
    }
    Updated.Invoke();
}

}  // namespace engine
