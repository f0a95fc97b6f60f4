#pragma once
// Reading back what a renderer drew: for screenshots (window or headless) and for tests that
// check pixels. Read before SDL_RenderPresent: a window's back buffer is undefined afterwards.

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace engine {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Pixels in rows from the top, 4 bytes each in R, G, B, A order.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // Precondition: 0 <= x < width, 0 <= y < height.
    Rgba8 At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

// Copies the renderer's whole output into `out`. On failure returns false and explains in
// `error` when given.
bool ReadPixels(SDL_Renderer* renderer, PixelImage& out, std::string* error = nullptr);

// Writes the renderer's whole output to a PNG file.
bool SavePng(SDL_Renderer* renderer, const std::string& path, std::string* error = nullptr);
// Writes pixels already read back to a PNG file.
bool SavePng(const PixelImage& image, const std::string& path, std::string* error = nullptr);

}  // namespace engine
