#include "progress/SaveManager.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "progress/Helper.h"

namespace thumpyard {

namespace {

// Keeps `stored` under the first of "save.unreadable", "save.unreadable.2", ... that is free or
// already holds it, so that an earlier unreadable record is never overwritten. Returns the key.
std::string KeepUnreadable(engine::Preferences& store, const std::string& stored) {
    for (int number = 1;; ++number) {
        std::string key = SaveManager::UNREADABLE_KEY;
        if (number > 1) key += "." + std::to_string(number);
        if (!store.HasKey(key)) store.SetString(key, stored);
        if (store.GetString(key) == stored) return key;
    }
}

}  // namespace

void SaveManager::Awake() {
    if (!ClaimInstance()) {
        DestroySelf();
        return;
    }
    Load();
}

void SaveManager::OnDestroy() { ReleaseInstance(); }

engine::Preferences& SaveManager::Store() {
    engine::Preferences* const store = engine::Preferences::Current();
    if (!store) throw std::logic_error("SaveManager: no preference store is open");
    return *store;
}

void SaveManager::Save() {
    engine::Preferences& store = Store();
    store.SetString(SAVE_KEY, Helper::Encrypt(Helper::Serialize(state)));
    store.Save();  // a failure is logged by the store, and the record stays pending for the next Save
}

void SaveManager::StartFresh() {
    state = SaveState();
    Save();
}

void SaveManager::Load() {
    engine::Preferences& store = Store();
    if (!store.HasKey(SAVE_KEY)) {
        StartFresh();
        engine::Log::Info("No save file found, creating a new one!");
        return;
    }
    const std::string stored = store.GetString(SAVE_KEY);
    try {
        state = Helper::Deserialize<SaveState>(Helper::Decrypt(stored));
    } catch (const SaveRecordError& failure) {
        // Set aside before the fresh record replaces it; one flush writes both.
        const std::string keptAs = KeepUnreadable(store, stored);
        engine::Log::Error(std::string("The save record cannot be read (") + failure.what() + "); it is kept under \"" +
                           keptAs + "\" and a new record is started.");
        StartFresh();
    }
}

void SaveManager::ResetSave() {
    engine::Preferences& store = Store();
    store.DeleteKey(SAVE_KEY);
    store.Save();
}

void SaveManager::SetBestScore(int score) {
    state.bestScore = score;
    Save();
}

void SaveManager::SetBestKill(int kill) {
    state.bestKill = kill;
    Save();
}

void SaveManager::SetBestSurviveTime(int time) {
    state.bestSurviveTime = time;
    Save();
}

void SaveManager::SetBestMaxCombo(int maxCombo) {
    state.bestMaxCombo = maxCombo;
    Save();
}

void SaveManager::SetLastScore(int score) {
    state.lastScore = score;
    Save();
}

void SaveManager::SetLastKill(int kill) {
    state.lastKill = kill;
    Save();
}

void SaveManager::SetLastSurviveTime(int time) {
    state.lastSurviveTime = time;
    Save();
}

void SaveManager::SetLastMaxCombo(int maxCombo) {
    state.lastMaxCombo = maxCombo;
    Save();
}

void SaveManager::AddTotalKillCount(int kill) {
    state.totalKillCount += kill;
    Save();
}

void SaveManager::SetFirstPlay(bool setBool) {
    state.isFirstPlay = setBool;
    Save();
}

void SaveManager::AddSkinStatus(const std::string& skinName) {
    state.skinsStatus.push_back({skinName, true});
    Save();
}

void SaveManager::SetSkinStatus(std::string_view skinName, bool isLocked) {
    if (SaveState::SkinStatus* const entry = state.FindSkinStatus(skinName)) entry->isLocked = isLocked;
    Save();
}

void SaveManager::SetEquippedSkinName(const std::string& skinName) {
    state.equippedSkinName = skinName;
    Save();
}

void SaveManager::SetDefaultSkinColor(int colorId) {
    state.defaultSkinColorId = colorId;
    Save();
}

void SaveManager::LikeFacebook() {
    state.facebookLiked = true;
    state.socialButtonNextId = 1;
    Save();
}

void SaveManager::FollowTwitter() {
    state.twitterFollowed = true;
    state.socialButtonNextId = 2;
    Save();
}

void SaveManager::SubscribeYoutube() {
    state.youtubeSubscribed = true;
    state.socialButtonNextId = 3;
    Save();
}

void SaveManager::FollowInstagram() {
    state.instagramFollowed = true;
    state.socialButtonNextId = 0;
    Save();
}

void SaveManager::AddRewardedCount() {
    ++state.rewardedCount;
    Save();
}

void SaveManager::AddInterstitialCount() {
    ++state.interstitialCount;
    Save();
}

void SaveManager::AddUnlockedSkinCount() {
    ++state.unlockedSkinCount;
    Save();
}

bool SaveManager::IsAllSocialNetworksFollowed() const {
    return state.facebookLiked && state.twitterFollowed && state.youtubeSubscribed && state.instagramFollowed;
}

std::optional<std::string> SaveManager::DumpStoredRecord(std::string* error) {
    const auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    const engine::Preferences* const store = engine::Preferences::Current();
    if (!store) return fail("no preference store is open");
    if (!store->HasKey(SAVE_KEY)) return fail("no save record in " + store->FilePath());
    try {
        return Helper::Decrypt(store->GetString(SAVE_KEY));
    } catch (const SaveError& failure) {
        return fail("the save record in " + store->FilePath() + " cannot be decoded: " + failure.what());
    }
}

}  // namespace thumpyard
