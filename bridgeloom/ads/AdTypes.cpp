/*
 * Gives the ad enums their fixed text. The results are string literals, so callers may keep the
 * pointers and never free them. No switch has a default, which lets compilers warn about a member
 * without a case; a value outside the enum reaches the last return and gets the name of the member
 * numbered 0.
 */
#include "bridgeloom/ads/AdTypes.h"

namespace Kettlebird::Bridgeloom {

const char* AdResultName(AdResult result) {
    switch (result) {
        case AdResult::NONE: return "NONE";
        case AdResult::CLOSE: return "CLOSE";
        case AdResult::ERROR: return "ERROR";
        case AdResult::REWARD: return "REWARD";
    }
    return "NONE";
}

const char* AdRequestStatusName(AdRequestStatus status) {
    switch (status) {
        case AdRequestStatus::NONE: return "NONE";
        case AdRequestStatus::REQUESTING: return "REQUESTING";
        case AdRequestStatus::NO_FILL: return "NO_FILL";
        case AdRequestStatus::FILLED: return "FILLED";
        case AdRequestStatus::ERROR: return "ERROR";
    }
    return "NONE";
}

// AdEventReporter puts this text first in the event name: AD_INT_SHOW with outcome "CLOSE" and
// label "X" is sent as AD_INT_SHOW_CLOSE_X, so changing a string here renames the event.
const char* AdAnalyticEventName(AdAnalyticEvents event) {
    switch (event) {
        case AdAnalyticEvents::AD_INT_REQ: return "AD_INT_REQ";
        case AdAnalyticEvents::AD_INT_SHOW: return "AD_INT_SHOW";
        case AdAnalyticEvents::AD_INT_TIMEOUT: return "AD_INT_TIMEOUT";
        case AdAnalyticEvents::AD_REW_REQ: return "AD_REW_REQ";
        case AdAnalyticEvents::AD_REW_SHOW: return "AD_REW_SHOW";
        case AdAnalyticEvents::AD_REW_TIMEOUT: return "AD_REW_TIMEOUT";
        case AdAnalyticEvents::AD_BANNER_REQ: return "AD_BANNER_REQ";
        case AdAnalyticEvents::AD_BANNER_SHOW: return "AD_BANNER_SHOW";
        case AdAnalyticEvents::AD_INT_START: return "AD_INT_START";
        case AdAnalyticEvents::AD_REW_START: return "AD_REW_START";
        case AdAnalyticEvents::AD_INT_START_FAIL: return "AD_INT_START_FAIL";
        case AdAnalyticEvents::AD_REW_START_FAIL: return "AD_REW_START_FAIL";
    }
    return "AD_INT_REQ";
}

}  // namespace Kettlebird::Bridgeloom
