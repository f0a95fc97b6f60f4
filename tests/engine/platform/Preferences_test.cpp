/*
 * Checks the preference store against a real SQLite file in a temporary folder. The fixture opens
 * a store for each of its tests; values change in memory, reach the file through Save, and are
 * read back after Reopen has dropped the store and loaded the file anew. Where the store's own
 * answers are not enough, a test opens a second connection, forks a child process or compares the
 * file's bytes. The PreferencesOpen tests do without the fixture, because there Open has to fail.
 */
#include "engine/platform/Preferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// A file that cannot be opened gives an empty string, not an error.
std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs SQL on a database file through a connection of the test's own.
void RunSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // EXPECT rather than ASSERT, so that a failing statement still reaches the close below.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class PreferencesTest : public ::testing::Test {
protected:
    // A failed ASSERT returns only from the function it stands in. The wrapper makes the caller
    // stop too; without it a test would go on with a null store.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Reopen()); }

    // Drops the store without saving, as quitting without a flush would, and opens the file again.
    void Reopen() {
        // Assigning the new store straight away would open it while the old one was still alive,
        // so the old connection is closed first.
        prefs.reset();
        std::string error;
        prefs = Preferences::Open(dir.Path(), &error);
        ASSERT_TRUE(prefs) << error;
    }

    void SaveOrFail() {
        std::string error;
        ASSERT_TRUE(prefs->Save(&error)) << error;
    }

    // Declared before prefs and therefore destroyed after it, so the folder outlasts the open
    // store.
    test::TempDir dir;
    std::unique_ptr<Preferences> prefs;
};

TEST_F(PreferencesTest, SavedValuesSurviveReopenExactly) {
    prefs->SetInt("lowest", INT_MIN);
    prefs->SetInt("highest", INT_MAX);
    prefs->SetFloat("volume", 0.1f);
    prefs->SetString("nick", "Zoë \"the\" Thump\n");
    prefs->SetString("empty", "");
    ASSERT_NO_FATAL_FAILURE(SaveOrFail());
    ASSERT_NO_FATAL_FAILURE(Reopen());

    EXPECT_EQ(prefs->GetInt("lowest"), INT_MIN);
    EXPECT_EQ(prefs->GetInt("highest"), INT_MAX);
    EXPECT_EQ(prefs->GetFloat("volume"), 0.1f);  // bit for bit, not rounded through text
    EXPECT_EQ(prefs->GetString("nick"), "Zoë \"the\" Thump\n");
    EXPECT_TRUE(prefs->HasKey("empty"));
    // A stored empty string is a value of its own and must win over the default.
    EXPECT_EQ(prefs->GetString("empty", "default"), "");

    // WAL mode is recorded in the database file, so a fresh connection reports the mode the store
    // left there.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(prefs->FilePath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* mode = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
    sqlite3_finalize(mode);
    sqlite3_close(db);
}

TEST_F(PreferencesTest, UnsavedChangesAreSeenUntilReopenThenGone) {
    prefs->SetInt("coins", 10);
    prefs->SetString("nick", "Ann");
    ASSERT_NO_FATAL_FAILURE(SaveOrFail());

    // Covers the three kinds of pending change: an overwrite, a new key and a deletion. Reads must
    // show all of them before any Save.
    prefs->SetInt("coins", 99);
    prefs->SetInt("level", 3);
    prefs->DeleteKey("nick");
    EXPECT_EQ(prefs->GetInt("coins"), 99);
    EXPECT_EQ(prefs->GetInt("level"), 3);
    EXPECT_FALSE(prefs->HasKey("nick"));
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(prefs->GetInt("coins"), 10);
    EXPECT_FALSE(prefs->HasKey("level"));
    EXPECT_EQ(prefs->GetString("nick"), "Ann");

    // DeleteAll is pending like the rest: coins vanishes at once, yet without a Save the file
    // still gives 10.
    prefs->DeleteAll();
    EXPECT_FALSE(prefs->HasKey("coins"));
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(prefs->GetInt("coins"), 10);
}

