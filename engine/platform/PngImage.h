#pragma once
// PNG pictures from and to bytes (SDL_image), for pictures that come over the network and the
// ones kept in the preference store. A picture larger than MAX_SIDE on a side is refused before
// it is unpacked, so that a few bytes cannot ask for gigabytes of pixels.

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Capture.h"

namespace engine {

class PngImage {
public:
    static constexpr int MAX_SIDE = 4096;

    PngImage() = delete;

    // The pixels of a PNG; nullopt with `error` (when given) saying why not.
    static std::optional<PixelImage> Decode(std::string_view bytes, std::string* error = nullptr);
    // The PNG bytes of `image`; empty when it cannot be encoded.
    static std::string Encode(const PixelImage& image);
};

}  // namespace engine
