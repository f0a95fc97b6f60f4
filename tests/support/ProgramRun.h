#pragma once
// Helpers for the tests that start the real program (THUMPYARD_BINARY) and read what it
// wrote: its output, its exit status and its pictures.

#include <sys/wait.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <SDL_image.h>

namespace thumpyard::test {

struct ProgramRun {
    int status = -1;  // exit status, -1 when it did not exit normally
    std::string out;  // stdout
    std::string err;  // stderr
};

// Runs a shell command line; stderr goes through `errFile`.
inline ProgramRun RunCommand(const std::string& commandLine, const std::string& errFile) {
    const std::string cmd = commandLine + " 2>" + errFile;
    ProgramRun r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    r.err.assign(std::istreambuf_iterator<char>(err), {});
    return r;
}

// Runs the program with `args` (a shell word list); stderr goes through `errFile`.
inline ProgramRun RunProgram(const std::string& args, const std::string& errFile) {
    return RunCommand(std::string(THUMPYARD_BINARY) + " " + args, errFile);
}

// How many distinct colours a PNG of exactly `width` x `height` holds: a blank or cleared
// frame has one or two. -1 when the file cannot be read or has another size.
inline int DistinctColours(const std::string& path, int width, int height) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return -1;
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!image) return -1;
    int count = -1;
    if (image->w == width && image->h == height) {
        std::set<uint32_t> colours;
        for (int y = 0; y < image->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(image->pixels) + static_cast<ptrdiff_t>(y) * image->pitch;
            const auto* pixels = reinterpret_cast<const uint32_t*>(row);
            colours.insert(pixels, pixels + image->w);
        }
        count = static_cast<int>(colours.size());
    }
    SDL_FreeSurface(image);
    return count;
}

}  // namespace thumpyard::test
