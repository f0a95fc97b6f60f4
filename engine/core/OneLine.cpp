/*
 * Copies text byte by byte, replacing control bytes with hex escapes, so a newline becomes the
 * four characters \x0A.
 */
#include "engine/core/OneLine.h"

#include <cstdio>

namespace engine {

std::string OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        // A signed char would make bytes from 0x80 up negative and escape them too.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            line += c;
            continue;
        }
        char code[5];
        std::snprintf(code, sizeof code, "\\x%02X", byte);
        line += code;
    }
    return line;
}

}  // namespace engine
