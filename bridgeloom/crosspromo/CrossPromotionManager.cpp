/*
 * Runs the campaign exchange as coroutines: an encrypted request goes out, the answer is decrypted
 * and read, and a filled answer leads on to its picture. AdRequestRoutine hands over to ImageStep,
 * which ends in TakeImage, the one place that sets the current result. Clicks take a separate
 * routine that reads that result. Initialize must succeed before RequestAd does anything, and both
 * request kinds share commonMeta, which Stamp refreshes just before it is copied into a message.
 */
#include "bridgeloom/crosspromo/CrossPromotionManager.h"

#include <chrono>
#include <exception>
#include <memory>

#include "bridgeloom/RoutineRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/PngImage.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WebAddress.h"
#include "engine/platform/WebRequests.h"
#include "progress/KettlebirdSecurity.h"

namespace Kettlebird::Bridgeloom::Production {

namespace {

using thumpyard::KettlebirdSecurity;

// Endpoint appends the key directly, so both paths must end in the parameter name and its equals
// sign; the log masking looks for that same name.
constexpr const char* AD_PATH = "/api/v1/ad?api_key=";
constexpr const char* ACTION_PATH = "/api/v1/action?api_key=";
constexpr size_t LOGGED_TEXT = 120;  // characters of outside text a log line quotes

int64_t MillisecondsSinceEpoch() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(engine::DeviceClock::WallNow().time_since_epoch()).count();
}

// The file name of an address's path, without its folder, query and extension.
std::string FileStem(const std::string& url) {
    // Query and fragment go first, so that a slash or dot inside them is not taken for part of the
    // path. An address ending in /art/fox.v2.png?w=6.4 gives "fox.v2".
    std::string path = url.substr(0, url.find_first_of("?#"));
    const size_t scheme = path.find("://");
    if (scheme != std::string::npos) {
        const size_t pathStart = path.find('/', scheme + 3);
        // An address with a host and no path yields an empty name; otherwise the host itself would
        // be taken for the file.
        path = pathStart == std::string::npos ? std::string() : path.substr(pathStart);
    }
    // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, so the whole text is the
    // name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void Warn(const std::string& message) { engine::Log::Warning("cross - " + message); }

// The picture cached under `key`; a text that no longer decodes is no picture.
CrossPromotionTexture Cached(const engine::Preferences& prefs, const std::string& key) {
    const std::optional<thumpyard::cipher::Bytes> png = thumpyard::cipher::FromBase64(prefs.GetString(key));
    if (!png || png->empty()) return nullptr;
    // Decode is given a view of the bytes in png, which stays alive until the call is over.
    std::optional<engine::PixelImage> image =
        engine::PngImage::Decode({reinterpret_cast<const char*>(png->data()), png->size()});
    return image ? std::make_shared<const engine::PixelImage>(std::move(*image)) : nullptr;
}

}  // namespace

std::string CrossPromotionManager::ConnectionType() {
    switch (engine::DeviceFacts::InternetReachability()) {
        case engine::NetworkReachability::NotReachable: return "none";
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return "carrier";
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return "wifi";
    }
    return "none";
}

std::string CrossPromotionManager::CacheKey(const std::string& campaignId, const std::string& imageUrl,
                                            const std::string& campaignVersion) {
    // Campaign "c7", picture /art/fox.png and version "3" give "c7-fox-3". The folder is not part
    // of the key, so a picture replaced under the same file name is fetched again only if the
    // campaign's id or version changes.
    return campaignId + "-" + FileStem(imageUrl) + "-" + campaignVersion;
}

void CrossPromotionManager::Initialize(RoutineRunner& runner, const Records::CrossPromotionConfig& given) {
    config = given;
    advertisingId.reset();
    result.reset();
    API_KEY = config.API_KEY;
    API_SECRET = config.API_SECRET;
    // The length must be exactly 32 bytes. Both checks come before container is set, so a first
    // call that throws leaves the manager uninitialized and RequestAd returns at once.
    if (API_KEY.size() != KEY_LENGTH) throw CrossPromotionError("Crosspromo - Check your api key");
    if (API_SECRET.size() != KEY_LENGTH) throw CrossPromotionError("Crosspromo - Check your api secret");
    commonMeta = {};
    commonMeta.udid = device.udid;
    commonMeta.platform = "Android";
    commonMeta.bundle_id = device.bundleId;
    commonMeta.sdk_version = SDK_VERSION;
    commonMeta.os_version = device.osVersion;
    commonMeta.device = device.device;
    commonMeta.app_version = device.appVersion;
    commonMeta.app_build = config.BUILD;
    commonMeta.engine_version = device.engineVersion;
    commonMeta.client_ts = MillisecondsSinceEpoch();
    clickAction = {};
    requestAction = {};
    container = &runner;
    // A desktop has no advertising identifier: the platform's answer is empty, and immediate.
    advertisingId = "";
    commonMeta.advertising_id = *advertisingId;
    if (config.serverUrl.empty()) engine::Log::Info("Crosspromo - no server address: no campaign is asked for");
}

void CrossPromotionManager::RequestAd(int32_t session) {
    if (!container) return;
    // The old campaign is dropped and its routine stopped before the server check, so IsAdLoaded
    // turns false even when no new request can be sent.
    result.reset();
    container->StopRoutine(adRequester);
    if (config.serverUrl.empty() || !platform.web) return;
    adRequester = container->StartRoutine(AdRequestRoutine(session));
}

CrossPromotionTexture CrossPromotionManager::GetAdTexture() {
    if (!result) return nullptr;
    result->showed = true;
    return result->texture;
}

void CrossPromotionManager::ShowStorePage(int32_t session) {
    if (!result || !container) return;
    // The routine gets its own copy of the store address, because a later RequestAd may reset
    // result while the click report is still under way.
    container->StartRoutine(ClickRoutine(result->response.project.store_url, session));
}

// Refreshes the fields that vary between requests. Callers run it before copying commonMeta into
// their message, which would otherwise carry the previous session, connection and time.
void CrossPromotionManager::Stamp(int32_t session) {
    commonMeta.session_id = session;
    commonMeta.connection_type = ConnectionType();
    commonMeta.client_ts = MillisecondsSinceEpoch();
}

std::string CrossPromotionManager::Endpoint(const char* path) const { return config.serverUrl + path + API_KEY; }

std::string CrossPromotionManager::Sealed(const std::string& json) const {
    // Encrypts before wrapping; OpenAnswer undoes the two steps in reverse order with the same
    // secret.
    return CrossPromotionWire::Envelope(KettlebirdSecurity::EncryptStringAES(json, API_SECRET));
}

// Each failure is counted under its own label, such as "timed out" or "http 503". A success is not
// counted here, because the caller counts the status found inside, which keeps it to one entry per
// completed ad request.
std::optional<std::string> CrossPromotionManager::OpenAnswer(const engine::WebAnswer& answer,
                                                             const std::string& endpoint) {
    const std::string where = engine::WebAddress::Masked(endpoint, "api_key");
    if (!answer.answered) {
        Count(answer.timedOut ? "timed out" : "no answer");
        Warn("request error - " + where + " - " + answer.error);
        return std::nullopt;
    }
    if (answer.status != 200) {
        Count("http " + std::to_string(answer.status));
        // An error body is looked for from status 400 up. Its code and message are outside text,
        // so each is shortened before it reaches the log.
        const auto error = answer.status >= 400 ? CrossPromotionWire::ReadErrorResponse(answer.body) : std::nullopt;
        Warn("request error - " + where + " - status " + std::to_string(answer.status) +
             (error ? " " + engine::Shortened(error->code, LOGGED_TEXT) + ": " +
                          engine::Shortened(error->message, LOGGED_TEXT)
                    : std::string()));
        return std::nullopt;
    }
    try {
        const std::optional<std::string> data = CrossPromotionWire::OpenEnvelope(answer.body);
        if (data) return KettlebirdSecurity::DecryptStringAES(*data, API_SECRET);
    } catch (const std::exception&) {
        // a damaged cipher text, or another key: the same as no envelope
    }
    Count("undecodable");
    Warn("request error - " + where + " - an answer that does not decode");
    return std::nullopt;
}

engine::Routine CrossPromotionManager::AdRequestRoutine(int32_t session) {
    while (!advertisingId) co_await engine::NextFrame{};
    // Checks once a frame with no time limit of its own; the request timeout is not involved until
    // Send.
    while (engine::DeviceFacts::InternetReachability() == engine::NetworkReachability::NotReachable)
        co_await engine::NextFrame{};
    result.reset();
    // Stamped after the wait, so the message carries the connection and time of sending, not those
    // of the moment RequestAd was called.
    Stamp(session);
    requestAction.meta = commonMeta;
    const std::string endpoint = Endpoint(AD_PATH);
    ++statistics.requests;
    engine::WebRequest request = platform.web->Send({engine::WebMethod::Post, endpoint,
                                                     Sealed(CrossPromotionWire::RequestJson(requestAction)),
                                                     {{"Content-Type", "application/json"}}, requestTimeout,
                                                     MAX_ANSWER_BYTES});
    // The lambda may hold a reference to request because the local lives in the coroutine's frame,
    // which persists while the routine is suspended.
    co_await engine::WaitUntil([&request] { return request.IsDone(); });
    const std::optional<std::string> inner = OpenAnswer(request.Answer(), endpoint);
    if (!inner) co_return;
    const std::optional<CrossPromotionResponse> response = CrossPromotionWire::ReadResponse(*inner);
    if (!response) {
        Count("undecodable");
        co_return;
    }
    // The shortened status limits the length of the map key; the comparison below uses the full
    // text. Statuses other than FILL are counted and end the routine without a campaign.
    Count(engine::Shortened(response->status, MAX_STATUS_LENGTH));
    if (response->status != "FILL") co_return;
    std::optional<CrossPromotionFillResponse> fill = CrossPromotionWire::ReadFillResponse(*inner);
    if (fill) co_await ImageStep(std::move(*fill));
}

engine::Routine CrossPromotionManager::ImageStep(CrossPromotionFillResponse fill) {
    // This refers into fill, so campaign must not be used once fill has been moved into TakeImage.
    // The key is built up front and stays valid.
    const CrossPromotionResponseCampaign& campaign = fill.campaign;
    const std::string key = CacheKey(campaign.id, campaign.image_url, campaign.version);
    engine::Preferences* prefs = engine::Preferences::Current();
    // Without a preference store the picture is downloaded and used, but not kept.
    if (prefs && prefs->HasKey(key)) {
        if (CrossPromotionTexture cached = Cached(*prefs, key)) {
            TakeImage(std::move(fill), std::move(cached), true);
            co_return;
        }
        // A cached picture that no longer decodes is as good as none: it is fetched again.
    }
    engine::WebRequest download =
        platform.web->Send({engine::WebMethod::Get, campaign.image_url, {}, {}, requestTimeout, MAX_IMAGE_BYTES});
    co_await engine::WaitUntil([&download] { return download.IsDone(); });
    const engine::WebAnswer& answer = download.Answer();
    if (!answer.answered || answer.status != 200) {
        Warn("request texture error - " +
             (answer.answered ? "status " + std::to_string(answer.status) : engine::Shortened(answer.error, LOGGED_TEXT)));
        co_return;
    }
    // Decoded before anything is stored, so a body that is not a readable picture never reaches
    // the cache or the download count.
    std::optional<engine::PixelImage> image = engine::PngImage::Decode(answer.body);
    if (!image) {
        Warn("request texture error - texture is null");
        co_return;
    }
    auto texture = std::make_shared<const engine::PixelImage>(std::move(*image));
    if (prefs) {
        const std::string png = engine::PngImage::Encode(*texture);
        // Preference values are text, so the PNG bytes are stored as base64; Cached reverses this.
        prefs->SetString(key, thumpyard::cipher::ToBase64(thumpyard::cipher::AsBytes(png)));
        prefs->Save();
    }
    ++statistics.imagesDownloaded;
    TakeImage(std::move(fill), std::move(texture), false);
}

void CrossPromotionManager::TakeImage(CrossPromotionFillResponse fill, CrossPromotionTexture texture, bool fromCache) {
    if (fromCache) ++statistics.imagesFromCache;
    // Set before the event is raised, so a handler that asks for the result finds the new
    // campaign. The texture is copied, not moved, because Invoke still needs it.
    result = CrossPromotionResult{texture, std::move(fill), false, fromCache};
    // With no subscriber the campaign waits as not yet showed until GetAdTexture collects it. With
    // one, the event itself counts as handing it over.
    if (!OnCrossPromotionLoaded.HasSubscribers()) return;
    result->showed = true;
    OnCrossPromotionLoaded.Invoke(texture);
}

engine::Routine CrossPromotionManager::ClickRoutine(std::string url, int32_t session) {
    // A tap during a running report is dropped, which prevents a second report and a second store
    // page.
    if (clickSending) co_return;
    if (!result) co_return;  // no campaign on offer any more: no report, no store page
    clickSending = true;
    Stamp(session);
    // This reference is used only before the wait below, during which RequestAd may reset result.
    // Code after the wait has to rely on url and other copies.
    const CrossPromotionFillResponse& offer = result->response;
    clickAction.meta = commonMeta;
    clickAction.data = {offer.req_id, {offer.strategy.id, offer.strategy.version},
                        {offer.campaign.id, offer.campaign.version}};
    const std::string endpoint = Endpoint(ACTION_PATH);
    ++statistics.clicks;
    // Unlike the ad request, this does not wait for a connection: the request timeout of 5 seconds
    // bounds how long the player waits for the store page.
    engine::WebRequest report = platform.web->Send({engine::WebMethod::Post, endpoint,
                                                    Sealed(CrossPromotionWire::ClickJson(clickAction)),
                                                    {{"Content-Type", "application/json"}}, requestTimeout,
                                                    MAX_ANSWER_BYTES});
    co_await engine::WaitUntil([&report] { return report.IsDone(); });
    // The answer changes nothing: the store page opens whatever it was.
    if (const engine::WebAnswer& answer = report.Answer(); !answer.answered || answer.status != 200)
        Warn("click report error - " + engine::WebAddress::Masked(endpoint, "api_key") + " - " +
             (answer.answered ? "status " + std::to_string(answer.status) : answer.error));
    // An empty address or an absent opener leaves the click reported and no page opened.
    if (!url.empty() && platform.openStore) platform.openStore(url);
    // Lowered last, so taps are ignored until the opener has returned. An early exit added after
    // the flag is raised must lower it too, or later clicks would be dropped.
    clickSending = false;
}

}  // namespace Kettlebird::Bridgeloom::Production
