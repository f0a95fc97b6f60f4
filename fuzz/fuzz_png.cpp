// Pictures from the network and from the preference store: a PNG decodes or is refused, and
// what decodes encodes and decodes again to the same pixels.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/platform/PngImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto image = engine::PngImage::Decode(bytes);
    if (!image) return 0;
    thumpyard::fuzz::Require(image->width <= engine::PngImage::MAX_SIDE && image->height <= engine::PngImage::MAX_SIDE,
                             "a decoded picture is within the size we show");
    const auto again = engine::PngImage::Decode(engine::PngImage::Encode(*image));
    thumpyard::fuzz::Require(again && again->rgba == image->rgba, "a picture encodes and decodes to itself");
    return 0;
}
