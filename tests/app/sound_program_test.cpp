// The real program and the sound card. SDL's disk driver stands in for one: it writes what
// would be played into a file, so the test can see whether a device was opened at all and
// whether anything sounded on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/ScopedEnv.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace thumpyard {
namespace {

namespace fs = std::filesystem;

using engine::test::ScopedEnv;

class ProgramSound : public ::testing::Test {
protected:
    test::ProgramRun Run(const std::string& args) {
        return test::RunProgram(args + " --data-dir " + (dir / "data").string(), (dir / "err.txt").string());
    }

    // The loudest 16-bit sample the disk driver wrote; -1 when it wrote no file.
    int LoudestSample() const {
        std::ifstream in(deviceFile, std::ios::binary);
        if (!in) return -1;
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        int loudest = 0;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        }
        return loudest;
    }

    engine::test::TempDir temp;
    fs::path dir{temp.Path()};
    fs::path deviceFile = dir / "device.raw";
    ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnv driver{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv file{"SDL_DISKAUDIOFILE", deviceFile.string()};
};

TEST_F(ProgramSound, AHeadlessRunOpensNoAudioDevice) {
    const test::ProgramRun r = Run("--headless --seed 2 --seconds 20 --autostart --autopilot --report");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"player_kills\""), std::string::npos);
    EXPECT_FALSE(fs::exists(deviceFile)) << "the disk driver wrote " << fs::file_size(deviceFile) << " bytes";
}

TEST_F(ProgramSound, AWindowRunPlaysItsSoundOnTheDevice) {
    const test::ProgramRun r = Run("--seconds 2 --size 320x240 --autostart");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("sound:"), std::string::npos) << r.err;
    EXPECT_GT(LoudestSample(), 32767 / 100) << "the menu's music, at least";
}

TEST_F(ProgramSound, WithoutAnAudioDeviceTheGamePlaysSilentlyAndSaysSoOnce) {
    const ScopedEnv none("SDL_AUDIODRIVER", "no-such-driver");
    const test::ProgramRun r = Run("--seconds 1 --size 320x240 --autostart --report");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"top_panel\""), std::string::npos) << "the run went on to its report";
    std::istringstream lines(r.err);
    int soundLines = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.find("sound") != std::string::npos) {
            ++soundLines;
            EXPECT_NE(line.find("playing silently"), std::string::npos) << line;
        }
    EXPECT_EQ(soundLines, 1) << r.err;
}

}  // namespace
}  // namespace thumpyard