TEST_F(PreferencesTest, ProcessDeathKeepsTheLastSaveOnly) {
    prefs.reset();  // SQLite connections must not be carried across fork
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // No gtest in here: the exit code tells the parent whether the child got that far.
        const std::unique_ptr<Preferences> store = Preferences::Open(dir.Path(), nullptr);
        if (!store) _exit(2);
        store->SetInt("coins", 5);
        store->SetString("nick", "Ann");
        if (!store->Save()) _exit(3);
        store->SetInt("coins", 99);
        store->SetString("extra", "lost");
        store->DeleteKey("nick");
        // _exit runs no destructors, so the store gets no chance to flush or close its connection
        // on the way out.
        _exit(0);
    }
    int status = 0;
    // Waiting first ensures that the child's locks on the file are gone before the parent opens
    // it.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // 2 means the child could not open the store, 3 that its Save failed.
    ASSERT_EQ(WEXITSTATUS(status), 0);

    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(prefs->GetInt("coins"), 5);
    EXPECT_EQ(prefs->GetString("nick"), "Ann");
    EXPECT_FALSE(prefs->HasKey("extra"));
    // The file must also take new writes after such an end, not just be readable.
    prefs->SetInt("coins", 6);
    ASSERT_NO_FATAL_FAILURE(SaveOrFail());
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(prefs->GetInt("coins"), 6);
}

TEST_F(PreferencesTest, ReadingAnotherTypeGivesTheDefault) {
    prefs->SetInt("i", 7);
    prefs->SetFloat("f", 2.5f);
    prefs->SetString("s", "text");
    ASSERT_NO_FATAL_FAILURE(SaveOrFail());
    ASSERT_NO_FATAL_FAILURE(Reopen());

    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // The defaults differ from all the stored values, so a fallback cannot pass for a hit. Key "f"
    // holds 2.5: read as an int it gives -1, not a truncated 2.
    const Case cases[] = {
        {"i", 7, -1.0f, "default"},
        {"f", -1, 2.5f, "default"},
        {"s", -1, -1.0f, "text"},
        {"missing", -1, -1.0f, "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(prefs->GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(prefs->GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(prefs->GetString(c.key, "default"), c.asString);
    }

    // Setting another type replaces the old one rather than sitting beside it.
    prefs->SetString("i", "now text");
    ASSERT_NO_FATAL_FAILURE(SaveOrFail());
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(prefs->GetInt("i", -1), -1);
    EXPECT_EQ(prefs->GetString("i"), "now text");
}

TEST_F(PreferencesTest, NanIsRefusedAndCannotBlockTheFlush) {
    prefs->SetFloat("speed", 1.5f);
    // The refused NaN must leave the 1.5 set just before it in place. SQLite would bind a NaN as
    // NULL, whereas infinity is stored as a normal number.
    prefs->SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    prefs->SetFloat("far", std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs->GetFloat("speed"), 1.5f);
    ASSERT_NO_FATAL_FAILURE(SaveOrFail());
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(prefs->GetFloat("speed"), 1.5f);
    EXPECT_EQ(prefs->GetFloat("far"), std::numeric_limits<float>::infinity());
}

TEST_F(PreferencesTest, DeletionsPersistAfterSave) {
    prefs->SetInt("a", 1);
    prefs->SetInt("b", 2);
    prefs->SetInt("c", 3);
    ASSERT_NO_FATAL_FAILURE(SaveOrFail());
    // b is already in the file, so this flush has to remove a row and cannot merely cancel a
    // pending set.
    prefs->DeleteKey("b");
    ASSERT_NO_FATAL_FAILURE(SaveOrFail());
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(prefs->GetInt("a"), 1);
    EXPECT_FALSE(prefs->HasKey("b"));
    EXPECT_EQ(prefs->GetInt("c"), 3);

    // A key set after DeleteAll in the same flush must outlive the clear.
    prefs->DeleteAll();
    prefs->SetInt("d", 4);
    ASSERT_NO_FATAL_FAILURE(SaveOrFail());
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_FALSE(prefs->HasKey("a"));
    EXPECT_FALSE(prefs->HasKey("c"));
    EXPECT_EQ(prefs->GetInt("d"), 4);
}

TEST_F(PreferencesTest, KeysWithQuotesAndSqlAreStoredLiterally) {
    const std::vector<std::string> keys = {
        "it's", "\"quoted\"", "'); DROP TABLE prefs; --", "%", "_", "a' OR '1'='1", "two words", "ключ",
    };
    // Each key gets its own number from 1 to 8, so a value landing under the wrong key shows up,
    // and -1 stays free to mean absent.
    for (size_t i = 0; i < keys.size(); ++i) prefs->SetInt(keys[i], static_cast<int>(i) + 1);
    ASSERT_NO_FATAL_FAILURE(SaveOrFail());
    // Keys that would match others if they reached the SQL as patterns or text.
    prefs->DeleteKey("%");
    prefs->DeleteKey("a' OR '1'='1");
    ASSERT_NO_FATAL_FAILURE(SaveOrFail());
    ASSERT_NO_FATAL_FAILURE(Reopen());

    // "%" held 4 and must now give -1, while "_", next in the list, must still give 5.
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        const bool deleted = keys[i] == "%" || keys[i] == "a' OR '1'='1";
        EXPECT_EQ(prefs->GetInt(keys[i], -1), deleted ? -1 : static_cast<int>(i) + 1);
    }
}

