#pragma once

namespace thumpyard {

// The game's door to the player's privacy choices: the mediation SDK's consent dialog, whose
// answer the service hub follows (analytics started or stopped, the answer stored for the next
// launch).
class BL_ConsentUtility {
public:
    BL_ConsentUtility() = delete;
    // Shows the dialog, loading it first when it is not ready.
    static void ShowConsentDialog();
};

}  // namespace thumpyard
