#include "progress/Helper.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/render/Utf8.h"
#include "engine/platform/AssetPaths.h"
#include "progress/KettlebirdSecurity.h"

namespace thumpyard {

namespace {

using SkinStatus = SaveState::SkinStatus;

// --- the passphrase setting ----------------------------------------------------------------

bool IsWellFormed(std::string_view passphrase) {
    return passphrase.size() == Helper::PASSPHRASE_LENGTH &&
           std::ranges::all_of(passphrase, [](char c) { return c > ' ' && c <= '~'; });
}

// `value` when well formed; `source` says where it came from in the error.
std::string Checked(std::string value, const std::string& source) {
    if (!IsWellFormed(value))
        throw SavePassphraseError("save passphrase: " + source +
                                  " must be 17 printable ASCII characters (letters, digits, punctuation)");
    return value;
}

std::string ReadSettingsFile(const std::string& assetsRoot) {
    const std::string path = assetsRoot + "/" + Helper::SETTINGS_FILE;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw SavePassphraseError(std::string("save passphrase: not set: no $") + Helper::PASSPHRASE_VARIABLE +
                                  ", and " + path + " cannot be read");
    const nlohmann::json settings = nlohmann::json::parse(file, nullptr, false);
    if (settings.is_discarded()) throw SavePassphraseError("save passphrase: " + path + " is not valid JSON");
    const std::string source = path + ": \"" + Helper::PASSPHRASE_KEY + "\"";
    if (!settings.is_object() || !settings.contains(Helper::PASSPHRASE_KEY))
        throw SavePassphraseError("save passphrase: " + source + " is missing");
    const nlohmann::json& value = settings[Helper::PASSPHRASE_KEY];
    if (!value.is_string()) throw SavePassphraseError("save passphrase: " + source + " is not a text");
    return Checked(value.get<std::string>(), source);
}

std::string ReadPassphraseSetting(const std::string& assetsRoot) {
    const char* const fromEnvironment = std::getenv(Helper::PASSPHRASE_VARIABLE);
    if (fromEnvironment && *fromEnvironment)
        return Checked(fromEnvironment, std::string("$") + Helper::PASSPHRASE_VARIABLE);
    return ReadSettingsFile(assetsRoot);
}

// --- the cipher ------------------------------------------------------------------------------

using SaveKey = std::array<std::uint8_t, 16>;

// Two-key Triple DES: the first 8 bytes are keys 1 and 3, the last 8 key 2.
SaveKey DeriveKey(std::string_view passphrase) {
    SaveKey key{};
    unsigned int length = 0;
    if (EVP_Digest(passphrase.data(), passphrase.size(), key.data(), &length, EVP_md5(), nullptr) != 1 ||
        length != key.size())
        throw std::runtime_error("save: OpenSSL cannot compute MD5");
    return key;
}

// The save cipher of the loaded passphrase, set up at its first use: the digest and the key
// schedule are made once, not for every record. LoadPassphrase drops it.
std::optional<cipher::BlockCipher>& CachedSaveCipher() {
    static std::optional<cipher::BlockCipher> saveCipher;
    return saveCipher;
}

cipher::BlockCipher& SaveCipher(const std::string& passphrase) {
    std::optional<cipher::BlockCipher>& saveCipher = CachedSaveCipher();
    if (!saveCipher) saveCipher.emplace(EVP_des_ede_ecb(), DeriveKey(passphrase), cipher::ByteView());
    return *saveCipher;
}

// --- the XML form ----------------------------------------------------------------------------

template <class Owner>
using Member =
    std::variant<int Owner::*, bool Owner::*, std::optional<std::string> Owner::*, std::vector<SkinStatus> Owner::*>;

template <class Owner>
struct Field {
    const char* name;
    Member<Owner> member;
};

// The elements of the record, in the order they are written.
constexpr std::array<Field<SaveState>, 21> SAVE_STATE_FIELDS{{
    {"bestKill", &SaveState::bestKill},
    {"bestScore", &SaveState::bestScore},
    {"bestSurviveTime", &SaveState::bestSurviveTime},
    {"bestMaxCombo", &SaveState::bestMaxCombo},
    {"lastKill", &SaveState::lastKill},
    {"lastScore", &SaveState::lastScore},
    {"lastSurviveTime", &SaveState::lastSurviveTime},
    {"lastMaxCombo", &SaveState::lastMaxCombo},
    {"totalKillCount", &SaveState::totalKillCount},
    {"isFirstPlay", &SaveState::isFirstPlay},
    {"facebookLiked", &SaveState::facebookLiked},
    {"twitterFollowed", &SaveState::twitterFollowed},
    {"youtubeSubscribed", &SaveState::youtubeSubscribed},
    {"instagramFollowed", &SaveState::instagramFollowed},
    {"skinsStatus", &SaveState::skinsStatus},
    {"equippedSkinName", &SaveState::equippedSkinName},
    {"defaultSkinColorId", &SaveState::defaultSkinColorId},
    {"rewardedCount", &SaveState::rewardedCount},
    {"interstitialCount", &SaveState::interstitialCount},
    {"unlockedSkinCount", &SaveState::unlockedSkinCount},
    {"socialButtonNextId", &SaveState::socialButtonNextId},
}};
constexpr const char* SKIN_STATUS_ELEMENT = "SkinStatus";
constexpr std::array<Field<SkinStatus>, 2> SKIN_STATUS_FIELDS{{
    {"name", &SkinStatus::name},
    {"isLocked", &SkinStatus::isLocked},
}};

constexpr const auto& FieldsOf(const SaveState&) { return SAVE_STATE_FIELDS; }
constexpr const auto& FieldsOf(const SkinStatus&) { return SKIN_STATUS_FIELDS; }

template <class Owner>
void WriteFields(pugi::xml_node node, const Owner& owner);

void WriteElement(pugi::xml_node parent, const char* name, int value) { parent.append_child(name).text().set(value); }

void WriteElement(pugi::xml_node parent, const char* name, bool value) {
    parent.append_child(name).text().set(value ? "true" : "false");
}

// An absent text has no element; an empty one has an empty element.
void WriteElement(pugi::xml_node parent, const char* name, const std::optional<std::string>& value) {
    if (!value) return;
    pugi::xml_node element = parent.append_child(name);
    if (!value->empty()) element.text().set(value->data(), value->size());
}

void WriteElement(pugi::xml_node parent, const char* name, const std::vector<SkinStatus>& entries) {
    pugi::xml_node list = parent.append_child(name);
    for (const SkinStatus& entry : entries) WriteFields(list.append_child(SKIN_STATUS_ELEMENT), entry);
}

template <class Owner>
void WriteFields(pugi::xml_node node, const Owner& owner) {
    for (const Field<Owner>& field : FieldsOf(owner))
        std::visit([&](auto member) { WriteElement(node, field.name, owner.*member); }, field.member);
}

// All character data of the element.
std::string TextOf(pugi::xml_node element) {
    std::string text;
    for (const pugi::xml_node child : element.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    return text;
}

// The element's text without the white space XML allows around a number or a truth value.
std::string TrimmedTextOf(pugi::xml_node element) {
    const std::string text = TextOf(element);
    constexpr const char* SPACE = " \t\r\n";
    const size_t first = text.find_first_not_of(SPACE);
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(SPACE) - first + 1);
}

[[noreturn]] void FailValue(pugi::xml_node element, const std::string& text, const char* expected) {
    throw SaveRecordError("the record's <" + std::string(element.name()) + "> holds \"" + text + "\", not " + expected);
}

static_assert(sizeof(int) == 4, "the record's whole numbers are 32-bit");

void ReadElement(pugi::xml_node element, int& value) {
    const std::string text = TrimmedTextOf(element);
    std::string_view number(text);
    // XML allows a leading "+"; from_chars does not.
    if (number.starts_with('+') && !number.starts_with("+-")) number.remove_prefix(1);
    const char* const end = number.data() + number.size();
    int parsed = 0;
    const auto [stop, failure] = std::from_chars(number.data(), end, parsed);
    if (failure != std::errc() || stop != end) FailValue(element, text, "a 32-bit whole number");
    value = parsed;
}

void ReadElement(pugi::xml_node element, bool& value) {
    const std::string text = TrimmedTextOf(element);
    if (text == "true" || text == "1") {
        value = true;
    } else if (text == "false" || text == "0") {
        value = false;
    } else {
        FailValue(element, text, "true or false");
    }
}

// Names come from outside the game (another tool may have written the record): whatever bytes
// they hold, the game reads well-formed UTF-8.
void ReadElement(pugi::xml_node element, std::optional<std::string>& value) { value = engine::Utf8::Clean(TextOf(element)); }

template <class Owner>
void ReadFields(pugi::xml_node node, Owner& owner);

void ReadElement(pugi::xml_node element, std::vector<SkinStatus>& entries) {
    for (const pugi::xml_node item : element.children(SKIN_STATUS_ELEMENT)) {
        SkinStatus entry;
        ReadFields(item, entry);
        entries.push_back(std::move(entry));
    }
}

// Fills the fields whose elements are present; a later duplicate element wins.
template <class Owner>
void ReadFields(pugi::xml_node node, Owner& owner) {
    const auto& fields = FieldsOf(owner);
    for (const pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const auto field =
            std::ranges::find_if(fields, [&](const Field<Owner>& f) { return std::strcmp(f.name, child.name()) == 0; });
        if (field == fields.end()) continue;
        std::visit([&](auto member) { ReadElement(child, owner.*member); }, field->member);
    }
}

}  // namespace

void Helper::LoadPassphrase(const std::string& assetsRoot) {
    hash = ReadPassphraseSetting(assetsRoot);
    CachedSaveCipher().reset();
}

const std::string& Helper::Passphrase() {
    if (!hash) LoadPassphrase(engine::AssetPaths::Root());
    return *hash;
}

template <>
std::string Helper::Serialize<SaveState>(const SaveState& toSerialize) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = document.append_child("SaveState");
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    WriteFields(root, toSerialize);
    std::ostringstream text;
    document.save(text, "  ", pugi::format_indent, pugi::encoding_utf8);
    return text.str();
}

