// Draws the game's icon at the sizes a desktop asks for and writes them as PNGs in the icon
// theme's layout, for the install:
//
//   thumpyard_icons OUT_DIR NAME SIZE...
//
// writes OUT_DIR/hicolor/SxS/apps/NAME.png for every size S.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "art/AppIcon.h"
#include "engine/backend/headless/HeadlessTarget.h"

namespace {

constexpr int LARGEST = 1024;

bool WriteIcon(const std::filesystem::path& root, const std::string& name, int size) {
    const std::filesystem::path folder = root / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    std::string error;
    auto target = engine::HeadlessTarget::Create(size, size, &error);
    if (failure || !target) {
        std::fprintf(stderr, "thumpyard_icons: %s: %s\n", folder.c_str(), failure ? failure.message().c_str() : error.c_str());
        return false;
    }
    thumpyard::art::DrawAppIcon(target->GetPainter());
    const std::string path = (folder / (name + ".png")).string();
    if (target->SavePng(path, &error)) return true;
    std::fprintf(stderr, "thumpyard_icons: %s: %s\n", path.c_str(), error.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: thumpyard_icons OUT_DIR NAME SIZE...\n");
        return 2;
    }
    bool ok = true;
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size > LARGEST) {
            std::fprintf(stderr, "thumpyard_icons: not an icon size: %s\n", argv[i]);
            return 2;
        }
        ok = WriteIcon(argv[1], argv[2], size) && ok;
    }
    return ok ? 0 : 1;
}
