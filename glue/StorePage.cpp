#include "glue/StorePage.h"

#include "bridgeloom/Bridgeloom.h"
#include "engine/platform/UrlOpener.h"

namespace thumpyard {

std::string StorePage::StorePageURL() {
    const Kettlebird::Bridgeloom::Bridgeloom* hub = Kettlebird::Bridgeloom::Bridgeloom::Instance;
    if (!hub || hub->records.applicationIdentifier.empty()) return {};
    // The store app's own link, market://details?id=..., is this page on the web.
    return std::string(engine::UrlOpener::STORE_WEB_PAGE) + "details?id=" + hub->records.applicationIdentifier;
}

}  // namespace thumpyard
