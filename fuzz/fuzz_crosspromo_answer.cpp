// What the cross-promotion server answers, once opened: the envelope, the answer, the campaign
// and the error texts. Nothing may come out but a value or none, and a campaign read from a text
// reads the same when its cache key is made of it.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "bridgeloom/crosspromo/CrossPromotionManager.h"
#include "bridgeloom/crosspromo/CrossPromotionMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace Wire = Kettlebird::Bridgeloom::CrossPromotionWire;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)Wire::OpenEnvelope(text);
    (void)Wire::ReadResponse(text);
    (void)Wire::ReadErrorResponse(text);
    if (const auto fill = Wire::ReadFillResponse(text)) {
        const auto& c = fill->campaign;
        const std::string key = Kettlebird::Bridgeloom::Production::CrossPromotionManager::CacheKey(c.id, c.image_url,
                                                                                                    c.version);
        thumpyard::fuzz::Require(key.starts_with(c.id + "-") && key.ends_with("-" + c.version),
                                 "the cache key holds the campaign's id and version");
    }
    return 0;
}
