#include "support/HeadlessGame.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/AssetPaths.h"
#include "engine/platform/Preferences.h"
#include "game/Brain.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "game/PoolManager.h"

namespace thumpyard {

namespace {
std::string AssetsRoot() {
    const char* env = std::getenv("THUMPYARD_ASSETS");
    return env ? env : THUMPYARD_SOURCE_ASSETS;
}
}  // namespace

HeadlessGame::HeadlessGame(const HeadlessGameOptions& options) {
    engine::Application::ResetQuit();
    engine::AssetPaths::SetFallbackRoot(THUMPYARD_SOURCE_ASSETS);
    dataDir_ = options.dataDir;
    if (dataDir_.empty()) {
        ownedDataDir_ = std::make_unique<engine::test::TempDir>();
        dataDir_ = ownedDataDir_->Path();
    }
    SessionOptions s;
    s.seed = options.seed;
    s.dataDir = dataDir_;
    s.assetsRoot = AssetsRoot();
    s.autostart = options.autostart;
    s.autopilot = options.autopilot;
    std::string error;
    session_ = GameSession::Create(s, error);
    if (!session_) throw std::runtime_error("the game scene did not build: " + error);
    if (options.tutorialSeen && engine::Preferences::Current()) engine::Preferences::Current()->SetInt("TutorialSeen", 1);
    Frames(1);
}

HeadlessGame::~HeadlessGame() {
    session_.reset();
    engine::Application::ResetQuit();
}

engine::Scene& HeadlessGame::Scene() { return session_->GetScene(); }
GameManager& HeadlessGame::Director() { return *GameManager::Instance; }
PoolManager& HeadlessGame::Pools() { return *PoolManager::Instance; }
Human& HeadlessGame::Player() { return *Director().player; }

std::vector<Human*> HeadlessGame::Bots() {
    std::vector<Human*> bots;
    for (Human* h : Director().humans)
        if (!h->IsPlayer()) bots.push_back(h);
    return bots;
}

void HeadlessGame::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        Scene().input.BeginFrame();
        session_->Step(FRAME);
        session_->EndFrame();
    }
}

void HeadlessGame::Seconds(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f)); }

void HeadlessGame::TapKey(engine::Key k) {
    Scene().input.BeginFrame();
    Scene().input.SetKey(k, true);
    session_->Step(FRAME);
    session_->EndFrame();
    Scene().input.BeginFrame();
    Scene().input.SetKey(k, false);
    session_->Step(FRAME);
    session_->EndFrame();
}

void HeadlessGame::ClearField(std::initializer_list<Human*> staged) {
    for (Human* bot : Bots()) {
        if (std::find(staged.begin(), staged.end(), bot) == staged.end()) bot->GetObject().SetActive(false);
        else if (bot->brain) bot->brain->SetEnabled(false);
    }
    for (engine::Object* piece : Pools().GetObjectPool("Piece")->objectList) piece->SetActive(false);
}

void HeadlessGame::StartMatch() {
    Director().ClickedPlayButton("test");
    Frames(1);
}

}  // namespace thumpyard
