// The cost of the save record: the match end's one write against a bare SQLite commit of the
// same bytes, and what a kill costs the frame it happens in.
//
//   ./build/bench/thumpyard_bench --benchmark_filter='Save|Record|Kill'
//       --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// Every store lives in the data folder of a headless game, so that the bare commit and the
// game's write reach the same disk through the same file system.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Preferences.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "progress/Helper.h"
#include "progress/SaveManager.h"
#include "support/HeadlessGame.h"

namespace {

using thumpyard::HeadlessGame;
using thumpyard::HeadlessGameOptions;
using thumpyard::SaveManager;

// A layer no other layer touches: the player stays out of harm, and no match end of its own
// falls into the measured frames.
constexpr int GHOST_LAYER = 31;
constexpr float WARM_UP_SECONDS = 5.0f;

// A match under way with the player out of harm.
std::unique_ptr<HeadlessGame> SteadyMatch() {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    auto game = std::make_unique<HeadlessGame>(HeadlessGameOptions().Seed(1).Autostart());
    game->Seconds(1.0f);
    game->Player().bodyCollider->GetObject().SetLayer(GHOST_LAYER);
    game->Seconds(WARM_UP_SECONDS);
    return game;
}

SaveManager& Save() {
    if (!SaveManager::Instance) throw std::logic_error("save bench: the game has no SaveManager");
    return *SaveManager::Instance;
}

// What a match end writes (the director's RecordMatch): the four last results and, since every
// iteration beats the one before, the four bests; the lifetime kill count comes along.
void MatchEnd(SaveManager& save, int match) {
    save.SaveTogether([&] {
        save.SetLastKill(match % 50);
        save.SetLastScore(match);
        save.SetLastSurviveTime(match % 600);
        save.SetLastMaxCombo(match % 12);
        save.SetBestKill(match);
        save.SetBestScore(match);
        save.SetBestSurviveTime(match);
        save.SetBestMaxCombo(match);
    });
}

void BM_MatchEndSave(benchmark::State& state) {
    const std::unique_ptr<HeadlessGame> game = SteadyMatch();
    SaveManager& save = Save();
    int match = save.state.bestScore;
    for (auto _ : state) MatchEnd(save, ++match);
    state.counters["record_bytes"] =
        static_cast<double>(engine::Preferences::Current()->GetString(SaveManager::SAVE_KEY).size());
}
BENCHMARK(BM_MatchEndSave)->Unit(benchmark::kMicrosecond);

// The two steps of the record's stored form that come before the store: where a write's time
// goes beside the commit.
void BM_RecordSerialize(benchmark::State& state) {
    const std::unique_ptr<HeadlessGame> game = SteadyMatch();
    const thumpyard::SaveState record = Save().state;
    for (auto _ : state) benchmark::DoNotOptimize(thumpyard::Helper::Serialize(record));
}
BENCHMARK(BM_RecordSerialize)->Unit(benchmark::kMicrosecond);

void BM_RecordEncrypt(benchmark::State& state) {
    const std::unique_ptr<HeadlessGame> game = SteadyMatch();
    const std::string xml = thumpyard::Helper::Serialize(Save().state);
    for (auto _ : state) benchmark::DoNotOptimize(thumpyard::Helper::Encrypt(xml));
}
BENCHMARK(BM_RecordEncrypt)->Unit(benchmark::kMicrosecond);

// One SQLite transaction that replaces one row with the stored record's bytes, in a file of
// its own beside the game's store, with the store's journal mode and sync setting: the floor
// under any write of the record.
class BareStore {
public:
    BareStore(const std::string& folder, const std::string& synchronous) {
        if (sqlite3_open((folder + "/bare.sqlite").c_str(), &db_) != SQLITE_OK) throw std::runtime_error("bare open");
        Exec("PRAGMA journal_mode=WAL");
        Exec(("PRAGMA synchronous=" + synchronous).c_str());
        Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)");
        begin_ = Prepare("BEGIN IMMEDIATE");
        upsert_ = Prepare("INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('save', 'string', ?1)");
        commit_ = Prepare("COMMIT");
    }
    ~BareStore() {
        for (sqlite3_stmt* s : {begin_, upsert_, commit_}) sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    BareStore(const BareStore&) = delete;
    BareStore& operator=(const BareStore&) = delete;

    void Commit(const std::string& bytes) {
        Step(begin_);
        sqlite3_bind_text(upsert_, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
        Step(upsert_);
        Step(commit_);
    }
    int Synchronous() {
        sqlite3_stmt* query = Prepare("PRAGMA synchronous");
        const int value = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : -1;
        sqlite3_finalize(query);
        return value;
    }

private:
    void Exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
    }
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return statement;
    }
    void Step(sqlite3_stmt* statement) {
        if (sqlite3_step(statement) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_reset(statement);
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
};

void BM_BareRecordCommit(benchmark::State& state) {
    const std::unique_ptr<HeadlessGame> game = SteadyMatch();
    MatchEnd(Save(), Save().state.bestScore + 1);
    const std::string record = engine::Preferences::Current()->GetString(SaveManager::SAVE_KEY);
    BareStore bare(game->DataDir(), engine::Preferences::SYNCHRONOUS);
    for (auto _ : state) bare.Commit(record);
    state.counters["record_bytes"] = static_cast<double>(record.size());
    state.counters["synchronous"] = bare.Synchronous();
}
BENCHMARK(BM_BareRecordCommit)->Unit(benchmark::kMicrosecond);

// The save side of one kill by the player: what GainScore hands the record.
void BM_KillCounted(benchmark::State& state) {
    const std::unique_ptr<HeadlessGame> game = SteadyMatch();
    SaveManager& save = Save();
    for (auto _ : state) save.AddTotalKillCount(1);
}
BENCHMARK(BM_KillCounted)->Unit(benchmark::kMicrosecond);

// The whole of a kill by the player as it happens in a match frame (score, growth, combo, the
// label, the lifetime count). Between kills the match runs on untimed, long enough for the
// kill's hit-pause to end, so that every kill meets the same state.
void BM_PlayerKill(benchmark::State& state) {
    const std::unique_ptr<HeadlessGame> game = SteadyMatch();
    thumpyard::Human& player = game->Player();
    for (auto _ : state) {
        player.GainScore(0.0f, true, false);  // worth nothing to the player's size
        state.PauseTiming();
        game->Frames(15);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlayerKill)->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
