/*
 * Turns a plain name into the path of a text asset and reads the whole file into a string; a name
 * that fails the character check is turned away before a path is built from it.
 */
#include "engine/platform/TextResources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AssetPaths.h"

namespace engine {

namespace {
bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool IsValidName(std::string_view name) {
    // all_of holds for an empty range, so emptiness is tested by itself. "../x" fails at its first
    // '.'.
    return !name.empty() && std::all_of(name.begin(), name.end(), IsNameCharacter);
}
}  // namespace

std::optional<std::string> TextResources::Load(std::string_view name) {
    if (!IsValidName(name)) {
        Log::Warning("text resource name refused: '" + std::string(name) + "'");
        return std::nullopt;
    }
    const std::string path = AssetPaths::Path("text/" + std::string(name) + ".txt");
    std::error_code failure;
    // A folder opens as a stream too, then reads as nothing; only a file is a resource.
    std::ifstream file(path, std::ios::binary);
    // The error_code overload reports a failed lookup as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, failure) || !file) {
        Log::Warning("cannot read text resource " + path);
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace engine
