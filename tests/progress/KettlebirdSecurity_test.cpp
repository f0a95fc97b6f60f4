#include "progress/KettlebirdSecurity.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include <openssl/evp.h>

#include "EarlierCipherOutputs.h"
#include "NamedCase.h"

namespace thumpyard::test {
namespace {

using ::testing::HasSubstr;
using Bytes = KettlebirdSecurity::Bytes;

constexpr const char* KEY_16 = "ThumpyardCross16";
constexpr const char* KEY_24 = "ThumpyardRemoteSettings!";
constexpr const char* KEY_32 = "ThumpyardCrossPromotionKey32Byte";

// A JSON text under KEY_16 (see the first vector below).
constexpr const char* CAMPAIGN_VECTOR = "fQe5ZnPvzebcnGVkmfOhwTeCeiwqKSU8Yj+nXeEFyx0=";

Bytes BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

struct AesVector {
    const char* name;
    const char* key;
    std::string_view plain;
    const char* base64;
};

class AesVectorTest : public ::testing::TestWithParam<AesVector> {};

TEST_P(AesVectorTest, MatchesTheToolBothWays) {
    EXPECT_EQ(KettlebirdSecurity::EncryptStringAES(GetParam().plain, GetParam().key), GetParam().base64);
    EXPECT_EQ(KettlebirdSecurity::DecryptStringAES(GetParam().base64, GetParam().key), GetParam().plain);
}

// Each made with, for KEY and PLAIN of the case (the IV is the key's first 16 characters):
//   printf '%s' 'PLAIN' | openssl enc -aes-BITS-cbc -K $(printf '%s' 'KEY' | xxd -p -c64) -iv $(printf '%s' 'KEY' | head -c16 | xxd -p) | base64 -w0
INSTANTIATE_TEST_SUITE_P(
    Tool, AesVectorTest,
    ::testing::Values(
        // -aes-128-cbc, KEY 'ThumpyardCross16', PLAIN '{"campaign":"puzzle","ok":true}'
        AesVector{"Aes128", KEY_16, "{\"campaign\":\"puzzle\",\"ok\":true}", CAMPAIGN_VECTOR},
        // -aes-128-cbc, KEY 'ThumpyardCross16', PLAIN '0123456789abcdef': a whole block gains a padding block
        AesVector{"Aes128WholeBlock", KEY_16, "0123456789abcdef", "rpCA7xnMCgp6ASBxhzHrwFnsiNIP4Cn6Vl++mknanJE="},
        // -aes-192-cbc, KEY 'ThumpyardRemoteSettings!', PLAIN '{"interstitialInterval":45}'
        AesVector{"Aes192", KEY_24, "{\"interstitialInterval\":45}", "F6p6Ndi8KFT48p1mcCtSMnOd7+uI0hJJU4ka0ax/eSw="},
        // -aes-256-cbc, KEY 'ThumpyardCrossPromotionKey32Byte', PLAIN 'Çekiç ✓ 🐦'
        AesVector{"Aes256Utf8", KEY_32, "Çekiç ✓ 🐦", "WMpYREMYNHuX3X8yKllZGN2yanXFd2Jf+WpCMiKzDi4="},
        // -aes-256-cbc, KEY 'ThumpyardCrossPromotionKey32Byte', PLAIN 'x'
        AesVector{"Aes256OneCharacter", KEY_32, "x", "KdowO+Yzn+uotXKsrwuXyQ=="}),
    CaseName);

// Texts sealed before the cipher pieces kept their set-up open as they did, and seal the same.
class EarlierSealedTextTest : public ::testing::TestWithParam<SealedText> {};

TEST_P(EarlierSealedTextTest, OpensAndIsSealedAgainByteForByte) {
    EXPECT_EQ(KettlebirdSecurity::DecryptStringAES(GetParam().base64, GetParam().key), GetParam().text);
    EXPECT_EQ(KettlebirdSecurity::EncryptStringAES(GetParam().text, GetParam().key), GetParam().base64);
}

INSTANTIATE_TEST_SUITE_P(Earlier, EarlierSealedTextTest, ::testing::ValuesIn(EARLIER_SEALED_TEXTS), CaseName);

// One cipher for many messages: CBC starts each from the IV, and a message refused (bad
// padding, or cut off inside a block) leaves nothing behind for the next one.
TEST(BlockCipherTest, EveryMessageStartsFromTheSetUp) {
    const std::string_view plain = "{\"campaign\":\"puzzle\",\"ok\":true}";
    const Bytes sealed = *cipher::FromBase64(CAMPAIGN_VECTOR);
    Bytes damaged = sealed;
    damaged.back() ^= 0x01;
    cipher::BlockCipher aes(EVP_aes_128_cbc(), BytesOf(KEY_16), BytesOf(KEY_16));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(aes.Encrypt(cipher::AsBytes(plain)), sealed);
        EXPECT_EQ(aes.Decrypt(damaged), std::nullopt);
        EXPECT_EQ(aes.Decrypt(cipher::ByteView(sealed).first(20)), std::nullopt);
        const std::optional<Bytes> opened = aes.Decrypt(sealed);
        ASSERT_TRUE(opened);
        EXPECT_EQ(std::string(opened->begin(), opened->end()), plain);
    }
}

TEST(BlockCipherTest, RefusesAKeyOrIvOfTheWrongSize) {
    EXPECT_THROW(cipher::BlockCipher(EVP_aes_128_cbc(), BytesOf(KEY_24), BytesOf(KEY_16)), std::logic_error);
    EXPECT_THROW(cipher::BlockCipher(EVP_aes_128_cbc(), BytesOf(KEY_16), {}), std::logic_error);
    EXPECT_THROW(cipher::BlockCipher(EVP_des_ede_ecb(), BytesOf(KEY_16), BytesOf(KEY_16)), std::logic_error);
}

TEST(KettlebirdSecurityTest, ByteFormsTakeAnyKeyAndIv) {
    Bytes key(16), iv(16);
    for (std::uint8_t i = 0; i < 16; ++i) {
        key[i] = i;
        iv[i] = static_cast<std::uint8_t>(0xF0 + i);
    }
    // printf '%s' 'hi there' | openssl enc -aes-128-cbc -K 000102030405060708090a0b0c0d0e0f -iv f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff | xxd -p
    const Bytes expected = {0x6e, 0xe2, 0x9e, 0x18, 0xe0, 0x16, 0x50, 0x94,
                            0x45, 0x87, 0xb7, 0x41, 0xf4, 0x3c, 0xa7, 0xf2};
    EXPECT_EQ(KettlebirdSecurity::EncryptStringToBytes("hi there", key, iv), expected);
    EXPECT_EQ(KettlebirdSecurity::DecryptStringFromBytes(expected, key, iv), "hi there");
}

TEST(KettlebirdSecurityTest, CipherTextMayBeBrokenIntoLines) {
    EXPECT_EQ(KettlebirdSecurity::DecryptStringAES("fQe5ZnPvzebcnGVk\r\nmfOhwTeCeiwqKSU8\nYj+nXeEFyx0=\n", KEY_16),
              "{\"campaign\":\"puzzle\",\"ok\":true}");
}

// --- refusals ----------------------------------------------------------------------------------

struct Refusal {
    const char* name;
    std::function<void()> call;
    const char* message;  // the whole message, or a part of it for the size checks
};

const Bytes KEY_BYTES = BytesOf(KEY_16);
const Bytes SOME_CIPHER_BYTES(16, 0x5A);

class MissingArgumentTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(MissingArgumentTest, NamesTheParameter) {
    try {
        GetParam().call();
        FAIL() << "accepted";
    } catch (const MissingArgumentError& failure) {
        EXPECT_STREQ(failure.what(), GetParam().message);
    }
}

// The byte forms check their arguments in order: the text, the key, the IV.
INSTANTIATE_TEST_SUITE_P(
    Checks, MissingArgumentTest,
    ::testing::Values(
        Refusal{"EncryptAllEmpty", [] { KettlebirdSecurity::EncryptStringToBytes("", {}, {}); }, "plainText"},
        Refusal{"EncryptNoKey", [] { KettlebirdSecurity::EncryptStringToBytes("x", {}, {}); }, "key"},
        Refusal{"EncryptNoIv", [] { KettlebirdSecurity::EncryptStringToBytes("x", KEY_BYTES, {}); }, "iv"},
        Refusal{"DecryptAllEmpty", [] { KettlebirdSecurity::DecryptStringFromBytes({}, {}, {}); }, "cipherText"},
        Refusal{"DecryptNoKey", [] { KettlebirdSecurity::DecryptStringFromBytes(SOME_CIPHER_BYTES, {}, {}); }, "key"},
        Refusal{"DecryptNoIv", [] { KettlebirdSecurity::DecryptStringFromBytes(SOME_CIPHER_BYTES, KEY_BYTES, {}); }, "iv"},
        Refusal{"EncryptEmptyText", [] { KettlebirdSecurity::EncryptStringAES("", KEY_16); }, "plainText"},
        Refusal{"EncryptEmptyKey", [] { KettlebirdSecurity::EncryptStringAES("x", ""); }, "key"},
        Refusal{"DecryptEmptyText", [] { KettlebirdSecurity::DecryptStringAES("", KEY_16); }, "cipherText"},
        Refusal{"DecryptEmptyKey", [] { KettlebirdSecurity::DecryptStringAES(CAMPAIGN_VECTOR, ""); }, "key"}),
    CaseName);

class WrongDecryptionKeyTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(WrongDecryptionKeyTest, IsReportedAsSuch) {
    try {
        GetParam().call();
        FAIL() << "decrypted";
    } catch (const MissingArgumentError& failure) {
        FAIL() << "reported as missing " << failure.what();
    } catch (const std::invalid_argument& failure) {
        EXPECT_STREQ(failure.what(), "Wrong Decryption Key");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WrongDecryptionKeyTest,
    ::testing::Values(
        // echo 'fQe5...' | base64 -d | openssl enc -d -aes-128-cbc -K <hex of ThumpyardCross61> -iv <same>: bad decrypt
        Refusal{"AnotherKey", [] { KettlebirdSecurity::DecryptStringAES(CAMPAIGN_VECTOR, "ThumpyardCross61"); }, ""},
        Refusal{"AnotherKeySize", [] { KettlebirdSecurity::DecryptStringAES(CAMPAIGN_VECTOR, KEY_32); }, ""},
        Refusal{"CutMidBlock", [] { KettlebirdSecurity::DecryptStringAES("fQe5ZnPvzebcnGVkmfOhwTeC", KEY_16); }, ""},
        Refusal{"LastBlockChanged",
                [] { KettlebirdSecurity::DecryptStringAES("fQe5ZnPvzebcnGVkmfOhwTeCeiwqKSU8Yj+nXeEFyxA=", KEY_16); }, ""}),
    CaseName);

class BadKeyOrIvTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(BadKeyOrIvTest, IsRefusedBeforeAnyCipherWork) {
    try {
        GetParam().call();
        FAIL() << "accepted";
    } catch (const MissingArgumentError& failure) {
        FAIL() << "reported as missing " << failure.what();
    } catch (const std::invalid_argument& failure) {
        EXPECT_THAT(failure.what(), HasSubstr(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Checks, BadKeyOrIvTest,
    ::testing::Values(
        Refusal{"KeyTooShortForTheIv", [] { KettlebirdSecurity::EncryptStringAES("x", "fifteen chars!!"); }, "key: "},
        // The key string is turned into key and IV before the text is checked.
        Refusal{"ShortKeyBeforeEmptyText", [] { KettlebirdSecurity::EncryptStringAES("", "short"); }, "key: "},
        Refusal{"IvNotSingleByte", [] { KettlebirdSecurity::DecryptStringAES(CAMPAIGN_VECTOR, "Çekiç-key-123456"); },
                "key: "},
        Refusal{"KeyOfTwentyBytes", [] { KettlebirdSecurity::EncryptStringAES("x", "ThumpyardCross16Plus"); },
                "16, 24 or 32"},
        Refusal{"IvOfEightBytes", [] { KettlebirdSecurity::EncryptStringToBytes("x", KEY_BYTES, Bytes(8, 1)); }, "iv: "},
        Refusal{"NotBase64", [] { KettlebirdSecurity::DecryptStringAES("not base64!", KEY_16); }, "cipherText: "}),
    CaseName);

// --- reading the decrypted text ----------------------------------------------------------------

struct TextCase {
    const char* name;
    const char* base64;
    std::string_view text;
};

class DecryptedTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(DecryptedTextTest, ReadsAsUtf8) {
    EXPECT_EQ(KettlebirdSecurity::DecryptStringAES(GetParam().base64, KEY_16), GetParam().text);
}

// Each made with, for the BYTES of the case (printf escapes):
//   printf 'BYTES' | openssl enc -aes-128-cbc -K $(printf '%s' 'ThumpyardCross16' | xxd -p) -iv $(printf '%s' 'ThumpyardCross16' | xxd -p) | base64 -w0
INSTANTIATE_TEST_SUITE_P(
    Encodings, DecryptedTextTest,
    ::testing::Values(
        TextCase{"Utf8MarkIsDropped", "w4+SuJ3dFuEzXR3ViXdkrA==", "hi"},               // '\xef\xbb\xbfhi'
        TextCase{"Utf16LittleEndian", "PnOxm25pbu1rJ93+9GmPaQ==", "hi"},               // '\xff\xfeh\x00i\x00'
        TextCase{"Utf16BigEndian", "w5LBeIglSZNIQgImO+1KVw==", "hi"},                  // '\xfe\xff\x00h\x00i'
        TextCase{"Utf32LittleEndian", "cKgkYGuDY/4iCMcwtZvbYQ==", "hi"},  // '\xff\xfe\x00\x00h\x00\x00\x00i\x00\x00\x00'
        TextCase{"Utf16SurrogatePair", "SB5m6Z/r8VxFgcvYmvuzVg==", "🐦"},              // '\xff\xfe=\xd8&\xdc'
        TextCase{"BadByteBecomesReplacement", "k8Tn755d34KO/uBDWTjIBw==", "a\uFFFDb"},  // 'a\xffb'
        TextCase{"CutSequenceBecomesOneReplacement", "vH3RoznCw/8wvsGJBurjGw==", "a\uFFFD"}),  // 'a\xe2\x82'
    CaseName);

}  // namespace
}  // namespace thumpyard::test
