#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bridgeloom/ads/AdTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/SingleInstance.h"
#include "engine/tween/Sequence.h"
#include "screens/Panel.h"

namespace engine {
class EventSystem;
class Font;
enum class FontStyle : uint8_t;
class FollowCamera;
class InputField;
class Object;
class Text;
}  // namespace engine

namespace thumpyard {

class Human;
class PlayerController;
class SaveManager;
class SkinController;
class UIManager;
class UnlockedSkinPicture;

// The match director: sets the arena up, creates the population once, owns the fighter list
// and the tuning values, starts matches, and does the per-frame duties that belong to no
// single fighter (leaderboard, camera, zoom, back key).
class GameManager : public engine::Component, public engine::SingleInstance<GameManager> {
public:
    static constexpr int NUMBER_OF_HUMANS = 25;
    static constexpr int NUMBER_OF_SPAWNINGDIGLETS = 40;
    static constexpr int NUMBER_OF_SPAWNINGMOLES = 5;

    using GameActions = engine::Event<>;
    static inline GameActions OnGameStart;
    static inline GameActions OnGameEnd;

    // ---- Tuning, set by the scene from assets/config ----
    float min_x_position = -50.0f, max_x_position = 50.0f;
    float min_y_position = -50.0f, max_y_position = 50.0f;
    float cameraChangeTargetCooldown = 5.0f;
    float minHeadSize = 1.0f, maxHeadSize = 2.0f;
    float minHammerSize = 1.0f, maxHammerSize = 3.0f;
    float minHumanMovementSpeed = 5.0f, maxHumanMovementSpeed = 8.0f;
    float killCountToReachMax = 20.0f;
    float initialComboTimer = 3.0f;
    float immunityCooldown = 3.0f;
    float pushEffectConstant = 8.0f;
    float sprintStayTime = 2.0f;
    float sprintHammerSizeConstant = 1.3f;
    float sprintHeadSizeConstant = 1.2f;
    float sprintCooldown = 5.0f;
    float backButtonCooldown = 2.0f;
    std::string closeToastText = "Press back again to quit";
    engine::Vector3 cameraFirstPosition{0.0f, 0.0f, -10.0f};
    std::vector<engine::Color> humanColorList;
    std::vector<engine::Color> sprintBarColorList;
    std::vector<engine::Color> sprintIconColorList;
    std::vector<engine::Color> mouthColorList;

    // ---- Scene references ----
    Human* player = nullptr;
    PlayerController* playerController = nullptr;
    engine::Object* skinsParent = nullptr;
    engine::EventSystem* eventSystem = nullptr;
    engine::InputField* mainSceneInputField = nullptr;
    engine::InputField* deadSceneInputField = nullptr;
    UnlockedSkinPicture* unlockedSkinScreenshot = nullptr;  // the new skin's picture, drawn off screen

    // ---- Match state ----
    std::vector<Human*> humans;
    int playerScore = 0;
    int playerKillCount = 0;
    int playerMaxCombo = 0;
    float playerDieTime = 0.0f;
    float playerHammerSize = 1.0f;
    float playerHeadSize = 1.0f;
    int playerLittleWormHitCount = 0;
    int playerBigWormHitCount = 0;
    std::vector<std::string> pNames;
    std::vector<SkinController*> skinsList;
    // The match HUD's texts (scene references): the player's board and the leaderboard, whose
    // rows sit under `leaderBoard` with their highlight, score and name as children 0, 1, 2.
    engine::Text* playerboardKillText = nullptr;
    engine::Text* playerboardTimeText = nullptr;
    engine::Text* playerboardComboText = nullptr;
    engine::Text* skillText = nullptr;  // the HUD's sprint caption
    engine::Object* leaderBoard = nullptr;
    static constexpr int LEADERBOARD_ROWS = 4;
    std::vector<engine::Text*> leaderboardNames;
    std::vector<engine::Text*> leaderboardScores;
    std::vector<engine::Object*> leaderboardHighlights;
    int playerRank = 0;
    std::string playerKillerName;  // who ended the player's last match
    bool waitingAfterDeathPassed = false;

