#pragma once
// The cross-promotion client. Once per session it asks the studio's cross-promotion server for
// one campaign, takes the campaign's picture from the preference store or downloads it, and
// hands it to the cross-promotion button; a tap reports the click to the server and then opens
// the promoted game's store page.
//
// Requests run as routines on the runner given to Initialize and wait for the web requests of
// the platform; at most one ad request (with its picture) and one click report run at a time.
// Every request has a 5 s limit and every answer a size cap. Nothing is retried: a failure of any
// kind leaves no campaign this session, and the next session asks again. The API key travels in
// the query, so addresses are written to the log with the key masked; the secret never is.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "bridgeloom/BridgeloomConfig.h"
#include "bridgeloom/crosspromo/CrossPromotionMessages.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/render/Capture.h"

namespace engine {
class WebRequests;
struct WebAnswer;
}  // namespace engine

namespace Kettlebird::Bridgeloom {

class RoutineRunner;

// The device and application as the platform describes them.
struct DeviceDescription {
    std::string udid, bundleId, osVersion, device, appVersion, engineVersion;
};

class CrossPromotionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A campaign picture, shared with the button that shows it.
using CrossPromotionTexture = std::shared_ptr<const engine::PixelImage>;

struct CrossPromotionResult {
    CrossPromotionTexture texture;
    CrossPromotionFillResponse response;
    bool showed = false;  // handed to the button
    bool fromCache = false;
};

// What the client did this run, for the report.
struct CrossPromotionStatistics {
    int requests = 0;                   // ad requests sent
    std::map<std::string, int> answers;  // by the answer's status, or why there was none
    int imagesFromCache = 0;
    int imagesDownloaded = 0;
    int clicks = 0;  // click reports sent
};

// What the client reaches on the platform.
struct CrossPromotionPlatform {
    engine::WebRequests* web = nullptr;
    std::function<void(const std::string&)> openStore;  // the store opener (NativeStore)
};

namespace Production {

class CrossPromotionManager {
public:
    static constexpr const char* SDK_VERSION = "1.1";
    static constexpr size_t KEY_LENGTH = 32;
    static constexpr int32_t requestTimeout = 5;  // seconds, every request and download
    static constexpr size_t MAX_ANSWER_BYTES = 64 * 1024;
    static constexpr size_t MAX_IMAGE_BYTES = 4 * 1024 * 1024;
    // What the report keeps of a status the server made up.
    static constexpr size_t MAX_STATUS_LENGTH = 32;

    CrossPromotionManager(DeviceDescription device, CrossPromotionPlatform platform)
        : device(std::move(device)), platform(std::move(platform)) {}

    // A campaign picture is ready.
    engine::Event<CrossPromotionTexture> OnCrossPromotionLoaded;
    // Part of the client's face; it is never raised.
    engine::Event<> OnCrossPromotionFailed;

    // Throws CrossPromotionError on a key or secret of the wrong length. `container` hosts the
    // routines.
    void Initialize(RoutineRunner& container, const Records::CrossPromotionConfig& config);
    // Forgets the campaign, stops the running request and its download, and asks anew.
    void RequestAd(int32_t session);
    bool IsAdLoaded() const { return result.has_value(); }
    bool IsAdShowed() const { return result && result->showed; }
    // Marks the campaign handed out; null when there is none.
    CrossPromotionTexture GetAdTexture();
    // Reports the click on the campaign on offer, then opens its store page.
    void ShowStorePage(int32_t session);

    bool IsInitialized() const { return container != nullptr; }
    const CrossPromotionActionMeta& CommonMeta() const { return commonMeta; }
    const std::optional<CrossPromotionResult>& Result() const { return result; }
    const CrossPromotionStatistics& Statistics() const { return statistics; }

    // "none", "carrier" or "wifi" for the device's reachability now.
    static std::string ConnectionType();
    // "{id}-{file name of the picture's address without folder and extension}-{version}".
    static std::string CacheKey(const std::string& campaignId, const std::string& imageUrl,
                                const std::string& campaignVersion);

private:
    engine::Routine AdRequestRoutine(int32_t session);
    engine::Routine ImageStep(CrossPromotionFillResponse fill);
    engine::Routine ClickRoutine(std::string url, int32_t session);

    void Stamp(int32_t session);
    std::string Endpoint(const char* path) const;
    std::string Sealed(const std::string& json) const;
    // The inner JSON of a 200 answer, or nullopt (counted and logged) for any other.
    std::optional<std::string> OpenAnswer(const engine::WebAnswer& answer, const std::string& endpoint);
    void Count(const std::string& what) { ++statistics.answers[what]; }
    void TakeImage(CrossPromotionFillResponse fill, CrossPromotionTexture texture, bool fromCache);

    DeviceDescription device;
    CrossPromotionPlatform platform;
    Records::CrossPromotionConfig config;
    RoutineRunner* container = nullptr;
    std::string API_KEY, API_SECRET;
    std::optional<std::string> advertisingId;
    CrossPromotionActionMeta commonMeta;
    CrossPromotionRequestAction requestAction;
    CrossPromotionClickAction clickAction;
    std::optional<CrossPromotionResult> result;
    engine::RoutineHandle adRequester;
    bool clickSending = false;
    CrossPromotionStatistics statistics;
};

}  // namespace Production
}  // namespace Kettlebird::Bridgeloom
