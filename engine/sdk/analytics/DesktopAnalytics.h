#pragma once
// Desktop stand-ins of the three outside analytics SDKs. Each writes one JSON line per call to
// `<data dir>/sdk/analytics/<service>.jsonl` ("gameanalytics", "firebase", "facebook"): a
// sequence number shared by the three ("seq"), so that the order across services reads back,
// the run's clock in seconds ("t"), the call, its name, its typed parameters and its value.
// Like the real SDKs they answer later than asked: "initialised" and the dependency status come
// on the next frame, on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/sdk/JsonLines.h"
#include "engine/sdk/analytics/AnalyticsSdks.h"

namespace engine::sdk {

class DesktopAnalytics : public Component {
public:
    enum class Service { GameAnalytics = 0, Firebase = 1, Facebook = 2 };
    static constexpr int SERVICE_COUNT = 3;
    static const char* ServiceName(Service service);

    // Set before the object wakes.
    std::string dataDir;  // where the diaries go; empty keeps none
    // How the outside services answer (a test may make them fail).
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    bool facebookStarts = true;

    DesktopAnalytics();
    ~DesktopAnalytics() override;

    void Awake() override;
    void Update() override;

    IGameAnalyticsSdk& GameAnalytics();
    IFirebaseAnalyticsSdk& Firebase();
    IFacebookSdk& Facebook();
    const std::string& DiaryPath(Service service) const;

    // Starts a diary line of `service`: the sequence number, the time, the call and its name
    // (left out when empty). The caller adds the details and ends it with Noted().
    JsonWriter& Line(Service service, const char* call, std::string_view name);
    void Noted(Service service);
    // A line of the call and its name alone.
    void Note(Service service, const char* call, std::string_view name);
    // Runs `task` on the next frame.
    void OnNextFrame(std::function<void()> task);
    // Parameters as the diaries write them: "params":[{"name", "type", "value"}, ...].
    static void WriteTyped(JsonWriter& line, const AnyParameters& parameters);

    class GameAnalyticsFace;
    class FirebaseFace;
    class FacebookFace;

private:
    struct Task {
        uint64_t afterFrame;
        std::function<void()> run;
    };

    std::unique_ptr<GameAnalyticsFace> gameAnalytics;
    std::unique_ptr<FirebaseFace> firebase;
    std::unique_ptr<FacebookFace> facebook;
    JsonLines diaries[SERVICE_COUNT];
    uint64_t sequence = 0;
    std::vector<Task> tasks, due;
};

}  // namespace engine::sdk