    // ---- Life cycle ----
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- Operations ----
    void StartGame();
    void StartGame(bool returnFromRevive);
    void ClickedPlayButton(const std::string& from);
    void PlayWithRandomSkin();
    void SpawnHumans();
    void SpawnDiglets(int spawnCount);
    void SpawnMoles(int spawnCount);
    void SpawnPieces(int spawnCount);
    engine::Routine SpawnPieceTimer(float time);
    engine::Color GetRandomColor();
    int GetRandomColorId();
    void PanelOpened(Panel::Type panelType);
    void ShowToast(const std::string& toastText);
    void StartScreenshotButtonCourotine(bool show);
    void CheckAndInitializeNotification();
    void ReturnFromInterstitial(const std::string& adUnitId, Kettlebird::Bridgeloom::AdResult adResult);
    // The end of a rewarded video, heard while the director is enabled.
    void AdManager_OnRewardedAdResult(const std::string& adUnitId, const std::string& from,
                                      Kettlebird::Bridgeloom::AdResult adResult);

    // ---- Revive ----
    // Fills and queues the revive prompt (the match end does, once per match, with a video ready).
    void GetRevivePopup();
    // The prompt's Yes: only for the origin "revive".
    void ShowIncentivizedAd(const std::string& from);
    // The prompt's No.
    void CloseGetPreviousLevelPopup();
    // Resumes the match from the snapshot, while the prompt is open and the player is out.
    void Revive();
    // After a frame: clears the snapshot and closes the prompt, if it is still the open screen.
    engine::Routine CloseRevive(bool isSuccess);
    void KillReviveCountdownTweens();
    // What became of the revive offers of this run.
    struct ReviveStatistics {
        int offered = 0;
        int declined = 0;
        int expired = 0;
        int completed = 0;
        int incomplete = 0;
    };
    const ReviveStatistics& Revives() const { return reviveStatistics; }
    void GetTutorialScene(bool isFirstTuto);
    void CloseTutorial();
    void GetSkinsScene();
    void CloseSkinsScene();
    // Takes the name typed on the current menu (menu or dead panel) and stores it.
    void SavePlayerName();
    // The rate button of the menus (true) and Yes on the rating prompt (false); No closes it.
    void RateGame(bool isFromMainMenu);
    void CloseRatePopup();
    // The leaderboard button: its analytics, then the games service's leaderboards (after a
    // sign-in when the player is not signed in).
    void GetLeaderboard();
    void ShareGame();
    // The social buttons: 1 from the menus and the dead panel, 0 from a social skin's card.
    // Each records the follow, sets the "Social" user property, opens the page and announces
    // the first locked skin of that network, if any.
    void LikeFacebook(int clickedFromMainMenu);
    void FollowTwitter(int clickedFromMainMenu);
    void SubscribeToYoutube(int clickedFromMainMenu);
    void FollowInstagram(int clickedFromMainMenu);
    // "Social": the letters F, T, Y, I of the pages followed, in that order.
    void SetUserSocialProperty();
    const std::string& SocialProperty() const { return socialProperty; }
    // Queues a skin for announcing and opens the unlock screen 1.2 s later.
    void GetSkinUnlockedWithLatency(int skinIndex);
    // The HUD's screenshot button (a CaptureScreenshot::ScreenshotType, SCREEN).
    void TakeScreenshot(int screenshotType);
    // Close on the screenshot popup: the picture goes and the previous screen comes back 0.25 s later.
    void CloseScreenShotScreen();
    // The share buttons of the screenshot popup and of the skin-unlocked screen: each sends its
    // analytics, locks the screens for 1 s and hands the picture and its message to the share
    // media manager. ShareGame shares an invitation, with no picture and no lock.
    void ShareScreenShotFacebook();
    void ShareScreenShotTwitter();
    void ShareScreenShotInstagram();
    void ShareSkinOnFacebook();
    void ShareSkinOnTwitter();
    void ShareSkinOnInstagram();
    static constexpr const char* SHARE_CHOOSER_TITLE = "Share...";
    static constexpr const char* SCREENSHOT_SHARE_MESSAGE = "Hey! Look at that awesome screenshot from #thumpyardio !";
    static constexpr const char* SKIN_SHARE_MESSAGE = "Hey! Check out #thumpyardio ! I've got a new skin !";
    static constexpr const char* GAME_SHARE_MESSAGE = "Check out this game I have just found ! #thumpyardio";
    static constexpr float SCREENSHOT_CLOSE_DELAY = 0.25f;
    static constexpr float SHARE_LOCK_SECONDS = 1.0f;
    bool ScreenshotTaken() const { return screenshotTaken; }
    void PrintScores();
    void CheckUnlockedSkin();
    void SetSkinUnlockPanelWithNextSkin();
    void CloseSkinUnlockedScreen();
    // Skins reached and waiting to be announced, as indices into skinsList.
    const std::vector<int>& UnlockedSkinList() const { return unlockedSkinList; }
    SkinController* lastUnlockedSkin = nullptr;
    void SprintTextAnim();
    engine::Routine GetDeadSceneCourutine();
    engine::Routine CheckForReturningToDeadPanel();

