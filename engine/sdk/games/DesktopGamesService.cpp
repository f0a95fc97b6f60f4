/*
 * Plays the part of an online games service with sign-in, leaderboards and achievements. A request
 * is noted in the diary at once, then queued with After(); Update() runs it once the latency has
 * passed, and Reply() notes the result and calls the caller back. Whether the player is signed in
 * is judged when the answer falls due, not when the request is made. `signedIn` covers this run,
 * while `remembered`, the best scores and the progress are kept in a JSON store that Load() reads
 * in Awake() and Store() rewrites after changes.
 */
#include "engine/sdk/games/DesktopGamesService.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataDirectory.h"

namespace engine::sdk {

namespace {
namespace fs = std::filesystem;
}  // namespace

void DesktopGamesService::Awake() {
    diary.Open(dataDir, "games_services");
    Object& cardRoot = GetScene().CreateObject("GamesCard", &GetObject(), false);
    card = &cardRoot.AddComponent<GamesCard>();
    card->Build(cardRoot, font, look);
    // Has to come before the "start" line, which reports the `remembered` flag read from disk.
    Load();
    Note("start", {{"signin", SignInAnswerName(behaviour.signIn)},
                   {"latency", JsonLines::Rounded(behaviour.latencySeconds)},
                   {"remembered", remembered}});
}

double DesktopGamesService::Now() const { return GetScene().time.unscaledTime; }

void DesktopGamesService::Update() {
    const double now = Now();
    const uint64_t frame = GetScene().time.frameCount;
    // Tasks may ask for more tasks: take the due ones out first.
    std::vector<Task> due;
    for (auto it = tasks.begin(); it != tasks.end();) {
        // Both tests are needed: the clock applies the latency, and the frame test holds a task
        // back to a later frame even when the latency is 0.
        if (it->due <= now && frame > it->afterFrame) {
            due.push_back(std::move(*it));
            it = tasks.erase(it);
        } else {
            ++it;
        }
    }
    for (Task& t : due) t.run();
}

// With a latency of 0.5, a task asked for at 10.0 s in frame 600 runs in the first Update() at
// 10.5 s or later whose frame is above 600.
void DesktopGamesService::After(std::function<void()> task) {
    tasks.push_back({Now() + behaviour.latencySeconds, GetScene().time.frameCount, std::move(task)});
}

void DesktopGamesService::Note(const char* call, nlohmann::ordered_json details) {
    nlohmann::ordered_json line = {{"t", JsonLines::Rounded(Now())}, {"call", call}};
    // Details are merged into the same object after "t" and "call", so a detail using either name
    // would overwrite it.
    for (const auto& [key, value] : details.items()) line[key] = value;
    diary.Write(line);
}

void DesktopGamesService::Reply(const char* call, bool result, const std::string& why,
                                nlohmann::ordered_json details, const Answer& answered) {
    // The original call goes under "of" because Note() already uses "call" for the word "answer".
    nlohmann::ordered_json line = {{"of", call}};
    for (const auto& [key, value] : details.items()) line[key] = value;
    line["result"] = result;
    if (!why.empty()) line["error"] = why;
    Note("answer", std::move(line));
    // Called after the line is written, so anything the callback notes follows its answer in the
    // diary. An empty callback is allowed.
    if (answered) answered(result);
}

// ---------------------------------------------------------------------------------------------
// Sign-in

void DesktopGamesService::SetDebugLog(bool enabled) { Note("setDebugLog", {{"enabled", enabled}}); }

void DesktopGamesService::Activate() { Note("activate"); }

void DesktopGamesService::Authenticate(Answer answered) {
    Note("authenticate", {{"silent", remembered}});
    // A player already signed in gets a yes after the usual latency, with no card and without
    // joining the waiting list.
    if (signedIn) {
        After([this, answered = std::move(answered)] { Reply("authenticate", true, {}, {}, answered); });
        return;
    }
    // Queued before the check below, so callers arriving during one sign-in share its single card
    // and its result.
    waitingForSignIn.push_back(std::move(answered));
    if (signingIn) return;  // answered with the sign-in already under way
    signingIn = true;
    // Tested ahead of `remembered`, so an unreachable service fails returning players too.
    if (behaviour.signIn == SignInAnswer::Fail) {
        After([this] { FinishSignIn(false, "the games service cannot be reached"); });
    } else if (remembered) {
        After([this] { FinishSignIn(true, {}); });  // a returning player signs in without a question
    } else {
        // Accept gives 1, Decline gives -1 and any other setting 0; Fail has been dealt with
        // above.
        const int autoAnswer = behaviour.signIn == SignInAnswer::Accept    ? 1
                               : behaviour.signIn == SignInAnswer::Decline ? -1
                                                                           : 0;
        card->ShowSignIn(autoAnswer, [this](bool accepted) {
            Note(accepted ? "signInAccepted" : "signInDeclined");
            // The latency is counted from the answer on the card, not from the request.
            After([this, accepted] { FinishSignIn(accepted, accepted ? "" : "the player chose not to sign in"); });
        });
    }
}

// Ends the sign-in under way and answers everyone waiting for it. A failure clears `signedIn` but
// leaves `remembered` alone, so a returning player is still not asked next time.
void DesktopGamesService::FinishSignIn(bool success, const std::string& why) {
    signingIn = false;
    signedIn = success;
    if (success && !remembered) {
        remembered = true;
        Store();
    }
    // The list is swapped out and `signingIn` already cleared before any callback runs, so a
    // callback may call Authenticate() again without changing the list being walked.
    std::vector<Answer> told = std::exchange(waitingForSignIn, {});
    for (const Answer& a : told) Reply("authenticate", success, why, {}, a);
}

void DesktopGamesService::SignOut() {
    Note("signOut", {{"wasSignedIn", signedIn}});
    // Takes effect at once, without latency: scores and progress still queued will find the player
    // signed out and be refused.
    signedIn = false;
    if (remembered) {
        remembered = false;  // the next sign-in asks again
        Store();
    }
}

// ---------------------------------------------------------------------------------------------
// Leaderboards and achievements

const DesktopGamesService::Board* DesktopGamesService::FindBoard(const std::string& id) const {
    // The pointer leads into the `boards` vector and holds only as long as that vector is
    // unchanged; an unknown id gives null.
    const auto it = std::find_if(boards.begin(), boards.end(), [&](const Board& b) { return b.id == id; });
    return it == boards.end() ? nullptr : &*it;
}

const DesktopGamesService::Achievement* DesktopGamesService::FindAchievement(const std::string& id) const {
    const auto it =
        std::find_if(achievements.begin(), achievements.end(), [&](const Achievement& a) { return a.id == id; });
    return it == achievements.end() ? nullptr : &*it;
}

std::optional<int64_t> DesktopGamesService::Best(const std::string& boardID) const {
    const auto it = bests.find(boardID);
    // No entry is kept apart from a best of 0, which is a real score.
    return it == bests.end() ? std::nullopt : std::optional(it->second);
}

void DesktopGamesService::ReportScore(int64_t score, const std::string& boardID, Answer answered) {
    Note("reportScore", {{"board", boardID}, {"score", score}});
    After([this, score, boardID, answered = std::move(answered)] {
        const nlohmann::ordered_json details = {{"board", boardID}, {"score", score}};
        if (!signedIn) return Reply("reportScore", false, "the player is not signed in", details, answered);
        if (!FindBoard(boardID)) return Reply("reportScore", false, "no such leaderboard", details, answered);
        // A board keeps each player's best; a lower score is taken and changes nothing.
        const std::optional<int64_t> before = Best(boardID);
        // The first score is stored whatever its value, even 0 or below. With a best of 500, a
        // report of 300 succeeds without a write, and 700 replaces it.
        if (!before || score > *before) {
            bests[boardID] = score;
            Store();
        }
        Reply("reportScore", true, {}, details, answered);
    });
}

void DesktopGamesService::ReportProgress(const std::string& achievementID, double percent, Answer answered) {
    Note("reportProgress", {{"achievement", achievementID}, {"progress", JsonLines::Rounded(percent)}});
    After([this, achievementID, percent, answered = std::move(answered)] {
        const nlohmann::ordered_json details = {{"achievement", achievementID}};
        if (!signedIn) return Reply("reportProgress", false, "the player is not signed in", details, answered);
        // The finite test matters because positive infinity would otherwise clamp to 100 and
        // unlock the achievement.
        if (!FindAchievement(achievementID) || !std::isfinite(percent))
            return Reply("reportProgress", false, "no such achievement", details, answered);
        Progress& p = progress[achievementID];
        // Progress never goes down here: with 40 stored, a report of 25 leaves 40, and one of 130
        // is cut to 100.
        p.percent = std::max(p.percent, std::clamp(percent, 0.0, 100.0));
        Store();
        Reply("reportProgress", true, {}, details, answered);
    });
}

void DesktopGamesService::IncrementAchievement(const std::string& achievementID, int32_t steps, Answer answered) {
    Note("incrementAchievement", {{"achievement", achievementID}, {"steps", steps}});
    After([this, achievementID, steps, answered = std::move(answered)] {
        const nlohmann::ordered_json details = {{"achievement", achievementID}};
        if (!signedIn) return Reply("incrementAchievement", false, "the player is not signed in", details, answered);
        const Achievement* a = FindAchievement(achievementID);
        // A total of 0 or less marks an achievement that cannot be counted in steps, and refusing
        // it also protects the division below. Steps of 0 or less are refused, so the count cannot
        // be lowered.
        if (!a || a->totalSteps <= 0 || steps <= 0)
            return Reply("incrementAchievement", false, "no such incremental achievement", details, answered);
        Progress& p = progress[achievementID];
        // Added in 64 bits so that a large step count cannot overflow before the cap: 8 of 10 plus
        // 5 gives 10.
        p.steps = static_cast<int32_t>(std::min<int64_t>(int64_t{p.steps} + steps, a->totalSteps));
        // Starting from 100.0 keeps the division in floating point, so 3 steps of 8 give 37.5.
        p.percent = 100.0 * p.steps / a->totalSteps;
        Store();
        Reply("incrementAchievement", true, {}, details, answered);
    });
}

// A score of 75 reads "75s" as Seconds, "x75" as Combo and "75" as Count, which leaves the switch
// for the plain return.
std::string DesktopGamesService::FormatScore(int64_t score, ScoreFormat format) {
    switch (format) {
        case ScoreFormat::Seconds: return std::to_string(score) + "s";
        case ScoreFormat::Combo: return "x" + std::to_string(score);
        case ScoreFormat::Count: break;
    }
    return std::to_string(score);
}

void DesktopGamesService::ShowLeaderboardUI() {
    Note("showLeaderboards", {{"signedIn", signedIn}});
    // The screen opens as the service answers: after the posts asked for before it.
    After([this] { OpenLeaderboards(); });
}

void DesktopGamesService::OpenLeaderboards() {
    if (!signedIn) return;  // the service shows its screens to a signed-in player only
    std::vector<GamesCard::Row> rows;
    for (const Board& b : boards) {
        const std::optional<int64_t> best = Best(b.id);
        // A board without a score shows a dash, so it is not mistaken for a best of 0.
        rows.push_back({b.title, best ? FormatScore(*best, b.format) : "-"});
    }
    card->ShowList("Leaderboards", "Your best on each board", rows, [this] { Note("leaderboardsClosed"); });
}

void DesktopGamesService::ShowAchievementsUI() {
    Note("showAchievements", {{"signedIn", signedIn}});
    After([this] { OpenAchievements(); });
}

void DesktopGamesService::OpenAchievements() {
    if (!signedIn) return;
    std::vector<GamesCard::Row> rows;
    for (const Achievement& a : achievements) {
        const auto it = progress.find(a.id);
        const double percent = it == progress.end() ? 0.0 : it->second.percent;
        // The cast drops the fraction, so 99.9 shows as "99%" and only a full 100 reads
        // "unlocked".
        rows.push_back({a.title, percent >= 100.0 ? "unlocked" : std::to_string(static_cast<int>(percent)) + "%"});
    }
    card->ShowList("Achievements", rows.empty() ? "This game has no achievements yet" : "Your progress", rows,
                   [this] { Note("achievementsClosed"); });
}

// ---------------------------------------------------------------------------------------------
// The store on disk

void DesktopGamesService::Load() {
    const std::string path = StorePath();
    // Without a store the members keep their starting values, and no warning is given.
    if (path.empty() || !fs::exists(path)) return;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    try {
        const nlohmann::json j = nlohmann::json::parse(text.str());
        // at() throws when a key is missing, so a store without "player" or "boards" is handled as
        // unreadable below; "achievements" is optional, and its fields fall back to 0.
        remembered = j.at("player").at("signedIn").get<bool>();
        for (const auto& [id, entry] : j.at("boards").items())
            if (entry.contains("best")) bests[id] = entry.at("best").get<int64_t>();
        if (j.contains("achievements"))
            for (const auto& [id, entry] : j.at("achievements").items())
                progress[id] = {entry.value("progress", 0.0), entry.value("steps", 0)};
    } catch (const nlohmann::json::exception& e) {
        // Kept aside, never lost: the service starts afresh beside it.
        remembered = false;
        // The error may come after some entries were already taken over, so everything read so far
        // is dropped.
        bests.clear();
        progress.clear();
        std::error_code ec;
        // Moved away because the next Store() would replace whatever lies at this path.
        fs::rename(path, path + ".unreadable", ec);
        Log::Warning("games service: " + path + " cannot be read (" + std::string(e.what()) +
                     "); kept as games_services.json.unreadable, starting afresh");
    }
}

// Writes the whole state each time, not just the change. When it fails, the values in memory stay
// in use for the rest of the run.
void DesktopGamesService::Store() {
    const std::string path = StorePath();
    if (path.empty()) return;
    nlohmann::ordered_json j;
    j["player"] = {{"signedIn", remembered}};
    nlohmann::ordered_json boardsJson = nlohmann::ordered_json::object();
    for (const Board& b : boards) {
        nlohmann::ordered_json entry = {{"title", b.title}};
        // A board never scored on is written with its title alone, which is why Load() checks for
        // "best".
        if (const std::optional<int64_t> best = Best(b.id)) entry["best"] = *best;
        boardsJson[b.id] = entry;
    }
    // Entries of boards this build does not list are kept as they were.
    for (const auto& [id, best] : bests)
        if (!FindBoard(id)) boardsJson[id] = {{"best", best}};
    j["boards"] = boardsJson;
    nlohmann::ordered_json achievementsJson = nlohmann::ordered_json::object();
    for (const auto& [id, p] : progress) achievementsJson[id] = {{"progress", p.percent}, {"steps", p.steps}};
    j["achievements"] = achievementsJson;

    std::string error;
    if (!DataDirectory::Ensure(fs::path(path).parent_path().string(), &error)) {
        Log::Warning("games service: cannot keep " + path + ": " + error);
        return;
    }
    // Written beside and renamed over, so that a crash leaves the old file or the new one.
    const std::string temporary = path + ".new";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temporary, std::ios::trunc);
        out << j.dump(2) << '\n';
        out.flush();
        // Checked after the flush, so that a failed write is noticed here and the previous store
        // is left in place.
        if (!out) {
            Log::Warning("games service: cannot write " + temporary);
            return;
        }
    }
    std::error_code ec;
    // The temporary file sits in the same folder, so the rename stays within one file system and
    // can replace the old store in a single step.
    fs::rename(temporary, path, ec);
    if (ec) Log::Warning("games service: cannot replace " + path + ": " + ec.message());
}

}  // namespace engine::sdk
