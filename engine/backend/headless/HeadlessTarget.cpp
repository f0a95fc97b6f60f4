/*
 * Draws into a memory surface through SDL's software renderer and averages the enlarged picture
 * down when it is read. Creation goes surface, renderer, painter, each built on the one before; a
 * failure on the way returns null and frees what was already made. Reading leaves the surface as
 * it is, so drawing can go on afterwards.
 */
#include "engine/backend/headless/HeadlessTarget.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace engine {

void HeadlessTarget::SurfaceFree::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
void HeadlessTarget::RendererDestroy::operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }

std::unique_ptr<HeadlessTarget> HeadlessTarget::Create(int width, int height, std::string* error, int supersample) {
    auto fail = [error](const std::string& message) {
        Log::Error(message);
        if (error) *error = message;
        return nullptr;
    };
    if (width <= 0 || height <= 0) return fail("headless target: size must be positive");
    if (supersample < 1 || supersample > SUPERSAMPLE) return fail("headless target: supersampling must be 1 to 4");
    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<HeadlessTarget> target(new HeadlessTarget(width, height, supersample));
    target->surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width * supersample, height * supersample, 32,
                                                          SDL_PIXELFORMAT_RGBA32));
    if (!target->surface_) return fail(std::string("headless target: no surface: ") + SDL_GetError());
    target->renderer_.reset(SDL_CreateSoftwareRenderer(target->surface_.get()));
    if (!target->renderer_) return fail(std::string("headless target: no software renderer: ") + SDL_GetError());
    SDL_RenderSetScale(target->renderer_.get(), static_cast<float>(supersample), static_cast<float>(supersample));
    target->painter_ = std::make_unique<Painter>(target->renderer_.get());
    return target;
}

HeadlessTarget::~HeadlessTarget() = default;

bool HeadlessTarget::ReadPixels(PixelImage& out, std::string* error) const {
    // SDL queues draw calls, so the surface may lack the latest ones until a flush. Failing here
    // leaves `out` untouched.
    if (SDL_RenderFlush(renderer_.get()) != 0) {
        const std::string message = std::string("headless target: ") + SDL_GetError();
        Log::Error(message);
        if (error) *error = message;
        return false;
    }
    out.width = width_;
    out.height = height_;
    out.rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    const auto* src = static_cast<const uint8_t*>(surface_->pixels);
    const int pitch = surface_->pitch;
    const int n = supersample_;
    const unsigned samples = static_cast<unsigned>(n * n);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // Alpha-weighted box filter: transparent samples do not darken the colour.
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < n; ++sy) {
                // Rows are found by pitch, which is in bytes and may be more than the width times
                // 4.
                const uint8_t* p = src + (y * n + sy) * pitch + x * n * 4;
                for (int sx = 0; sx < n; ++sx, p += 4) {
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
                    sum[3] += p[3];
                }
            }
            uint8_t* d = &out.rgba[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
            // Half the divisor is added to round to nearest, and a fully transparent block becomes
            // black instead of dividing by zero. At n = 4, 8 opaque red samples and 8 transparent
            // ones give red 255 here and alpha (2040 + 8) / 16 = 128 below.
            for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(sum[3] ? (sum[c] + sum[3] / 2) / sum[3] : 0);
            d[3] = static_cast<uint8_t>((sum[3] + samples / 2) / samples);
        }
    return true;
}

bool HeadlessTarget::SavePng(const std::string& path, std::string* error) const {
    PixelImage image;
    // The namespace is spelled out because the member of the same name hides the free function.
    // Nothing is written when the pixels cannot be read.
    return ReadPixels(image, error) && engine::SavePng(image, path, error);
}

}  // namespace engine
