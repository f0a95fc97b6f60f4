#include "engine/backend/headless/HeadlessTarget.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace engine {

void HeadlessTarget::SurfaceFree::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
void HeadlessTarget::RendererDestroy::operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }

std::unique_ptr<HeadlessTarget> HeadlessTarget::Create(int width, int height, std::string* error) {
    auto fail = [error](const std::string& message) {
        Log::Error(message);
        if (error) *error = message;
        return nullptr;
    };
    if (width <= 0 || height <= 0) return fail("headless target: size must be positive");
    std::unique_ptr<HeadlessTarget> target(new HeadlessTarget());
    target->surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!target->surface_) return fail(std::string("headless target: no surface: ") + SDL_GetError());
    target->renderer_.reset(SDL_CreateSoftwareRenderer(target->surface_.get()));
    if (!target->renderer_) return fail(std::string("headless target: no software renderer: ") + SDL_GetError());
    target->painter_ = std::make_unique<Painter>(target->renderer_.get());
    return target;
}

HeadlessTarget::~HeadlessTarget() = default;

Vector2 HeadlessTarget::Size() const {
    return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
}

bool HeadlessTarget::ReadPixels(PixelImage& out, std::string* error) const {
    return engine::ReadPixels(renderer_.get(), out, error);
}

bool HeadlessTarget::SavePng(const std::string& path, std::string* error) const {
    return engine::SavePng(renderer_.get(), path, error);
}

}  // namespace engine
