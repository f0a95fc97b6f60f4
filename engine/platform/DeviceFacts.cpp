/*
 * Answers questions about the machine from system calls, small system files and the preference
 * store. The install identifier is the one answer kept on disk; the others are asked for afresh on
 * each call. A forced reachability lives in one process-wide optional, which InternetReachability
 * looks at before it asks the network interfaces. A source that gives nothing leads to a fallback
 * answer, not an error.
 */
#include "engine/platform/DeviceFacts.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>

#include "engine/platform/Preferences.h"

namespace engine {

namespace {

std::optional<NetworkReachability>& Forced() {
    static std::optional<NetworkReachability> forced;
    return forced;
}

std::string NewIdentifier() {
    std::random_device entropy;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        // Nine chars hold eight hex digits and the terminator. Zero padding keeps the length
        // fixed, so 0x1f becomes "0000001f" and four parts make 32 digits.
        std::array<char, 9> part{};
        std::snprintf(part.data(), part.size(), "%08x", static_cast<unsigned>(entropy()));
        id += part.data();
    }
    return id;
}

// The first line of `path` (without its line end), or empty.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// PRETTY_NAME of os-release, without its quotes; empty when the system has none.
std::string DistributionName() {
    std::ifstream in("/etc/os-release");
    const std::string key = "PRETTY_NAME=";
    for (std::string line; std::getline(in, line);) {
        // With position 0, rfind matches only at the very start of the line.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        // A lone quote is both front and back, so the length test keeps it from being stripped as
        // a pair.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

bool AnInterfaceIsUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // IFF_UP says the interface is enabled, IFF_RUNNING that it is operational; an enabled
        // port without a cable should not count.
        const unsigned flags = a->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

}  // namespace

std::string DeviceFacts::DeviceUniqueIdentifier(Preferences& prefs) {
    std::string id = prefs.GetString(INSTALL_ID_KEY);
    if (!id.empty()) return id;
    id = NewIdentifier();
    prefs.SetString(INSTALL_ID_KEY, id);
    // Saved at once, so that a crash later in the run does not cost the install its new
    // identifier.
    prefs.Save();
    return id;
}

std::string DeviceFacts::OperatingSystemName() {
    utsname u{};
    return uname(&u) == 0 ? u.sysname : "Unknown";
}

std::string DeviceFacts::OperatingSystemVersion() {
    utsname u{};
    const std::string release = uname(&u) == 0 ? u.release : "";
    const std::string distribution = DistributionName();
    return distribution.empty() ? release : release + " (" + distribution + ")";
}

std::string DeviceFacts::DeviceModel() {
    const std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    return product.empty() ? "Desktop" : product;
}

NetworkReachability DeviceFacts::InternetReachability() {
    if (Forced()) return *Forced();
    return AnInterfaceIsUp() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void DeviceFacts::SetReachabilityOverride(std::optional<NetworkReachability> forced) { Forced() = forced; }

}  // namespace engine
