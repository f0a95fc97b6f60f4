/*
 * Reads a renderer's current output into an RGBA buffer and writes such buffers as PNG files.
 * Saving straight from a renderer reads into a temporary image first, then uses the overload that
 * takes pixels. Failures pass through one helper that logs, stores the message if asked and
 * returns false, so callers can return its result directly.
 */
#include "engine/render/Capture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {
bool Fail(std::string message, std::string* error) {
    Log::Error(message);
    if (error) *error = std::move(message);
    return false;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
}  // namespace

bool ReadPixels(SDL_Renderer* renderer, PixelImage& out, std::string* error) {
    int w = 0, h = 0;
    // With a render target set, the pixels are read from that texture, so the size must come from
    // it and not from the window. A null renderer gives -1 and fails below.
    SDL_Texture* const target = renderer ? SDL_GetRenderTarget(renderer) : nullptr;
    const int sized = target ? SDL_QueryTexture(target, nullptr, nullptr, &w, &h)
                             : (renderer ? SDL_GetRendererOutputSize(renderer, &w, &h) : -1);
    if (sized != 0 || w <= 0 || h <= 0)
        return Fail(std::string("capture: no renderer output: ") + SDL_GetError(), error);
    out.width = w;
    out.height = h;
    // Widening before the multiplication keeps large sizes from overflowing int. Rows are packed
    // without padding, as PixelImage::At expects: 1920x1080 takes 8,294,400 bytes.
    out.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0)
        return Fail(std::string("capture: reading pixels failed: ") + SDL_GetError(), error);
    return true;
}

bool SavePng(SDL_Renderer* renderer, const std::string& path, std::string* error) {
    PixelImage image;
    return ReadPixels(renderer, image, error) && SavePng(image, path, error);
}

bool SavePng(const PixelImage& image, const std::string& path, std::string* error) {
    // The surface only borrows the pixels; IMG_SavePNG does not write through it.
    const std::unique_ptr<SDL_Surface, SurfaceFree> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return Fail(std::string("capture: ") + SDL_GetError(), error);
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0)
        return Fail("capture: cannot write '" + path + "': " + IMG_GetError(), error);
    return true;
}

}  // namespace engine
