#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "progress/SaveState.h"

namespace engine {
class Preferences;
}

namespace thumpyard {

// Owner of the one save record. It loads the record as it wakes (the match director reads it
// while it wakes itself) and writes it through on every change: each setter updates its field,
// stores the whole encrypted record under "save" and flushes the preference store, unless it
// is part of a group of changes (SaveTogether), which is written once. It needs
// engine::Preferences::Current() and the save passphrase (Helper::LoadPassphrase).
//
// The one exception is the lifetime kill count, which grows in the middle of the fight: a kill
// flushes only a small row beside the record, "save.kills": the count as it stands, through the
// record's own cipher (a block or two, so a player cannot raise it in the file by hand). The row exists only between a kill and the next write of the record,
// which takes the count in and deletes the row in the same transaction; loading takes the
// row's count over the record's. A crash at any moment neither loses a counted kill nor counts
// one twice.
//
// Lifetime counters stop at the largest int instead of wrapping; a record read with values out
// of their range (a negative count, a best below the last match's, an unknown social button)
// is taken with the nearest valid values, and the log says so in one line.
class SaveManager : public engine::Component, public engine::SingleInstance<SaveManager> {
public:
    static constexpr const char* SAVE_KEY = "save";
    // A stored record that cannot be read is copied under this key (or, when that already
    // holds another one, "save.unreadable.2", "save.unreadable.3", ...) before a fresh record
    // replaces it: the row as it was, whatever its storage type (a blob, a number, a type the
    // store does not know), byte for byte.
    static constexpr const char* UNREADABLE_KEY = "save.unreadable";
    // The lifetime kill count when it is newer than the record under "save" (encrypted text).
    static constexpr const char* KILL_COUNT_KEY = "save.kills";
    // The count in the kill row of `store`, if it holds one that reads; a row that does not
    // read is left out, with one warning, and the record's count stands.
    static std::optional<int> StoredKillCount(const engine::Preferences& store);
    // The social buttons the dead panel can offer next: 0 to this.
    static constexpr int LAST_SOCIAL_BUTTON_ID = 3;

    SaveState state;

    void Awake() override;
    void OnDestroy() override;

    void Save();
    // Runs `changes` (calls of the setters) with their writes held back, then writes the record
    // once: changes that belong together reach the store in one transaction, so that a crash
    // leaves the record as it was before them or after all of them. Groups nest; the outermost
    // one writes, and writes nothing when nothing changed.
    void SaveTogether(const std::function<void()>& changes);
    // Reads the stored record, or starts and stores a fresh one when there is none or it cannot
    // be read (the failure is logged and the unreadable text kept aside).
    void Load();
    // Deletes the stored record; `state` stays and is written back by the next Save.
    void ResetSave();

    void SetBestScore(int score);
    void SetBestKill(int kill);
    void SetBestSurviveTime(int time);
    void SetBestMaxCombo(int maxCombo);
    void SetLastScore(int score);
    void SetLastKill(int kill);
    void SetLastSurviveTime(int time);
    void SetLastMaxCombo(int maxCombo);
    // Counters saturate: at the largest int they stay there, and they never drop below 0.
    // Outside a group, flushes the count alone (above) rather than the whole record.
    void AddTotalKillCount(int kill);
    void SetFirstPlay(bool setBool);
    // Appends a locked entry, even when one with this name exists.
    void AddSkinStatus(const std::string& skinName);
    // Changes the first entry with this name; without one nothing changes, and the record is
    // written all the same.
    void SetSkinStatus(std::string_view skinName, bool isLocked);
    void SetEquippedSkinName(const std::string& skinName);
    void SetDefaultSkinColor(int colorId);
    // Each marks its page followed and picks the social button the dead panel offers next.
    void LikeFacebook();
    void FollowTwitter();
    void SubscribeYoutube();
    void FollowInstagram();
    void AddRewardedCount();
    void AddInterstitialCount();
    void AddUnlockedSkinCount();

    bool IsAllSocialNetworksFollowed() const;

    // The XML text of the record stored in engine::Preferences::Current(), for support, with the
    // kill count flushed since it was written taken in, as a launch would read it. Nullopt,
    // with `error` saying why, when there is no store, no record, or the record cannot be
    // decrypted. Needs no SaveManager.
    static std::optional<std::string> DumpStoredRecord(std::string* error);

private:
    static engine::Preferences& Store();

    void StartFresh();
    void SetAsideAndStartFresh(const std::string& why);

    int heldWrites = 0;       // open SaveTogether groups
    bool writeHeld = false;   // a change inside them waits for the write
};

}  // namespace thumpyard
