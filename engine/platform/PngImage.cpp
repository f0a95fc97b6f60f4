/*
 * Turns PNG bytes into tightly packed RGBA pixels and back through SDL_image. Decode checks the
 * raw header first, then lets SDL_image unpack, converts to one pixel format and copies the rows
 * out. Encode wraps the caller's pixels in a surface and saves it to a stream whose write callback
 * appends to a string. Failures come back as nullopt or an empty string.
 */
#include "engine/platform/PngImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstring>
#include <memory>

namespace engine {

namespace {

constexpr std::array<unsigned char, 8> SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The signature, the IHDR chunk's length and type, then its width and height.
constexpr size_t WIDTH_AT = 16;
// 8 bytes of signature, 4 of length, 4 of type, 4 of width and 4 of height.
constexpr size_t HEADER_BYTES = 24;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

uint32_t BigEndian(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    // The cast to unsigned char stops a byte of 0x80 or more from being sign-extended over the
    // higher bits. The bytes 00 00 01 00 give 256.
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

bool Refuse(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

// The signature and a header of a size we unpack.
bool CheckHeader(std::string_view bytes, std::string* error) {
    // The length test comes first: the reads below go up to byte 23 without checks of their own.
    if (bytes.size() < HEADER_BYTES || std::memcmp(bytes.data(), SIGNATURE.data(), SIGNATURE.size()) != 0)
        return Refuse(error, "not a PNG picture");
    if (bytes.substr(12, 4) != "IHDR") return Refuse(error, "a PNG without its header");
    const uint32_t w = BigEndian(bytes, WIDTH_AT), h = BigEndian(bytes, WIDTH_AT + 4);
    if (w == 0 || h == 0 || w > PngImage::MAX_SIDE || h > PngImage::MAX_SIDE)
        return Refuse(error, "a PNG of a size we do not show");
    return true;
}

// Writes into a string: SDL has no growing memory stream of its own.
size_t AppendToString(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    // data1 is the string that Encode put there, so it must outlive the stream.
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}

Sint64 NoSize(SDL_RWops*) { return -1; }
Sint64 NoSeek(SDL_RWops*, Sint64, int) { return -1; }
size_t NoRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

// Frees the stream alone; the string it wrote to belongs to Encode.
int CloseStringStream(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::optional<PixelImage> PngImage::Decode(std::string_view bytes, std::string* error) {
    if (!CheckHeader(bytes, error)) return std::nullopt;
    // The stream reads the caller's bytes in place, so they have to stay valid until it is closed.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const Surface loaded(source ? IMG_LoadPNG_RW(source) : nullptr);
    // IMG_LoadPNG_RW leaves its source open, so it is closed here whether or not loading worked.
    if (source) SDL_RWclose(source);
    // The file may be palette, grey or RGB; RGBA32 means the bytes R, G, B, A in memory order on
    // any machine.
    const Surface rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba) {
        Refuse(error, "a damaged PNG picture");
        return std::nullopt;
    }
    PixelImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    const size_t row = static_cast<size_t>(image.width) * 4;
    image.rgba.resize(row * static_cast<size_t>(image.height));
    // Copied row by row because a surface's pitch may exceed width * 4, while PixelImage has no
    // padding between rows.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.rgba.data() + row * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch, row);
    return image;
}

std::string PngImage::Encode(const PixelImage& image) {
    // The buffer must match the size exactly, as SDL trusts the dimensions it is given: 2 by 3
    // pixels need 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return {};
    // SDL only reads the pixels through this pointer.
    void* pixels = const_cast<uint8_t*>(image.rgba.data());
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.width, image.height, 32, image.width * 4,
                                                             SDL_PIXELFORMAT_RGBA32));
    SDL_RWops* sink = SDL_AllocRW();
    if (!surface || !sink) {
        // The sink has no callbacks yet, so it is freed directly and not closed.
        if (sink) SDL_FreeRW(sink);
        return {};
    }
    std::string png;
    sink->size = NoSize;
    sink->seek = NoSeek;
    sink->read = NoRead;
    sink->write = AppendToString;
    sink->close = CloseStringStream;
    sink->hidden.unknown.data1 = &png;
    // The 1 hands the sink to SDL_image, which closes it through CloseStringStream; it must not be
    // used after this call.
    const bool saved = IMG_SavePNG_RW(surface.get(), sink, 1) == 0;
    return saved ? png : std::string();
}

}  // namespace engine
