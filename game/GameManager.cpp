/*
 * Runs the match from the first spawn to the death screen and ties the fighters to the panels, the
 * save record, the ads and analytics. Start fills the field; StartGame resets the counters and
 * activates the player; Update ranks the fighters and drives camera, zoom and back key;
 * GetDeadSceneCourutine records the result, queues the follow-up screens and deactivates the
 * player. PanelOpened then decides what an opened screen triggers. The temp fields carry a
 * finished match into Revive, and unlockedSkinList carries earned skins to their announcements.
 * The player's object being active is what tells a running match from none.
 */
#include "game/GameManager.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <sstream>

#include "bridgeloom/Bridgeloom.h"
#include "bridgeloom/SessionCounter.h"
#include "bridgeloom/consent/RatingSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TextResources.h"
#include "engine/platform/Toast.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Font.h"
#include "engine/render/Utf8.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/AIManager.h"
#include "game/Diglet.h"
#include "game/Field.h"
#include "game/Human.h"
#include "game/Mole.h"
#include "game/PlayerController.h"
#include "game/PoolManager.h"
#include "glue/AnalyticUtility.h"
#include "glue/BL_AdUtility.h"
#include "glue/SocialPlatformUtility.h"
#include "progress/SaveManager.h"
#include "progress/SkinController.h"
#include "progress/Utils.h"
#include "screens/CaptureScreenshot.h"
#include "screens/DeadPanel.h"
#include "screens/GamePanel.h"
#include "screens/RevivePanel.h"
#include "screens/ScreenshotPanel.h"
#include "screens/SkinUnlockPanel.h"
#include "screens/SkinsPanel.h"
#include "screens/TutorialPanel.h"
#include "screens/UIManager.h"
#include "screens/UnlockedSkinPicture.h"

