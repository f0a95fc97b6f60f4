/*
 * Runs the real program with --dump-save on data folders prepared in different states and checks
 * its exit status, standard output and standard error. The helpers build a folder in layers: a raw
 * value goes straight into the store, while a record is encrypted first and then stored the same
 * way. Failures can therefore be aimed at the folder, the store, the decoding or the XML.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "engine/platform/Preferences.h"
#include "progress/Helper.h"
#include "support/TempDir.h"

namespace thumpyard {
namespace {

namespace fs = std::filesystem;

constexpr const char* GOOD_RECORD = "<?xml version=\"1.0\"?><SaveState><bestKill>7</bestKill></SaveState>";

// A data folder holding a store whose "save" value is `stored`.
void WriteStored(const fs::path& dataDir, const std::string& stored) {
    // The folder is made first, so callers can pass a path that does not exist yet.
    fs::create_directories(dataDir);
    std::string error;
    const auto prefs = engine::Preferences::Open(dataDir.string(), &error);
    ASSERT_TRUE(prefs) << error;
    prefs->SetString("save", stored);
    ASSERT_TRUE(prefs->Save(&error)) << error;
}

// Leaves a valid store without the "save" key, which is a different state from having no store at
// all.
void RemoveRecord(const fs::path& dataDir) {
    std::string error;
    const auto prefs = engine::Preferences::Open(dataDir.string(), &error);
    ASSERT_TRUE(prefs) << error;
    prefs->DeleteKey("save");
    ASSERT_TRUE(prefs->Save(&error)) << error;
}

// The same with `xml` stored as the game stores a record.
void WriteRecord(const fs::path& dataDir, const std::string& xml) {
    const char* const assets = std::getenv("THUMPYARD_ASSETS");
    // The passphrase has to be loaded before Encrypt is called on the next line.
    Helper::LoadPassphrase(assets ? assets : THUMPYARD_SOURCE_ASSETS);
    WriteStored(dataDir, Helper::Encrypt(xml));
}

class DumpSave : public ::testing::Test {
protected:
    test::ProgramRun Dump(const fs::path& dataDir) const {
        // The quotes keep the path one shell argument, since folders named after cases such as "no
        // folder" contain spaces.
        return test::RunProgram("--dump-save --data-dir '" + dataDir.string() + "'", temp_.File("err.txt"));
    }
    fs::path Folder(const char* name) const { return fs::path(temp_.Path()) / name; }

    engine::test::TempDir temp_;
};

TEST_F(DumpSave, PrintsARecordThatReadsAsTheGameReadsIt) {
    WriteRecord(Folder("data"), GOOD_RECORD);
    const test::ProgramRun r = Dump(Folder("data"));
    EXPECT_EQ(r.status, 0) << r.err;
    // The program prints the decrypted text unchanged and adds one newline.
    EXPECT_EQ(r.out, std::string(GOOD_RECORD) + "\n");
}

TEST_F(DumpSave, EveryFailureIsOneLineAndStatusOne) {
    // The rows go from the outside in. Values stored raw, such as "%%%", must fail at decoding;
    // those passed through WriteRecord decode properly, so their faults surface only when the XML
    // is read.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* mentions;
    } cases[] = {
        {"no folder", [](const fs::path&) {}, "no saved progress in"},
        {"no store", [](const fs::path& d) { fs::create_directories(d); }, "no saved progress in"},
        {"a symlink loop", [](const fs::path& d) { fs::create_symlink(d, d); }, "cannot look into"},
        {"a folder for the store", [](const fs::path& d) { fs::create_directories(d / "prefs.sqlite"); }, "prefs.sqlite"},
        {"not a store", [](const fs::path& d) {
             fs::create_directories(d);
             std::ofstream(d / "prefs.sqlite") << "not a database, though long enough to look like one at a glance";
         }, "prefs.sqlite"},
        {"no record", [](const fs::path& d) { WriteRecord(d, GOOD_RECORD); RemoveRecord(d); }, "no save record in"},
        {"an empty record", [](const fs::path& d) { WriteStored(d, ""); }, "cannot be decoded"},
        {"not Base64", [](const fs::path& d) { WriteStored(d, "%%%"); }, "cannot be decoded"},
        {"another key", [](const fs::path& d) { WriteStored(d, "AAAAAAAAAAA="); }, "cannot be decoded"},
        {"the wrong root", [](const fs::path& d) { WriteRecord(d, "<?xml version=\"1.0\"?><Other/>"); },
         "cannot be read: the record's root element is <Other>"},
        {"broken XML", [](const fs::path& d) { WriteRecord(d, "<SaveState><bestKill>3</SaveState>"); },
         "cannot be read: the record is not XML"},
        {"a value across lines", [](const fs::path& d) { WriteRecord(d, "<SaveState><bestKill>1\n2</bestKill></SaveState>"); },
         "cannot be read: the record's <bestKill> holds \"1\\x0A2\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case's name is also its folder name, so names must stay unique and be valid as file
        // names, or cases would share state.
        const fs::path dataDir = Folder(c.name);
        c.make(dataDir);
        const test::ProgramRun r = Dump(dataDir);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        // Exactly one newline is allowed even when the stored value contains one: "1\n2" has to be
        // reported as 1\x0A2, because echoing it raw would make the count 2.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // A failed dump must leave standard output empty, so no partial record can be taken for a
        // real one.
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

}  // namespace
}  // namespace thumpyard
