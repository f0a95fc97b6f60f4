#pragma once
// Off-screen drawing for headless runs and tests: a software SDL renderer on an RGBA32 surface.
// Needs no display or video driver at all, so it works with SDL_VIDEODRIVER=dummy or without
// an X server.
//
// SDL's software renderer snaps triangle vertices to whole pixels, which would flatten the
// painter's one-pixel anti-aliasing ramps into steps. So the surface is SUPERSAMPLE times
// larger in each direction, drawn through a matching render scale (the painter still sees the
// requested size), and averaged down when pixels are read back.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Capture.h"
#include "engine/render/Painter.h"

struct SDL_Surface;

namespace engine {

class HeadlessTarget {
public:
    static constexpr int SUPERSAMPLE = 4;

    // Null (with the reason logged and stored in `error`) when SDL cannot make the surface.
    // `supersample` (1 to SUPERSAMPLE) trades smooth edges for time: the work grows with its square.
    static std::unique_ptr<HeadlessTarget> Create(int width, int height, std::string* error = nullptr,
                                                  int supersample = SUPERSAMPLE);
    ~HeadlessTarget();
    HeadlessTarget(const HeadlessTarget&) = delete;
    HeadlessTarget& operator=(const HeadlessTarget&) = delete;

    Painter& GetPainter() { return *painter_; }
    SDL_Renderer* NativeRenderer() const { return renderer_.get(); }
    // The requested size in pixels.
    Vector2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    // What was drawn, at the requested size.
    bool ReadPixels(PixelImage& out, std::string* error = nullptr) const;
    bool SavePng(const std::string& path, std::string* error = nullptr) const;

private:
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const;
    };
    struct RendererDestroy {
        void operator()(SDL_Renderer* r) const;
    };
    HeadlessTarget(int width, int height, int supersample)
        : width_(width), height_(height), supersample_(supersample) {}

    int width_;
    int height_;
    int supersample_;
    // Members are destroyed bottom-up: the painter before its renderer, the renderer before
    // its surface.
    std::unique_ptr<SDL_Surface, SurfaceFree> surface_;
    std::unique_ptr<SDL_Renderer, RendererDestroy> renderer_;
    std::unique_ptr<Painter> painter_;
};

}  // namespace engine
