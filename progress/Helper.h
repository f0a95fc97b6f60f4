#pragma once
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "progress/SaveState.h"

namespace thumpyard {

// A failure of the save record's stored form or of its settings. Messages never hold the
// save passphrase.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Stored text that cannot be read back: not Base64, not decryptable with the save key, or not
// the XML of the record asked for.
class SaveRecordError : public SaveError {
public:
    using SaveError::SaveError;
};

// The save passphrase setting is missing or malformed; the message says where it was looked
// for and what is wrong with it.
class SavePassphraseError : public SaveError {
public:
    using SaveError::SaveError;
};

// The stored form of the save record: its XML text, as UTF-8, encrypted with two-key Triple DES
// (ECB, PKCS#7) under the MD5 digest of the save passphrase, as one line of Base64.
class Helper {
public:
    // The passphrase is a setting of the installation: this variable when set and not empty,
    // else this key of this file under the assets folder. Records written under one passphrase
    // read only under the same one.
    static constexpr const char* PASSPHRASE_VARIABLE = "THUMPYARD_SAVE_PASSPHRASE";
    static constexpr const char* SETTINGS_FILE = "config/settings.json";
    static constexpr const char* PASSPHRASE_KEY = "savePassphrase";
    // Letters, digits and punctuation only.
    static constexpr std::size_t PASSPHRASE_LENGTH = 17;

    Helper() = delete;

    // Reads the passphrase setting (the settings file under `assetsRoot`) and keeps it for
    // Encrypt and Decrypt. Throws SavePassphraseError, keeping the passphrase it had, when the
    // setting is missing or malformed. The app calls it at start-up so that a bad setting stops
    // the game before any scene; otherwise the first Encrypt or Decrypt calls it with
    // engine::AssetPaths::Root().
    static void LoadPassphrase(const std::string& assetsRoot);

    // The XML text of the record.
    template <class T>
    static std::string Serialize(const T& toSerialize);
    // The record read back from such text: a fresh record with every element that is present
    // filled in; unknown elements are skipped. Throws SaveRecordError when the text is not XML,
    // its root is not the record's, or an element holds no value of its field's type.
    template <class T>
    static T Deserialize(std::string_view toDeserialize);

    static std::string Encrypt(std::string_view input);
    // Throws SaveRecordError when `input` is not Base64 or does not decrypt under the key.
    static std::string Decrypt(std::string_view input);

private:
    static const std::string& Passphrase();

    static inline std::optional<std::string> hash;  // the passphrase, once loaded
};

template <>
std::string Helper::Serialize<SaveState>(const SaveState& toSerialize);
template <>
SaveState Helper::Deserialize<SaveState>(std::string_view toDeserialize);

}  // namespace thumpyard
