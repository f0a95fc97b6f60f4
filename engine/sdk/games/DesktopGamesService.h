#pragma once
// The desktop games service that stands in for a phone's games service: the player signs in on
// a card in the game (the first time; later sign-ins are silent until the player signs out),
// scores are kept per leaderboard as the player's best, achievements as their progress, and the
// leaderboard and achievement screens are cards listing them. Everything is kept in
// `<data dir>/sdk/games_services.json`; every call and answer is one line of the diary
// `<data dir>/sdk/games_services.jsonl` with the run's clock in seconds ("t"). Answers come on
// the main thread, at least a frame and the behaviour's latency after the call.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/sdk/JsonLines.h"
#include "engine/sdk/ads/ConsentCard.h"
#include "engine/sdk/games/GamesBehaviour.h"
#include "engine/sdk/games/GamesCard.h"
#include "engine/sdk/games/GamesServiceSdk.h"

namespace engine {
class Font;
}

namespace engine::sdk {

class DesktopGamesService : public Component, public IGamesServiceSdk {
public:
    static constexpr const char* STORE_FILE = "sdk/games_services.json";

    // How a board's scores read on the card.
    enum class ScoreFormat { Count, Seconds, Combo };
    struct Board {
        std::string id;
        std::string title;
        ScoreFormat format = ScoreFormat::Count;
    };
    struct Achievement {
        std::string id;
        std::string title;
        int32_t totalSteps = 0;  // 0: unlocked by progress (0 to 100) rather than by steps
    };

    // Set before the object wakes.
    GamesBehaviour behaviour;
    std::string dataDir;  // where the store and the diary go; empty keeps neither
    std::shared_ptr<Font> font;
    ConsentCardLook look;

    // The service's dashboard: the boards and achievements this game has.
    void SetBoards(std::vector<Board> list) { boards = std::move(list); }
    void SetAchievements(std::vector<Achievement> list) { achievements = std::move(list); }

    void Awake() override;
    void Update() override;

    // IGamesServiceSdk
    void SetDebugLog(bool enabled) override;
    void Activate() override;
    bool IsAuthenticated() const override { return signedIn; }
    void Authenticate(Answer answered) override;
    void ReportScore(int64_t score, const std::string& boardID, Answer answered) override;
    void ReportProgress(const std::string& achievementID, double progress, Answer answered) override;
    void IncrementAchievement(const std::string& achievementID, int32_t steps, Answer answered) override;
    void ShowLeaderboardUI() override;
    void ShowAchievementsUI() override;
    void SignOut() override;

    // The player's best on a board, if any was posted.
    std::optional<int64_t> Best(const std::string& boardID) const;
    static std::string FormatScore(int64_t score, ScoreFormat format);
    GamesCard& Card() { return *card; }
    const std::string& DiaryPath() const { return diary.Path(); }
    std::string StorePath() const { return dataDir.empty() ? std::string() : dataDir + "/" + STORE_FILE; }

private:
    void After(std::function<void()> task);
    void Note(const char* call, nlohmann::ordered_json details = nlohmann::ordered_json::object());
    // One answer: noted, then told.
    void Reply(const char* call, bool result, const std::string& why, nlohmann::ordered_json details,
                 const Answer& answered);
    void FinishSignIn(bool success, const std::string& why);
    void OpenLeaderboards();
    void OpenAchievements();
    const Board* FindBoard(const std::string& id) const;
    const Achievement* FindAchievement(const std::string& id) const;
    void Load();
    void Store();
    double Now() const;

    std::vector<Board> boards;
    std::vector<Achievement> achievements;
    JsonLines diary;
    GamesCard* card = nullptr;
    bool signedIn = false;
    bool remembered = false;  // the player signed in here before and did not sign out
    bool signingIn = false;
    std::vector<Answer> waitingForSignIn;
    std::map<std::string, int64_t> bests;
    struct Progress {
        double percent = 0.0;
        int32_t steps = 0;
    };
    std::map<std::string, Progress> progress;
    struct Task {
        double due;
        uint64_t afterFrame;
        std::function<void()> run;
    };
    std::vector<Task> tasks;  // in order of asking
};

}  // namespace engine::sdk
