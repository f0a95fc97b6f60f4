#pragma once
// Base64 text of bytes (RFC 4648, with "=" padding, no line breaks), for pictures kept in the
// preference store or handed to a share plug-in, and for the save record.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Base64 {
public:
    Base64() = delete;

    static std::string Encode(std::string_view bytes);
    // Spaces and line breaks are skipped; nullopt when the rest is not Base64.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace engine
