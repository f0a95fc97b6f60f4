// The AES text cipher that cross-promotion answers and remote settings go through. The first
// byte picks the key's length (one of the three AES sizes, or now and then any other); that
// many bytes are the key string and the rest is the text. Only std::invalid_argument may come
// out, and whatever a key encrypts it decrypts back to the same text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "progress/KettlebirdSecurity.h"

namespace {

using thumpyard::KettlebirdSecurity;
namespace cipher = thumpyard::cipher;

KettlebirdSecurity::Bytes BytesOf(std::string_view text) {
    const cipher::ByteView bytes = cipher::AsBytes(text);
    return {bytes.begin(), bytes.end()};
}

template <class Call>
void Refusable(Call call) {
    try {
        call();
    } catch (const std::invalid_argument&) {
    }
}

void CheckRoundTrip(std::string_view text, std::string_view key) {
    std::string sealed;
    Refusable([&] { sealed = KettlebirdSecurity::EncryptStringAES(text, key); });
    if (sealed.empty()) return;
    const std::string opened = KettlebirdSecurity::DecryptStringAES(sealed, key);
    thumpyard::fuzz::Require(opened == cipher::DecodeText(cipher::AsBytes(text)), "a text decrypts to what was encrypted");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::array<std::size_t, 4> keyLengths{16, 24, 32, data[0] % 48u};
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string_view key = rest.substr(0, keyLengths[data[0] % 4u]);
    const std::string_view text = rest.substr(key.size());

    Refusable([&] { KettlebirdSecurity::DecryptStringAES(text, key); });
    // The byte form takes the IV as the string form makes it: the key's first 16 bytes.
    Refusable([&] { KettlebirdSecurity::DecryptStringFromBytes(BytesOf(text), BytesOf(key), BytesOf(key.substr(0, 16))); });
    CheckRoundTrip(text, key);
    return 0;
}
