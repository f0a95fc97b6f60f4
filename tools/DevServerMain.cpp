// thumpyard_devserver: the development server of the cross-promotion protocol and the remote
// settings (tools/DevServer.h). It listens on 127.0.0.1 only and says where on its first line:
//   thumpyard_devserver: listening on http://127.0.0.1:PORT
// SIGINT or SIGTERM end it.

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bridgeloom/BridgeloomConfig.h"
#include "engine/platform/ConfigFile.h"
#include "tools/DevServer.h"

namespace {

using thumpyard::tools::DevServerOptions;

// Goes to stdout for --help and to stderr after a refusal. The defaults named here are set in
// Parse and DevServerOptions, so change them together.
const char* const USAGE =
    "usage: thumpyard_devserver [--port N] [--campaigns FILE] [--images DIR] [--settings FILE]\n"
    "                           [--log FILE] [--services FILE] [--fill-status TEXT]\n"
    "                           [--fault slow|garbage|wrong-key|status-500|huge|reset|bad-url]\n"
    "                           [--fault-on ad,action,image,settings] [--fault-times N] [--slow-seconds S]\n"
    "\n"
    "  --port N          the loopback port to listen on (default 0: a free one)\n"
    "  --campaigns FILE  the campaigns to offer, {\"campaigns\": [...]} (read at every request)\n"
    "  --images DIR      where the campaigns' pictures are (served as /images/NAME)\n"
    "  --settings FILE   the published remote settings, served as /settings\n"
    "  --log FILE        every request opened, one JSON line each (default devserver-requests.jsonl)\n"
    "  --services FILE   the game's services.json, for the API key and secret (the game's\n"
    "                    THUMPYARD_CROSSPROMO_API_KEY / _SECRET override them as in the game)\n"
    "  --fill-status T   the status of an answer with a campaign (default FILL)\n"
    "  --fault MODE      answer badly on purpose: slow (past the client's time limit), garbage,\n"
    "                    wrong-key, status-500, huge (past the client's caps), reset (cut off),\n"
    "                    bad-url (a campaign picture at a file: address)\n"
    "  --fault-on LIST   which answers the fault takes (default all: ad,action,image,settings)\n"
    "  --fault-times N   only the first N of those answers (default all)\n"
    "  --slow-seconds S  how long a slow answer waits (default 8)\n";

// Ends the process with status 2, so callers need no return path; status 1 is kept for a port that
// cannot be bound.
[[noreturn]] void Refuse(const std::string& why) {
    std::fprintf(stderr, "thumpyard_devserver: %s\n%s", why.c_str(), USAGE);
    std::exit(2);
}

// Splits at commas: for "ad,image" the first comma is at 2, so "ad" is taken and the search
// resumes at 3; no further comma is found, so the end, 8, is used and "image" is taken. A name
// given twice counts once.
std::set<std::string> Endpoints(const std::string& list) {
    std::set<std::string> endpoints;
    // The `<=` gives an empty list or a trailing comma one more, empty name, which is then refused
    // instead of being passed over.
    for (size_t from = 0; from <= list.size();) {
        const size_t comma = std::min(list.find(',', from), list.size());
        const std::string name = list.substr(from, comma - from);
        if (name != "ad" && name != "action" && name != "image" && name != "settings")
            Refuse("--fault-on takes ad, action, image and settings");
        endpoints.insert(name);
        from = comma + 1;
    }
    return endpoints;
}

// What the command line gives: the server's options, plus the two values that main uses itself.
struct Command {
    DevServerOptions options;
    int port = 0;
    std::string services = THUMPYARD_SOURCE_ASSETS "/config/services.json";
};

// Sets the defaults, then reads the arguments as pairs of option and value. An option given twice
// keeps its last value.
Command Parse(const std::vector<std::string>& args) {
    Command c;
    DevServerOptions& o = c.options;
    o.campaignsFile = THUMPYARD_DEVSERVER_DATA "/campaigns.json";
    o.imagesDir = THUMPYARD_DEVSERVER_DATA "/images";
    o.settingsFile = THUMPYARD_DEVSERVER_DATA "/settings.json";
    o.logFile = "devserver-requests.jsonl";
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The one option without a value, so it is handled before the check for one. It counts
        // only where an option is expected; after --log it would be taken as the file name.
        if (a == "--help") {
            std::fputs(USAGE, stdout);
            std::exit(0);
        }
        if (i + 1 >= args.size()) Refuse(a + " needs a value");
        // Steps over the value here, so the loop's own increment lands on the next option.
        const std::string& v = args[++i];
        if (a == "--port") c.port = std::atoi(v.c_str());
        else if (a == "--campaigns") o.campaignsFile = v;
        else if (a == "--images") o.imagesDir = v;
        else if (a == "--settings") o.settingsFile = v;
        else if (a == "--log") o.logFile = v;
        else if (a == "--services") c.services = v;
        else if (a == "--fill-status") o.fillStatus = v;
        else if (a == "--fault") {
            if (!thumpyard::tools::ParseFault(v, o.fault)) Refuse("unknown fault " + v);
        } else if (a == "--fault-on") o.faultOn = Endpoints(v);
        else if (a == "--fault-times") o.faultTimes = std::atol(v.c_str());
        else if (a == "--slow-seconds") o.slowSeconds = std::atof(v.c_str());
        else Refuse("unknown option " + a);
    }
    // Port 0 is let through because Bind takes it as a request for a free port.
    if (c.port < 0 || c.port > 65535) Refuse("--port needs 0 to 65535");
    return c;
}

// The game's API key and secret, as the game reads them.
void ReadKeys(const std::string& services, DevServerOptions& o) {
    try {
        const auto records = Kettlebird::Bridgeloom::Records::ServiceRecords::Read(
            engine::ConfigFile::Load(services, services));
        o.apiKey = records.CrossPromotionConfig.API_KEY;
        o.apiSecret = records.CrossPromotionConfig.API_SECRET;
    } catch (const std::exception& e) {
        // Missing or unreadable keys end the program here, before a port is bound.
        Refuse(e.what());
    }
}

}  // namespace

// Sets everything up in the main thread, serves from a second one and then sleeps until a signal
// asks for the end. The order matters: keys, signal mask, bind, announcement, thread.
int main(int argc, char** argv) {
    Command command = Parse({argv + 1, argv + argc});
    ReadKeys(command.services, command.options);
    // The signals are taken by the main thread alone, through sigwait.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    // Must come before any thread starts, because threads inherit the mask. A thread with the
    // signals unblocked could receive one, and its default action would kill the process without
    // Stop. A signal that comes before sigwait stays pending and is not lost.
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);

    // The options are moved away here; command.port is a separate member and can still be used
    // below.
    thumpyard::tools::DevServer server(std::move(command.options));
    const int port = server.Bind(command.port);
    if (port < 0) {
        std::fprintf(stderr, "thumpyard_devserver: cannot listen on 127.0.0.1:%d\n", command.port);
        return 1;
    }
    std::printf("thumpyard_devserver: listening on http://127.0.0.1:%d\n", port);
    // Output to a pipe is buffered in blocks, so without this a parent process waiting for the
    // address would not see it.
    std::fflush(stdout);
    // Serve blocks until Stop, so it needs its own thread while this one waits for signals.
    std::thread serving([&server] { server.Serve(); });
    int signal = 0;
    sigwait(&ending, &signal);
    server.Stop();
    // The thread uses `server` by reference, so it has to finish before main returns and destroys
    // it; destroying a thread that was not joined would also terminate the program.
    serving.join();
    return 0;
}
