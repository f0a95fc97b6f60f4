#pragma once
// What the desktop tells the services about the device: a random identifier of this install
// (kept in the preference store), the operating system's name and version, the machine's model
// and whether the network can be reached. `--offline` makes the game see no network at all.

#include <optional>
#include <string>

namespace engine {

class Preferences;

// The reachability kinds a phone reports; a desktop is on a local network or on none.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class DeviceFacts {
public:
    static constexpr const char* INSTALL_ID_KEY = "DeviceUniqueIdentifier";

    DeviceFacts() = delete;

    // 32 lower-case hex digits, drawn from the system's entropy on first use and stored (and
    // flushed) in `prefs`, so that the same install always answers the same.
    static std::string DeviceUniqueIdentifier(Preferences& prefs);
    // "Linux", "FreeBSD"...
    static std::string OperatingSystemName();
    // The kernel release and, when the system says, its distribution: "6.1.0-18 (Debian GNU/Linux 12)".
    static std::string OperatingSystemVersion();
    // The board's product name when the firmware gives one, else "Desktop".
    static std::string DeviceModel();

    // A network interface other than loopback is up and running; NotReachable while forced off.
    static NetworkReachability InternetReachability();
    // Forces the answer (--offline forces NotReachable; tests force either); nullopt asks the
    // machine again.
    static void SetReachabilityOverride(std::optional<NetworkReachability> forced);
};

}  // namespace engine
