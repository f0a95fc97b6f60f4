/*
 * Answers ad requests, clicks, pictures and settings over HTTP on the loopback address, well or
 * badly as the options say. An ad request or click must pass the key check and open with the
 * secret; it is then logged, may take a fault, and is answered sealed. Pictures and settings skip
 * those checks and come straight from files. Bind has to come before Serve, because picture
 * addresses are built from the base it sets. Handlers can run at the same time, so the counters
 * are atomic and the log and the stop flag have mutexes.
 */
#include "tools/DevServer.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "progress/KettlebirdSecurity.h"

namespace thumpyard::tools {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* JSON_TYPE = "application/json";
// Past every cap of the game's client: 1 MiB of answer, 8 MiB of picture.
constexpr size_t HUGE_ANSWER = 1024 * 1024;
constexpr size_t HUGE_PICTURE = 8 * 1024 * 1024;
// A cut answer promises this much and sends a few bytes of it.
constexpr size_t CUT_LENGTH = 4096;

// The names the command line accepts. Fault::None has no entry, so it cannot be asked for by name.
const std::pair<const char*, Fault> FAULTS[] = {
    {"slow", Fault::Slow},           {"garbage", Fault::Garbage}, {"wrong-key", Fault::WrongKey},
    {"status-500", Fault::Status500}, {"huge", Fault::Huge},      {"reset", Fault::Reset},
    {"bad-url", Fault::BadUrl},
};

// An empty result alone could also be an empty file, so `found` tells whether the file opened.
// Binary mode keeps the bytes of pictures as they are.
std::string ReadFile(const std::string& path, bool& found) {
    std::ifstream in(path, std::ios::binary);
    found = static_cast<bool>(in);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Errors go out as plain JSON, not sealed, so a client without the right secret can still read the
// code.
void Error(httplib::Response& response, int status, const std::string& code, const std::string& message) {
    response.status = status;
    response.set_content(Json{{"status", "ERROR"}, {"req_id", ""}, {"code", code}, {"message", message}}.dump(),
                         JSON_TYPE);
}

// The text of a request's envelope opened with `secret`; empty when it does not open.
std::string Opened(const std::string& body, const std::string& secret) {
    // With exceptions turned off, text that is not JSON gives a discarded value, which is no
    // object and so fails the next check.
    const nlohmann::json envelope = nlohmann::json::parse(body, nullptr, false);
    if (!envelope.is_object() || !envelope.contains("data") || !envelope["data"].is_string()) return {};
    try {
        return KettlebirdSecurity::DecryptStringAES(envelope["data"].get<std::string>(), secret);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

// `fault` is left untouched when the name is unknown.
bool ParseFault(const std::string& name, Fault& fault) {
    for (const auto& [text, value] : FAULTS)
        if (name == text) {
            fault = value;
            return true;
        }
    return false;
}

// faultsLeft is set from the member `options`, not from `given`, which has been moved from by
// then; this relies on `options` being declared first in the class. The routes are in place before
// anything can listen.
DevServer::DevServer(DevServerOptions given)
    : options(std::move(given)), server(std::make_unique<httplib::Server>()), faultsLeft(options.faultTimes) {
    Route();
}

// Defined here because the header only forward-declares httplib::Server, and the unique_ptr needs
// the full type to delete it.
DevServer::~DevServer() = default;

int DevServer::Bind(int port) {
    const int bound = port == 0 ? server->bind_to_any_port("127.0.0.1") : (server->bind_to_port("127.0.0.1", port) ? port : -1);
    // Set only on success and before Serve starts, so handlers can read it without a lock.
    if (bound > 0) base = "http://127.0.0.1:" + std::to_string(bound);
    return bound;
}

bool DevServer::Serve() {
    const bool served = server->listen_after_bind();
    // Set even when listening failed, since Stop waits for either a running server or this flag.
    // The local variable hides the member, hence `this->`.
    this->served = true;
    return served;
}

void DevServer::Stop() {
    {
        // Changed under the mutex so that a waiter cannot check the flag, miss the notification
        // and then sleep its full time.
        const std::lock_guard lock(waitMutex);
        stopping = true;
    }
    waitEnd.notify_all();
    // httplib's stop ends only a server that is running: a signal may come before it runs.
    while (!server->is_running() && !served) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server->stop();
}

void DevServer::Route() {
    server->Post("/api/v1/ad", [this](const auto& rq, auto& rs) { HandleAction(rq, rs, "ad"); });
    server->Post("/api/v1/action", [this](const auto& rq, auto& rs) { HandleAction(rq, rs, "action"); });
    // The first character cannot be a dot, and slashes and percent signs are not in the set at
    // all, so the captured name stays a plain file name inside the images folder.
    server->Get(R"(/images/([A-Za-z0-9_-][A-Za-z0-9._-]*))", [this](const auto& rq, auto& rs) { HandleImage(rq, rs); });
    server->Get("/settings", [this](const auto&, auto& rs) { HandleSettings(rs); });
}

// Answers of endpoints not on the list return before the counter, so they use up no faults. With
// faultTimes 1 the first call sees 1 and takes the fault, the second sees 0 and does not. The
// atomic subtraction keeps the count right when handlers run together.
Fault DevServer::TakeFault(const char* endpoint) {
    if (options.fault == Fault::None || !options.faultOn.contains(endpoint)) return Fault::None;
    if (options.faultTimes < 0) return options.fault;
    return faultsLeft.fetch_sub(1) > 0 ? options.fault : Fault::None;
}

void DevServer::Wait(double seconds) {
    std::unique_lock lock(waitMutex);
    // Returns at once if Stop has already been called, so a slow answer does not hold up the
    // shutdown.
    waitEnd.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping; });
}

// A false return means the caller goes on: after Slow it gives its normal answer late, and the
// faults handled elsewhere pass through untouched.
bool DevServer::Misbehave(Fault fault, httplib::Response& response) {
    switch (fault) {
        case Fault::Slow: Wait(options.slowSeconds); return false;
        case Fault::Status500: Error(response, 500, "SERVER_ERROR", "the development server fails on purpose"); return true;
        case Fault::Reset:
            // Headers promising an answer, a few bytes of it, then the connection is dropped.
            response.set_content_provider(CUT_LENGTH, JSON_TYPE, [](size_t offset, size_t, httplib::DataSink& sink) {
                // These 9 bytes are all that is sent of the 4096 promised; returning false then
                // makes httplib give up on the answer.
                if (offset == 0) sink.write("{\"data\":\"", 9);
                return false;
            });
            return true;
        default: return false;
    }
}

void DevServer::HandleAction(const httplib::Request& request, httplib::Response& response, const char* endpoint) {
    if (request.get_param_value("api_key") != options.apiKey)
        return Error(response, 401, "INVALID_API_KEY", "unknown api key");
    // Text that does not open comes back empty, fails to parse below and gets the same 400 as a
    // message of the wrong type.
    const std::string opened = Opened(request.body, options.apiSecret);
    const nlohmann::json message = nlohmann::json::parse(opened, nullptr, false);
    const char* expected = std::string(endpoint) == "ad" ? "REQUEST" : "CLICK";
    if (!message.is_object() || message.value("type", "") != expected)
        return Error(response, 400, "BAD_REQUEST", std::string("not a sealed ") + expected + " message");
    // Logged before the fault is taken, so requests answered badly appear in the log too, while
    // refused ones neither appear nor use up a fault.
    Log(opened);
    const Fault fault = TakeFault(endpoint);
    if (Misbehave(fault, response)) return;
    if (fault == Fault::Garbage) return response.set_content("<html>a proxy's error page</html>", "text/html");
    // The wrapping adds 11 bytes, so the body is 1048587 bytes, just over 1 MiB.
    if (fault == Fault::Huge) return response.set_content("{\"data\":\"" + std::string(HUGE_ANSWER, 'A') + "\"}", JSON_TYPE);
    const std::string inner = std::string(endpoint) == "ad"
                                  ? Answer(opened, fault)
                                  : Json{{"status", "OK"}, {"req_id", message.value("/data/req_id"_json_pointer, "")}}.dump();
    response.set_content(Seal(inner, fault), JSON_TYPE);
}

std::string DevServer::Answer(const std::string& requestJson, Fault fault) {
    // Counted before the campaigns are looked at, so a NO_FILL has a number of its own too: dev-1,
    // dev-2 and so on.
    const std::string reqId = "dev-" + std::to_string(++requestCount);
    bool found = false;
    // `found` is not needed: a missing or broken file parses to no object, leaves no offers and
    // ends as NO_FILL.
    const nlohmann::json file = nlohmann::json::parse(ReadFile(options.campaignsFile, found), nullptr, false);
    const nlohmann::json request = nlohmann::json::parse(requestJson);
    const nlohmann::json meta = request.contains("meta") && request["meta"].is_object() ? request["meta"]
                                                                                       : nlohmann::json::object();
    std::vector<nlohmann::json> offers;
    if (file.is_object() && file.contains("campaigns") && file["campaigns"].is_array())
        for (const nlohmann::json& c : file["campaigns"])
            if (c.is_object() && c.value("/project/bundle_id"_json_pointer, "") != meta.value("bundle_id", ""))
                offers.push_back(c);
    // Must stay ahead of front() below, which is undefined on an empty vector.
    if (offers.empty()) return Json{{"status", "NO_FILL"}, {"req_id", reqId}}.dump();
    // The first campaign of another game: reorder the file to promote another.
    const nlohmann::json& c = offers.front();
    // A picture is a file of the images folder, or an address of its own (another server's).
    const std::string picture = c.value("/campaign/image"_json_pointer, "");
    const bool elsewhere = picture.starts_with("http://") || picture.starts_with("https://");
    const std::string image = fault == Fault::BadUrl ? "file:///etc/hostname"
                              : elsewhere            ? picture
                                                     : base + "/images/" + picture;
    // The ordered JSON type keeps the members as written here. A field the campaign lacks goes out
    // as an empty string.
    return Json{{"status", options.fillStatus},
                {"req_id", reqId},
                {"project", {{"store_url", c.value("/project/store_url"_json_pointer, "")},
                             {"bundle_id", c.value("/project/bundle_id"_json_pointer, "")}}},
                {"campaign", {{"id", c.value("/campaign/id"_json_pointer, "")},
                              {"version", c.value("/campaign/version"_json_pointer, "")},
                              {"image_url", image}}},
                {"strategy", {{"id", c.value("/strategy/id"_json_pointer, "")},
                              {"version", c.value("/strategy/version"_json_pointer, "")}}}}
        .dump();
}

std::string DevServer::Seal(const std::string& json, Fault fault) const {
    // The wrong key: the secret read backwards, as a server set up with another game's would.
    const std::string key = fault == Fault::WrongKey ? std::string(options.apiSecret.rbegin(), options.apiSecret.rend())
                                                     : options.apiSecret;
    // Encrypts first and wraps second, the reverse of how Opened takes a request apart.
    return "{\"data\":\"" + KettlebirdSecurity::EncryptStringAES(json, key) + "\"}";
}

// WrongKey and BadUrl have no meaning for a picture: they are counted as taken, but the file is
// served as usual.
void DevServer::HandleImage(const httplib::Request& request, httplib::Response& response) {
    const Fault fault = TakeFault("image");
    if (Misbehave(fault, response)) return;
    if (fault == Fault::Garbage) return response.set_content("GIF89a, not a PNG", "image/png");
    if (fault == Fault::Huge) {
        std::string picture(HUGE_PICTURE, '\0');
        // Overwrites the first 8 zero bytes with the PNG signature, so the data starts like a
        // picture and its length stays 8388608.
        picture.replace(0, 8, "\x89PNG\r\n\x1a\n", 8);
        return response.set_content(picture, "image/png");
    }
    bool found = false;
    const std::string png = ReadFile(options.imagesDir + "/" + request.matches[1].str(), found);
    if (!found) return Error(response, 404, "NOT_FOUND", "no such picture");
    response.set_content(png, "image/png");
}

// The file is sent exactly as published, with no sealing here, so it must already hold sealed
// text. It is read for each request, so a new version needs no restart.
void DevServer::HandleSettings(httplib::Response& response) {
    const Fault fault = TakeFault("settings");
    if (Misbehave(fault, response)) return;
    if (fault == Fault::Garbage) return response.set_content("settings? what settings", "text/plain");
    if (fault == Fault::Huge) return response.set_content("{\"x\":\"" + std::string(HUGE_ANSWER, 'x') + "\"}", JSON_TYPE);
    bool found = false;
    const std::string published = ReadFile(options.settingsFile, found);
    if (!found) return Error(response, 404, "NOT_FOUND", "no settings are published");
    response.set_content(published, JSON_TYPE);
}

void DevServer::Log(const std::string& requestJson) {
    // Members in the order they came; one line each.
    const std::string line = Json::parse(requestJson).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const std::lock_guard lock(logMutex);
    // The lock keeps lines from mixing. The stream closes at the end of the statement, so the line
    // is written out before the request is answered.
    std::ofstream(options.logFile, std::ios::app) << line << '\n';
}

}  // namespace thumpyard::tools
