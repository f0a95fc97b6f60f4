#include "progress/KettlebirdSecurity.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <utility>

#include "engine/platform/Base64.h"

namespace thumpyard {

namespace cipher {

namespace {

size_t KeyLength(const EVP_CIPHER* algorithm) { return static_cast<size_t>(EVP_CIPHER_get_key_length(algorithm)); }
size_t IvLength(const EVP_CIPHER* algorithm) { return static_cast<size_t>(EVP_CIPHER_get_iv_length(algorithm)); }

// --- text decoding -------------------------------------------------------------------------

constexpr char32_t REPLACEMENT = 0xFFFD;

// One code point from the front of the bytes and how many bytes it took (at least one).
struct Decoded {
    char32_t codePoint;
    size_t length;
};
using Decoder = Decoded (*)(ByteView);

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// A malformed sequence becomes one U+FFFD for its longest valid beginning, as Unicode advises.
Decoded NextUtf8(ByteView bytes) {
    const std::uint8_t lead = bytes[0];
    if (lead < 0x80) return {lead, 1};
    size_t length = 0;
    char32_t codePoint = 0;
    // The range of the second byte; later continuation bytes are always 0x80..0xBF.
    std::uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return {REPLACEMENT, 1};
    }
    for (size_t i = 1; i < length; ++i) {
        if (i >= bytes.size() || bytes[i] < low || bytes[i] > high) return {REPLACEMENT, i};
        codePoint = codePoint << 6 | (bytes[i] & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {codePoint, length};
}

template <size_t Size, bool BigEndian>
char32_t Unit(ByteView bytes, size_t index) {
    char32_t value = 0;
    for (size_t i = 0; i < Size; ++i) {
        const size_t byte = index * Size + (BigEndian ? i : Size - 1 - i);
        value = value << 8 | bytes[byte];
    }
    return value;
}

template <bool BigEndian>
Decoded NextUtf16(ByteView bytes) {
    if (bytes.size() < 2) return {REPLACEMENT, bytes.size()};
    const char32_t first = Unit<2, BigEndian>(bytes, 0);
    if (first >= 0xD800 && first <= 0xDBFF && bytes.size() >= 4) {
        const char32_t second = Unit<2, BigEndian>(bytes, 1);
        if (second >= 0xDC00 && second <= 0xDFFF) return {0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00), 4};
    }
    return {IsSurrogate(first) ? REPLACEMENT : first, 2};
}

template <bool BigEndian>
Decoded NextUtf32(ByteView bytes) {
    if (bytes.size() < 4) return {REPLACEMENT, bytes.size()};
    const char32_t value = Unit<4, BigEndian>(bytes, 0);
    return {IsSurrogate(value) || value > 0x10FFFF ? REPLACEMENT : value, 4};
}

struct ByteOrderMark {
    std::array<std::uint8_t, 4> bytes;
    size_t length;
    Decoder decoder;
};

// UTF-32 little-endian before UTF-16 little-endian: its mark begins with the other's.
constexpr std::array<ByteOrderMark, 5> BYTE_ORDER_MARKS{{
    {{0xFF, 0xFE, 0x00, 0x00}, 4, NextUtf32<false>},
    {{0x00, 0x00, 0xFE, 0xFF}, 4, NextUtf32<true>},
    {{0xEF, 0xBB, 0xBF}, 3, NextUtf8},
    {{0xFF, 0xFE}, 2, NextUtf16<false>},
    {{0xFE, 0xFF}, 2, NextUtf16<true>},
}};

void AppendUtf8(std::string& text, char32_t c) {
    const auto put = [&text](char32_t byte) { text += static_cast<char>(byte); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | c >> 6);
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | c >> 12);
        put(0x80 | (c >> 6 & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | c >> 18);
        put(0x80 | (c >> 12 & 0x3F));
        put(0x80 | (c >> 6 & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

std::string DecodeWith(Decoder decoder, ByteView bytes) {
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const Decoded next = decoder(bytes);
        AppendUtf8(text, next.codePoint);
        bytes = bytes.subspan(next.length);
    }
    return text;
}

}  // namespace

ByteView AsBytes(std::string_view text) { return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}; }

void BlockCipher::ContextFree::operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }

BlockCipher::BlockCipher(const EVP_CIPHER* algorithm, ByteView key, ByteView iv)
    : iv_(iv.begin(), iv.end()), encryptor_(EVP_CIPHER_CTX_new()), decryptor_(EVP_CIPHER_CTX_new()) {
    if (key.size() != KeyLength(algorithm) || iv.size() != IvLength(algorithm))
        throw std::logic_error(std::string("cipher: wrong key or IV size for ") + EVP_CIPHER_get0_name(algorithm));
    const unsigned char* const ivBytes = iv_.empty() ? nullptr : iv_.data();
    if (!encryptor_ || !decryptor_ ||
        EVP_CipherInit_ex2(encryptor_.get(), algorithm, key.data(), ivBytes, 1, nullptr) != 1 ||
        EVP_CipherInit_ex2(decryptor_.get(), algorithm, key.data(), ivBytes, 0, nullptr) != 1)
        throw std::runtime_error(std::string("cipher: OpenSSL cannot set up ") + EVP_CIPHER_get0_name(algorithm));
}

// The whole input through `context`, which keeps its key; nullopt when the final step refuses
// the padding.
std::optional<Bytes> BlockCipher::Run(EVP_CIPHER_CTX* context, ByteView input) {
    if (input.size() > static_cast<size_t>(INT_MAX - EVP_MAX_BLOCK_LENGTH))
        throw std::length_error("cipher: input too long");
    // No algorithm and no key: the set-up of the constructor stays, the message starts afresh
    // (from the IV, and without what a message refused before left behind).
    const int direction = EVP_CIPHER_CTX_is_encrypting(context);
    if (EVP_CipherInit_ex2(context, nullptr, nullptr, iv_.empty() ? nullptr : iv_.data(), direction, nullptr) != 1)
        throw std::runtime_error("cipher: OpenSSL cannot start a message");
    Bytes output(input.size() + EVP_MAX_BLOCK_LENGTH);
    int written = 0;
    if (EVP_CipherUpdate(context, output.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        throw std::runtime_error("cipher: OpenSSL failed mid-stream");
    int last = 0;
    if (EVP_CipherFinal_ex(context, output.data() + written, &last) != 1) return std::nullopt;
    output.resize(static_cast<size_t>(written + last));
    return output;
}

Bytes BlockCipher::Encrypt(ByteView plain) {
    std::optional<Bytes> sealed = Run(encryptor_.get(), plain);
    if (!sealed) throw std::runtime_error("cipher: OpenSSL failed to pad");
    return std::move(*sealed);
}

std::optional<Bytes> BlockCipher::Decrypt(ByteView sealed) { return Run(decryptor_.get(), sealed); }

Bytes Encrypt(const EVP_CIPHER* algorithm, ByteView key, ByteView iv, ByteView plain) {
    return BlockCipher(algorithm, key, iv).Encrypt(plain);
}

std::optional<Bytes> Decrypt(const EVP_CIPHER* algorithm, ByteView key, ByteView iv, ByteView sealed) {
    return BlockCipher(algorithm, key, iv).Decrypt(sealed);
}

std::string ToBase64(ByteView bytes) {
    return engine::Base64::Encode({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

std::optional<Bytes> FromBase64(std::string_view text) {
    const std::optional<std::string> bytes = engine::Base64::Decode(text);
    if (!bytes) return std::nullopt;
    const ByteView view = AsBytes(*bytes);
    return Bytes(view.begin(), view.end());
}

std::string DecodeText(ByteView bytes) {
    for (const ByteOrderMark& mark : BYTE_ORDER_MARKS) {
        const ByteView markBytes(mark.bytes.data(), mark.length);
        if (bytes.size() >= mark.length && std::ranges::equal(bytes.first(mark.length), markBytes))
            return DecodeWith(mark.decoder, bytes.subspan(mark.length));
    }
    return DecodeWith(NextUtf8, bytes);
}

}  // namespace cipher

namespace {

using Bytes = KettlebirdSecurity::Bytes;

constexpr size_t IV_LENGTH = 16;
constexpr const char* WRONG_KEY = "Wrong Decryption Key";

Bytes CopyOf(std::string_view text) {
    const cipher::ByteView bytes = cipher::AsBytes(text);
    return {bytes.begin(), bytes.end()};
}

const EVP_CIPHER* AesFor(const Bytes& key) {
    switch (key.size()) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        default: throw std::invalid_argument("key: AES takes 16, 24 or 32 bytes, not " + std::to_string(key.size()));
    }
}

// The checks that follow the check of the text argument; returns the AES the key selects.
const EVP_CIPHER* CheckKeyAndIv(const Bytes& key, const Bytes& iv) {
    if (key.empty()) throw MissingArgumentError("key");
    if (iv.empty()) throw MissingArgumentError("iv");
    if (iv.size() != IV_LENGTH)
        throw std::invalid_argument("iv: AES-CBC takes 16 bytes, not " + std::to_string(iv.size()));
    return AesFor(key);
}

struct Secret {
    Bytes key;
    Bytes iv;
};

Secret FromKeyString(std::string_view key) {
    if (key.empty()) throw MissingArgumentError("key");
    const std::string_view ivText = key.substr(0, IV_LENGTH);
    const bool singleBytes = std::ranges::all_of(ivText, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ivText.size() < IV_LENGTH || !singleBytes)
        throw std::invalid_argument(
            "key: its first 16 characters are the IV and must be single-byte (ASCII) characters");
    return {CopyOf(key), CopyOf(ivText)};
}

}  // namespace

std::string KettlebirdSecurity::EncryptStringAES(std::string_view plainText, std::string_view key) {
    const Secret secret = FromKeyString(key);
    return cipher::ToBase64(EncryptStringToBytes(plainText, secret.key, secret.iv));
}

std::string KettlebirdSecurity::DecryptStringAES(std::string_view cipherText, std::string_view key) {
    const std::optional<Bytes> sealed = cipher::FromBase64(cipherText);
    if (!sealed) throw std::invalid_argument("cipherText: not Base64");
    const Secret secret = FromKeyString(key);
    return DecryptStringFromBytes(*sealed, secret.key, secret.iv);
}

Bytes KettlebirdSecurity::EncryptStringToBytes(std::string_view plainText, const Bytes& key, const Bytes& iv) {
    if (plainText.empty()) throw MissingArgumentError("plainText");
    const EVP_CIPHER* const aes = CheckKeyAndIv(key, iv);
    return cipher::Encrypt(aes, key, iv, cipher::AsBytes(plainText));
}

std::string KettlebirdSecurity::DecryptStringFromBytes(const Bytes& cipherText, const Bytes& key, const Bytes& iv) {
    if (cipherText.empty()) throw MissingArgumentError("cipherText");
    const EVP_CIPHER* const aes = CheckKeyAndIv(key, iv);
    const std::optional<Bytes> plain = cipher::Decrypt(aes, key, iv, cipherText);
    if (!plain) throw std::invalid_argument(WRONG_KEY);
    return cipher::DecodeText(*plain);
}

}  // namespace thumpyard
