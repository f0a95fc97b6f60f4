/*
 * Converts between bytes and Base64 letters with OpenSSL's EVP block functions, which take int
 * lengths and work in whole groups. The code around them bounds the input, sizes the buffers and
 * corrects the resulting length for padding.
 */
#include "engine/platform/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace engine {

namespace {

bool IsBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsLineSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Groups of four letters, the last of which may end in one or two "=".
bool IsBase64(std::string_view text) {
    // Empty text passes and decodes to no bytes.
    if (text.size() % 4 != 0) return false;
    const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    return std::ranges::all_of(text.substr(0, text.size() - padding), IsBase64Letter);
}

const unsigned char* Unsigned(const char* p) { return reinterpret_cast<const unsigned char*>(p); }

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    // Keeps the letter count within int: the largest input, 1610612733 bytes, gives 2147483644
    // letters.
    if (bytes.size() > static_cast<size_t>(INT_MAX / 4 * 3)) throw std::length_error("base64: input too long");
    // Rounded up to whole groups: 4 bytes take 2 groups, so 8 letters and the NUL.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');  // EVP_EncodeBlock ends with NUL
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), Unsigned(bytes.data()),
                                       static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    std::string letters(text);
    std::erase_if(letters, IsLineSpace);
    // Checked first so that "=" can stand only at the end, which the padding count below relies
    // on.
    if (!IsBase64(letters) || letters.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    // "TQ==" gets room for 3 bytes and loses 2 for its padding, leaving the single byte "M".
    std::string bytes(letters.size() / 4 * 3, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()), Unsigned(letters.data()),
                                       static_cast<int>(letters.size()));
    if (length < 0) return std::nullopt;
    // EVP_DecodeBlock counts the bytes that "=" stands for as zeros.
    bytes.resize(static_cast<size_t>(length) - static_cast<size_t>(std::ranges::count(letters, '=')));
    return bytes;
}

}  // namespace engine
