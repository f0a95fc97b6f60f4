#pragma once
// Web requests through libcurl's multi interface, driven from the frame: requests are added
// when they are sent and advanced once per frame (after LateUpdate), on the main thread, with
// no thread of our own. Results are read from the request's handle once it is done.
//
// Every request is checked against WebAddress's rule (https, or http on this machine only),
// verifies the server's certificate, follows no redirect, has a time limit and a cap on the
// size of its answer: a larger answer fails like any other failure.
//
// A headless run waits in the poll until every request in flight has ended (answered, failed or
// timed out), so that a frame never passes a request in flight and a seed replays the same run
// whatever the network's speed. The window's poll never waits.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

enum class WebMethod { Get, Post };

struct WebRequestParams {
    WebMethod method = WebMethod::Get;
    std::string url{};
    std::string body{};  // sent as it is with a POST
    std::vector<std::pair<std::string, std::string>> headers{};
    double timeoutSeconds = 5.0;
    size_t maxAnswerBytes = 64 * 1024;
};

struct WebAnswer {
    bool done = false;
    bool answered = false;  // the server answered (any status); otherwise `error` says why not
    bool timedOut = false;  // no answer within the time limit
    long status = 0;        // the answer's HTTP status
    std::string body;
    std::string error;      // a few words, fit for the log
};

class WebRequests;
struct WebTransfer;

// The handle of one request. Destroying it (a routine that waited for it was stopped) ends the
// request at once.
class WebRequest {
public:
    WebRequest() = default;
    explicit WebRequest(std::shared_ptr<WebTransfer> transfer) : transfer_(std::move(transfer)) {}
    WebRequest(WebRequest&&) noexcept = default;
    WebRequest& operator=(WebRequest&& other) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest() { Cancel(); }

    bool IsDone() const;
    const WebAnswer& Answer() const;
    void Cancel();

private:
    std::shared_ptr<WebTransfer> transfer_;
};

class WebRequests : public SceneSystem {
public:
    WebRequests();
    ~WebRequests() override;
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    // Headless runs: each poll waits until every request in flight has ended.
    void SetWaitForCompletion(bool wait) { waitForCompletion_ = wait; }
    bool WaitsForCompletion() const { return waitForCompletion_; }

    // Starts the request; a refused address gives a handle that is done at once, with the reason.
    WebRequest Send(WebRequestParams params);
    size_t InFlight() const { return transfers_.size(); }

    void AfterLateUpdate() override { Poll(); }
    void Poll();

private:
    friend class WebRequest;
    void Remove(WebTransfer& transfer);
    void Finish(WebTransfer& transfer, int code);
    void CollectFinished();

    void* multi_ = nullptr;  // CURLM
    std::vector<std::shared_ptr<WebTransfer>> transfers_;
    bool waitForCompletion_ = false;
};

}  // namespace engine
