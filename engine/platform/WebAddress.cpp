/*
 * Splits addresses with curl's URL parser and builds on that the rule for what may be requested,
 * next to the forms fit for a log. Problem takes scheme and host from Split and asks
 * IsLoopbackHost about the host of a plain http address. Masked hides the values first and then
 * passes the text to Shortened.
 */
#include "engine/platform/WebAddress.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <memory>

#include "engine/core/OneLine.h"

namespace engine {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

struct CurlText {
    char* text = nullptr;
    ~CurlText() { curl_free(text); }
};

// The cast keeps bytes from 0x80 up from comparing as negative where char is signed, which would
// refuse them as control characters.
bool HasControlOrSpace(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return true;
    return false;
}

}  // namespace

bool WebAddress::IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    in_addr v4{};
    const std::string text(host);
    return inet_pton(AF_INET, text.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

std::optional<WebAddress::Parts> WebAddress::Split(std::string_view url) {
    if (url.empty() || url.size() > MAX_LENGTH || HasControlOrSpace(url)) return std::nullopt;
    const std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    // Flags of 0 let curl refuse an address with no scheme instead of guessing one.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    CurlText scheme, host;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme.text, 0) != CURLUE_OK ||
        curl_url_get(parsed.get(), CURLUPART_HOST, &host.text, 0) != CURLUE_OK || !*host.text)
        return std::nullopt;
    // Parts copies both texts before CurlText frees them.
    return Parts{scheme.text, host.text};
}

std::string WebAddress::Problem(std::string_view url) {
    if (url.empty()) return "no address";
    const std::optional<Parts> parts = Split(url);
    if (!parts) return "not a well-formed web address";
    if (parts->scheme == "https") return {};
    if (parts->scheme == "http")
        return IsLoopbackHost(parts->host) ? std::string() : "plain http is only for this machine (use https)";
    return "neither https nor http";
}

std::string WebAddress::Masked(std::string_view url, std::string_view name) {
    std::string shown(url);
    const std::string member = std::string(name) + "=";
    for (size_t at = shown.find(member); at != std::string::npos; at = shown.find(member, at + 1)) {
        // A match must begin a member: with the name "key", "?monkey=1" is left alone, while
        // "?key=ab&x=1" becomes "?key=****&x=1".
        if (at != 0 && shown[at - 1] != '?' && shown[at - 1] != '&') continue;
        const size_t from = at + member.size();
        const size_t to = shown.find_first_of("&#", from);
        shown.replace(from, (to == std::string::npos ? shown.size() : to) - from, "****");
    }
    return Shortened(shown, 200);
}

std::string Shortened(std::string_view text, size_t limit) {
    std::string line = OneLine(text);
    if (line.size() > limit) line = line.substr(0, limit) + "...";
    return line;
}

}  // namespace engine