namespace thumpyard {

using engine::Vector3;
namespace BL = Kettlebird::Bridgeloom;

namespace {

// Preferences may be absent. PrefInt then gives 0 and SetPrefInt drops the write, so a missing
// store reads like a first launch with every flag unset.
engine::Preferences* Prefs() { return engine::Preferences::Current(); }
int PrefInt(const char* key) { return Prefs() ? Prefs()->GetInt(key, 0) : 0; }
void SetPrefInt(const char* key, int value) {
    if (Prefs()) Prefs()->SetInt(key, value);
}
UIManager* UI() { return UIManager::Instance; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and first step

void GameManager::Awake() {
    // A second manager leaves before it subscribes to anything or touches the skins; OnDestroy
    // relies on this when it skips its clean-up for any object that is not the instance.
    if (!ClaimInstance()) {
        DestroySelf();
        return;
    }
    engine::Application::vSyncCount = 0;
    engine::Application::targetFrameRate = 60;
    playCount = PrefInt("PlayCount");
    isNotificationPermissionShown = PrefInt("IsNotificationPermissionShown") != 0;
    // No ad is running yet. CheckAndInitializeNotification holds back while this is false, so it
    // has to start out true.
    isReturnedFromInterstitial = true;

    if (BL::Bridgeloom::SocialPlatformManager)
        authenticateToken = BL::Bridgeloom::SocialPlatformManager->AuthenticateCallback.Add(
            &SocialPlatformUtility::SocialPlatformManager_AuthenticateCallback);
    if (BL::Bridgeloom::AdManager)
        interstitialToken = BL::Bridgeloom::AdManager->OnInterstitialShowEvent.Add(
            [this](const std::string& unit, BL::AdResult result) { ReturnFromInterstitial(unit, result); });
    // The follow component is looked for on the parent of the game camera's node. If it isn't
    // there, followCamera stays null and UpdateCameraTarget does nothing.
    if (playerController && playerController->gameCamera) {
        engine::Transform* rig = playerController->gameCamera->GetTransform().Parent();
        if (rig) followCamera = rig->GetObject().GetComponent<engine::FollowCamera>();
    }

    FindLeaderboardRows();
    BuildSkinCatalogue();
}

// Rows are read by child position: 0 is the highlight, 1 the score, 2 the name. A row lacking one
// of them is left out of all three lists together, so one index means the same row in each;
// WriteRows depends on that.
void GameManager::FindLeaderboardRows() {
    leaderboardNames.clear();
    leaderboardScores.clear();
    leaderboardHighlights.clear();
    if (!leaderBoard) return;
    for (engine::Transform* rowTransform : leaderBoard->transform.Children()) {
        const engine::Object& row = rowTransform->GetObject();
        engine::Object* highlight = row.GetChild(0);
        engine::Object* score = row.GetChild(1);
        engine::Object* name = row.GetChild(2);
        if (!highlight || !score || !name) continue;
        leaderboardHighlights.push_back(highlight);
        leaderboardScores.push_back(score->GetComponent<engine::Text>());
        leaderboardNames.push_back(name->GetComponent<engine::Text>());
    }
}

void GameManager::SetText(engine::Text* t, const std::string& value) {
    if (t) t->text = value;
}

void GameManager::BuildSkinCatalogue() {
    SaveManager* save = SaveManager::Instance;
    // What the record lacks (entries of new skins, the skin worn) is added in one write.
    if (save) save->SaveTogether([this] { ReadSkinCatalogue(); });
    else ReadSkinCatalogue();
    // The queue holds indexes into skinsList, which has just been rebuilt, so old entries are
    // dropped before CheckUnlockedSkin fills it afresh.
    unlockedSkinList.clear();
    CheckUnlockedSkin();
}

void GameManager::ReadSkinCatalogue() {
    // The catalogue is the children of skinsParent, in order, with their stored lock states.
    skinsList.clear();
    SaveManager* save = SaveManager::Instance;
    if (skinsParent)
        for (engine::Transform* child : skinsParent->transform.Children()) {
            // Children without a SkinController are passed over, so an index into skinsList is not
            // always the child's index under skinsParent.
            auto* skin = child->GetObject().GetComponent<SkinController>();
            if (!skin) continue;
            skinsList.push_back(skin);
            if (!save) continue;
            if (const SaveState::SkinStatus* entry = save->state.FindSkinStatus(skin->bodySkinName)) {
                // A default skin keeps the lock state of its template, whatever the record says;
                // for the others the record wins.
                if (!skin->isDefaultSkin) skin->isLocked = entry->isLocked;
            } else {
                // A skin the record doesn't know yet keeps its template's lock state and gains an
                // entry, so the next launch finds one.
                save->AddSkinStatus(skin->bodySkinName);
            }
        }
    if (save) {
        // With no skin worn so far, the first default skin in catalogue order is chosen. The loop
        // below runs afterwards, so that choice is equipped in the same pass.
        if (!save->state.equippedSkinName)
            for (const SkinController* skin : skinsList)
                if (skin->isDefaultSkin) {
                    save->SetEquippedSkinName(skin->bodySkinName);
                    break;
                }
        for (SkinController* skin : skinsList)
            if (save->state.equippedSkinName && skin->bodySkinName == *save->state.equippedSkinName) skin->equipSkin();
    }
}

// Queues each locked skin whose progress is reached, once: skins already unlocked or already
// waiting are passed over. It can therefore run after every match without announcing a skin twice
// from the same queue.
void GameManager::CheckUnlockedSkin() {
    for (int i = 0; i < static_cast<int>(skinsList.size()); ++i) {
        const SkinController& skin = *skinsList[static_cast<size_t>(i)];
        if (!skin.isLocked || std::find(unlockedSkinList.begin(), unlockedSkinList.end(), i) != unlockedSkinList.end()) continue;
        if (skin.IsProgressReached()) unlockedSkinList.push_back(i);
    }
}

// Takes the first waiting skin off the queue before its routine starts, so the next opening of the
// unlock screen moves on to the following skin.
void GameManager::SetSkinUnlockPanelWithNextSkin() {
    if (unlockedSkinList.empty()) return;
    SkinController& skin = *skinsList[static_cast<size_t>(unlockedSkinList.front())];
    unlockedSkinList.erase(unlockedSkinList.begin());
    StartRoutine(AnnounceUnlockedSkin(skin));
}

// The steps run strictly one after another: the announcement screen, the stored unlock, the
// picture for sharing, then the analytics. The skin counts as locked in the record until the
// screen's own routine has finished.
engine::Routine GameManager::AnnounceUnlockedSkin(SkinController& skin) {
    if (UI() && UI()->skinUnlockPanel) co_await UI()->skinUnlockPanel->SetSkinUnlockScreen(skin);
    // Kept for ShareTo, which names this skin in the share events sent from the unlock screen.
    lastUnlockedSkin = &skin;
    SaveManager* save = SaveManager::Instance;
    // The unlock, the skin worn and the count of unlocked skins are one write.
    const auto unlock = [&skin, save] {
        skin.unlockSkin();
        if (save) save->AddUnlockedSkinCount();
    };
    if (save) save->SaveTogether(unlock);
    else unlock();
    // The picture to share: its canvas comes up for it, off screen, and goes again.
    if (unlockedSkinScreenshot) {
        engine::Object& pictureCanvas = unlockedSkinScreenshot->GetObject();
        pictureCanvas.SetActive(true);
        co_await engine::NextFrame();
        co_await engine::NextFrame();
        co_await unlockedSkinScreenshot->PrepareUnlockedSkinScreenshot(skin);
        pictureCanvas.SetActive(false);
    }
    if (UI() && UI()->deadPanel) UI()->deadPanel->SetSkinButtonAnimation();
    const std::initializer_list<AnalyticPlatform> first{AnalyticPlatform::GameAnalytics};
    AnalyticUtility::SendEvent("GD_Player_Progress_Skins_Unlocked_" + skin.header, first);
    AnalyticUtility::LogGD_PlayerEvent("Progress", "Skins_Unlocked", skin.header);
    AnalyticUtility::SendEvent("UI_Popup_UnlockedSkin_" + skin.header, first);
    AnalyticUtility::LogUI_PopupEvent("UnlockedSkin", skin.header);
    // Sent after the unlock was saved, so the count already includes this skin.
    if (save) AnalyticUtility::SetUserProperty("UnlockedSkinCount", std::to_string(save->state.unlockedSkinCount));
}

void GameManager::CloseSkinUnlockedScreen() {
    UIManager* ui = UI();
    if (!ui) return;
    // The screen and the captures are cleared only after the last announcement. While skins still
    // wait, only the return happens, and the next opening of the unlock screen sets it up again.
    if (unlockedSkinList.empty()) {
        if (ui->skinUnlockPanel) ui->skinUnlockPanel->ResetSkinUnlockScreen();
        if (CaptureScreenshot::Instance) CaptureScreenshot::Instance->ClearScreenshots();
    }
    ui->ReturnToPreviousPanel();
}

void GameManager::OnDestroy() {
    // A duplicate turned away in Awake holds no subscriptions; letting it go on here would release
    // the instance that is still in use.
    if (Instance != this) return;
    if (BL::Bridgeloom::AdManager) BL::Bridgeloom::AdManager->OnInterstitialShowEvent.Remove(interstitialToken);
    if (BL::Bridgeloom::SocialPlatformManager)
        BL::Bridgeloom::SocialPlatformManager->AuthenticateCallback.Remove(authenticateToken);
    if (UI()) UI()->OpenedPanel.Remove(panelToken);
    if (UI() && UI()->revivePanel) UI()->revivePanel->OnCountdownExpired.Remove(reviveExpiryToken);
    ReleaseInstance();
}

void GameManager::Start() {
    if (UI()) panelToken = UI()->OpenedPanel.Add([this](Panel::Type t) { PanelOpened(t); });
    if (UI() && UI()->revivePanel)
        reviveExpiryToken = UI()->revivePanel->OnCountdownExpired.Add([this] { ReviveCountdownExpired(); });
    if (playCount > 1 && !isNotificationPermissionShown && BL::Bridgeloom::Instance)
        BL::Bridgeloom::Instance->InitializeNotificationManager();
    BL_AdUtility::RequestInterstitialAd();
    BL_AdUtility::RequestRewardedAd();

    // The names have to be loaded before SpawnHumans, which hands them out one by one.
    LoadBotNames();
    SpawnHumans();
    SpawnDiglets(NUMBER_OF_SPAWNINGDIGLETS);
    SpawnMoles(NUMBER_OF_SPAWNINGMOLES);
    // The player has to stay last in the list: UpdateCameraTarget leaves out the last entry so
    // that the spectator camera picks bots only.
    if (player) humans.push_back(player);
    isRated = PrefInt("GameRated") != 0;

    if (UI() && UI()->deadPanel) {
        UI()->deadPanel->WriteLastScores();
        UI()->deadPanel->WriteBestScores();
    }
    // With no save manager this counts as a first play and opens the first-launch screen.
    // GetDeadSceneCourutine decides the other way round: without a record, no match is the first.
    const bool firstPlay = !SaveManager::Instance || SaveManager::Instance->state.isFirstPlay;
    if (UI()) {
        if (firstPlay) {
            UI()->ShowPanel(Panel::Type::First, false);
        } else {
            UI()->ShowPanel(Panel::Type::Dead, false);
            if (UI()->deadPanel) UI()->deadPanel->EnableDefaultPlayButton();
        }
    }
    // A timer at zero makes the first Update pick a bot to follow at once instead of waiting out a
    // cooldown.
    cameraChangeTargetTimer = 0.0f;
    if (playerController) playerController->isStartingFromRevive = false;
    isInterruptedRevive = false;
    // A timer at the cooldown means that no back press is pending; HandleBackKey counts only while
    // it is below.
    backButtonTimer = backButtonCooldown;
    StartRoutine(CheckForReturningToDeadPanel());
}

void GameManager::LoadBotNames() {
    const std::optional<std::string> text = engine::TextResources::Load("nickNames");
    if (!text) {
        engine::Log::Warning("the bot name list \"nickNames\" is missing; bots keep their template names");
        return;
    }
    std::string name;
    for (const char c : *text) {
        // Either character ends a name, and empty pieces are dropped. A "\r\n" ending therefore
        // yields one name and no blank one, and blank lines in the list do no harm.
        if (c == '\r' || c == '\n') {
            if (!name.empty()) pNames.push_back(name);
            name.clear();
        } else {
            name += c;
        }
    }
    // The last name counts too when the text doesn't end in a line break.
    if (!name.empty()) pNames.push_back(name);
}

// Returns the reason why the arena can't be used, or an empty string when it can. The margin of 10
// comes off both sides: borders at -30 and 30 leave 60 - 20 = 40 units to spawn in on that axis.
std::string GameManager::ValidateArena() const {
    const float innerWidth = (max_x_position - min_x_position) - 2.0f * FIGHTER_SPAWN_MARGIN;
    const float innerHeight = (max_y_position - min_y_position) - 2.0f * FIGHTER_SPAWN_MARGIN;
    // Wherever the player stands, some axis must leave room beyond its clearance square.
    const float needed = 2.0f * Human::PLAYER_CLEARANCE;
    if (innerWidth <= 0.0f || innerHeight <= 0.0f) return "the arena is not larger than its spawn margins";
    if (innerWidth <= needed && innerHeight <= needed) {
        std::ostringstream out;
        out << "the arena's spawn area (" << innerWidth << " x " << innerHeight
            << ") leaves no room for bots outside the " << needed << " x " << needed << " square around the player";
        return out.str();
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// Spawning

Vector3 GameManager::RandomFieldPoint(float margin, float z) {
    engine::Random& r = GetScene().random;
    // The margin is taken off both ends, so it has to be less than half the arena's extent. With
    // borders at -30 and 30, a worm's margin of 7 gives x from -23 to 23.
    const float x = r.Range(min_x_position + margin, max_x_position - margin);
    const float y = r.Range(min_y_position + margin, max_y_position - margin);
    return {x, y, z};
}

void GameManager::SpawnHumans() {
    PoolManager* pools = PoolManager::Instance;
    if (!pools) return;
    for (int i = 0; i < NUMBER_OF_HUMANS; ++i) {
        engine::Object* o = pools->Spawn("Human", RandomFieldPoint(FIGHTER_SPAWN_MARGIN, 0.0f), 0.0f);
        Human* bot = o ? o->GetComponent<Human>() : nullptr;
        // An empty pool ends the spawning rather than the game: the bots made so far stay in the
        // list and the match runs with fewer.
        if (!bot) {
            engine::Log::Error("the \"Human\" pool ran out while spawning the bots");
            return;
        }
        humans.push_back(bot);
        if (!pNames.empty()) {
            // A name that was handed out is erased, so each entry of the list goes to one bot at
            // most. When the names run out, the remaining bots keep those of their template.
            const int pick = GetScene().random.Range(0, static_cast<int>(pNames.size()));
            bot->SetName(pNames[static_cast<size_t>(pick)]);
            pNames.erase(pNames.begin() + pick);
        }
        // Bot ids run from 1 to NUMBER_OF_HUMANS. PrintScores finds the leader and the player by
        // id, so the ids have to stay distinct.
        bot->humanId = i + 1;
        bot->PlaceRankCursor();
    }
}

void GameManager::SpawnDiglets(int spawnCount) {
    PoolManager* pools = PoolManager::Instance;
    for (int i = 0; pools && i < spawnCount; ++i)
        pools->Spawn("Diglet", RandomFieldPoint(WORM_SPAWN_MARGIN, Diglet::FIRST_POS_Z), 0.0f);
}

void GameManager::SpawnPieces(int spawnCount) {
    PoolManager* pools = PoolManager::Instance;
    for (int i = 0; pools && i < spawnCount; ++i)
        pools->Spawn("Piece", RandomFieldPoint(PIECE_SPAWN_MARGIN, 0.0f), 0.0f);
}

void GameManager::SpawnMoles(int spawnCount) {
    PoolManager* pools = PoolManager::Instance;
    for (int i = 0; pools && i < spawnCount; ++i) {
        engine::Object* o = pools->Spawn("Mole", RandomFieldPoint(MOLE_SPAWN_MARGIN, 0.0f), 0.0f);
        // Moles are also entered in AIManager's list, and only here; a mole spawned past this
        // method would not be in it unless its caller added it.
        if (o && AIManager::Instance)
            if (Mole* mole = o->GetComponent<Mole>()) AIManager::Instance->moles.push_back(mole);
    }
}

// Spawns first and waits afterwards, so the first piece appears at once. The loop has no end of
// its own: it runs until the routine is stopped.
engine::Routine GameManager::SpawnPieceTimer(float time) {
    while (true) {
        if (PoolManager::Instance) PoolManager::Instance->Spawn("Piece");
        co_await engine::WaitSeconds(time);
    }
}

engine::Color GameManager::GetRandomColor() {
    // The test has to come before the draw, because GetRandomColorId gives a usable index only
    // when the list holds at least one colour.
    if (humanColorList.empty()) return engine::Color::White();
    return humanColorList[static_cast<size_t>(GetRandomColorId())];
}

int GameManager::GetRandomColorId() {
    return GetScene().random.Range(0, static_cast<int>(humanColorList.size()));
}

// ---------------------------------------------------------------------------------------------
// Starting a match

void GameManager::StartGame() {
    if (player && !player->GetObject().ActiveSelf()) StartGame(false);
}

void GameManager::ClickedPlayButton(const std::string& /*from*/) { StartGame(); }

void GameManager::PlayWithRandomSkin() {
    // Set before StartGame, because that call may activate the player straight away.
    if (player) player->playWithRandomSkin = true;
    StartGame();
}

// Starts a fresh match, or with returnFromRevive carries on the one that just ended. An active
// player object means a match is running and the call does nothing, so a second press on the play
// button has no effect.
void GameManager::StartGame(bool returnFromRevive) {
    if (!player || player->GetObject().ActiveSelf()) return;
    // Cleared at once: CheckForReturningToDeadPanel would otherwise take the new match for one
    // that has ended and could bring the death screen over it.
    waitingAfterDeathPassed = false;
    BL_AdUtility::RequestInterstitialAd();
    BL_AdUtility::RequestRewardedAd();
    screenShotButtonOpened = false;
    isReturnedFromInterstitial = true;

    if (!returnFromRevive) {
        player->skillClickCount = 0;
        if (playerController) playerController->maxComboCount = 0;
        const std::initializer_list<AnalyticPlatform> first{AnalyticPlatform::GameAnalytics};
        AnalyticUtility::SendEvent("UI_Button_MainMenu_Play", first);
        AnalyticUtility::LogUI_ButtonEvent("MainMenu", "Play", "");
        // With no skin equipped the event names the first of the catalogue, and with an empty
        // catalogue it carries an empty header.
        const SkinController* skin = player->equippedSkin ? player->equippedSkin
                                                          : (skinsList.empty() ? nullptr : skinsList.front());
        const std::string header = skin ? skin->header : "";
        AnalyticUtility::SendEvent("UI_Button_MainMenu_Play_" + header, first);
        AnalyticUtility::LogUI_ButtonEvent("MainMenu", "Play", header);
    }

    // Until the tutorial has been seen, this opens the tutorial in place of a match. CloseTutorial
    // then stores the mark and calls StartGame again, which takes this branch.
    if (PrefInt("TutorialSeen") != 0) {
        if (returnFromRevive) {
            player->isReviving = true;
        } else {
            player->isReviving = false;
            ++playCount;
            SetPrefInt("PlayCount", playCount);
            // Only a missing or empty name is replaced by the default, and it is flushed straight
            // away. This is also where a name cleared in SavePlayerName gets its replacement.
            if (Prefs() && Prefs()->GetString("PlayerName").empty()) {
                Prefs()->SetString("PlayerName", DEFAULT_PLAYER_NAME);
                Prefs()->Save();
            }
            // The stored name, so that a returning player is not shown under a stranger's.
            player->SetName(Prefs() ? StoredPlayerName() : DEFAULT_PLAYER_NAME);
            SetText(playerboardComboText, "0");
            playerLittleWormHitCount = playerBigWormHitCount = 0;
            if (UI()) UI()->ShowPanel(Panel::Type::Game, false);
        }
        // These are zeroed for a revive as well, so Revive has to put its snapshot back after
        // StartGame returns, not before.
        playerKillCount = 0;
        playerDieTime = 0.0f;
        playerScore = 0;
        playerMaxCombo = 0;
        isInterruptedRevive = false;
        if (UI() && UI()->gamePanel) UI()->gamePanel->InitializeJoystick();
        // Lets PrintScores draw a new made-up rank for as long as the player has no points in this
        // match.
        firstRankFlag = false;
        if (eventSystem) eventSystem->pixelDragThreshold = DEFAULT_DRAG_THRESHOLD;
        // The player is activated after the resets, so nothing it counts on waking can be wiped by
        // them.
        player->GetObject().SetActive(true);
    } else {
        GetTutorialScene(true);
    }
    screenshotTaken = false;
    OnGameStart.Invoke();
}

void GameManager::GetTutorialScene(bool isFirstTuto) {
    AnalyticUtility::SendEvent("UI_Button_MainMenu_Tutorial", {AnalyticPlatform::GameAnalytics});
    AnalyticUtility::LogUI_ButtonEvent("MainMenu", "Tutorial", "");
    // Remembered for CloseTutorial: a first tutorial leads into a match, one opened from the menu
    // leads back to the menu.
    isFirstTutorial = isFirstTuto;
    UIManager* ui = UI();
    if (!ui) return;
    ui->ShowPanel(Panel::Type::Tutorial, false);
    if (TutorialPanel* tutorial = ui->tutorialPanel) {
        tutorial->RestartTutorialVideo();
        // The text routine of an earlier opening is stopped first; otherwise two of them would
        // change the same caption in turns.
        tutorial->StopRoutine(tutorialTextRoutine);
        tutorialTextRoutine = tutorial->StartRoutine(tutorial->ChangeTutorialTextCoroutine());
    }
}

void GameManager::CloseTutorial() {
    if (UI() && UI()->tutorialPanel) {
        UI()->tutorialPanel->StopRoutine(tutorialTextRoutine);
        UI()->tutorialPanel->StopTutorialVideo();
    }
    // Reopened from the menu, the tutorial just closes: no mark is written and no match starts.
    if (!isFirstTutorial) {
        if (UI()) UI()->ReturnToPreviousPanel();
        return;
    }
    isFirstTutorial = false;
    // Flushed at once: a crash in the first match must not bring the tutorial back.
    SetPrefInt("TutorialSeen", 1);
    if (Prefs()) Prefs()->Save();
    // Set before StartGame activates the player. The value stays until GetDeadSceneCourutine puts
    // 5 in its place at the end of the first match.
    immunityCooldown = 7.0f;
    StartGame();
}

void GameManager::GetSkinsScene() {
    // The skins screen has its own drag threshold. Both CloseSkinsScene and the start of a match
    // put the default back, so leaving by either way restores it.
    if (eventSystem) eventSystem->pixelDragThreshold = SKINS_DRAG_THRESHOLD;
    UIManager* ui = UI();
    if (ui && ui->skinsPanel) ui->skinsPanel->ResetSlider();
    if (ui) ui->ShowPanel(Panel::Type::Skins, false);
    AnalyticUtility::SendEvent("UI_Button_MainMenu_Skins", {AnalyticPlatform::GameAnalytics});
    AnalyticUtility::LogUI_ButtonEvent("MainMenu", "Skins", "");
}

void GameManager::CloseSkinsScene() {
    if (eventSystem) eventSystem->pixelDragThreshold = DEFAULT_DRAG_THRESHOLD;
    if (UI()) UI()->ReturnToPreviousPanel();
}

// Needs preferences to exist: it reads through Prefs() without a test, and both callers make that
// test first.
std::string GameManager::StoredPlayerName() const {
    // Another tool may have written any bytes under the key; the game shows well-formed text.
    return engine::Utf8::Clean(Prefs()->GetString("PlayerName"));
}

void GameManager::FillNameField(engine::InputField* field) const {
    if (field) field->SetText(Prefs() ? StoredPlayerName() : "");
}

void GameManager::SavePlayerName() {
    // Two screens carry a name field. Anything but the death screen is taken to be the
    // first-launch screen.
    const bool onDeadPanel = UI() && UI()->GetCurrentPanelType() == Panel::Type::Dead;
    const engine::InputField* field = onDeadPanel ? deadSceneInputField : mainSceneInputField;
    if (!field || !player) return;
    // An empty name is kept as typed; the next match start gives the default name.
    player->SetName(field->text);
    if (!Prefs()) return;
    // Read back from the player rather than from the field, so the stored name is the one the
    // player bears after SetName.
    Prefs()->SetString("PlayerName", player->humanName);
    Prefs()->Save();
}

void GameManager::RateGame(bool isFromMainMenu) {
    const char* screen = isFromMainMenu ? "MainMenu" : "RateAppPopup";
    const char* button = isFromMainMenu ? "RateApp" : "Yes";
    AnalyticUtility::SendEvent(std::string("UI_Button_") + screen + "_" + button, {AnalyticPlatform::GameAnalytics});
    AnalyticUtility::LogUI_ButtonEvent(screen, button, "");
    AnalyticUtility::SetUserProperty("Rate", "Yes");
    // The press itself counts as a rating: the mark is set before the rating page opens, and
    // nothing here waits for an outcome.
    SetPrefInt("GameRated", 1);
    isRated = true;
    UIManager* ui = UI();
    if (ui && ui->deadPanel) ui->deadPanel->DisableRateButton();
    if (BL::Bridgeloom::RatingSystem) BL::Bridgeloom::RatingSystem->Rate();
    if (ui) ui->ReturnToPreviousPanel();
}

void GameManager::CloseRatePopup() {
    UIManager* ui = UI();
    if (ui && ui->deadPanel) {
        // After a refusal the rate button takes the place of the share button, so the player can
        // still rate later from the death screen.
        ui->deadPanel->EnableRateButton();
        ui->deadPanel->DisableShareButton();
    }
    AnalyticUtility::SendEvent("UI_Button_RateAppPopup_No", {AnalyticPlatform::GameAnalytics});
    AnalyticUtility::LogUI_ButtonEvent("RateAppPopup", "No", "");
    AnalyticUtility::SetUserProperty("Rate", "No");
    isRated = false;
    if (ui) ui->ReturnToPreviousPanel();
}

void GameManager::GetLeaderboard() {
    AnalyticUtility::SendEvent("UI_Button_MainMenu_Leaderboard", {AnalyticPlatform::GameAnalytics});
    AnalyticUtility::LogUI_ButtonEvent("MainMenu", "Leaderboard", "");
    if (BL::Bridgeloom::SocialPlatformManager) BL::Bridgeloom::SocialPlatformManager->ShowLeaderboards();
}

// Everything that differs between the four networks, held as pointers to members. Follow can thus
// run the same steps for each: it calls `record` on the save manager, `open` on Utils and reads
// `skin` on every controller.
struct GameManager::SocialNetwork {
    const char* name;                         // as the analytics name it
    void (SaveManager::*record)();            // the follow in the save record
    void (Kettlebird::Utils::*open)();        // the page
    bool SkinController::*skin;               // the skins it unlocks
};

// Like the three handlers below, this only picks a table row. `from` is 1 for the main menu; any
// other value is reported as the skins screen.
void GameManager::LikeFacebook(int from) {
    static constexpr SocialNetwork FACEBOOK{"Facebook", &SaveManager::LikeFacebook, &Kettlebird::Utils::OpenFacebookPage,
                                      &SkinController::isLikeFacebookSkin};
    Follow(FACEBOOK, from);
}

void GameManager::FollowTwitter(int from) {
    static constexpr SocialNetwork TWITTER{"Twitter", &SaveManager::FollowTwitter, &Kettlebird::Utils::OpenTwitterPage,
                                     &SkinController::isFollowTwitterSkin};
    Follow(TWITTER, from);
}

void GameManager::SubscribeToYoutube(int from) {
    static constexpr SocialNetwork YOUTUBE{"Youtube", &SaveManager::SubscribeYoutube, &Kettlebird::Utils::OpenYoutubePage,
                                     &SkinController::isYoutubeSkin};
    Follow(YOUTUBE, from);
}

void GameManager::FollowInstagram(int from) {
    static constexpr SocialNetwork INSTAGRAM{"Instagram", &SaveManager::FollowInstagram,
                                       &Kettlebird::Utils::OpenInstagramPage, &SkinController::isInstagramSkin};
    Follow(INSTAGRAM, from);
}

// Records the follow, opens the page and queues at most one skin as the reward. A missing save
// manager or Utils skips just its own step, so the skin is still granted.
void GameManager::Follow(const SocialNetwork& network, int clickedFromMainMenu) {
    SaveManager* save = SaveManager::Instance;
    const bool fromMenu = clickedFromMainMenu == 1;
    // With every page followed already, the menu's corner offers another of the four.
    if (fromMenu && save && save->IsAllSocialNetworksFollowed() && UI() && UI()->deadPanel)
        UI()->deadPanel->ShowRandomLockedSocialButton();
    const std::string screen = fromMenu ? "MainMenu" : "SkinScreen";
    AnalyticUtility::SendEvent("UI_Button_" + screen + "_" + network.name, {AnalyticPlatform::GameAnalytics});
    AnalyticUtility::LogUI_ButtonEvent(screen, network.name, "");
    // The press is the follow: nothing can tell whether the player really followed the page.
    if (save) (save->*network.record)();
    // Has to follow the record above, so that the property already holds the letter of this
    // network.
    SetUserSocialProperty();
    if (Kettlebird::Utils::Instance) (Kettlebird::Utils::Instance->*network.open)();
    for (int i = 0; i < static_cast<int>(skinsList.size()); ++i) {
        const SkinController& skin = *skinsList[static_cast<size_t>(i)];
        // Looks for the first locked skin tied to this network and stops there, so one press
        // queues one skin even if several carry the same flag.
        if (!(skin.*network.skin) || !skin.isLocked) continue;
        // A skin already waiting for its announcement is not queued twice.
        if (std::find(unlockedSkinList.begin(), unlockedSkinList.end(), i) == unlockedSkinList.end())
            GetSkinUnlockedWithLatency(i);
        break;
    }
}

// Builds one letter per followed network, in a fixed order, so that equal sets give equal text.
// Facebook and Youtube alone give "FY"; with no follows or no record the property is empty.
void GameManager::SetUserSocialProperty() {
    const SaveManager* save = SaveManager::Instance;
    socialProperty.clear();
    if (save) {
        const std::pair<bool, char> letters[] = {{save->state.facebookLiked, 'F'},
                                                 {save->state.twitterFollowed, 'T'},
                                                 {save->state.youtubeSubscribed, 'Y'},
                                                 {save->state.instagramFollowed, 'I'}};
        for (const auto& [followed, letter] : letters)
            if (followed) socialProperty += letter;
    }
    AnalyticUtility::SetUserProperty("Social", socialProperty);
}

// The skin joins the queue at once and only the screen waits. That is what lets Follow recognise a
// second press during the delay and not queue the skin again.
void GameManager::GetSkinUnlockedWithLatency(int skinIndex) {
    unlockedSkinList.push_back(skinIndex);
    StartRoutine(ShowSkinUnlockAfterLatency());
}

engine::Routine GameManager::ShowSkinUnlockAfterLatency() {
    co_await engine::WaitSeconds(SOCIAL_SKIN_LATENCY);
    if (UI()) UI()->ShowPanel(Panel::Type::SkinUnlock, false);
}

// ---------------------------------------------------------------------------------------------
// Screenshots and sharing

void GameManager::TakeScreenshot(int screenshotType) {
    // Read at the end of the match, where GetDeadSceneCourutine queues the screenshot screen for
    // it. The number passed in has to be a valid ScreenshotType, as it is cast without a check.
    screenshotTaken = true;
    StartScreenshotButtonCourotine(false);
    if (CaptureScreenshot::Instance)
        CaptureScreenshot::Instance->TakeScreenshot(static_cast<CaptureScreenshot::ScreenshotType>(screenshotType));
    if (UI() && UI()->gamePanel) UI()->gamePanel->TempScreenshotTaker();
}

void GameManager::CloseScreenShotScreen() {
    // A second press during the delay would close the screen beneath the popup as well.
    if (screenshotClosing) return;
    screenshotClosing = true;
    screenshotTaken = false;
    StartRoutine(CloseScreenshotAfterDelay());
}

engine::Routine GameManager::CloseScreenshotAfterDelay() {
    co_await engine::WaitSeconds(SCREENSHOT_CLOSE_DELAY);
    // Released before the early return below, so the close button works again even when there is
    // no UI manager.
    screenshotClosing = false;
    if (CaptureScreenshot::Instance) CaptureScreenshot::Instance->ClearScreenshots();
    UIManager* ui = UI();
    if (!ui) co_return;
    // The panel lets go of its picture before it closes, so the next opening doesn't begin with
    // this one.
    if (ui->screenshotPanel) ui->screenshotPanel->ShowPicture(nullptr);
    ui->ReturnToPreviousPanel();
}

void GameManager::ShareScreenShotFacebook() { ShareTo(ShareNetwork::Facebook, false); }
void GameManager::ShareScreenShotTwitter() { ShareTo(ShareNetwork::Twitter, false); }
void GameManager::ShareScreenShotInstagram() { ShareTo(ShareNetwork::Instagram, false); }
void GameManager::ShareSkinOnFacebook() { ShareTo(ShareNetwork::Facebook, true); }
void GameManager::ShareSkinOnTwitter() { ShareTo(ShareNetwork::Twitter, true); }
void GameManager::ShareSkinOnInstagram() { ShareTo(ShareNetwork::Instagram, true); }

// Reports the press, covers the screen with the lock panel, hands text and picture to the chooser
// and books the way back. The return is booked even without a share manager, so the lock panel
// never stays up for want of one.
void GameManager::ShareTo(ShareNetwork network, bool skin) {
    const char* name = network == ShareNetwork::Facebook  ? "Facebook"
                       : network == ShareNetwork::Twitter ? "Twitter"
                                                          : "Instagram";
    const std::initializer_list<AnalyticPlatform> first{AnalyticPlatform::GameAnalytics};
    if (skin) {
        const std::string header = lastUnlockedSkin ? lastUnlockedSkin->header : "";
        AnalyticUtility::SendEvent(std::string("UI_Button_UnlockedSkinPopup_") + name + "_" + header, first);
        AnalyticUtility::LogUI_ButtonEvent("UnlockedSkinPopup", name, header);
    } else {
        AnalyticUtility::SendEvent(std::string("UI_Button_ScreenshotPopup_") + name, first);
        AnalyticUtility::LogUI_ButtonEvent("ScreenshotPopup", name, "");
    }
    UIManager* ui = UI();
    // When the lock goes, the screen beneath opens again. For the skin screen PanelOpened sees
    // LockUI as the last panel and leaves it open for another share.
    if (ui) ui->ShowPanel(Panel::Type::LockUI, false);
    // The skin shares send the skin's picture, the screenshot shares the arena's: whichever
    // the capture holds now.
    const engine::PixelImage* picture =
        CaptureScreenshot::Instance ? CaptureScreenshot::Instance->ScreenshotTexture().get() : nullptr;
    const std::string message = (skin ? SKIN_SHARE_MESSAGE : SCREENSHOT_SHARE_MESSAGE) + Kettlebird::Utils::StorePageURL();
    if (BL::IShareMediaManager* share = BL::Bridgeloom::ShareMediaManager.get()) {
        switch (network) {
            case ShareNetwork::Facebook:
                share->ShareOnFacebook(SHARE_CHOOSER_TITLE, message, picture, BL::FacebookShareType::CHOOSER);
                break;
            case ShareNetwork::Twitter:
                share->ShareOnTwitter(SHARE_CHOOSER_TITLE, message, picture, BL::TwitterShareType::CHOOSER);
                break;
            case ShareNetwork::Instagram:
                share->ShareOnInstagram(SHARE_CHOOSER_TITLE, message, picture, BL::InstagramShareType::CHOOSER);
                break;
        }
    }
    // The way back runs on a timer and doesn't depend on whether the share was completed.
    if (ui) ui->ReturnToPreviousPanelWithDelay(SHARE_LOCK_SECONDS);
}

void GameManager::ShareGame() {
    AnalyticUtility::SendEvent("UI_Button_MainMenu_ShareGameLink", {AnalyticPlatform::GameAnalytics});
    AnalyticUtility::LogUI_ButtonEvent("MainMenu", "ShareGameLink", "");
    if (BL::Bridgeloom::ShareMediaManager)
        BL::Bridgeloom::ShareMediaManager->NativeShare(SHARE_CHOOSER_TITLE, GAME_SHARE_MESSAGE + Kettlebird::Utils::StorePageURL(),
                                                       nullptr);
}

// ---------------------------------------------------------------------------------------------
// Every frame

void GameManager::Update() {
    const float dt = GetScene().time.deltaTime;
    PrintScores();
    UpdateCameraTarget(dt);
    // playerDieTime holds the seconds survived. The button comes in once they pass 3, and the flag
    // keeps this to once per match, since StartGame clears it.
    if (player && !player->isDead && playerDieTime > 3.0f && !screenShotButtonOpened) {
        screenShotButtonOpened = true;
        StartScreenshotButtonCourotine(true);
    }
    UpdateZoom();
    HandleBackKey(dt);
}

// Ranks everyone afresh each frame. Scores, ids and names are parallel lists: one index stands for
// one fighter in all three, so every swap has to be made in each of them.
void GameManager::PrintScores() {
    scores.clear();
    ids.clear();
    names.clear();
    for (const Human* h : humans) {
        scores.push_back(h->score);
        ids.push_back(h->humanId);
        // Pointers are kept instead of copies, so no string is built per frame. They hold only as
        // long as the fighters do, which is why the lists are refilled on every call.
        names.push_back(&h->humanName);
    }
    const int playerId = player ? player->humanId : -1;
    // Selection sort by score, descending: later entries win only when strictly greater.
    for (size_t i = 0; i < scores.size(); ++i) {
        size_t maxIndex = i;
        for (size_t j = i; j < scores.size(); ++j)
            if (scores[j] > scores[maxIndex]) maxIndex = j;
        std::swap(scores[i], scores[maxIndex]);
        std::swap(ids[i], ids[maxIndex]);
        std::swap(names[i], names[maxIndex]);
        // The true rank counts only once the player has points. Until then playerRank keeps the
        // drawn value from below, even though the sorting has found a place.
        if (ids[i] == playerId && playerScore != 0) playerRank = static_cast<int>(i) + 1;
    }
    if (playerScore == 0 && !firstRankFlag) {
        firstRankFlag = true;
        // A player without points gets a made-up rank, drawn once per match. The upper bound is
        // exclusive, so with N bots it lies between N - 5 and N.
        playerRank = GetScene().random.Range(NUMBER_OF_HUMANS - 5, NUMBER_OF_HUMANS + 1);
    }
    // With nobody in the list there is no leader, and ids.front() further down would have nothing
    // to read.
    if (ids.empty()) return;
    // Starts at a value past the end, meaning not found; among three or more fighters that counts
    // as below the first three.
    size_t playerPosition = ids.size();
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == playerId) playerPosition = i;
    // A player in one of the first three places sees the top four. In fourth place, position 3,
    // the board shows three leaders and gives its last row to the player.
    const int playerCount = playerPosition <= 2 ? 4 : 3;
    for (Human* h : humans)
        if (h->firstRankCursor) h->firstRankCursor->SetActive(h->humanId == ids.front());
    WriteRows(playerCount);
    SetNumber(playerboardKillText, playerKillCount, "");
    SetNumber(playerboardTimeText, static_cast<int>(playerDieTime), "s");
}

// The board is read every frame but changes a few times a second: a text is only written when
// what it shows changes, and without building a string on the way.
void GameManager::SetNumber(engine::Text* t, int value, std::string_view suffix) {
    if (!t) return;
    // Sixteen characters hold any 32-bit int: the longest, -2147483648, takes eleven. That is why
    // the result's error code needs no check.
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const std::string_view number(digits, static_cast<size_t>(end - digits));
    const std::string& text = t->text;
    // The lengths have to add up as well, or a longer text could pass. For 37 and "s" the shown
    // "37s" matches, 2 + 1 = 3, while "337s" fails on length.
    if (text.size() == number.size() + suffix.size() && text.starts_with(number) && text.ends_with(suffix)) return;
    t->text.assign(number);
    t->text.append(suffix);
}

void GameManager::WriteRows(int playerCount) {
    const int playerId = player ? player->humanId : -1;
    // The smallest of the three limits applies, so a board wired with fewer rows than expected is
    // filled as far as it goes.
    const size_t rows = std::min({leaderboardNames.size(), leaderboardScores.size(), static_cast<size_t>(LEADERBOARD_ROWS)});
    auto write = [&](size_t row, bool highlight, int rank, const std::string& name, int score) {
        // Guards both kinds of call below, including the fixed row 3, which may not exist. The
        // highlight needs no test of its own, because FindLeaderboardRows admits no row without
        // one.
        if (row >= rows || !leaderboardNames[row] || !leaderboardScores[row]) return;
        leaderboardHighlights[row]->SetActive(highlight);
        WriteRowName(row, rank, name);
        SetNumber(leaderboardScores[row], score, "");
    };
    // With fewer fighters than rows only the existing ones are written; the rows after them keep
    // what they showed.
    const size_t shown = std::min(static_cast<size_t>(playerCount), ids.size());
    for (size_t i = 0; i < shown; ++i)
        write(i, playerCount == 4 && ids[i] == playerId, static_cast<int>(i) + 1, *names[i], scores[i]);
    // With the player below the first three, the last row is the player's own, with its rank.
    if (playerCount == 3 && player) write(3, true, playerRank, player->humanName, playerScore);
}

// Fitting a name measures its glyphs: done again only when the rank, the name or the row's
// font changed, or something else wrote the row since.
void GameManager::WriteRowName(size_t row, int rank, const std::string& name) {
    engine::Text& text = *leaderboardNames[row];
    RowName& shown = rowNames[row];
    if (shown.rank == rank && shown.name == name && shown.font == text.font.get() && shown.fontSize == text.fontSize &&
        shown.style == text.style && shown.written == text.text)
        return;
    // Room for any name a row shows, taken the first time: a longer name later grows nothing.
    for (std::string* kept : {&text.text, &shown.name, &shown.written})
        if (kept->capacity() < ROW_TEXT_ROOM) kept->reserve(ROW_TEXT_ROOM);
    // The row's own text is rebuilt in place to reuse its storage, so `name` must not refer to
    // that same string.
    FitRowName(text, rank, name, text.text);
    shown.rank = rank;
    shown.name.assign(name);
    shown.font = text.font.get();
    shown.fontSize = text.fontSize;
    shown.style = text.style;
    // A copy of the fitted text is kept, so that the comparison above notices when other code has
    // written the row.
    shown.written.assign(text.text);
}

// Writes the rank, a dot and a space, then as much of the name as fits. The width limit covers the
// name alone; neither the rank nor the ellipsis is counted in it.
void GameManager::FitRowName(const engine::Text& row, int rank, const std::string& name, std::string& out) {
    out = std::to_string(rank);
    out += ". ";
    const engine::Font* font = row.font.get();
    const int size = static_cast<int>(row.fontSize);
    float nameWidth = 0.0f;
    for (size_t at = 0; at < name.size();) {
        const size_t start = at;
        // Next moves `at` past one whole character while `start` stays at its first byte. The cut
        // at `start` therefore never splits a multi-byte character.
        const char32_t c = engine::Utf8::Next(name, at);
        // Characters the font lacks add no width. Without a font nothing adds any, and the name is
        // kept whole.
        if (font && font->HasGlyph(c)) nameWidth += font->Advance(c, size, row.style) * 0.02f;
        if (nameWidth > NAME_WIDTH_LIMIT) {
            // The character that crossed the limit is dropped too: if the fifth is too much, the
            // row shows the first four and the ellipsis.
            out.append(name, 0, start);
            out += ELLIPSIS;
            return;
        }
    }
    out += name;
}

// An active player is always the one followed. Otherwise the camera moves between bots, to a new
// one each time the cooldown runs out or the one it follows dies.
void GameManager::UpdateCameraTarget(float dt) {
    if (humans.empty() || !followCamera) return;
    if (player && player->GetObject().ActiveSelf()) {
        followCamera->target = &player->GetTransform();
        return;
    }
    cameraChangeTargetTimer -= dt;
    if (cameraChangeTargetTimer <= 0.0f) {
        cameraChangeTargetTimer = cameraChangeTargetCooldown;
        // The player is last in the list: the spectator follows bots only.
        const int count = static_cast<int>(humans.size());
        // The upper bound is exclusive, so with 10 fighters the draw gives 0 to 8 and leaves out
        // index 9, the player. The max keeps the range from being empty when the list holds a
        // single fighter.
        cameraRandomTarget = humans[static_cast<size_t>(GetScene().random.Range(0, std::max(1, count - 1)))];
        followCamera->target = &cameraRandomTarget->GetTransform();
    }
    // Only the timer is zeroed here, so the camera stays on the dead bot for this frame and a new
    // draw follows in the next.
    if (cameraRandomTarget && cameraRandomTarget->isDead) cameraChangeTargetTimer = 0.0f;
}

void GameManager::UpdateZoom() {
    if (!player || !playerController || !playerController->gameCamera) return;
    // The zoom holds still while there is no hammer size yet or while the sprint is still
    // enlarging the hammer; the size in between fits neither formula below.
    if (player->hammerSize == 0.0f || player->isGrowingHammerInSprint) return;
    // During a sprint the hammer size is divided by the sprint factor first, so the view follows
    // the size the hammer has earned and not the temporary one.
    const float d = player->isSprinting ? player->hammerSize / sprintHammerSizeConstant - minHammerSize
                                        : player->hammerSize - minHammerSize;
    const float range = maxHammerSize - minHammerSize;
    const float zoomIn = playerController->initialZoomFactor;
    // Runs in a straight line from the initial zoom at the smallest hammer to minZoomValue at the
    // largest. With 5 and 9 as the ends, a hammer halfway gives 5 + 4 / 2 = 7. Equal size limits
    // would divide by zero, so they keep the initial zoom.
    const float target = range > 0.0f ? zoomIn + (playerController->minZoomValue - zoomIn) / range * d : zoomIn;
    engine::Camera& cam = *playerController->gameCamera;
    // Each frame closes a fifth of the remaining gap: from 5 towards 7 the view goes to 5.4, then
    // to 5.72.
    cam.orthographicSize = engine::Lerp(cam.orthographicSize, target, 0.2f);
}

void GameManager::HandleBackKey(float dt) {
    // A prompt with a way back (the revive prompt's No) takes the back key for itself.
    const Panel* top = UI() ? UI()->SelectPanel(UI()->GetTopPanelOrPopupType()) : nullptr;
    engine::Button* back = top && UI()->GetTopPanelOrPopupType() != Panel::Type::None ? top->backButton : nullptr;
    engine::Input& input = GetScene().input;
    if (back && back->interactable && back->GetObject().ActiveInHierarchy() && input.GetKeyDown(engine::Key::Escape)) {
        // The key is used up and the method left, so one press can't both close a prompt and count
        // as the first of the two presses that quit the game.
        input.ConsumeKey(engine::Key::Escape);
        back->Click();
        return;
    }
    if (input.GetKeyDown(engine::Key::Escape)) {
        // Only a second press while the first is still pending quits. The first one starts the
        // timer and shows the hint.
        if (backButtonPressed) {
            engine::Application::Quit();
        } else {
            backButtonPressed = true;
            backButtonTimer = 0.0f;
            ShowToast(closeToastText);
        }
    }
    // The timer runs only after a first press. Reaching the cooldown withdraws that press, so the
    // next one counts as a first again.
    if (backButtonTimer < backButtonCooldown) {
        backButtonTimer += dt;
        if (backButtonTimer >= backButtonCooldown) {
            backButtonTimer = backButtonCooldown;
            backButtonPressed = false;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Screens and services

void GameManager::PanelOpened(Panel::Type panelType) {
    UIManager* ui = UI();
    if (!ui) return;
    switch (panelType) {
        case Panel::Type::Dead: {
            FillNameField(deadSceneInputField);
            interstitialAdShown = false;
            lastPanelType = ui->GetLastPanelType();
            // These are screens a player reaches without having just finished a match, so no ad is
            // due. LockUI has to be among them: the ad below runs behind it, and the return from
            // it opens this panel again, which would otherwise call for another ad.
            const bool fromMenuLike = lastPanelType == Panel::Type::None || lastPanelType == Panel::Type::Tutorial ||
                                      lastPanelType == Panel::Type::Skins || lastPanelType == Panel::Type::SkinUnlock ||
                                      lastPanelType == Panel::Type::LockUI;
            if (!fromMenuLike && BL_AdUtility::IsInterstitialReady() && !isInterruptedRevive) {
                interstitialAdShown = true;
                ui->ShowPanel(Panel::Type::LockUI, false);
                BL_AdUtility::ShowInterstitialAd();
                playerDieTime = 0.0f;
                // Cleared until ReturnFromInterstitial reports back, so the notification request
                // doesn't come up over the ad.
                isReturnedFromInterstitial = false;
                ui->ReturnToPreviousPanelWithDelay(1.0f);
                // Rating and skins are left for the next opening of this panel, when the lock
                // panel goes after one second.
                return;
            }
            // The exchange runs only when no skin is waiting, thanks to the short circuit. A
            // rating that was put off thus keeps its flag until the last announcement is over, and
            // is then used up by one prompt.
            if (unlockedSkinList.empty() && std::exchange(ratingAfterSkins, false)) {
                ui->ShowPanel(Panel::Type::Rate, false);
            } else if (unlockedSkinList.empty()) {
                CheckAndInitializeNotification();
                if (ui->deadPanel) {
                    ui->deadPanel->SetSkinButtonAnimation();
                    ui->deadPanel->ShowRandomLockedSocialButton();
                }
            } else {
                // The opening announces the first waiting skin; queue screens for all but the last
                // one, which the next return to this panel announces.
                const size_t waiting = unlockedSkinList.size();
                ui->ShowPanel(Panel::Type::SkinUnlock, false);
                // With three skins waiting the loop adds one screen: the opening above shows the
                // first, this one the second, and the third is left for the death panel. With one
                // or two waiting it adds none.
                for (size_t i = 0; i + 2 < waiting; ++i) ui->AddToPreviousPanels(Panel::Type::SkinUnlock, false);
            }
            break;
        }
        case Panel::Type::First:
            FillNameField(mainSceneInputField);
            break;
        case Panel::Type::Revive:
            // From a full heart at rest, whatever ran before.
            if (ui->revivePanel) ui->revivePanel->StartCountdown();
            break;
        case Panel::Type::Screenshot:
            AnalyticUtility::SendEvent("UI_Popup_Screenshot", {AnalyticPlatform::GameAnalytics});
            AnalyticUtility::LogUI_PopupEvent("Screenshot", "");
            break;
        case Panel::Type::SkinUnlock:
            if (!unlockedSkinList.empty()) SetSkinUnlockPanelWithNextSkin();
            // Back from the lock of a share, the screen stays for the next share or its close.
            else if (ui->GetLastPanelType() != Panel::Type::LockUI) ui->ReturnToPreviousPanel();
            break;
        default:
            break;
    }
}

void GameManager::ShowToast(const std::string& toastText) {
    engine::Toast::Show(toastText, GetScene().time.unscaledTime);
}

void GameManager::StartScreenshotButtonCourotine(bool show) {
    if (UI() && UI()->gamePanel) UI()->gamePanel->takeScreenshotButtonMover(show);
}

void GameManager::CheckAndInitializeNotification() {
    // The request is made once, not before the second match and not while an ad is up. Both the
    // death panel and the ad's return call this, so whichever comes last gets it through.
    if (isNotificationPermissionShown || playCount <= 1 || !isReturnedFromInterstitial) return;
    if (BL::Bridgeloom::Instance) BL::Bridgeloom::Instance->InitializeNotificationManager();
    isNotificationPermissionShown = true;
    SetPrefInt("IsNotificationPermissionShown", 1);
}

void GameManager::ReturnFromInterstitial(const std::string& /*adUnitId*/, BL::AdResult /*adResult*/) {
    // The flag has to be set before the call, which would otherwise return at once.
    isReturnedFromInterstitial = true;
    CheckAndInitializeNotification();
}

void GameManager::OnEnable() {
    // This subscription follows the enabled state, unlike the ones made in Awake, which last until
    // OnDestroy. The instance test keeps a rejected duplicate from taking reward results as well.
    if (Instance == this && BL::Bridgeloom::AdManager)
        rewardedToken = BL::Bridgeloom::AdManager->OnRewardedVideoShowEvent.Add(
            [this](const std::string& unit, const std::string& from, BL::AdResult result) {
                AdManager_OnRewardedAdResult(unit, from, result);
            });
}

void GameManager::OnDisable() {
    if (Instance == this && BL::Bridgeloom::AdManager) BL::Bridgeloom::AdManager->OnRewardedVideoShowEvent.Remove(rewardedToken);
}

void GameManager::SprintTextAnim() {
    sprintTextStart = GetScene().time.unscaledTime;
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (!skillText || !tweens) return;
    engine::Text* text = skillText;
    auto* rect = text->GetObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    // Shown afresh, the caption pops in over the sprint button; it holds, then drifts up a
    // little as it fades.
    skillTextSequence.Kill();
    // Any earlier sequence had to be killed before these lines: its tweens would write over the
    // height and alpha set here, and its callback would hide the new caption.
    text->GetObject().SetActive(false);
    text->color.a = 1.0f;
    rect->anchoredPosition.y = SPRINT_TEXT_AT;
    text->GetObject().SetActive(true);
    // Both tweens read and write through captured pointers, so the text object has to live at
    // least as long as the sequence.
    auto drift = tweens->To([rect] { return rect->anchoredPosition.y; }, [rect](float y) { rect->anchoredPosition.y = y; },
                            SPRINT_TEXT_AT + SPRINT_TEXT_DRIFT, SPRINT_TEXT_FADE);
    auto fade = tweens->To([text] { return text->color.a; }, [text](float a) { text->color.a = a; }, 0.0f,
                           SPRINT_TEXT_FADE);
    skillTextSequence = tweens->CreateSequence();
    // Append starts the drift after the hold and Join runs the fade beside it. The callback comes
    // last, so the object is switched off only when it can no longer be seen.
    skillTextSequence.AppendInterval(SPRINT_TEXT_HOLD).Append(drift).Join(fade).AppendCallback(
        [text] { text->GetObject().SetActive(false); });
}

// Closes a match. It snapshots the counters, queues the screens to come, stores and reports the
// results, and finally switches the player off and opens what was queued. Nothing is shown until
// that last step, so the queue is complete before the first screen appears.
engine::Routine GameManager::GetDeadSceneCourutine() {
    co_await engine::WaitSeconds(0.5f);
    // From here on CheckForReturningToDeadPanel may step in if the player is left without a
    // screen.
    waitingAfterDeathPassed = true;
    UIManager* ui = UI();
    SaveManager* save = SaveManager::Instance;
    const bool firstPlay = save && save->state.isFirstPlay;
    if (firstPlay) {
        // The first match ever ends on the death screen rather than the first-launch menu.
        immunityCooldown = 5.0f;
        if (ui) {
            ui->RemoveAllPreviousPanels();
            ui->AddToPreviousPanels(Panel::Type::Dead, false);
        }
    }
    StartScreenshotButtonCourotine(false);

    // Fractions are cut off, so 37.8 seconds count as 37 in the record, the snapshot and the
    // reports. DecideRating still reads the exact time.
    const int survived = static_cast<int>(playerDieTime);
    // The snapshot has to be taken before GetRevivePopup, which shows these numbers, and it is
    // what Revive later restores.
    tempPlayerDieTime = survived;
    tempPlayerScore = playerScore;
    tempPlayerKill = playerKillCount;
    tempPlayerMaxCombo = playerMaxCombo;
    tempPlayerHeadSize = playerHeadSize;
    tempPlayerHammerSize = playerHammerSize;
    // A match can be revived once; the revive prompt needs a rewarded ad ready.
    const bool revived = playerController && playerController->isStartingFromRevive;
    // The flag is used up here, so the match after this one can offer a revive again. Its value
    // was copied to `revived` first, because SendMatchResults still needs it.
    if (revived)
        playerController->isStartingFromRevive = false;
    else if (BL_AdUtility::HasRewardedVideo())
        GetRevivePopup();
    if (screenshotTaken && ui && ui->screenshotPanel) {
        ui->screenshotPanel->ShowPicture(CaptureScreenshot::Instance ? CaptureScreenshot::Instance->ScreenshotTexture()
                                                                     : nullptr);
        ui->AddToPreviousPanels(Panel::Type::Screenshot, false);
    }
    DecideRating(ui);

    // Comes after DecideRating, so that the mark of a shown rating prompt goes out with the same
    // write. Without a save manager nothing is recorded and there are no new bests.
    const std::vector<NewBest> newBests = save ? RecordMatch(*save, survived, firstPlay) : std::vector<NewBest>();
    if (ui && ui->deadPanel) {
        ui->deadPanel->WriteLastScores();
        ui->deadPanel->WriteBestScores();
        ui->deadPanel->ShowMatchSummary(playerRank, static_cast<int>(humans.size()), playerKillerName,
                                        !newBests.empty());
    }
    ReportNewBests(newBests);
    SendMatchResults(survived, revived);
    // Has to run before HoldRatingPastNewSkins, which looks at the queue filled here.
    CheckUnlockedSkin();
    HoldRatingPastNewSkins(ui);

    // Ends the match for the rest of the program too: StartGame and Revive both refuse to run
    // while this object is active.
    if (player) player->GetObject().SetActive(false);
    OnGameEnd.Invoke();
    if (ui) ui->ReturnToPreviousPanel();
}

namespace {

// A best of the match end: where it is stored, and how a new one is told to analytics and to
// the games-services leaderboards.
struct BestStat {
    const char* stat;  // also the end of the event's name
    int SaveState::*stored;
    void (SaveManager::*set)(int);
    void (*dimension)(int, AnalyticUtility::Dimension);  // null: no custom dimension
    const AnalyticUtility::Dimension* table;
    const char* property;
    const char* board;
};

// The row order is a contract: RecordMatch lists its values in the same order, and NewBest::stat
// is an index into this table. A new row needs its value at the same place there. MaxCombo has no
// custom dimension, so its table and property are null as well.
const BestStat BEST_STATS[] = {
    {"Kills", &SaveState::bestKill, &SaveManager::SetBestKill, &AnalyticUtility::SetCustomDimension01,
     &AnalyticUtility::KillDimension, AnalyticUtility::PropertyLabel::KillsPropertyLabel,
     SocialPlatformUtility::KillLeaderboardID},
    {"Score", &SaveState::bestScore, &SaveManager::SetBestScore, &AnalyticUtility::SetCustomDimension02,
     &AnalyticUtility::ScoreDimension, AnalyticUtility::PropertyLabel::ScorePropertyLabel,
     SocialPlatformUtility::ScoreLeaderboardID},
    {"SurvivalTime", &SaveState::bestSurviveTime, &SaveManager::SetBestSurviveTime,
     &AnalyticUtility::SetCustomDimension03, &AnalyticUtility::TimeDimension,
     AnalyticUtility::PropertyLabel::TimePropertyLabel, SocialPlatformUtility::SurviveTimeLeaderboardID},
    {"MaxCombo", &SaveState::bestMaxCombo, &SaveManager::SetBestMaxCombo, nullptr, nullptr, nullptr,
     SocialPlatformUtility::MaxComboboardID},
};

}  // namespace

std::vector<GameManager::NewBest> GameManager::RecordMatch(SaveManager& save, int survived, bool firstPlay) {
    // In the order of BEST_STATS.
    const int values[] = {playerKillCount, playerScore, survived, playerMaxCombo};
    std::vector<NewBest> newBests;
    // One write for all of it (and for the preferences changed since the last one, such as the
    // rating prompt's mark): a crash leaves the record of before the match or of after it.
    save.SaveTogether([&] {
        // Cleared inside the shared write, so the first play and its results are stored together.
        if (firstPlay) save.SetFirstPlay(false);
        save.SetLastKill(playerKillCount);
        save.SetLastScore(playerScore);
        save.SetLastSurviveTime(survived);
        save.SetLastMaxCombo(playerMaxCombo);
        // Only a strictly better match value is a new best.
        for (size_t i = 0; i < std::size(BEST_STATS); ++i) {
            const BestStat& best = BEST_STATS[i];
            // An equal result is no new best: with 300 stored, 300 is passed over and 301 is
            // recorded. The comparison uses the record from before this row's own update.
            if (values[i] <= save.state.*best.stored) continue;
            (save.*best.set)(values[i]);
            newBests.push_back({i, values[i]});
        }
    });
    return newBests;
}

// Works from the list returned by RecordMatch, because by now the record already holds the new
// values and a comparison would find no difference.
void GameManager::ReportNewBests(const std::vector<NewBest>& newBests) {
    for (const NewBest& best : newBests) {
        const BestStat& b = BEST_STATS[best.stat];
        const auto value = static_cast<float>(best.value);
        AnalyticUtility::SendEvent(std::string("GD_Player_Best_") + b.stat, value);
        AnalyticUtility::LogGD_PlayerEvent("Best", b.stat, "", value);
        // This one test covers table and property as well, since a row without a dimension has
        // neither.
        if (b.dimension) {
            b.dimension(best.value, *b.table);
            AnalyticUtility::SetCustomDimension(b.property, best.value, *b.table);
        }
        if (BL::Bridgeloom::SocialPlatformManager) BL::Bridgeloom::SocialPlatformManager->ReportScore(best.value, b.board);
    }
}

void GameManager::DecideRating(UIManager* ui) {
    // In the first two sessions neither button is touched and no prompt is queued, however good
    // the match was.
    if (BL::SessionCounter::SessionCount() < 3) return;
    DeadPanel* dead = ui ? ui->deadPanel : nullptr;
    auto rate = [dead](bool on) {
        if (dead) on ? dead->EnableRateButton() : dead->DisableRateButton();
    };
    auto share = [dead](bool on) {
        if (dead) on ? dead->EnableShareButton() : dead->DisableShareButton();
    };
    if (isRated) {
        rate(false);
        share(true);
        return;
    }
    const bool promptShown = PrefInt("RatePopUpShowed") != 0;
    // A good match (the unrounded survival counts) earns the one rating prompt.
    if (playerDieTime > 20.0f && playerScore > 300 && !promptShown) {
        // Both limits are strict: 20.4 seconds with 301 points earns the prompt, exactly 300
        // points doesn't.
        if (ui) ui->AddToPreviousPanels(Panel::Type::Rate, false);
        ratingQueued = true;
        rate(false);
        share(false);
        // Marked when queued, not when shown, so a prompt put off behind new skins isn't queued a
        // second time after a later match.
        SetPrefInt("RatePopUpShowed", 1);
        return;
    }
    // Without a new prompt the rate button is offered only to players who have had the prompt
    // before and not yet rated.
    rate(promptShown);
    share(false);
}

// When skins were earned in the same match, the rating prompt is taken out of the queue and left
// to ratingAfterSkins, which PanelOpened honours once the last skin was announced. The queued mark
// is cleared in any case, so it can't carry over to the next match.
void GameManager::HoldRatingPastNewSkins(UIManager* ui) {
    const bool queued = std::exchange(ratingQueued, false);
    if (!queued || !ui || unlockedSkinList.empty()) return;
    ui->RemoveFromPreviousPanels(Panel::Type::Rate);
    ratingAfterSkins = true;
}

void GameManager::SendMatchResults(int survived, bool revived) {
    const std::string skin = player && player->equippedSkin ? player->equippedSkin->header : "";
    const char* survival = revived ? "SurvivalTimeRevived" : "SurvivalTimeNoRevived";
    // An event with the value, then the player event; per skin the name gains "_" + header.
    auto result = [](const std::string& stat, int value, const std::string& skinHeader) {
        // For a skin whose header is "Ninja", the kills go out as
        // "GD_Player_GameResult_Kills_Ninja"; with an empty header the name ends at the statistic.
        const std::string suffix = skinHeader.empty() ? "" : "_" + skinHeader;
        AnalyticUtility::SendEvent("GD_Player_GameResult_" + stat + suffix, static_cast<float>(value));
        AnalyticUtility::LogGD_PlayerEvent("GameResult", stat, skinHeader, static_cast<float>(value));
    };
    // All results first, then the same per skin, in their fixed order.
    const std::pair<std::string, int> results[] = {{"LittleWormHit", playerLittleWormHitCount},
                                                   {"BigWormHit", playerBigWormHitCount},
                                                   {"Kills", playerKillCount},
                                                   {"Score", playerScore},
                                                   {"SurvivalTime", survived},
                                                   {survival, survived},
                                                   {"MaxCombo", playerMaxCombo}};
    for (const auto& [stat, value] : results) result(stat, value, "");
    // Per skin: everything but the worm counts.
    for (size_t i = 2; i < std::size(results); ++i) result(results[i].first, results[i].second, skin);
}

// A watch that runs for the manager's whole life. If a match is over and the game screen or
// nothing at all is in front, it opens the death screen; any other screen on top is left alone.
engine::Routine GameManager::CheckForReturningToDeadPanel() {
    while (true) {
        co_await engine::WaitSeconds(DEAD_PANEL_CHECK_INTERVAL);
        UIManager* ui = UI();
        // Both flags are needed: isDead alone is already true during the half second before
        // GetDeadSceneCourutine begins its work.
        if (!ui || !player || !player->isDead || !waitingAfterDeathPassed) continue;
        const Panel::Type top = ui->GetTopPanelOrPopupType();
        if (top == Panel::Type::Game || top == Panel::Type::None) {
            ui->ShowPanel(Panel::Type::Dead, false);
            // What was queued is dropped as well, so going back from the death screen can't lead
            // into the finished match.
            ui->RemoveAllPreviousPanels();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Revive

namespace {

// The named screen events go to the design-event service alone; the revive results to all three.
const std::initializer_list<AnalyticPlatform> FIRST_SERVICE{AnalyticPlatform::GameAnalytics};
const std::initializer_list<AnalyticPlatform> ALL_SERVICES{AnalyticPlatform::Facebook, AnalyticPlatform::Firebase,
                                                           AnalyticPlatform::GameAnalytics};

void RevivePopupButton(const char* button) {
    AnalyticUtility::SendEvent(std::string("UI_Button_RevivePopup_") + button, FIRST_SERVICE);
    AnalyticUtility::LogUI_ButtonEvent("RevivePopup", button, "");
}

}  // namespace

// A true result also means that UI() exists, which is why callers use UI() without a further test
// after it.
bool GameManager::IsReviveOpen() const { return UI() && UI()->GetTopPanelOrPopupType() == Panel::Type::Revive; }

void GameManager::GetRevivePopup() {
    AnalyticUtility::SendEvent("UI_Popup_Revive", FIRST_SERVICE);
    AnalyticUtility::LogUI_PopupEvent("Revive", "");
    ++reviveStatistics.offered;
    UIManager* ui = UI();
    if (!ui || !ui->revivePanel) return;
    ui->revivePanel->ShowResults(tempPlayerScore, tempPlayerKill, tempPlayerMaxCombo);
    // Only queued here. The countdown starts when PanelOpened reports the prompt, so the screens
    // shown before it cost the player no time.
    ui->AddToPreviousPanels(Panel::Type::Revive, false);
}

void GameManager::KillReviveCountdownTweens() {
    if (UI() && UI()->revivePanel) UI()->revivePanel->KillCountdown();
}

// Running out of time closes the prompt directly and, unlike a refusal, doesn't go through
// CloseRevive.
void GameManager::ReviveCountdownExpired() {
    RevivePopupButton("Expired");
    ++reviveStatistics.expired;
    // The snapshot stays until the next death overwrites it.
    if (IsReviveOpen()) UI()->ReturnToPreviousPanel();
}

// Begins the one paid way out of the prompt. The outcome arrives later in
// AdManager_OnRewardedAdResult; only a video that fails to start is settled here.
void GameManager::ShowIncentivizedAd(const std::string& from) {
    if (from != BL_AdUtility::Revive) return;
    // The countdown stops first, and the prompt's buttons wait with it for the video's end.
    if (UI() && UI()->revivePanel) UI()->revivePanel->WaitForVideo();
    RevivePopupButton("Yes");
    // The video may have gone since the prompt was queued (withdrawn while other screens were
    // in front): then no show starts, and waiting on the stopped prompt would lead nowhere.
    if (!BL_AdUtility::ShowRewardedAd(BL_AdUtility::Revive)) TakeIncompleteRevive();
}

void GameManager::CloseGetPreviousLevelPopup() {
    KillReviveCountdownTweens();
    RevivePopupButton("No");
    ++reviveStatistics.declined;
    StartRoutine(CloseRevive(false));
}

void GameManager::ClearReviveSnapshot() {
    tempPlayerDieTime = tempPlayerScore = tempPlayerKill = tempPlayerMaxCombo = 0;
    // The sizes go back to their smallest values and not to zero, so even an empty snapshot
    // describes a valid fighter.
    tempPlayerHeadSize = minHeadSize;
    tempPlayerHammerSize = minHammerSize;
}

engine::Routine GameManager::CloseRevive(bool /*isSuccess*/) {
    // The wait lets the press or ad event in progress finish before the prompt closes.
    // IsReviveOpen is asked after it, so it judges the screen that is in front by then.
    co_await engine::NextFrame();
    ClearReviveSnapshot();
    // A repeated result or a second press finds the prompt gone: the screen now in front stays.
    if (IsReviveOpen()) UI()->ReturnToPreviousPanel();
}

void GameManager::AdManager_OnRewardedAdResult(const std::string& /*adUnitId*/, const std::string& from,
                                               BL::AdResult adResult) {
    KillReviveCountdownTweens();
    if (from != BL_AdUtility::Revive) return;
    // REWARD alone brings the player back; any other result is treated as an unfinished video.
    if (adResult == BL::AdResult::REWARD) {
        Revive();
        AnalyticUtility::SendEvent("BU_Revive_Complete", ALL_SERVICES);
    } else {
        TakeIncompleteRevive();
    }
}

void GameManager::TakeIncompleteRevive() {
    // Counted only while the prompt is still in front, so a result that is reported again after
    // the prompt has closed doesn't count twice.
    if (IsReviveOpen()) ++reviveStatistics.incomplete;
    // Tells PanelOpened to skip the interstitial on the death screen that follows. StartGame
    // clears it again.
    isInterruptedRevive = true;
    StartRoutine(CloseRevive(false));
    AnalyticUtility::SendEvent("BU_Revive_Incomplete", ALL_SERVICES);
}

void GameManager::Revive() {
    // A result that arrives late or twice finds the prompt closed or the player already active,
    // and changes nothing.
    if (!player || player->GetObject().ActiveSelf() || !IsReviveOpen()) return;
    UIManager& ui = *UI();
    // Queued and then returned to at once: the game screen takes the place of the prompt, ahead of
    // whatever else was waiting.
    ui.AddToPreviousPanels(Panel::Type::Game, false);
    ui.ReturnToPreviousPanel();
    // Set before StartGame, so it holds by the time the player is activated. At the next death it
    // also keeps a second revive from being offered.
    if (playerController) playerController->isStartingFromRevive = true;
    StartGame(true);
    // StartGame has just zeroed the counters, so the snapshot can only be put back now. The
    // survival time resumes at full seconds: a match that ended at 37.8 goes on from 37.
    playerKillCount = tempPlayerKill;
    playerDieTime = static_cast<float>(tempPlayerDieTime);  // whole seconds
    playerScore = tempPlayerScore;
    playerMaxCombo = tempPlayerMaxCombo;
    playerHammerSize = tempPlayerHammerSize;
    playerHeadSize = tempPlayerHeadSize;
    SetText(playerboardComboText, std::to_string(tempPlayerMaxCombo));
    if (playerController) playerController->GetPreviousLevel(tempPlayerScore, tempPlayerHeadSize, tempPlayerHammerSize);
    // Cleared last, since every restored value above, including the sizes given to
    // GetPreviousLevel, is read from the snapshot.
    ClearReviveSnapshot();
    ++reviveStatistics.completed;
}

}  // namespace thumpyard
