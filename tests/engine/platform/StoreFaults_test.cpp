// The preference store on a disk that fails: through the store's fault hook a write meets a
// full disk, a read-only folder, a lock held elsewhere or an I/O error, or the process dies in
// the middle of it. (Tests run as root here, where a chmod stops no write: the hook stands in
// for the folder's permissions.)

#include "engine/platform/StoreFaults.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using Failure = StoreFaults::Failure;

StoreFaults::Plan Failing(Failure failure, int from = 1) {
    StoreFaults::Plan plan;
    plan.failure = failure;
    plan.failFrom = from;
    return plan;
}

// The first row of a query on the file, its columns joined by "|", through a connection of the
// test's own.
std::string QueryFile(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string row;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                row += (c ? "|" : "") + std::string(text ? text : "NULL");
            }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return row;
}

void RunSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A data folder, the log kept in `lines`, and no fault left behind for the next test.
class StoreFaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        StoreFaults::SetPlan({});
        previousSink_ = Log::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        StoreFaults::SetPlan({});
        Log::SetSink(previousSink_);
    }

    std::unique_ptr<Preferences> OpenStore() {
        std::string error;
        auto store = Preferences::Open(dir.Path(), &error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    // A store holding coins = 1, saved and closed.
    void StoreOneCoin() {
        const auto store = OpenStore();
        ASSERT_TRUE(store);
        store->SetInt("coins", 1);
        ASSERT_TRUE(store->Save());
    }

    test::TempDir dir;
    std::vector<std::string> lines;

private:
    std::function<void(LogLevel, std::string_view)> previousSink_;
};

struct FailureCase {
    const char* name;
    Failure failure;
    const char* words;  // of the one log line
};

class StorageFailureTest : public StoreFaultsTest, public ::testing::WithParamInterface<FailureCase> {};

// One line says what is wrong, however many saves fail; the game's values stay in memory and
// reach the file with the first save the disk takes.
TEST_P(StorageFailureTest, OneClearLineThenTheChangesAreWrittenWhenTheDiskTakesThem) {
    ASSERT_NO_FATAL_FAILURE(StoreOneCoin());
    const auto store = OpenStore();
    ASSERT_TRUE(store);
    StoreFaults::SetPlan(Failing(GetParam().failure));
    for (int coins = 2; coins <= 8; ++coins) {
        store->SetInt("coins", coins);
        EXPECT_FALSE(store->Save());
    }
    EXPECT_EQ(store->GetInt("coins"), 8);
    EXPECT_THAT(lines, ElementsAre(AllOf(HasSubstr(store->FilePath()), HasSubstr(GetParam().words),
                                         Not(HasSubstr("not an error")))));
    EXPECT_EQ(QueryFile(store->FilePath(), "SELECT value FROM prefs WHERE key = 'coins'"), "1");

    StoreFaults::SetPlan({});
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(QueryFile(store->FilePath(), "SELECT value FROM prefs WHERE key = 'coins'"), "8");
    EXPECT_THAT(lines.back(), HasSubstr("written again"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, StorageFailureTest,
                         ::testing::Values(FailureCase{"DiskFull", Failure::DiskFull, "the disk is full"},
                                           FailureCase{"ReadOnly", Failure::ReadOnly, "read-only"},
                                           FailureCase{"Locked", Failure::Locked, "another program holds the store locked"},
                                           FailureCase{"DiskError", Failure::DiskError, "the disk reported an error"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFaultsTest, AReadOnlyFolderOpensItsStoreForReadingAndWritesOnceItCan) {
    ASSERT_NO_FATAL_FAILURE(StoreOneCoin());
    StoreFaults::SetPlan(Failing(Failure::ReadOnly));
    const auto store = OpenStore();
    ASSERT_TRUE(store) << "a read-only folder is still a preference store";
    EXPECT_EQ(store->GetInt("coins"), 1);
    EXPECT_THAT(lines, ElementsAre(AllOf(HasSubstr(store->FilePath()), HasSubstr("read-only"))));
    store->SetInt("coins", 2);
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(lines.size(), 1u) << "the open said it already";

    StoreFaults::SetPlan({});
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(QueryFile(store->FilePath(), "SELECT value FROM prefs WHERE key = 'coins'"), "2");
}

// The connection made once the folder can be written has statements of its own: every kind
// of write runs on it, one Save after another, and the file ends as the store says.
TEST_F(StoreFaultsTest, AStoreThatConnectsLateRunsEveryKindOfWriteOnItsNewConnection) {
    ASSERT_NO_FATAL_FAILURE(StoreOneCoin());
    StoreFaults::SetPlan(Failing(Failure::ReadOnly));
    const auto store = OpenStore();
    ASSERT_TRUE(store);
    store->SetInt("coins", 2);
    EXPECT_FALSE(store->Save());
    StoreFaults::SetPlan({});

    const std::function<void(Preferences&)> writes[] = {
        [](Preferences& p) { p.SetString("name", "Rex"); },
        [](Preferences& p) { p.SetFloat("volume", 0.5f); },
        [](Preferences& p) { p.DeleteKey("coins"); },
        [](Preferences& p) { p.CopyStored("name", "name.kept"); },
        [](Preferences& p) { p.SetString("name", "Poppy"); },
        [](Preferences& p) {
            p.DeleteAll();
            p.SetInt("gems", 7);
        },
        [](Preferences& p) { p.SetInt("gems", 8); },
        [](Preferences& p) { p.CopyStored("gems", "gems.kept"); },
    };
    std::vector<std::string> seen;
    for (const auto& write : writes) {
        write(*store);
        ASSERT_TRUE(store->Save());
        seen.push_back(QueryFile(store->FilePath(), "SELECT group_concat(key || '=' || value, ',') FROM "
                                                    "(SELECT key, value FROM prefs ORDER BY key)"));
    }
    EXPECT_THAT(seen, ElementsAre("coins=2,name=Rex", "coins=2,name=Rex,volume=0.5", "name=Rex,volume=0.5",
                                  "name=Rex,name.kept=Rex,volume=0.5", "name=Poppy,name.kept=Rex,volume=0.5",
                                  "gems=7", "gems=8", "gems=8,gems.kept=8"));
}

TEST_F(StoreFaultsTest, AReadOnlyFolderWithoutAStoreStartsAnEmptyOneInMemory) {
    StoreFaults::SetPlan(Failing(Failure::ReadOnly));
    const auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("coins"));
    store->SetInt("coins", 3);
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(std::filesystem::exists(store->FilePath()));
    StoreFaults::SetPlan({});
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(QueryFile(store->FilePath(), "SELECT value FROM prefs WHERE key = 'coins'"), "3");
}

TEST_F(StoreFaultsTest, AFullDiskAtTheFirstLaunchStillStartsTheGame) {
    StoreFaults::SetPlan(Failing(Failure::DiskFull));
    const auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_THAT(lines, ElementsAre(HasSubstr("the disk is full")));
}

// A child process writes coins = 1 and then, in one Save, coins = 2 with gems = 7, and is
// killed at a file operation of that second write: the file holds all of the first state or
// all of the second, never a mix, and opens as a store.
TEST_F(StoreFaultsTest, AKillAnywhereInAWriteLeavesTheOldValuesOrTheNew) {
    std::vector<std::string> seen;
    for (int point = 1; point <= 10; ++point) {
        SCOPED_TRACE(point);
        const test::TempDir folder;
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // No gtest in here: how the child ends tells the parent how far it got.
            StoreFaults::Plan plan;
            plan.crashCommit = 2;
            plan.crashPoint = point;
            StoreFaults::SetPlan(plan);
            const std::unique_ptr<Preferences> store = Preferences::Open(folder.Path(), nullptr);
            if (!store) _exit(2);
            store->SetInt("coins", 1);
            if (!store->Save()) _exit(3);
            store->SetInt("coins", 2);
            store->SetInt("gems", 7);
            store->Save();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        std::string error;
        const auto reopened = Preferences::Open(folder.Path(), &error);
        ASSERT_TRUE(reopened) << error;
        const std::string state =
            std::to_string(reopened->GetInt("coins")) + "/" + std::to_string(reopened->GetInt("gems", -1));
        EXPECT_TRUE(state == "1/-1" || state == "2/7") << state;
        seen.push_back(state);
    }
    // Early kills keep the old values, the last ones (after the commit) the new.
    EXPECT_EQ(seen.front(), "1/-1");
    EXPECT_EQ(seen.back(), "2/7");
}

// --- rows the store cannot read --------------------------------------------------------------

struct OddRow {
    const char* name;
    const char* insert;  // SQL putting a row under key 'x'
};

class OddRowTest : public StoreFaultsTest, public ::testing::WithParamInterface<OddRow> {};

// Such a row reads as absent but is kept as it is: a copy has its type, storage class and bytes.
TEST_P(OddRowTest, IsCopiedByteForByteBeforeItIsReplaced) {
    { const auto made = OpenStore(); }
    const std::string path = dir.File(Preferences::FILE_NAME);
    ASSERT_NO_FATAL_FAILURE(RunSql(path, GetParam().insert));
    const char* rowOf = "SELECT type, typeof(value), hex(value) FROM prefs WHERE key = '%s'";
    const auto row = [&](const char* key) {
        char sql[128];
        std::snprintf(sql, sizeof sql, rowOf, key);
        return QueryFile(path, sql);
    };
    const std::string original = row("x");
    ASSERT_FALSE(original.empty());

    const auto store = OpenStore();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->Stored("x"));
    store->CopyStored("x", "x.kept");
    store->SetString("x", "fresh");
    std::string saveError;
    ASSERT_TRUE(store->Save(&saveError)) << saveError;
    EXPECT_EQ(row("x.kept"), original);
    EXPECT_EQ(row("x"), "string|text|6672657368");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OddRowTest,
    ::testing::Values(OddRow{"Blob", "INSERT INTO prefs VALUES ('x', 'string', x'00ff10')"},
                      OddRow{"EmptyBlob", "INSERT INTO prefs VALUES ('x', 'string', x'')"},
                      OddRow{"UnknownType",
                             "PRAGMA ignore_check_constraints = ON; INSERT INTO prefs VALUES ('x', 'strnig', 'abc')"},
                      OddRow{"WholeNumber", "INSERT INTO prefs VALUES ('x', 'int', 42)"},
                      OddRow{"Real", "INSERT INTO prefs VALUES ('x', 'float', 2.5)"},
                      OddRow{"TextUnderInt", "INSERT INTO prefs VALUES ('x', 'int', 'forty-two')"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
