#include "art/AppIcon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/backend/headless/HeadlessTarget.h"
#include "engine/render/Capture.h"

namespace thumpyard::art {
namespace {

engine::PixelImage Drawn(int size) {
    std::string error;
    auto target = engine::HeadlessTarget::Create(size, size, &error);
    EXPECT_TRUE(target) << error;
    engine::PixelImage image;
    if (!target) return image;
    DrawAppIcon(target->GetPainter());
    EXPECT_TRUE(target->ReadPixels(image, &error)) << error;
    return image;
}

// A round badge: see-through corners, solid inside, and the fighter's red on the grass at
// every size the desktop asks for.
TEST(AppIcon, ARoundBadgeWithTheRedFighterOnGrassAtEverySize) {
    for (const int size : {32, 48, 256}) {
        const engine::PixelImage icon = Drawn(size);
        ASSERT_EQ(icon.width, size);
        const int last = size - 1;
        for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
            EXPECT_EQ(icon.At(x, y).a, 0) << size << ": corner " << x << "," << y;
        int red = 0, green = 0, solid = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const engine::Rgba8 p = icon.At(x, y);
                // Blending over the opaque grass can round its alpha a step or two down.
                const bool opaque = p.a >= 250;
                solid += opaque ? 1 : 0;
                red += opaque && p.r > 200 && p.g < 120 && p.b < 130 ? 1 : 0;
                green += opaque && p.g > p.r + 40 && p.g > p.b + 40 ? 1 : 0;
            }
        const int area = size * size;
        EXPECT_GT(solid, area / 2) << size;
        EXPECT_GT(red, area / 30) << size << ": the fighter";
        EXPECT_GT(green, area / 5) << size << ": the grass";
    }
}

}  // namespace
}  // namespace thumpyard::art