TEST_F(PreferencesTest, FailedSaveWritesNothingAndKeepsTheChangesPending) {
    prefs->SetInt("coins", 1);
    ASSERT_NO_FATAL_FAILURE(SaveOrFail());
    // The file refuses the last row of the next flush ("zz" sorts after the others), so a
    // flush that is not one transaction would leave its first rows behind.
    RunSql(prefs->FilePath(),
           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'zz' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // coins changes a row that exists and gems adds a new one, so a partial flush would show
    // either way.
    prefs->SetInt("coins", 2);
    prefs->SetInt("gems", 7);
    prefs->SetInt("zz", 3);
    std::string error;
    EXPECT_FALSE(prefs->Save(&error));
    EXPECT_THAT(error, HasSubstr(prefs->FilePath()));

    {
        // A second store sees just what is in the file, while prefs goes on holding its pending
        // changes. The scope closes it before the trigger is dropped.
        const std::unique_ptr<Preferences> fromFile = Preferences::Open(dir.Path(), &error);
        ASSERT_TRUE(fromFile) << error;
        EXPECT_EQ(fromFile->GetInt("coins"), 1);
        EXPECT_FALSE(fromFile->HasKey("gems"));
    }
    RunSql(prefs->FilePath(), "DROP TRIGGER refuse");
    // Nothing is set again here: 2, 7 and 3 can come only from the changes the failed Save kept.
    ASSERT_NO_FATAL_FAILURE(SaveOrFail());
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(prefs->GetInt("coins"), 2);
    EXPECT_EQ(prefs->GetInt("gems"), 7);
    EXPECT_EQ(prefs->GetInt("zz"), 3);
}

TEST(PreferencesOpen, RefusesFilesThatAreNotAStoreAndLeavesThemAlone) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> write;
    };
    // The cases come ever closer to a real store: no database at all, a database without the
    // table, then a prefs table with the wrong columns.
    const Case cases[] = {
        {"text file",
         [](const std::string& path) { std::ofstream(path, std::ios::binary) << std::string(5000, 'x') << "\n"; }},
        {"another program's database", [](const std::string& path) { RunSql(path, "CREATE TABLE scores (x)"); }},
        {"prefs table of another shape",
         [](const std::string& path) { RunSql(path, "CREATE TABLE prefs (k TEXT, v); INSERT INTO prefs VALUES ('a', 1)"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TempDir dir;
        const std::string path = dir.File(Preferences::FILE_NAME);
        c.write(path);
        // Taken after the writer has closed the file, so any later difference comes from Open.
        const std::string before = ReadBytes(path);

        std::string error;
        EXPECT_FALSE(Preferences::Open(dir.Path(), &error));
        EXPECT_THAT(error, HasSubstr(path));
        // Compared inside EXPECT_TRUE so that a failure does not print both files in full.
        EXPECT_TRUE(ReadBytes(path) == before) << path << " was changed";
        EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
    }
}

TEST(PreferencesOpen, MissingFolderIsAnErrorNamingTheFile) {
    const test::TempDir dir;
    const std::string missing = dir.File("not-made");
    std::string error;
    EXPECT_FALSE(Preferences::Open(missing, &error));
    EXPECT_THAT(error, HasSubstr(missing + "/" + Preferences::FILE_NAME));
    // A failed Open must not create the folder as a side effect.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace engine
