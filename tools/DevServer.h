#pragma once
// The development server of the cross-promotion protocol and the remote settings, for the
// studio's developers and the tests: it speaks the protocol as the studio's server does, on a
// loopback address only. It checks the api key, opens requests with the API secret, picks a
// campaign from a JSON file, answers FILL or NO_FILL sealed the same way, serves the campaigns'
// pictures and the published remote settings, and appends every request it opened to a
// JSON-lines log. Its fault modes make it a bad server on purpose.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace thumpyard::tools {

enum class Fault { None, Slow, Garbage, WrongKey, Status500, Huge, Reset, BadUrl };

// "slow" -> Fault::Slow ...; false for a name that is no fault.
bool ParseFault(const std::string& name, Fault& fault);

struct DevServerOptions {
    std::string apiKey;
    std::string apiSecret;
    std::string campaignsFile;  // {"campaigns": [...]}, read at every request; the first of another game is offered
    std::string imagesDir;      // the pictures /images/NAME serves
    std::string settingsFile;   // the published settings /settings serves
    std::string logFile;        // one line per request opened
    std::string fillStatus = "FILL";  // the status of an answer that carries a campaign
    Fault fault = Fault::None;
    std::set<std::string> faultOn{"ad", "action", "image", "settings"};
    long faultTimes = -1;       // how many answers are faulted; -1: all
    double slowSeconds = 8.0;   // how long a slow answer waits
};

class DevServer {
public:
    explicit DevServer(DevServerOptions options);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds 127.0.0.1 on `port` (0: a free one); the port, or -1 when it cannot.
    int Bind(int port);
    // Serves until Stop; false when it could not.
    bool Serve();
    // From any thread: ends Serve, and cuts short the answers a slow fault holds back. A Serve
    // that has not begun yet is waited for, so that the stop is never lost.
    void Stop();

private:
    void Route();
    void HandleAction(const httplib::Request& request, httplib::Response& response, const char* endpoint);
    void HandleImage(const httplib::Request& request, httplib::Response& response);
    void HandleSettings(httplib::Response& response);
    // The fault for this answer of `endpoint`, counted; Fault::None once the faults are spent.
    Fault TakeFault(const char* endpoint);
    // Applies the faults that replace any answer; true when one did.
    bool Misbehave(Fault fault, httplib::Response& response);
    std::string Answer(const std::string& requestJson, Fault fault);
    std::string Seal(const std::string& json, Fault fault) const;
    void Log(const std::string& requestJson);
    void Wait(double seconds);

    DevServerOptions options;
    std::unique_ptr<httplib::Server> server;
    std::string base;  // http://127.0.0.1:PORT
    std::mutex logMutex;
    std::mutex waitMutex;
    std::condition_variable waitEnd;
    bool stopping = false;
    std::atomic<bool> served{false};  // Serve has returned
    std::atomic<long> faultsLeft;
    std::atomic<long> requestCount{0};
};

}  // namespace thumpyard::tools
