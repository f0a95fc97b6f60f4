/*
 * Checks that a headless target saves a PNG which another decoder reads back, and that a failed
 * save names its path.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>

#include "engine/backend/headless/HeadlessTarget.h"

using namespace engine;

TEST(Capture, SavePngWritesAnImageThatLoadsBackWithItsSizeAndPixels) {
    auto target = HeadlessTarget::Create(37, 23);
    ASSERT_TRUE(target);
    target->GetPainter().Clear({1, 0.5f, 0, 1});
    // The process id keeps test runs at the same time from writing one file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("thumpyard_capture_" + std::to_string(::getpid()) + ".png")).string();
    std::string error;
    ASSERT_TRUE(target->SavePng(path, &error)) << error;

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 37);
    EXPECT_EQ(loaded->h, 23);
    // RGBA32 fixes the byte order as red, green, blue, alpha on any machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    // Column 20 of row 10; rows are stepped by pitch, which may exceed width times 4.
    const auto* px = static_cast<const uint8_t*>(rgba->pixels) + 10 * rgba->pitch + 20 * 4;
    EXPECT_EQ(px[0], 255);
    // 0.5 times 255 is 127.5, stored rounded up.
    EXPECT_EQ(px[1], 128);
    EXPECT_EQ(px[2], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
}

TEST(Capture, UnwritablePathIsAnError) {
    auto target = HeadlessTarget::Create(8, 8);
    ASSERT_TRUE(target);
    std::string error;
    EXPECT_FALSE(target->SavePng("/nonexistent-dir/shot.png", &error));
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;
}
