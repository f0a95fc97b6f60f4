/*
 * Checks how the opening window placement is picked from a given size, the stored preferences or a
 * fallback, and how later resizes reach the store. The fixture opens a real preference store in a
 * temporary folder and gathers warnings as text, so a test can look at both the result and the
 * complaint. Values go in through the store's keys or through Track and come out through the
 * static Choose, which reads the store as it stands at that moment. Reopening the store without
 * saving plays the part of a new launch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/WindowMemory.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "support/TempDir.h"

namespace thumpyard {
namespace {

using engine::LogLevel;
using engine::Preferences;

constexpr WindowPlacement FALLBACK{1280, 720, false};

// A real preference store in a fresh folder, and the warnings logged meanwhile.
class WindowMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT inside a helper only returns from that helper, so the wrapper is needed
        // to stop SetUp as well.
        ASSERT_NO_FATAL_FAILURE(Reopen());
        // The sink belongs to the whole process and the lambda captures this fixture, so the
        // former sink is kept for TearDown to put back.
        previousSink_ = engine::Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) warnings += std::string(line) + "\n";
        });
    }
    void TearDown() override { engine::Log::SetSink(std::move(previousSink_)); }

    // Drops the store without saving and opens the file again.
    void Reopen() {
        prefs.reset();
        std::string error;
        prefs = Preferences::Open(dir_.Path(), &error);
        ASSERT_TRUE(prefs) << error;
    }

    std::unique_ptr<Preferences> prefs;
    std::string warnings;

private:
    engine::test::TempDir dir_;
    std::function<void(LogLevel, std::string_view)> previousSink_;
};

// A field left empty writes no key at all, which is a different case from storing 0.
struct Stored {
    std::optional<int> width, height, fullscreen;
    const char* widthText = nullptr;  // the width stored as a string instead
};

// A size is accepted from 320x240 to 16384x16384, both ends included, and width and height stand
// or fall together. The full screen flag is judged apart from the size: 1600x20000 with the flag
// set gives the fallback's 1280x720, still full screen, and a warning. A given size is taken as it
// is and opens windowed, even when both the given and the stored flag say full screen.
TEST_F(WindowMemoryTest, ChoosesGivenThenStoredThenFallback) {
    const struct {
        const char* name;
        Stored stored;
        std::optional<WindowPlacement> given;
        WindowPlacement expected;
        bool warns;
    } cases[] = {
        {"nothing stored", {}, {}, FALLBACK, false},
        {"stored windowed", {1600, 900, 0}, {}, {1600, 900, false}, false},
        {"stored full screen", {1600, 900, 1}, {}, {1600, 900, true}, false},
        {"full screen without a size", {{}, {}, 1}, {}, {1280, 720, true}, false},
        {"smallest sensible", {320, 240, 0}, {}, {320, 240, false}, false},
        {"largest sensible", {16384, 16384, 0}, {}, {16384, 16384, false}, false},
        {"given wins over stored", {1600, 900, 1}, WindowPlacement{960, 540, true}, {960, 540, false}, false},
        {"given with nothing stored", {}, WindowPlacement{800, 600, false}, {800, 600, false}, false},
        {"too narrow", {319, 900, 0}, {}, FALLBACK, true},
        {"too low", {1600, 239, 0}, {}, FALLBACK, true},
        {"too wide", {16385, 900, 0}, {}, FALLBACK, true},
        {"too high", {1600, 20000, 1}, {}, {1280, 720, true}, true},
        {"negative", {-1600, -900, 0}, {}, FALLBACK, true},
        {"width only", {1600, {}, 0}, {}, FALLBACK, true},
        {"width of the wrong type", {{}, 900, 0, "wide"}, {}, FALLBACK, true},
        {"bad values are ignored when a size is given", {5, 5, 0}, WindowPlacement{960, 540, false}, {960, 540, false}, false},
    };
    for (const auto& c : cases) {
        // The rows share one store, so it is emptied first; otherwise a row without a height would
        // find the one before it.
        prefs->DeleteAll();
        warnings.clear();
        if (c.stored.width) prefs->SetInt(WindowMemory::WIDTH_KEY, *c.stored.width);
        if (c.stored.widthText) prefs->SetString(WindowMemory::WIDTH_KEY, c.stored.widthText);
        if (c.stored.height) prefs->SetInt(WindowMemory::HEIGHT_KEY, *c.stored.height);
        if (c.stored.fullscreen) prefs->SetInt(WindowMemory::FULLSCREEN_KEY, *c.stored.fullscreen);
        const WindowPlacement chosen = WindowMemory::Choose(*prefs, c.given, FALLBACK);
        EXPECT_EQ(chosen.width, c.expected.width) << c.name;
        EXPECT_EQ(chosen.height, c.expected.height) << c.name;
        EXPECT_EQ(chosen.fullscreen, c.expected.fullscreen) << c.name;
        // Only the presence of a warning is compared, so its wording can change freely.
        EXPECT_EQ(!warnings.empty(), c.warns) << c.name << ": " << warnings;
    }
}

TEST_F(WindowMemoryTest, TracksResizesButKeepsTheWindowedSizeWhileFullScreen) {
    WindowMemory memory(*prefs, FALLBACK);
    // The 1x1 fallback differs from every expected placement, so it would show up at once if the
    // constructor had stored nothing.
    EXPECT_EQ(WindowMemory::Choose(*prefs, {}, {1, 1, false}), FALLBACK) << "the opening placement is stored";

    const struct {
        int width, height;
        bool fullscreen;
        WindowPlacement remembered;
    } steps[] = {
        {1500, 800, false, {1500, 800, false}},
        {2560, 1440, true, {1500, 800, true}},   // the screen's size is not the player's choice
        {1500, 800, false, {1500, 800, false}},  // back from full screen
        {200, 100, false, {1500, 800, false}},   // shrunk below what would be reopened
        {1024, 768, false, {1024, 768, false}},
    };
    // The steps share one memory and their order matters: 200x100 leaves 1500x800 in place only
    // because the step before it had set that size.
    for (const auto& s : steps) {
        memory.Track(s.width, s.height, s.fullscreen);
        EXPECT_EQ(memory.Remembered(), s.remembered) << s.width << "x" << s.height;
        // Reading through the store as well shows that Track writes its result there at once, with
        // no separate call.
        EXPECT_EQ(WindowMemory::Choose(*prefs, {}, {1, 1, false}), s.remembered) << s.width << "x" << s.height;
    }
}

TEST_F(WindowMemoryTest, AFlushedPlacementOpensTheNextLaunch) {
    {
        WindowMemory memory(*prefs, FALLBACK);
        memory.Track(1440, 810, false);
        // The full screen step comes last, so the file should hold the earlier windowed size
        // together with the flag: 1440x810 and true.
        memory.Track(1920, 1080, true);
        std::string error;
        ASSERT_TRUE(prefs->Save(&error)) << error;
    }
    ASSERT_NO_FATAL_FAILURE(Reopen());
    // The fallback differs from this in width, height and flag, so a match can only come from the
    // saved file.
    EXPECT_EQ(WindowMemory::Choose(*prefs, {}, FALLBACK), (WindowPlacement{1440, 810, true}));

    // Unflushed changes are not what the next launch sees.
    WindowMemory memory(*prefs, {1440, 810, true});
    memory.Track(1000, 700, false);
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(WindowMemory::Choose(*prefs, {}, FALLBACK), (WindowPlacement{1440, 810, true}));
}

}  // namespace
}  // namespace thumpyard
