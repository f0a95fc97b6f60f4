/*
 * Checks the configured links, joins them with ids and handles into complete addresses, and opens
 * them from a per-network routine. Links::Read rejects a bad record before any address is built
 * from it; Start then composes the store and Instagram strings, so it must run after the links and
 * the application identifier are set. Each Open method passes its own running flag to a routine,
 * which holds the flag while it waits. OnApplicationPause is the only signal from outside: it
 * raises the flags that a waiting routine reads to decide whether the web page is still wanted.
 */
#include "progress/Utils.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebAddress.h"

namespace Kettlebird {

namespace {

using Node = engine::ConfigFile::Node;

std::string WebPage(const Node& record, const char* key) {
    const std::string url = record.String(key);
    if (url.rfind("https://", 0) != 0 || !engine::WebAddress::Problem(url).empty())
        record[key].Fail("must be an https address");
    return url;
}

// An app's link form: a scheme of letters and "://", nothing that a query could hide in.
std::string AppLink(const Node& record, const char* key) {
    const std::string url = record.String(key);
    const size_t colon = url.find("://");
    const bool schemeOk = colon != std::string::npos && colon > 0 &&
                          std::all_of(url.begin(), url.begin() + static_cast<long>(colon),
                                      [](unsigned char c) { return std::isalpha(c); });
    // The callers append their own "?id=", "?screen_name=" or "?username=", so a "?" already in
    // the setting would give the finished link two queries.
    if (!schemeOk || url.find_first_of("?#& ") != std::string::npos)
        record[key].Fail("must be an app link such as scheme://path, without a query");
    return url;
}

// What goes into a link's path or query: letters, digits, "." and "_", as handles and ids are.
std::string Name(const Node& record, const char* key, bool digitsOnly) {
    const std::string value = record.String(key);
    // The value is joined to links without any escaping, so the character set is the only guard
    // against a broken query. The unsigned char parameter matters: isdigit and isalnum are
    // undefined for negative values.
    const bool ok = !value.empty() && value.size() <= 64 && std::all_of(value.begin(), value.end(), [&](unsigned char c) {
                        return digitsOnly ? std::isdigit(c) : (std::isalnum(c) || c == '.' || c == '_');
                    });
    if (!ok) record[key].Fail(digitsOnly ? "must be digits" : "must be letters, digits, '.' and '_'");
    return value;
}

}  // namespace

Utils::Links Utils::Links::Read(const Node& r) {
    Links l;
    l.storeDetailsUrl = WebPage(r, "storeDetailsUrl");
    l.storeAppDetailsUrl = AppLink(r, "storeAppDetailsUrl");
    l.facebookPageId = Name(r, "facebookPageId", true);
    l.facebookAppUrl = AppLink(r, "facebookAppUrl");
    l.facebookPageUrl = WebPage(r, "facebookPageUrl");
    l.twitterHandle = Name(r, "twitterHandle", false);
    l.twitterAppUrl = AppLink(r, "twitterAppUrl");
    l.twitterPageUrl = WebPage(r, "twitterPageUrl");
    l.instagramHandle = Name(r, "instagramHandle", false);
    l.instagramAppUrl = AppLink(r, "instagramAppUrl");
    l.instagramPageUrl = WebPage(r, "instagramPageUrl");
    l.youtubeChannelUrl = WebPage(r, "youtubeChannelUrl");
    return l;
}

bool Utils::OpenAppLinkOnDesktop(std::string_view url) {
    // OpenAppFirst does not look at this false; it waits out its second as usual and then opens
    // the page.
    engine::Log::Info("Utils: no app on this machine takes " + std::string(url) + "; the web page follows");
    return false;
}

void Utils::Awake() {
    if (!ClaimInstance()) {
        DestroySelf();
        return;
    }
    // An opener assigned before Awake is kept; only an empty one gets the URL opener.
    if (!openWebPage) openWebPage = [](std::string_view url) { return engine::UrlOpener::Open(url); };
}

void Utils::Start() {
    storePageURL = links.storeDetailsUrl + "?id=" + applicationIdentifier;
    storePageURLRate = links.storeAppDetailsUrl + "?id=" + applicationIdentifier;
    instagramAppURL = links.instagramAppUrl + "?username=" + links.instagramHandle;
    instagramPageURL = links.instagramPageUrl;
}

void Utils::OnDestroy() {
    // The store addresses are static, so a duplicate that destroys itself must not wipe those of
    // the live instance.
    if (Instance != this) return;
    storePageURL.clear();
    storePageURLRate.clear();
    ReleaseInstance();
}

void Utils::OnApplicationPause(bool paused) {
    // Resuming changes nothing: the attempt that is waiting reads the flag when its wait ends.
    if (!paused) return;
    // Both flags are raised because a pause does not tell which attempt caused it.
    leftApp = true;
    leftApp2 = true;
}

void Utils::OpenFacebookPage() {
    if (facebookPageOppening) return;
    StartRoutine(OpenAppFirst(facebookPageOppening, leftApp, links.facebookAppUrl + links.facebookPageId,
                              links.facebookPageUrl, true));
}

void Utils::OpenTwitterPage() {
    if (twitterOppening) return;
    StartRoutine(OpenAppFirst(twitterOppening, leftApp2, links.twitterAppUrl + "?screen_name=" + links.twitterHandle,
                              links.twitterPageUrl, true));
}

void Utils::OpenInstagramPage() {
    if (instagramPageOpening) return;
    // Both strings are filled in by Start and are empty before it.
    StartRoutine(OpenAppFirst(instagramPageOpening, leftApp2, instagramAppURL, instagramPageURL, false));
}

void Utils::OpenYoutubePage() {
    if (youtubePageOpening) return;
    StartRoutine(OpenWebPageAtOnce(youtubePageOpening, links.youtubeChannelUrl));
}

// The strings are taken by value because the routine outlives the call that built them; the two
// references are to members of this component.
engine::Routine Utils::OpenAppFirst(bool& running, bool& left, std::string appUrl, std::string pageUrl,
                                    bool realTime) {
    running = true;
    // Cleared before the link is opened, so an earlier pause does not count and one that comes
    // during the opening does.
    left = false;
    openAppLink(appUrl);
    if (realTime) co_await engine::WaitRealSeconds(APP_WAIT_SECONDS);
    else co_await engine::WaitSeconds(APP_WAIT_SECONDS);
    // Paused in the meantime: the app took over, and the web page is not wanted.
    if (left) left = false;
    else openWebPage(pageUrl);
    running = false;
    co_await engine::NextFrame();
}

engine::Routine Utils::OpenWebPageAtOnce(bool& running, std::string pageUrl) {
    running = true;
    openWebPage(pageUrl);
    co_await engine::WaitSeconds(APP_WAIT_SECONDS);
    co_await engine::NextFrame();
    // Held through the wait although the page is already open, so repeated taps within that second
    // do not open it again.
    running = false;
}

}  // namespace Kettlebird
