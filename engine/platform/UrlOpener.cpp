/*
 * Turns an address into the web page to open, then either starts a browser process or appends a
 * line to a file. Open asks DesktopAddress first, and a refusal there ends the call before
 * anything is started or written. The record path, held in a function-local static, picks between
 * the two ends: empty means spawn. Started processes stay in a list so that a later Spawn can
 * collect the ended ones.
 */
#include "engine/platform/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/WebAddress.h"

extern char** environ;

namespace engine {

namespace {

std::string& RecordPath() {
    static std::string path;
    return path;
}

// Browsers started and not yet reaped; each Open reaps those that have ended.
std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

void ReapEnded() {
    // WNOHANG makes waitpid return 0 for a child still running, which stays listed; an ended child
    // gives its pid and an unknown one -1, and both leave the list.
    std::erase_if(Children(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

std::string_view Lowered(std::string_view text, std::string& buffer) {
    buffer.assign(text);
    std::ranges::transform(buffer, buffer.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return buffer;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A web address the browser may be given: http or https (a store's page may be either),
// checked by the same parser the web requests use.
bool IsWebPage(std::string_view url) {
    const std::optional<WebAddress::Parts> parts = WebAddress::Split(url);
    return parts && (parts->scheme == "https" || parts->scheme == "http");
}

bool Record(const std::string& path, std::string_view url, const std::string& opened) {
    std::ofstream out(path, std::ios::app);
    // Invalid UTF-8 is replaced, as dump would otherwise throw on it. JSON escapes line breaks, so
    // an entry keeps to one line.
    out << nlohmann::ordered_json{{"url", url}, {"opens", opened}}.dump(-1, ' ', false,
                                                                        nlohmann::json::error_handler_t::replace)
        << '\n';
    // Flushing brings a failed write into the stream's state before it is tested.
    out.flush();
    if (out) return true;
    Log::Warning("url opener: cannot write " + path);
    return false;
}

bool Spawn(const std::string& address) {
    ReapEnded();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself rather than setting errno. Success means the
    // program started; its exit status is not looked at.
    const int failed = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        Log::Warning("url opener: xdg-open could not be started (" + std::string(std::strerror(failed)) + ")");
        return false;
    }
    Children().push_back(pid);
    return true;
}

}  // namespace

void UrlOpener::RecordTo(std::string path) { RecordPath() = std::move(path); }

std::optional<std::string> UrlOpener::DesktopAddress(std::string_view url) {
    std::string lowered;
    // The first nine characters are compared in lower case, but the rest is later taken from `url`
    // itself, so the case of an id survives. The joined page still goes through IsWebPage because
    // that rest is unchecked: a space in it refuses the whole.
    const std::string_view l = Lowered(url.substr(0, 9), lowered);
    if (StartsWith(l, "market://")) {
        // market://details?id=... is the store's page apps/details?id=... on the web.
        const std::string page = std::string(STORE_WEB_PAGE) + std::string(url.substr(9));
        return IsWebPage(page) ? std::optional(page) : std::nullopt;
    }
    return IsWebPage(url) ? std::optional(std::string(url)) : std::nullopt;
}

bool UrlOpener::Open(std::string_view url) {
    const std::optional<std::string> address = DesktopAddress(url);
    if (!address) {
        Log::Warning("url opener: refused \"" + Shortened(url, 120) + "\" (only http, https and market addresses open)");
        return false;
    }
    const std::string& record = RecordPath();
    return record.empty() ? Spawn(*address) : Record(record, url, *address);
}

}  // namespace engine
