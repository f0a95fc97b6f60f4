#pragma once
// What the service tests share: the SDK diaries read back, runs until something happens, the
// log and the analytics events caught as the game sends them.

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "bridgeloom/Bridgeloom.h"
#include "bridgeloom/analytics/AnalyticManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/sdk/ads/DesktopAdServer.h"
#include "engine/sdk/ads/DesktopMediationSdk.h"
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

// The analytics events the hub's analytics manager sends while it is active, one entry per
// service reached.
class SentAnalytics {
public:
    SentAnalytics() {
        auto* manager = dynamic_cast<BL::Production::AnalyticManager*>(BL::Bridgeloom::AnalyticManager.get());
        if (manager)
            subscriptions.Add(manager->OnEventSent,
                              [this](const std::string& name, BL::AnalyticPlatform) { names.push_back(name); });
    }
    bool Has(const std::string& name) const { return std::find(names.begin(), names.end(), name) != names.end(); }
    std::vector<std::string> names;

private:
    engine::Subscriptions subscriptions;
};

}  // namespace thumpyard::test
