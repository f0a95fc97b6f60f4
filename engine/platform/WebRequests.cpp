/*
 * Runs HTTP transfers through one curl multi handle and gives each caller a handle to its result.
 * Send checks the address, sets up a WebTransfer and adds it to the list; Poll moves the transfers
 * on, and CollectFinished passes ended ones to Finish, which fills in the answer and takes them
 * off through Remove. The list and the caller's WebRequest share a transfer, so an answer stays
 * readable after it has left the list. A transfer's `owner` is set while it is listed, which tells
 * Cancel whether there is something to stop.
 */
#include "engine/platform/WebRequests.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <mutex>

#include "engine/platform/WebAddress.h"

namespace engine {

namespace {

// Hosts on this machine never go through a proxy the environment names.
constexpr const char* NO_PROXY = "localhost,127.0.0.0/8,::1";
// How long one wait of a headless poll sleeps in curl before looking again, in milliseconds.
constexpr int POLL_WAIT_MS = 100;

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct WebTransfer {
    WebRequests* owner = nullptr;  // null once the request has ended
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    WebRequestParams params;
    WebAnswer answer;
    bool overCap = false;
    std::array<char, CURL_ERROR_SIZE> errorText{};

    ~WebTransfer() {
        // The easy handle still refers to the header list, so it goes first.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    static size_t Receive(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<WebTransfer*>(self);
        const size_t bytes = size * count;
        // With a cap of 65536 and 65000 bytes held, a piece of 1000 is refused whole. The flag
        // lets Finish tell this apart from other write errors.
        if (t.answer.body.size() + bytes > t.params.maxAnswerBytes) {
            t.overCap = true;
            return 0;  // curl ends the transfer with a write error
        }
        t.answer.body.append(data, bytes);
        return bytes;
    }
};

namespace {

void Fail(WebAnswer& answer, std::string why) {
    answer.done = true;
    answer.error = std::move(why);
}

// curl keeps pointers to the body, the error buffer and the transfer itself, not copies, so
// `params` must be in place before this runs and must not change while the transfer does.
void Configure(WebTransfer& t) {
    CURL* e = t.easy;
    const WebRequestParams& s = t.params;
    // curl reads 0 as no time limit, so a value under a millisecond is raised to 1; 5.0 becomes
    // 5000.
    const long timeoutMs = std::max(1L, static_cast<long>(s.timeoutSeconds * 1000.0));
    curl_easy_setopt(e, CURLOPT_URL, s.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, NO_PROXY);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Stops an answer whose declared length is over the cap; Receive catches one that declares
    // none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxAnswerBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebTransfer::Receive);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText.data());
    for (const auto& [name, value] : s.headers) t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
    if (s.method == WebMethod::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, s.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.body.size()));
        // The body goes at once: no "Expect: 100-continue" round trip.
        t.headers = curl_slist_append(t.headers, "Expect:");
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
}

}  // namespace

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    if (this != &other) {
        // The list holds a share too, so just dropping the old one would leave its request running
        // with no handle.
        Cancel();
        transfer_ = std::move(other.transfer_);
    }
    return *this;
}

// An empty handle counts as done, so a loop waiting on one ends.
bool WebRequest::IsDone() const { return !transfer_ || transfer_->answer.done; }

const WebAnswer& WebRequest::Answer() const {
    static const WebAnswer none{true, false, false, 0, {}, "no request"};
    return transfer_ ? transfer_->answer : none;
}

void WebRequest::Cancel() {
    if (!transfer_) return;
    if (transfer_->owner) transfer_->owner->Remove(*transfer_);
    if (!transfer_->answer.done) Fail(transfer_->answer, "cancelled");
    transfer_.reset();
}

WebRequests::WebRequests() {
    GlobalInit();
    multi_ = curl_multi_init();
}

WebRequests::~WebRequests() {
    // Handles may outlive this object. Remove clears their `owner`, so a later Cancel does not
    // call into it, and takes the easy handles off before the multi handle is cleaned up.
    while (!transfers_.empty()) {
        Remove(*transfers_.back());
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

WebRequest WebRequests::Send(WebRequestParams params) {
    auto t = std::make_shared<WebTransfer>();
    t->params = std::move(params);
    // This and the failures below leave `owner` null and the list untouched, so Cancel skips
    // Remove for them.
    if (const std::string problem = WebAddress::Problem(t->params.url); !problem.empty()) {
        Fail(t->answer, "refused address: " + problem);
        return WebRequest(t);
    }
    t->easy = curl_easy_init();
    if (!multi_ || !t->easy) {
        Fail(t->answer, "the network library could not start a request");
        return WebRequest(t);
    }
    Configure(*t);
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), t->easy) != CURLM_OK) {
        Fail(t->answer, "the network library refused the request");
        return WebRequest(t);
    }
    t->owner = this;
    transfers_.push_back(t);
    return WebRequest(t);
}

void WebRequests::Remove(WebTransfer& transfer) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer.easy);
    transfer.owner = nullptr;
    // Finish has already set `done` when it gets here, so its result is kept; from Cancel or the
    // destructor, a request still running ends as cancelled.
    if (!transfer.answer.done) Fail(transfer.answer, "cancelled");
    std::erase_if(transfers_, [&](const auto& t) { return t.get() == &transfer; });
}

void WebRequests::Finish(WebTransfer& t, int code) {
    WebAnswer& a = t.answer;
    if (code == CURLE_OK) {
        // Any HTTP status counts as answered: a 404 arrives here and leaves `error` empty.
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &a.status);
        a.answered = true;
        a.done = true;
    } else if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        a.body.clear();
        Fail(a, "an answer larger than " + std::to_string(t.params.maxAnswerBytes) + " bytes");
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        a.timedOut = true;
        a.body.clear();
        std::array<char, 32> seconds{};
        std::snprintf(seconds.data(), seconds.size(), "%g", t.params.timeoutSeconds);
        Fail(a, "no answer within " + std::string(seconds.data()) + " s");
    } else {
        a.body.clear();
        Fail(a, t.errorText[0] ? t.errorText.data() : curl_easy_strerror(static_cast<CURLcode>(code)));
    }
    Remove(t);
}

void WebRequests::CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        const auto it = std::ranges::find_if(transfers_, [&](const auto& t) { return t->easy == message->easy_handle; });
        if (it != transfers_.end()) {
            const std::shared_ptr<WebTransfer> keep = *it;  // Finish takes it off the list
            // Finish removes the easy handle, which invalidates `message`; the result is passed by
            // value and the message is not read again.
            Finish(*keep, message->data.result);
        }
    }
}

void WebRequests::Poll() {
    if (transfers_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    CollectFinished();
    // Each transfer has a time limit of at least 1 ms, so the list empties in the end. perform
    // follows each wait because curl_multi_poll moves no data itself.
    while (waitForCompletion_ && !transfers_.empty()) {
        curl_multi_poll(multi, nullptr, 0, POLL_WAIT_MS, nullptr);
        curl_multi_perform(multi, &running);
        CollectFinished();
    }
}

}  // namespace engine