    // Where a bot may be placed must reach more than the player's clearance beyond the player;
    // returns an empty string when the field allows it, otherwise what is wrong.
    std::string ValidateArena() const;
    // A uniform point of the field at least `margin` inside every border, at depth `z`.
    engine::Vector3 RandomFieldPoint(float margin, float z);

    // Snapshot of the player's run at death, for a revive.
    int tempPlayerDieTime = 0, tempPlayerScore = 0, tempPlayerKill = 0, tempPlayerMaxCombo = 0;
    float tempPlayerHeadSize = 0.0f, tempPlayerHammerSize = 0.0f;

    // ---- Read by reports and tests ----
    // Real time at which the sprint caption was last raised (the HUD draws it).
    double SprintTextStartTime() const { return sprintTextStart; }
    Human* CameraTarget() const { return cameraRandomTarget; }
    bool IsBackButtonPressed() const { return backButtonPressed; }
    bool IsTutorialOpenAsFirst() const { return isFirstTutorial; }
    int PlayCount() const { return playCount; }
    // The last revive video ended without its reward: the next death screen shows no interstitial.
    bool IsInterruptedRevive() const { return isInterruptedRevive; }

    // Scene setting: the follow camera on the game camera's parent.
    engine::FollowCamera* followCamera = nullptr;

    static constexpr float DEAD_PANEL_CHECK_INTERVAL = 3.0f;
    // From a social button to the unlock screen of the skin it earned, seconds of game time.
    static constexpr float SOCIAL_SKIN_LATENCY = 1.2f;
    // The sprint caption over the sprint button: where it sits, how long it holds, and how far
    // it drifts up while it fades.
    static constexpr float SPRINT_TEXT_AT = 24.0f;
    static constexpr float SPRINT_TEXT_HOLD = 0.45f;
    static constexpr float SPRINT_TEXT_FADE = 0.35f;
    static constexpr float SPRINT_TEXT_DRIFT = 30.0f;
    static constexpr const char* DEFAULT_PLAYER_NAME = "thumpyard.io";
    // Pixels a pointer must move before a press becomes a drag: more on the skins strip, so
    // that tapping a card does not scroll it.
    static constexpr int DEFAULT_DRAG_THRESHOLD = 15;
    static constexpr int SKINS_DRAG_THRESHOLD = 50;
    static constexpr float NAME_WIDTH_LIMIT = 4.1f;

