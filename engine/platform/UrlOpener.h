#pragma once
// Opens web and store addresses in the desktop's browser: `xdg-open` is started directly
// (posix_spawnp, no shell), and only for http, https and market addresses. A market address
// (a phone's store link) opens the store's web page. Anything else is refused and logged.
//
// A headless run opens nothing: each address it would open is appended as one JSON line to the
// file given to RecordTo (`<data dir>/opened-urls.jsonl`).

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class UrlOpener {
public:
    static constexpr const char* RECORD_FILE_NAME = "opened-urls.jsonl";
    // Where a market address's page is on the web.
    static constexpr const char* STORE_WEB_PAGE = "https://play.google.com/store/apps/";

    UrlOpener() = delete;

    // From now on addresses are recorded in `path` instead of opened; empty opens them again.
    static void RecordTo(std::string path);

    // True when the address was handed to the browser (or recorded); false, with one line in
    // the log, when it was refused or the browser could not be started.
    static bool Open(std::string_view url);

    // What the browser is given for `url`: the address itself for http and https, the store's
    // web page for a market address; nullopt when the address is refused.
    static std::optional<std::string> DesktopAddress(std::string_view url);
};

}  // namespace engine
