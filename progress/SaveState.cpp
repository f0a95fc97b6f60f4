/*
 * Finds a skin's entry by name with a linear search that both overloads share.
 */
#include "progress/SaveState.h"

#include <algorithm>
#include <utility>

namespace thumpyard {

// An entry without a name matches nothing, not even an empty `skinName`.
const SaveState::SkinStatus* SaveState::FindSkinStatus(std::string_view skinName) const {
    const auto entry =
        std::ranges::find_if(skinsStatus, [skinName](const SkinStatus& s) { return s.name == skinName; });
    return entry == skinsStatus.end() ? nullptr : &*entry;
}

SaveState::SkinStatus* SaveState::FindSkinStatus(std::string_view skinName) {
    // Casting const away is valid because this overload is called on a non-const object.
    return const_cast<SkinStatus*>(std::as_const(*this).FindSkinStatus(skinName));
}

}  // namespace thumpyard