    // What a cut name ends with.
    static constexpr const char* ELLIPSIS = "\u2026";
    // "rank. name" for a leaderboard row, the name cut before the first character that takes
    // its width past NAME_WIDTH_LIMIT (advances of the row's font × 0.02) and closed with "…".
    static void FitRowName(const engine::Text& row, int rank, const std::string& name, std::string& out);

private:
    void BuildSkinCatalogue();
    void ReadSkinCatalogue();
    engine::Routine AnnounceUnlockedSkin(SkinController& skin);
    void FillNameField(engine::InputField* field) const;
    // "PlayerName" of the preference store as well-formed UTF-8 (needs the store).
    std::string StoredPlayerName() const;
    // A best the match beat: its row in the table of bests, and the match's value.
    // One social network's follow steps: its analytics name, its record in the save, its page
    // and the skins it unlocks.
    struct SocialNetwork;
    void Follow(const SocialNetwork& network, int clickedFromMainMenu);
    engine::Routine ShowSkinUnlockAfterLatency();
    struct NewBest {
        size_t stat;
        int value;
    };
    // Stores the match's last results, each best it beat and the end of the first play as one
    // write of the record; returns the bests it beat.
    std::vector<NewBest> RecordMatch(SaveManager& save, int survived, bool firstPlay);
    // The new bests told to analytics and to the leaderboards, once they are stored.
    void ReportNewBests(const std::vector<NewBest>& newBests);
    // From the third session on: the rating prompt after a good match, or the rate and share
    // buttons of the dead panel.
    void DecideRating(UIManager* ui);
    // The rating prompt waits until every new skin of the match has been handed over.
    void HoldRatingPastNewSkins(UIManager* ui);
    void SendMatchResults(int survived, bool revived);
    void WriteRows(int playerCount);
    void FindLeaderboardRows();
    static void SetText(engine::Text* t, const std::string& value);
    // `value` and `suffix`, written only when the text shows something else.
    static void SetNumber(engine::Text* t, int value, std::string_view suffix);
    void WriteRowName(size_t row, int rank, const std::string& name);
    void UpdateCameraTarget(float dt);
    void UpdateZoom();
    void HandleBackKey(float dt);
    void LoadBotNames();
    bool IsReviveOpen() const;
    void ReviveCountdownExpired();
    // A revive video that will not pay: the prompt closes and the next death screen shows no ad.
    void TakeIncompleteRevive();
    void ClearReviveSnapshot();
    enum class ShareNetwork { Facebook, Twitter, Instagram };
    // A share from the screenshot popup (`skin` false) or the skin-unlocked screen.
    void ShareTo(ShareNetwork network, bool skin);
    engine::Routine CloseScreenshotAfterDelay();

    int playCount = 0;
    float cameraChangeTargetTimer = 0.0f;
    Human* cameraRandomTarget = nullptr;
    bool backButtonPressed = false;
    float backButtonTimer = 0.0f;
    bool screenShotButtonOpened = false;
    bool screenshotTaken = false;
    bool screenshotClosing = false;  // the popup's Close was pressed and its delay runs
    bool isRated = false;
    bool isFirstTutorial = false;
    bool isNotificationPermissionShown = false;
    bool isReturnedFromInterstitial = true;
    bool interstitialAdShown = false;
    bool isInterruptedRevive = false;
    bool firstRankFlag = false;
    bool ratingQueued = false;      // this match end queued the rating prompt
    bool ratingAfterSkins = false;  // it comes back once the new skins are announced
    double sprintTextStart = -1.0;  // where the HUD's screenshot button is heading
    Panel::Type lastPanelType = Panel::Type::None;
    std::vector<int> unlockedSkinList;
    std::string socialProperty;  // the last "Social" user property sent
    engine::EventToken panelToken = 0;
    engine::RoutineHandle tutorialTextRoutine{};
    engine::Sequence skillTextSequence;
    engine::EventToken interstitialToken = 0;
    engine::EventToken authenticateToken = 0;
    engine::EventToken rewardedToken = 0;
    engine::EventToken reviveExpiryToken = 0;
    ReviveStatistics reviveStatistics;
    // Scratch lists of the leaderboard sort, kept to avoid allocating every frame.
    std::vector<int> scores, ids;
    std::vector<const std::string*> names;
    // What each leaderboard row's name text was last fitted from, and what that wrote.
    static constexpr size_t ROW_TEXT_ROOM = 64;
    struct RowName {
        int rank = 0;
        std::string name;
        const engine::Font* font = nullptr;
        float fontSize = 0.0f;
        engine::FontStyle style{};
        std::string written;
    };
    std::array<RowName, LEADERBOARD_ROWS> rowNames;
};

}  // namespace thumpyard
