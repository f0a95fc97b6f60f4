// The real game killed hundreds of times in the middle of writing its store (the store's fault
// hook, THUMPYARD_FAULT_COMMIT, picks the write and the file operation in it): after every kill
// the record still reads, nothing the player earned goes back, no last result passes its best,
// and every unlocked skin is counted. THUMPYARD_CRASH_TRIALS runs more trials than the 300 of
// the normal test run (README).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/platform/Preferences.h"
#include "engine/platform/StoreFaults.h"
#include "progress/Helper.h"
#include "progress/SaveManager.h"
#include "progress/SaveState.h"
#include "support/TempDir.h"

namespace thumpyard {
namespace {

constexpr int TRIALS_PER_CHAIN = 10;  // runs on one data folder, each going on from the last
constexpr int DEFAULT_TRIALS = 300;
// A run is long enough for a match or two to end; the kill usually comes before that.
constexpr const char* RUN = "--headless --seconds 40 --autostart --autopilot";
// The writes of such a run, and the file operations of one write, that the kills aim at.
constexpr int MAX_COMMIT = 7;
constexpr int MAX_POINT = 8;

struct Outcome {
    int trials = 0;
    int killed = 0;
    std::vector<std::string> problems;
};

struct Exit {
    bool killed = false;
    int status = -1;
};

// Runs the program through the shell with `environment` (assignments) in front; its output is
// not wanted, only how it ended.
Exit RunWith(const std::string& environment, const std::string& args) {
    const std::string cmd = environment + " " + THUMPYARD_BINARY + " " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    Exit e;
    // The shell reports a child killed by a signal as 128 + the signal.
    e.killed = WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL;
    e.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return e;
}

// The record of the data folder as `--dump-save` prints it; nullopt with `why` when it does not read.
std::optional<SaveState> Dumped(const std::string& dataDir, std::string& why) {
    const std::string cmd = std::string(THUMPYARD_BINARY) + " --dump-save --data-dir " + dataDir + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    std::array<char, 4096> buffer{};
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
    if (pclose(pipe) != 0) {
        why = "--dump-save failed: " + out;
        return std::nullopt;
    }
    try {
        return Helper::Deserialize<SaveState>(out);
    } catch (const SaveError& e) {
        why = std::string("--dump-save printed no record: ") + e.what();
        return std::nullopt;
    }
}

int UnlockedSkins(const SaveState& s) {
    return static_cast<int>(std::ranges::count_if(s.skinsStatus, [](const SaveState::SkinStatus& e) { return !e.isLocked; }));
}

// What is wrong with `now`, alone and against `before` (the record after the previous run).
std::vector<std::string> Problems(const std::optional<SaveState>& before, const SaveState& now) {
    std::vector<std::string> problems;
    const auto check = [&problems](bool ok, const std::string& what) {
        if (!ok) problems.push_back(what);
    };
    const struct {
        const char* name;
        int SaveState::*last;
        int SaveState::*best;
    } pairs[] = {{"kills", &SaveState::lastKill, &SaveState::bestKill},
                 {"score", &SaveState::lastScore, &SaveState::bestScore},
                 {"survival", &SaveState::lastSurviveTime, &SaveState::bestSurviveTime},
                 {"combo", &SaveState::lastMaxCombo, &SaveState::bestMaxCombo}};
    for (const auto& p : pairs)
        check(now.*p.last <= now.*p.best, std::string("last ") + p.name + " " + std::to_string(now.*p.last) +
                                               " is above its best " + std::to_string(now.*p.best));
    check(now.unlockedSkinCount == UnlockedSkins(now), "unlockedSkinCount " + std::to_string(now.unlockedSkinCount) +
                                                           " but " + std::to_string(UnlockedSkins(now)) +
                                                           " skins unlocked");
    if (!before) return problems;
    const int SaveState::*kept[] = {&SaveState::bestKill,       &SaveState::bestScore,        &SaveState::bestSurviveTime,
                                    &SaveState::bestMaxCombo,   &SaveState::totalKillCount,   &SaveState::unlockedSkinCount,
                                    &SaveState::rewardedCount,  &SaveState::interstitialCount};
    for (const auto field : kept) check(now.*field >= (*before).*field, "a best or counter went back");
    check(now.isFirstPlay <= before->isFirstPlay, "the first play came back");
    for (const SaveState::SkinStatus& entry : before->skinsStatus) {
        const SaveState::SkinStatus* later = entry.name ? now.FindSkinStatus(*entry.name) : nullptr;
        check(entry.isLocked || (later && !later->isLocked), "skin " + entry.name.value_or("?") + " was locked again");
    }
    return problems;
}

// A player who has played before: one kill short of the first kill-count skin.
void StoreReturningPlayer(const std::string& dataDir) {
    std::string error;
    const auto prefs = engine::Preferences::Open(dataDir, &error);
    ASSERT_TRUE(prefs) << error;
    SaveState s;
    s.isFirstPlay = false;
    s.totalKillCount = 14;
    s.bestKill = 2;
    s.lastKill = 1;
    s.bestMaxCombo = 3;
    prefs->SetString(SaveManager::SAVE_KEY, Helper::Encrypt(Helper::Serialize(s)));
    prefs->SetInt("TutorialSeen", 1);
    ASSERT_TRUE(prefs->Save(&error)) << error;
}

// A small deterministic source for the trials' seeds and kill points.
struct Draw {
    std::uint64_t state;
    int Next(int below) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(below));
    }
};

