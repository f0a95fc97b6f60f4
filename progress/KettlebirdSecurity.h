#pragma once
#include <openssl/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace thumpyard {

// Byte-level pieces shared by the game's two text ciphers: KettlebirdSecurity below and the
// save cipher of Helper.
namespace cipher {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

ByteView AsBytes(std::string_view text);

// A block cipher with PKCS#7 padding, set up once for one key and IV: the key schedule is
// computed here, and each Encrypt or Decrypt only starts the running state again, so a cipher
// kept for the length of the run pays for its set-up once. `key` and `iv` must have the sizes
// `algorithm` takes (an ECB algorithm takes no IV); anything else is a std::logic_error.
class BlockCipher {
public:
    BlockCipher(const EVP_CIPHER* algorithm, ByteView key, ByteView iv);

    Bytes Encrypt(ByteView plain);
    // Nullopt when the padding check of the result fails: a wrong key or damaged data.
    std::optional<Bytes> Decrypt(ByteView sealed);

private:
    struct ContextFree {
        void operator()(EVP_CIPHER_CTX* context) const;
    };
    using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

    std::optional<Bytes> Run(EVP_CIPHER_CTX* context, ByteView input);

    Bytes iv_;  // CBC starts every message from it again
    Context encryptor_;
    Context decryptor_;
};

// One message through a cipher set up for it alone.
Bytes Encrypt(const EVP_CIPHER* algorithm, ByteView key, ByteView iv, ByteView plain);
std::optional<Bytes> Decrypt(const EVP_CIPHER* algorithm, ByteView key, ByteView iv, ByteView sealed);

// Standard alphabet, "=" padding, no line breaks.
std::string ToBase64(ByteView bytes);
// Spaces and line breaks are skipped; nullopt when the rest is not Base64.
std::optional<Bytes> FromBase64(std::string_view text);

// The text the bytes hold, as UTF-8: a leading byte-order mark selects UTF-8, UTF-16 or UTF-32
// and is dropped; without one the bytes are UTF-8. A sequence that does not decode becomes
// U+FFFD, so reading never fails.
std::string DecodeText(ByteView bytes);

}  // namespace cipher

// An argument that is empty. The message is the parameter's name.
class MissingArgumentError : public std::invalid_argument {
public:
    explicit MissingArgumentError(const std::string& parameter) : std::invalid_argument(parameter) {}
};

// The AES text cipher of cross-promotion and remote settings (CBC, PKCS#7). The string forms
// take a key string whose UTF-8 bytes are the key (16, 24 or 32 of them: AES-128, -192 or
// -256) and whose first 16 characters are the IV.
//
// Failures are std::invalid_argument: a MissingArgumentError for an empty argument, "Wrong
// Decryption Key" when decrypting fails (wrong key, damaged data, bad padding), and a message
// naming the parameter for a key or IV of the wrong size.
class KettlebirdSecurity {
public:
    using Bytes = cipher::Bytes;

    KettlebirdSecurity() = delete;

    // Base64 of the cipher bytes.
    static std::string EncryptStringAES(std::string_view plainText, std::string_view key);
    static std::string DecryptStringAES(std::string_view cipherText, std::string_view key);

    // The cipher bytes of the UTF-8 text, the final padded block included.
    static Bytes EncryptStringToBytes(std::string_view plainText, const Bytes& key, const Bytes& iv);
    static std::string DecryptStringFromBytes(const Bytes& cipherText, const Bytes& key, const Bytes& iv);
};

}  // namespace thumpyard
