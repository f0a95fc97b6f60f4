#pragma once

namespace Kettlebird::Bridgeloom {

// Only scopes the consent states, numbered as the mediation SDK's.
class Consent {
public:
    enum class Status { Unknown = 0, Denied = 1, DoNotTrack = 2, PotentialWhitelist = 3, Consented = 4 };
};

}  // namespace Kettlebird::Bridgeloom