// Plays one chain of trials on one data folder; `chain` picks its start and its draws.
Outcome PlayChain(int chain, const std::string& dataDir) {
    Outcome outcome;
    Draw draw{static_cast<std::uint64_t>(chain) + 1};
    std::optional<SaveState> before;
    for (int t = 0; t < TRIALS_PER_CHAIN; ++t) {
        const int seed = draw.Next(100000) + 1;
        const int commit = draw.Next(MAX_COMMIT) + 1;
        const int point = draw.Next(MAX_POINT) + 1;
        const std::string kill = std::to_string(commit) + ":" + std::to_string(point);
        const Exit e = RunWith(std::string(engine::StoreFaults::COMMIT_VARIABLE) + "=" + kill,
                               std::string(RUN) + " --seed " + std::to_string(seed) + " --data-dir " + dataDir);
        ++outcome.trials;
        if (e.killed) ++outcome.killed;
        const std::string trial = "chain " + std::to_string(chain) + " trial " + std::to_string(t) + " (seed " +
                                  std::to_string(seed) + ", killed at " + kill + "): ";
        if (!e.killed && e.status != 0) outcome.problems.push_back(trial + "exit status " + std::to_string(e.status));
        std::string why;
        const std::optional<SaveState> now = Dumped(dataDir, why);
        // A fresh install killed in its very first write keeps what it had: nothing.
        if (!now && !before && why.find("no save record") != std::string::npos) continue;
        if (!now) {
            outcome.problems.push_back(trial + why);
            return outcome;
        }
        for (const std::string& p : Problems(before, *now)) outcome.problems.push_back(trial + p);
        before = now;
    }
    return outcome;
}

int Trials() {
    const char* asked = std::getenv("THUMPYARD_CRASH_TRIALS");
    const int trials = asked ? std::atoi(asked) : DEFAULT_TRIALS;
    return std::max(trials, TRIALS_PER_CHAIN);
}

// The assets the program finds: the environment's, else the source tree's.
std::string AssetsRoot() {
    const char* env = std::getenv("THUMPYARD_ASSETS");
    return env && *env ? env : THUMPYARD_SOURCE_ASSETS;
}

TEST(CrashDuringWrites, TheRecordReadsAndNothingEarnedGoesBack) {
    Helper::LoadPassphrase(AssetsRoot());
    const int chains = Trials() / TRIALS_PER_CHAIN;
    const engine::test::TempDir root;
    std::vector<std::string> dirs;
    for (int c = 0; c < chains; ++c) {
        dirs.push_back(root.File("chain" + std::to_string(c)));
        std::filesystem::create_directory(dirs.back());
        // Every other chain starts as a fresh install, the others as a returning player.
        if (c % 2 == 1) {
            ASSERT_NO_FATAL_FAILURE(StoreReturningPlayer(dirs.back()));
        }
    }
    std::vector<Outcome> outcomes(static_cast<size_t>(chains));
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
    for (unsigned w = 0; w < threads; ++w)
        workers.emplace_back([&] {
            for (int c; (c = next++) < chains;) outcomes[static_cast<size_t>(c)] = PlayChain(c, dirs[static_cast<size_t>(c)]);
        });
    for (std::thread& w : workers) w.join();

    Outcome total;
    for (const Outcome& o : outcomes) {
        total.trials += o.trials;
        total.killed += o.killed;
        total.problems.insert(total.problems.end(), o.problems.begin(), o.problems.end());
    }
    std::printf("%d trials, %d killed mid-write, %zu problems\n", total.trials, total.killed, total.problems.size());
    for (const std::string& p : total.problems) ADD_FAILURE() << p;
    // Most runs must really die in a write, or the test proves nothing.
    EXPECT_GT(total.killed, total.trials / 2);
}

// A fault variable that does not say what it means stops the program before it plays, naming it.
TEST(CrashDuringWrites, AMalformedFaultVariableIsRefusedByName) {
    const engine::test::TempDir dataDir;
    for (const char* environment : {"THUMPYARD_FAULT_COMMIT=0", "THUMPYARD_FAULT_COMMIT=3:x",
                                    "THUMPYARD_FAULT_STORAGE=fast", "THUMPYARD_FAULT_STORAGE=full:1:2:3"}) {
        SCOPED_TRACE(environment);
        const std::string cmd = std::string(environment) + " " + THUMPYARD_BINARY + " --headless --seconds 1 --data-dir " +
                                dataDir.Path() + " 2>&1";
        FILE* pipe = popen(cmd.c_str(), "r");
        ASSERT_TRUE(pipe);
        std::array<char, 4096> buffer{};
        std::string out;
        for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
        const int status = pclose(pipe);
        EXPECT_EQ(WEXITSTATUS(status), 1);
        const std::string variable(environment, std::string_view(environment).find('='));
        EXPECT_NE(out.find("$" + variable), std::string::npos) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }
}

}  // namespace
}  // namespace thumpyard
