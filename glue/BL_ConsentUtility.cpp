/*
 * Passes the request to the SDK's consent manager, and does nothing when there is none.
 */
#include "glue/BL_ConsentUtility.h"

#include "bridgeloom/Bridgeloom.h"
#include "bridgeloom/consent/GDPRManager.h"

namespace thumpyard {

void BL_ConsentUtility::ShowConsentDialog() {
    if (auto& consent = Kettlebird::Bridgeloom::Bridgeloom::GDPRManager) consent->ShowConsentDialog();
}

}  // namespace thumpyard
