/*
 * Keeps the player's record in memory as `state` and mirrors it to the preference store as
 * encrypted text. Load fills `state` at wake-up, and the setters change a field and end in Save,
 * which replaces the whole row. Kills outside a group take a cheaper path through a small row of
 * their own, which Load and DumpStoredRecord lay over the record and the next Save removes.
 * `heldWrites` and `writeHeld` let SaveTogether turn many setter calls into one write. A record
 * that does not read is copied aside before a fresh one takes its place.
 */
#include "progress/SaveManager.h"

#include <charconv>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "progress/Helper.h"

namespace thumpyard {

namespace {

using StoredRow = engine::Preferences::StoredRow;

// Copies the stored row of the record under the first of "save.unreadable",
// "save.unreadable.2", ... that is free or already holds the same row, so that an earlier
// unreadable record is never overwritten. Returns the key.
std::string KeepUnreadable(engine::Preferences& store, const StoredRow& stored) {
    // The loop ends at the first key that is free or holds an equal row. Finding an equal row
    // means the same record was set aside before, so repeated failures on it do not pile up
    // copies. With "save.unreadable" holding another row and nothing under "save.unreadable.2",
    // the copy goes to the latter.
    for (int number = 1;; ++number) {
        std::string key = SaveManager::UNREADABLE_KEY;
        if (number > 1) key += "." + std::to_string(number);
        const std::optional<StoredRow> there = store.Stored(key);
        // CopyStored works on the row as stored, so a record that is not text at all can be kept
        // too.
        if (!there) store.CopyStored(SaveManager::SAVE_KEY, key);
        if (!there || *there == stored) return key;
    }
}

// Both parts must agree: the declared type and the way the value is really stored. Load asks this
// before it reads the row with GetString.
bool IsText(const StoredRow& row) { return row.type == "string" && row.storage == StoredRow::Storage::Text; }

// `value` + `amount`, held within 0 ... INT_MAX.
int Saturated(int value, int amount) {
    // The sum is formed in 64 bits, where two ints cannot overflow, and only then cut to size:
    // INT_MAX + 1 gives INT_MAX, and 3 + -5 gives 0.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{value} + amount, 0, INT_MAX));
}

// --- the valid values of the record ----------------------------------------------------------

struct Range {
    const char* name;
    // A pointer to member, so that one loop can check every listed field of whichever SaveState it
    // is given.
    int SaveState::*field;
    int low;
    int high;
};

// Fields that are not listed, such as `defaultSkinColorId`, stay as they were read. A
// `socialButtonNextId` of 7 becomes 3, the last valid button.
constexpr Range RANGES[] = {
    {"bestKill", &SaveState::bestKill, 0, INT_MAX},
    {"bestScore", &SaveState::bestScore, 0, INT_MAX},
    {"bestSurviveTime", &SaveState::bestSurviveTime, 0, INT_MAX},
    {"bestMaxCombo", &SaveState::bestMaxCombo, 0, INT_MAX},
    {"lastKill", &SaveState::lastKill, 0, INT_MAX},
    {"lastScore", &SaveState::lastScore, 0, INT_MAX},
    {"lastSurviveTime", &SaveState::lastSurviveTime, 0, INT_MAX},
    {"lastMaxCombo", &SaveState::lastMaxCombo, 0, INT_MAX},
    {"totalKillCount", &SaveState::totalKillCount, 0, INT_MAX},
    {"rewardedCount", &SaveState::rewardedCount, 0, INT_MAX},
    {"interstitialCount", &SaveState::interstitialCount, 0, INT_MAX},
    {"unlockedSkinCount", &SaveState::unlockedSkinCount, 0, INT_MAX},
    {"socialButtonNextId", &SaveState::socialButtonNextId, 0, SaveManager::LAST_SOCIAL_BUTTON_ID},
};

// A best is at least the last match's result: a best below it was lost on the way.
struct LastAndBest {
    const char* best;
    int SaveState::*bestField;
    int SaveState::*lastField;
};

constexpr LastAndBest LAST_AND_BEST[] = {
    {"bestKill", &SaveState::bestKill, &SaveState::lastKill},
    {"bestScore", &SaveState::bestScore, &SaveState::lastScore},
    {"bestSurviveTime", &SaveState::bestSurviveTime, &SaveState::lastSurviveTime},
    {"bestMaxCombo", &SaveState::bestMaxCombo, &SaveState::lastMaxCombo},
};

// Puts every value of `state` in its range; says what it changed ("bestKill -3 -> 0").
std::vector<std::string> TakeValidValues(SaveState& state) {
    std::vector<std::string> changed;
    const auto take = [&changed](const char* name, int& value, int valid) {
        // A value that is already valid leaves no entry, so an empty result means the record was
        // in order.
        if (value == valid) return;
        changed.push_back(std::string(name) + " " + std::to_string(value) + " -> " + std::to_string(valid));
        value = valid;
    };
    for (const Range& r : RANGES) take(r.name, state.*r.field, std::clamp(state.*r.field, r.low, r.high));
    // Runs on values already in range, and can report the same field a second time: bestKill -3
    // with lastKill 5 gives "bestKill -3 -> 0" and then "bestKill 0 -> 5".
    for (const LastAndBest& p : LAST_AND_BEST) take(p.best, state.*p.bestField, std::max(state.*p.bestField, state.*p.lastField));
    return changed;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

}  // namespace

void SaveManager::Awake() {
    // An object that fails to claim the instance must not reach Load, which can write a fresh
    // record to the store.
    if (!ClaimInstance()) {
        DestroySelf();
        return;
    }
    Load();
}

void SaveManager::OnDestroy() { ReleaseInstance(); }

// Looks the store up on every call instead of keeping a pointer, so it always works on the one
// that is current. Having none open is a programming error, not a state to recover from.
engine::Preferences& SaveManager::Store() {
    engine::Preferences* const store = engine::Preferences::Current();
    if (!store) throw std::logic_error("SaveManager: no preference store is open");
    return *store;
}

void SaveManager::Save() {
    // Inside a group only the wish to write is noted; SaveTogether calls again once the last group
    // has closed.
    if (heldWrites > 0) {
        writeHeld = true;
        return;
    }
    writeHeld = false;
    engine::Preferences& store = Store();
    // The setters leave `state` complete before they call Save, since the whole of it is
    // serialized here. Nothing is flushed until the store's own Save below, so the new record and
    // the removal of the kill row go out together. A kill row left behind would win at the next
    // Load: with 40 in the row and 42 in the record, the two newer kills would be lost.
    store.SetString(SAVE_KEY, Helper::Encrypt(Helper::Serialize(state)));
    // The record holds the kill count now: its own row goes in the same write.
    if (store.HasKey(KILL_COUNT_KEY)) store.DeleteKey(KILL_COUNT_KEY);
    store.Save();  // a failure is logged by the store, and the record stays pending for the next Save
}

void SaveManager::SaveTogether(const std::function<void()>& changes) {
    // Lowers the depth on every way out, an exception from `changes` included. Without that, one
    // throwing group would hold back all later writes. Copying is ruled out because a copy would
    // lower the depth twice.
    struct Hold {
        int& depth;
        explicit Hold(int& d) : depth(d) { ++depth; }
        ~Hold() { --depth; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };
    {
        // The inner block ends the hold before the check below; otherwise the depth could not be 0
        // there and Save would only set the flag again.
        const Hold hold(heldWrites);
        changes();
    }
    // A nested group still finds a depth of at least 1 here and leaves the write to the outermost
    // one.
    if (heldWrites == 0 && writeHeld) Save();
}

void SaveManager::StartFresh() {
    state = SaveState();
    Save();
}

// Expects a row under SAVE_KEY, because the result of Stored is dereferenced unchecked; Load calls
// it only after finding one. The copy and the kill count must both be taken before Save, which
// overwrites the record and deletes the kill row.
void SaveManager::SetAsideAndStartFresh(const std::string& why) {
    engine::Preferences& store = Store();
    // Copied first, in the same write as the fresh record.
    const std::string keptAs = KeepUnreadable(store, *store.Stored(SAVE_KEY));
    // A kill count flushed beside the record still reads: the new record starts from it.
    const std::optional<int> kills = StoredKillCount(store);
    engine::Log::Error("The save record cannot be read (" + why + "); it is kept under \"" + keptAs +
                       "\" and a new record is started.");
    // The failed load left `state` untouched, so whatever it held before is cleared here.
    state = SaveState();
    if (kills) state.totalKillCount = *kills;
    Save();
}

void SaveManager::Load() {
    engine::Preferences& store = Store();
    const std::optional<StoredRow> stored = store.Stored(SAVE_KEY);
    if (!stored) {
        StartFresh();
        engine::Log::Info("No save file found, creating a new one!");
        return;
    }
    if (!IsText(*stored)) {
        SetAsideAndStartFresh("it is stored as " + stored->Describe() + ", not as text");
        return;
    }
    try {
        // `state` is assigned only after both decrypting and parsing succeed. Only a
        // SaveRecordError sets the record aside; any other exception leaves Load with the stored
        // rows unchanged.
        state = Helper::Deserialize<SaveState>(Helper::Decrypt(store.GetString(SAVE_KEY)));
    } catch (const SaveRecordError& failure) {
        SetAsideAndStartFresh(failure.what());
        return;
    }
    // A count flushed after the record was written is the newer one; its row stays until the
    // record is written next.
    state.totalKillCount = StoredKillCount(store).value_or(state.totalKillCount);
    // The corrected values live in `state` alone for now. Loading a readable record writes
    // nothing, so they reach the store with the next Save.
    if (const std::vector<std::string> changed = TakeValidValues(state); !changed.empty())
        engine::Log::Warning("The save record holds values out of their range; the nearest valid ones are taken: " +
                             Joined(changed));
}

// Goes to the store at once, even inside a SaveTogether group. If a setter ran in that group, the
// record is written back when the group ends.
void SaveManager::ResetSave() {
    engine::Preferences& store = Store();
    store.DeleteKey(SAVE_KEY);
    // The count belongs to the record; `state` still holds it for the next Save.
    store.DeleteKey(KILL_COUNT_KEY);
    store.Save();
}

// Stores the score as given, even one below the present best; the comparison is up to the caller.
// The same holds for the other SetBest methods.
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

// Writes the total and not the increase, so reading the row more than once cannot add the same
// kills again. Within a group the row is skipped, because the record written at the end carries
// the count.
void SaveManager::AddTotalKillCount(int kill) {
    state.totalKillCount = Saturated(state.totalKillCount, kill);
    if (heldWrites > 0) {
        writeHeld = true;
        return;
    }
    engine::Preferences& store = Store();
    // Room enough: the count is never negative here and INT_MAX has 10 digits. `to_chars` adds no
    // terminating zero, so the length comes from `written.ptr`.
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, state.totalKillCount);
    store.SetString(KILL_COUNT_KEY, Helper::Encrypt(std::string_view(digits, written.ptr - digits)));
    store.Save();  // as for the record: a failure keeps the row pending for the next Save
}

void SaveManager::SetFirstPlay(bool setBool) {
    state.isFirstPlay = setBool;
    Save();
}

void SaveManager::AddSkinStatus(const std::string& skinName) {
    // Growing the vector can move its entries, so a pointer from an earlier FindSkinStatus must
    // not be used after this.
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

// The four follow methods pass the offer around in a ring: 1, 2, 3 and back to 0. The next id is
// fixed and does not depend on whether that page is already followed.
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
    state.rewardedCount = Saturated(state.rewardedCount, 1);
    Save();
}

void SaveManager::AddInterstitialCount() {
    state.interstitialCount = Saturated(state.interstitialCount, 1);
    Save();
}

void SaveManager::AddUnlockedSkinCount() {
    state.unlockedSkinCount = Saturated(state.unlockedSkinCount, 1);
    Save();
}

bool SaveManager::IsAllSocialNetworksFollowed() const {
    return state.facebookLiked && state.twitterFollowed && state.youtubeSubscribed && state.instagramFollowed;
}

// A missing row is the normal case and gives nullopt without a warning.
std::optional<int> SaveManager::StoredKillCount(const engine::Preferences& store) {
    if (!store.HasKey(KILL_COUNT_KEY)) return std::nullopt;
    try {
        const std::string text = Helper::Decrypt(store.GetString(KILL_COUNT_KEY));
        int count = 0;
        const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), count);
        // The whole text must be one non-negative int: "120" is taken, while "", "12x", "-4" and a
        // number too large for int all fall through to the warning. A SaveError from decrypting
        // ends there too.
        if (failed == std::errc() && end == text.data() + text.size() && count >= 0) return count;
    } catch (const SaveError&) {
    }
    engine::Log::Warning(std::string("The kill count under \"") + KILL_COUNT_KEY +
                         "\" does not read; the save record's count stands");
    return std::nullopt;
}

// Only reads from the store, so calling it does not disturb the record or its kill row.
std::optional<std::string> SaveManager::DumpStoredRecord(std::string* error) {
    const auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    const engine::Preferences* const store = engine::Preferences::Current();
    if (!store) return fail("no preference store is open");
    if (!store->HasKey(SAVE_KEY)) return fail("no save record in " + store->FilePath());
    std::string xml;
    try {
        xml = Helper::Decrypt(store->GetString(SAVE_KEY));
    } catch (const SaveError& failure) {
        return fail("the save record in " + store->FilePath() + " cannot be decoded: " + failure.what());
    }
    const std::optional<int> kills = StoredKillCount(*store);
    if (!kills) return xml;  // the text as stored
    try {
        // Parsing is needed only to put the newer count in. Values out of range are not corrected
        // as Load does, so they show up here as stored.
        SaveState record = Helper::Deserialize<SaveState>(xml);
        record.totalKillCount = *kills;
        return Helper::Serialize(record);
    } catch (const SaveRecordError&) {
        return xml;  // nothing to add the kills to; the caller sees the record as it is
    }
}

}  // namespace thumpyard
