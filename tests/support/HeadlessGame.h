#pragma once
// The real game scene, built from the real config with a seed, stepped in fixed 1/60 s frames
// without a window. Each fixture gets its own temporary data folder.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/Input.h"
#include "support/TempDir.h"

namespace engine {
class Scene;
}

namespace thumpyard {

class GameManager;
class Human;
class PoolManager;

struct HeadlessGameOptions {
    uint64_t seed = 1;
    bool autostart = false;
    bool autopilot = false;
    bool tutorialSeen = true;  // most tests want Play to start a match at once
    std::string dataDir;       // empty: a fresh temporary folder, removed afterwards

    HeadlessGameOptions& Seed(uint64_t s) { seed = s; return *this; }
    HeadlessGameOptions& FirstLaunch() { tutorialSeen = false; return *this; }
    HeadlessGameOptions& Autostart() { autostart = true; return *this; }
    HeadlessGameOptions& Autopilot() { autopilot = true; return *this; }
    HeadlessGameOptions& DataDir(std::string dir) { dataDir = std::move(dir); return *this; }
};

class HeadlessGame {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    // Builds the scene and runs its first frame, which spawns the population.
    explicit HeadlessGame(const HeadlessGameOptions& options = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::Scene& Scene();
    GameSession& Session() { return *session_; }
    GameManager& Director();
    PoolManager& Pools();
    Human& Player();
    std::vector<Human*> Bots();
    const std::string& DataDir() const { return dataDir_; }

    // Steps whole frames; the frame's input edges are cleared first, as a back end would.
    void Frames(int count);
    void Seconds(float seconds);
    // Holds `key` down for one frame and releases it.
    void TapKey(engine::Key key);
    // Starts a match through the director's Play operation and runs its first frame.
    void StartMatch();
    // Takes every bot but the staged ones out of play, stills the staged ones' brains and puts
    // away every score piece, so that nothing but the rule under test moves or scores.
    void ClearField(std::initializer_list<Human*> staged = {});

private:
    std::unique_ptr<engine::test::TempDir> ownedDataDir_;  // removed after the session closes
    std::string dataDir_;
    std::unique_ptr<GameSession> session_;
};

}  // namespace thumpyard