template <>
SaveState Helper::Deserialize<SaveState>(std::string_view toDeserialize) {
    pugi::xml_document document;
    // The bytes are always UTF-8, whatever the declaration says.
    const pugi::xml_parse_result parsed =
        document.load_buffer(toDeserialize.data(), toDeserialize.size(),
                             pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    if (!parsed)
        throw SaveRecordError(std::string("the record is not XML: ") + parsed.description() + " at byte " +
                              std::to_string(parsed.offset));
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "SaveState")
        throw SaveRecordError("the record's root element is <" + std::string(root.name()) + ">, not <SaveState>");
    SaveState state;
    ReadFields(root, state);
    return state;
}

std::string Helper::Encrypt(std::string_view input) {
    return cipher::ToBase64(SaveCipher(Passphrase()).Encrypt(cipher::AsBytes(input)));
}

std::string Helper::Decrypt(std::string_view input) {
    const std::optional<cipher::Bytes> sealed = cipher::FromBase64(input);
    if (!sealed) throw SaveRecordError("the stored record is not Base64");
    const std::optional<cipher::Bytes> plain = SaveCipher(Passphrase()).Decrypt(*sealed);
    if (!plain)
        throw SaveRecordError(
            "the stored record does not decrypt under the save passphrase (damaged, or written under another)");
    return cipher::DecodeText(*plain);
}

}  // namespace thumpyard
