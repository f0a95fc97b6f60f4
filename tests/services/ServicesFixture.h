#pragma once
// What the service tests share: the SDK diaries read back, runs until something happens, the
// log and the analytics events caught as the game sends them.

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "bridgeloom/Bridgeloom.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/sdk/ads/DesktopAdServer.h"
#include "engine/sdk/ads/DesktopMediationSdk.h"
#include "engine/sdk/analytics/DesktopAnalytics.h"
#include "glue/BL_AdUtility.h"
#include "support/HeadlessGame.h"

namespace thumpyard::test {

namespace BL = Kettlebird::Bridgeloom;

inline std::vector<nlohmann::json> DiaryLines(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The times of the ad diary's `call` lines of one SDK face, optionally of one unit.
inline std::vector<double> CallTimes(HeadlessGame& game, const std::string& sdk, const std::string& call,
                                     const std::string& unit = {}) {
    std::vector<double> times;
    for (const nlohmann::json& line : DiaryLines(game.AdServer().DiaryPath()))
        if (line["sdk"] == sdk && line["call"] == call && (unit.empty() || line.value("unit", "") == unit))
            times.push_back(line["t"].get<double>());
    return times;
}

inline double Now(HeadlessGame& game) { return game.Scene().time.unscaledTime; }

// Steps frames until `done` holds, at most `limitSeconds` of the run's clock; true when it held.
inline bool RunUntil(HeadlessGame& game, const std::function<bool()>& done, float limitSeconds) {
    const double end = Now(game) + limitSeconds;
    while (!done()) {
        if (Now(game) >= end) return false;
        game.Frames(1);
    }
    return true;
}

inline bool InterstitialReady(HeadlessGame& game, float limitSeconds = 20.0f) {
    return RunUntil(
        game, [] { return BL_AdUtility::IsInterstitialReady(); }, limitSeconds);
}
inline bool RewardedReady(HeadlessGame& game, float limitSeconds = 20.0f) {
    return RunUntil(
        game, [] { return BL_AdUtility::HasRewardedVideo(); }, limitSeconds);
}
inline bool CardGone(HeadlessGame& game, float limitSeconds = 30.0f) {
    return RunUntil(
        game, [&] { return !game.AdServer().Card().IsShowing(); }, limitSeconds);
}

// Every log line while it lives (all levels).
class LogCapture {
public:
    LogCapture() {
        previous = engine::Log::SetSink(
            [this](engine::LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
    }
    ~LogCapture() { engine::Log::SetSink(std::move(previous)); }
    bool Has(engine::LogLevel level, const std::string& text) const {
        for (const auto& [l, t] : lines)
            if (l == level && t == text) return true;
        return false;
    }
    std::vector<std::pair<engine::LogLevel, std::string>> lines;

private:
    std::function<void(engine::LogLevel, std::string_view)> previous;
};

// One line of an analytics diary, with the service it belongs to.
struct AnalyticsLine {
    engine::sdk::DesktopAnalytics::Service service;
    nlohmann::json line;
};

// The three analytics diaries merged in the order of their calls.
inline std::vector<AnalyticsLine> AnalyticsLines(HeadlessGame& game) {
    using Service = engine::sdk::DesktopAnalytics::Service;
    std::vector<AnalyticsLine> all;
    for (const Service s : {Service::GameAnalytics, Service::Firebase, Service::Facebook})
        for (nlohmann::json& line : DiaryLines(game.Analytics().DiaryPath(s))) all.push_back({s, std::move(line)});
    std::sort(all.begin(), all.end(),
              [](const AnalyticsLine& a, const AnalyticsLine& b) { return a.line["seq"] < b.line["seq"]; });
    return all;
}

// The named events that reached any analytics service from its construction on, one entry
// per service reached, read back from the services' diaries.
class SentAnalytics {
public:
    explicit SentAnalytics(HeadlessGame& game) : game(game), from(Last(game)) {}
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const AnalyticsLine& a : AnalyticsLines(game))
            if (a.line["seq"].get<uint64_t>() > from && a.line.contains("name"))
                names.push_back(a.line["name"].get<std::string>());
        return names;
    }
    bool Has(const std::string& name) const {
        const std::vector<std::string> names = Names();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

private:
    static uint64_t Last(HeadlessGame& game) {
        const std::vector<AnalyticsLine> lines = AnalyticsLines(game);
        return lines.empty() ? 0 : lines.back().line["seq"].get<uint64_t>();
    }
    HeadlessGame& game;
    uint64_t from;
};

}  // namespace thumpyard::test
