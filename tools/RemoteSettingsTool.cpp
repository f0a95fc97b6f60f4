// thumpyard_settings: seals and opens the game's remote settings for the studio's developers.
//
//   thumpyard_settings encrypt FILE   the encrypted text of a settings JSON (all six members)
//   thumpyard_settings publish FILE   {"<remote settings key>": "<that text>"}: what a settings
//                                     address (or the data folder's remote-settings.json) holds
//   thumpyard_settings decrypt FILE   the JSON of an encrypted text (or of a published object)
//
// FILE "-" is standard input. The key is the game's (services.json, or the environment's
// THUMPYARD_REMOTE_SETTINGS_KEY as in the game); --key KEY and --services FILE choose another.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bridgeloom/BridgeloomConfig.h"
#include "bridgeloom/consent/RemoteSettingsManager.h"
#include "engine/platform/ConfigFile.h"
#include "progress/KettlebirdSecurity.h"

namespace {

namespace BL = Kettlebird::Bridgeloom;

const char* const USAGE =
    "usage: thumpyard_settings encrypt|publish|decrypt FILE [--key KEY] [--services FILE]\n";
const char* const MEMBERS[] = {"interstitialRequestWaitIntervals", "rewardedRequestWaitIntervals",
                               "mopubEnabledForAndroid",           "mopubEnabledForIOS",
                               "unityAdsEnabledForAndroid",        "unityAdsEnabledForIOS"};

struct Failure {
    std::string why;
    int status;
};

std::string ReadInput(const std::string& path) {
    if (path == "-") return {std::istreambuf_iterator<char>(std::cin), {}};
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure{"cannot read " + path, 1};
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string Trimmed(const std::string& text) {
    const size_t from = text.find_first_not_of(" \t\r\n");
    const size_t to = text.find_last_not_of(" \t\r\n");
    return from == std::string::npos ? std::string() : text.substr(from, to - from + 1);
}

// The settings text as the game reads it, with every member it publishes.
void CheckSettings(const std::string& json) {
    if (!BL::Production::RemoteSettingsManager::FromJson(json))
        throw Failure{"not a settings object {\"adManager\": {...}} with members of the right types", 2};
    const nlohmann::json ads = nlohmann::json::parse(json)["adManager"];
    for (const char* member : MEMBERS)
        if (!ads.contains(member)) throw Failure{std::string("adManager.") + member + " is missing", 2};
}

// An encrypted text, or the one a published object holds under `publishedKey`.
std::string CipherText(const std::string& input, const std::string& publishedKey) {
    const nlohmann::json published = nlohmann::json::parse(input, nullptr, false);
    if (published.is_object() && published.contains(publishedKey) && published[publishedKey].is_string())
        return published[publishedKey].get<std::string>();
    return Trimmed(input);
}

std::string Run(const std::string& verb, const std::string& input, const std::string& key,
                const std::string& publishedKey) {
    if (verb == "decrypt") {
        try {
            return thumpyard::KettlebirdSecurity::DecryptStringAES(CipherText(input, publishedKey), key);
        } catch (const std::exception& e) {
            throw Failure{std::string("does not decrypt with this key: ") + e.what(), 1};
        }
    }
    CheckSettings(input);
    const std::string sealed = thumpyard::KettlebirdSecurity::EncryptStringAES(Trimmed(input), key);
    if (verb == "encrypt") return sealed;
    return nlohmann::ordered_json{{publishedKey, sealed}}.dump();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string services = THUMPYARD_SOURCE_ASSETS "/config/services.json";
    std::string key;
    std::vector<std::string> words;
    for (size_t i = 0; i < args.size(); ++i) {
        const bool option = (args[i] == "--key" || args[i] == "--services") && i + 1 < args.size();
        if (!option) {
            words.push_back(args[i]);
            continue;
        }
        std::string& value = args[i] == "--key" ? key : services;
        value = args[++i];
    }
    if (words.size() != 2 || (words[0] != "encrypt" && words[0] != "publish" && words[0] != "decrypt")) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    try {
        const BL::Records::RemoteSettingsConfig records =
            BL::Records::ServiceRecords::Read(engine::ConfigFile::Load(services, services)).RemoteSettingsConfig;
        if (key.empty()) key = records.securityKey;
        std::cout << Run(words[0], ReadInput(words[1]), key, records.remoteSettingsKey) << '\n';
        return 0;
    } catch (const Failure& f) {
        std::fprintf(stderr, "thumpyard_settings: %s\n", f.why.c_str());
        return f.status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "thumpyard_settings: %s\n", e.what());
        return 2;
    }
}
