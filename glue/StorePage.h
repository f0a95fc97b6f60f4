#pragma once
// The game's own store page, as the share messages end with it: the store's web details page
// of the application identifier in config/services.json.

#include <string>

namespace thumpyard {

struct StorePage {
    // "https://play.google.com/store/apps/details?id=" and the application identifier; empty
    // before the service hub has its records.
    static std::string StorePageURL();
};

}  // namespace thumpyard
