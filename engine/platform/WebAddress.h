#pragma once
// The addresses the game reaches over the network: https anywhere, plain http only on this
// machine (a developer's server on a loopback address). Every request is checked against this
// rule before it is made, and so are the addresses of the settings.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class WebAddress {
public:
    // Longer addresses are refused: no service of ours needs one.
    static constexpr size_t MAX_LENGTH = 2048;

    WebAddress() = delete;

    struct Parts {
        std::string scheme;  // lower case
        std::string host;
    };
    // The scheme and host of a well-formed address of at most MAX_LENGTH characters without
    // spaces or control characters; nullopt for anything else.
    static std::optional<Parts> Split(std::string_view url);

    // Empty when `url` may be requested; otherwise why not, in a few words.
    static std::string Problem(std::string_view url);
    // "localhost", 127.x.x.x or ::1 (in brackets, as an address writes it).
    static bool IsLoopbackHost(std::string_view host);
    // `url` fit for a log: the value of the query member `name` is replaced by "****", and the
    // whole is kept to one line and at most 200 characters.
    static std::string Masked(std::string_view url, std::string_view name);
};

// `text` kept to one line (control characters escaped) and to at most `limit` characters, an
// ellipsis marking a cut: how outside text (a server's message, an address) enters the log.
std::string Shortened(std::string_view text, size_t limit);

}  // namespace engine
