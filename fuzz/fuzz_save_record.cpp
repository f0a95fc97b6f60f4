// The stored form of the save record as the game reads it back from the preference store:
// Base64, Triple DES under the save key, the text as UTF-8, the record's XML. Each input is
// tried as the stored text and as the bytes decryption gives, so that inputs the cipher turns
// away still reach the text decoder and the XML reader. Only SaveRecordError may come out, and
// a record that reads must read the same once written again.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "progress/Helper.h"
#include "progress/KettlebirdSecurity.h"
#include "progress/SaveState.h"

namespace {

using thumpyard::Helper;
using thumpyard::SaveRecordError;
using thumpyard::SaveState;

std::optional<SaveState> Read(std::string_view xml) {
    try {
        return Helper::Deserialize<SaveState>(xml);
    } catch (const SaveRecordError&) {
        return std::nullopt;
    }
}

void CheckRecordText(std::string_view xml) {
    const std::optional<SaveState> state = Read(xml);
    if (!state) return;
    thumpyard::fuzz::Require(Helper::Deserialize<SaveState>(Helper::Serialize(*state)) == *state,
                             "a record reads back as it was written");
}

std::optional<std::string> Decrypted(std::string_view stored) {
    try {
        return Helper::Decrypt(stored);
    } catch (const SaveRecordError&) {
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Helper::LoadPassphrase(THUMPYARD_SOURCE_ASSETS);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const std::optional<std::string> xml = Decrypted({reinterpret_cast<const char*>(data), size}))
        CheckRecordText(*xml);
    CheckRecordText(thumpyard::cipher::DecodeText({data, size}));
    return 0;
}
