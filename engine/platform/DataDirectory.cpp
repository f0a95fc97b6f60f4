/*
 * Picks the folder for the game's data and makes sure it exists. Resolve only builds a path from
 * its argument and the environment, so the folder it names may not exist until Ensure has run on
 * it. The two share no state, and Ensure accepts a path from elsewhere just as well.
 */
#include "engine/platform/DataDirectory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

constexpr const char* APP_FOLDER = "thumpyard";
constexpr mode_t DATA_MODE = 0700;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable gives a null pointer, which a std::string cannot be built from; unset and
    // empty therefore look the same to callers.
    return value ? value : "";
}

std::string HomeFolder() {
    if (std::string home = Environment("HOME"); !home.empty()) return home;
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

// mkdir of one folder; a folder that is already there is fine.
bool MakeFolder(const std::string& path, std::string* error) {
    if (mkdir(path.c_str(), DATA_MODE) == 0) return true;
    // Kept before stat runs, which may overwrite errno.
    const int reason = errno;
    struct stat info {};
    // EEXIST is also what a plain file of that name gives, hence the S_ISDIR test.
    if (reason == EEXIST && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
    if (error) *error = "cannot create data folder " + path + ": " + std::strerror(reason);
    return false;
}

}  // namespace

std::string DataDirectory::Resolve(const std::string& commandLineDir) {
    if (!commandLineDir.empty()) return commandLineDir;
    const std::string xdgDataHome = Environment("XDG_DATA_HOME");
    if (!xdgDataHome.empty() && xdgDataHome.front() == '/') return xdgDataHome + "/" + APP_FOLDER;
    return HomeFolder() + "/.local/share/" + APP_FOLDER;
}

bool DataDirectory::Ensure(const std::string& dir, std::string* error) {
    if (dir.empty()) {
        if (error) *error = "no data folder given";
        return false;
    }
    // Parents first, each with the same mode; lexically normal so "a/./b" makes "a" and "b".
    std::filesystem::path partial;
    for (const std::filesystem::path& part : std::filesystem::path(dir).lexically_normal()) {
        partial /= part;
        // "/home/a/" splits into "/", "home", "a" and an empty last part; only "home" and "a"
        // reach mkdir.
        if (part.empty() || part == "/" || part == "..") continue;
        if (!MakeFolder(partial.string(), error)) return false;
    }
    return true;
}

}  // namespace engine
