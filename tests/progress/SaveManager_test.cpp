/*
 * Runs SaveManager against a preference store in a temporary folder and checks both the state in
 * memory and what is left on disk. The usual path is that Launch() wakes a manager, which loads at
 * once, calls change its state, Crash() drops whatever was not flushed and reopens the store, and
 * StoredRecord() or RecordRow() decodes what survived. StoredRecord() takes in a kill count
 * waiting in its own row and RecordRow() does not, so the choice between them decides what a test
 * proves. Behaviour with many variants is tabled as a name, an input or call and the expected
 * result. The last test forks child processes that are killed inside their writes, and reads the
 * folder they leave behind.
 */
#include "progress/SaveManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <memory>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "SaveFixture.h"
#include "engine/platform/StoreFaults.h"
#include "progress/ColorSelector.h"

namespace thumpyard::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

using SaveManagerTest = SaveStoreTest;

TEST_F(SaveManagerTest, FirstLaunchStoresAFreshRecordAsItWakes) {
    const SaveManager& save = Launch();
    EXPECT_EQ(SaveManager::Instance, &save);
    EXPECT_EQ(save.state, SaveState());
    EXPECT_TRUE(save.state.isFirstPlay);
    EXPECT_TRUE(save.state.skinsStatus.empty());
    EXPECT_FALSE(save.state.equippedSkinName.has_value());
    EXPECT_TRUE(Logged("No save file found, creating a new one!"));
    // The test never calls Save, so a key that outlives this unflushed close shows that waking
    // alone wrote and flushed the fresh record.
    ASSERT_NO_FATAL_FAILURE(Crash());
    ASSERT_TRUE(prefs->HasKey(SaveManager::SAVE_KEY));
    EXPECT_EQ(StoredRecord(), SaveState());
}

TEST_F(SaveManagerTest, LaterLaunchesReadTheStoredRecord) {
    Launch();
    ASSERT_NO_FATAL_FAILURE(Crash());
    // The first launch logged that it found no record. With that cleared, the empty log at the end
    // speaks for the second launch alone.
    logLines.clear();
    StoreRaw(TOOL_RECORD_VECTOR);
    // The stored text leaves most fields out, so equality with ToolRecord() also shows that a
    // field missing from the XML keeps its fresh value.
    EXPECT_EQ(Launch().state, ToolRecord());
    EXPECT_TRUE(logLines.empty());
}

TEST_F(SaveManagerTest, SaveStoresWhatTheToolDecrypts) {
    SaveManager& save = Launch();
    save.state = FullRecord();
    save.Save();
    // The texts can be compared byte for byte because ECB without a salt has no random part: the
    // same XML under the same key gives the same cipher text each time.
    EXPECT_EQ(prefs->GetString(SaveManager::SAVE_KEY), FULL_RECORD_VECTOR);
}

TEST_F(SaveManagerTest, ASecondManagerRemovesItselfWithoutLoading) {
    const SaveManager& first = Launch();
    // This is bait. Had the second manager loaded, it would have found the text unreadable and
    // kept it aside under UNREADABLE_KEY, so the absence of that key shows that it did not load.
    StoreRaw("not a record");
    AddSecondManager();
    EXPECT_EQ(SaveManager::Instance, &first);
    EXPECT_FALSE(prefs->HasKey(SaveManager::UNREADABLE_KEY));
}

// --- operations --------------------------------------------------------------------------------

// The record each operation starts from: two entries share a name.
SaveState Seeded() {
    SaveState s;
    s.skinsStatus = {{"pirate", true}, {"cook", true}, {"pirate", true}};
    // Counts that start away from zero tell adding from setting: 10 kills plus 3 and 4 must give
    // 17, and one more rewarded view must give 2.
    s.totalKillCount = 10;
    s.rewardedCount = 1;
    return s;
}

// One table row. The effect is applied to a second Seeded() record and the whole records are
// compared, so an operation that also touches a field it should leave alone fails as surely as one
// that does nothing.
struct Operation {
    const char* name;
    std::function<void(SaveManager&)> call;
    std::function<void(SaveState&)> effect;  // on Seeded()
};

class SaveOperationTest : public SaveStoreTest, public ::testing::WithParamInterface<Operation> {};

// The change is in memory and, without any further flush, in the store file.
TEST_P(SaveOperationTest, ChangesItsFieldsAndWritesThrough) {
    SaveManager& save = Launch();
    save.state = Seeded();
    // Assigning the state stores nothing. AddTotalKillCount flushes only the count's own row, so
    // without this Save its case would lose the seeded skins and rewarded count in the crash.
    save.Save();
    GetParam().call(save);
    SaveState expected = Seeded();
    GetParam().effect(expected);
    EXPECT_EQ(save.state, expected);
    ASSERT_NO_FATAL_FAILURE(Crash());
    EXPECT_EQ(StoredRecord(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Setters, SaveOperationTest,
    ::testing::Values(
        Operation{"SetBestScore", [](SaveManager& m) { m.SetBestScore(1500); }, [](SaveState& s) { s.bestScore = 1500; }},
        Operation{"SetBestKill", [](SaveManager& m) { m.SetBestKill(9); }, [](SaveState& s) { s.bestKill = 9; }},
        Operation{"SetBestSurviveTime", [](SaveManager& m) { m.SetBestSurviveTime(301); },
                  [](SaveState& s) { s.bestSurviveTime = 301; }},
        Operation{"SetBestMaxCombo", [](SaveManager& m) { m.SetBestMaxCombo(6); }, [](SaveState& s) { s.bestMaxCombo = 6; }},
        Operation{"SetLastScore", [](SaveManager& m) { m.SetLastScore(-3); }, [](SaveState& s) { s.lastScore = -3; }},
        Operation{"SetLastKill", [](SaveManager& m) { m.SetLastKill(2); }, [](SaveState& s) { s.lastKill = 2; }},
        Operation{"SetLastSurviveTime", [](SaveManager& m) { m.SetLastSurviveTime(44); },
                  [](SaveState& s) { s.lastSurviveTime = 44; }},
        Operation{"SetLastMaxCombo", [](SaveManager& m) { m.SetLastMaxCombo(3); }, [](SaveState& s) { s.lastMaxCombo = 3; }},
        Operation{"AddTotalKillCountAdds",
                  [](SaveManager& m) {
                      m.AddTotalKillCount(3);
                      m.AddTotalKillCount(4);
                  },
                  [](SaveState& s) { s.totalKillCount = 17; }},
        Operation{"SetFirstPlay", [](SaveManager& m) { m.SetFirstPlay(false); }, [](SaveState& s) { s.isFirstPlay = false; }},
        Operation{"AddSkinStatusAppendsEvenARepeat", [](SaveManager& m) { m.AddSkinStatus("cook"); },
                  [](SaveState& s) { s.skinsStatus.push_back({"cook", true}); }},
        Operation{"SetSkinStatusChangesOnlyTheFirstOfRepeats", [](SaveManager& m) { m.SetSkinStatus("pirate", false); },
                  [](SaveState& s) { s.skinsStatus[0].isLocked = false; }},
        Operation{"SetSkinStatusMatchesCase", [](SaveManager& m) { m.SetSkinStatus("Cook", false); }, [](SaveState&) {}},
        Operation{"SetEquippedSkinName", [](SaveManager& m) { m.SetEquippedSkinName("cook"); },
                  [](SaveState& s) { s.equippedSkinName = "cook"; }},
        Operation{"SetEquippedSkinNameEmpty", [](SaveManager& m) { m.SetEquippedSkinName(""); },
                  [](SaveState& s) { s.equippedSkinName = ""; }},
        Operation{"SetDefaultSkinColor", [](SaveManager& m) { m.SetDefaultSkinColor(5); },
                  [](SaveState& s) { s.defaultSkinColorId = 5; }},
        Operation{"AddRewardedCount", [](SaveManager& m) { m.AddRewardedCount(); }, [](SaveState& s) { s.rewardedCount = 2; }},
        Operation{"AddInterstitialCount", [](SaveManager& m) { m.AddInterstitialCount(); },
                  [](SaveState& s) { s.interstitialCount = 1; }},
        Operation{"AddUnlockedSkinCount", [](SaveManager& m) { m.AddUnlockedSkinCount(); },
                  [](SaveState& s) { s.unlockedSkinCount = 1; }},
        Operation{"LikeFacebook", [](SaveManager& m) { m.LikeFacebook(); },
                  [](SaveState& s) {
                      s.facebookLiked = true;
                      // Each network call sets a fixed next id, whatever was followed before:
                      // Facebook 1, Twitter 2, YouTube 3 and Instagram 0, where the ids start
                      // again.
                      s.socialButtonNextId = 1;
                  }},
        Operation{"FollowTwitter", [](SaveManager& m) { m.FollowTwitter(); },
                  [](SaveState& s) {
                      s.twitterFollowed = true;
                      s.socialButtonNextId = 2;
                  }},
        Operation{"SubscribeYoutube", [](SaveManager& m) { m.SubscribeYoutube(); },
                  [](SaveState& s) {
                      s.youtubeSubscribed = true;
                      s.socialButtonNextId = 3;
                  }},
        Operation{"FollowInstagramAfterTheOthers",
                  [](SaveManager& m) {
                      m.LikeFacebook();
                      m.FollowTwitter();
                      m.SubscribeYoutube();
                      m.FollowInstagram();
                  },
                  [](SaveState& s) {
                      s.facebookLiked = s.twitterFollowed = s.youtubeSubscribed = s.instagramFollowed = true;
                      s.socialButtonNextId = 0;
                  }},
        Operation{"FollowingEndsOnTheLastCallsButton",
                  [](SaveManager& m) {
                      m.FollowInstagram();
                      m.SubscribeYoutube();
                      m.LikeFacebook();
                  },
                  [](SaveState& s) {
                      s.instagramFollowed = s.youtubeSubscribed = s.facebookLiked = true;
                      // The calls set 0, then 3, then 1, and the last one stands. The id does not
                      // search for a network that is still to be followed; Twitter is left out
                      // here and has no influence.
                      s.socialButtonNextId = 1;
                  }}),
    CaseName);

TEST_F(SaveManagerTest, AllSocialNetworksFollowedNeedsAllFour) {
    SaveManager& save = Launch();
    save.FollowInstagram();
    save.SubscribeYoutube();
    save.FollowTwitter();
    EXPECT_FALSE(save.IsAllSocialNetworksFollowed());
    save.LikeFacebook();
    EXPECT_TRUE(save.IsAllSocialNetworksFollowed());
    // LikeFacebook came last, so the id is the 1 it sets, even though nothing is left to follow.
    EXPECT_EQ(save.state.socialButtonNextId, 1);
}

TEST_F(SaveManagerTest, AskingWhetherAllAreFollowedWritesNothing) {
    SaveManager& save = Launch();
    // Launch has already stored a record, so it is removed first. Any write made by the question
    // would then show as the key coming back.
    save.ResetSave();
    save.IsAllSocialNetworksFollowed();
    EXPECT_FALSE(prefs->HasKey(SaveManager::SAVE_KEY));
}

TEST_F(SaveManagerTest, SetSkinStatusWithoutAnEntryStillWritesTheRecord) {
    SaveManager& save = Launch();
    save.AddSkinStatus("viking");
    // AddSkinStatus wrote the record, and this deletes that copy while the entry stays in memory.
    // The viking found after the crash can therefore only have been written by the SetSkinStatus
    // call that matched no entry.
    save.ResetSave();
    save.SetSkinStatus("ghost", false);
    ASSERT_NO_FATAL_FAILURE(Crash());
    const SaveState stored = StoredRecord();
    EXPECT_EQ(stored.skinsStatus, (std::vector<SaveState::SkinStatus>{{"viking", true}}));
}

TEST_F(SaveManagerTest, ResetSaveDeletesTheStoredRecordOnly) {
    SaveManager& save = Launch();
    save.SetBestKill(4);
    save.ResetSave();
    EXPECT_FALSE(prefs->HasKey(SaveManager::SAVE_KEY));
    // A reset leaves the running state alone, so the next write of any kind brings the old values
    // back into the store.
    EXPECT_EQ(save.state.bestKill, 4);
    save.Save();
    EXPECT_EQ(StoredRecord().bestKill, 4);
}

TEST_F(SaveManagerTest, ResetSaveReachesTheFile) {
    Launch().ResetSave();
    ASSERT_NO_FATAL_FAILURE(Crash());
    EXPECT_FALSE(prefs->HasKey(SaveManager::SAVE_KEY));
}

TEST_F(SaveManagerTest, LookupsTakeTheFirstOfRepeatedNames) {
    SaveState record = Seeded();
    record.skinsStatus[0].isLocked = false;
    // The addresses are compared because the name is the same for both pirate entries and could
    // not show which of them was found.
    EXPECT_EQ(record.FindSkinStatus("pirate"), &record.skinsStatus[0]);
    EXPECT_EQ(record.FindSkinStatus("cook"), &record.skinsStatus[1]);
    EXPECT_EQ(record.FindSkinStatus("viking"), nullptr);
}

// --- records that cannot be read -----------------------------------------------------------------

struct DamagedRecord {
    const char* name;
    // Goes into the store as it stands, with no encoding on the way, so that each case controls
    // the exact characters the manager meets.
    std::string stored;
};

class DamagedRecordTest : public SaveStoreTest, public ::testing::WithParamInterface<DamagedRecord> {};

// The game goes on with a fresh record, and what the player had is still in the store file.
TEST_P(DamagedRecordTest, IsKeptAsideAndAFreshRecordStarts) {
    StoreRaw(GetParam().stored);
    EXPECT_EQ(Launch().state, SaveState());
    // The four conditions apply to one and the same line: it reports the failure, names the key
    // where the old text is kept, and holds neither the passphrase nor the key derived from it.
    EXPECT_THAT(logLines, Contains(AllOf(HasSubstr("The save record cannot be read"), HasSubstr("\"save.unreadable\""),
                                         Not(HasSubstr(TEST_PASSPHRASE)), Not(HasSubstr(TEST_KEY_HEX)))));
    ASSERT_NO_FATAL_FAILURE(Crash());
    EXPECT_EQ(prefs->GetString(SaveManager::UNREADABLE_KEY), GetParam().stored);
    EXPECT_EQ(StoredRecord(), SaveState());
}

std::string ChangedNear(std::string text, size_t fromEnd) {
    char& c = text[text.size() - fromEnd];
    c = c == 'A' ? 'B' : 'A';
    return text;
}

// The cases fail at different stages of reading: Base64, cipher, XML, root element and field
// value. The cut at 320 characters leaves 80 Base64 groups, which are 240 bytes or 30 whole blocks
// of 8; at 321 a single character is left over, which is not a complete group.
INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedRecordTest,
    ::testing::Values(
        // Whole cipher blocks, the padding block gone.
        DamagedRecord{"TruncatedAtABlock", std::string(TOOL_RECORD_VECTOR.substr(0, 320))},
        DamagedRecord{"TruncatedMidCharacterGroup", std::string(TOOL_RECORD_VECTOR.substr(0, 321))},
        DamagedRecord{"ChangedInTheLastBlock", ChangedNear(std::string(TOOL_RECORD_VECTOR), 6)},
        // printf '<?xml version="1.0"?><SaveState><bestKill>21</bestKill></SaveState>' | openssl enc -des-ede-ecb -K $(printf '%s' 'Other!Passphrase7' | md5sum | cut -c1-32) -nosalt | base64 -w0
        DamagedRecord{"AnotherPassphrase",
                      "8KEgjYAIM5dzZCRwJ6+l7SwGzU1BR5HrbyTulBLxB/FMAveuvHQ2xMuMEyBPZoBqw1+QVgrnAzTQ00diwzyaO2NXFKik5VGl"},
        DamagedRecord{"NotBase64", "%%% not a record %%%"},
        DamagedRecord{"Empty", ""},
        // printf '%s' 'hello, not xml' | openssl enc -des-ede-ecb -K 57f4d41f013b9539452c1b17f3f63372 -nosalt | base64 -w0
        DamagedRecord{"DecryptsButIsNotXml", "RfmjtCkBdW9nFzgYCSvTNA=="},
        // printf '%s' '<?xml version="1.0"?><PlayerSettings><bestKill>3</bestKill></PlayerSettings>' | openssl enc -des-ede-ecb -K 57f4d41f013b9539452c1b17f3f63372 -nosalt | base64 -w0
        DamagedRecord{"XmlOfAnotherRoot",
                      "YbIqruqSTPbwbBWdMmQp+tFKzm7dJ4YCJdvAZ/DFcJxVgm4a/2SBRE3vcsLL12nszYY1B8cunmT7YnxmYHcwk3gbFCT7ypmeEOwN0t3gpFA="},
        // printf '%s' '<?xml version="1.0"?><SaveState><bestKill>lots</bestKill></SaveState>' | openssl enc -des-ede-ecb -K 57f4d41f013b9539452c1b17f3f63372 -nosalt | base64 -w0
        DamagedRecord{"AWordForANumber",
                      "YbIqruqSTPbwbBWdMmQp+iRfL4O14S3rKzHJ5Vbwc+XOQ9beBanGPzYM7eZacNvAjdtxnktCsyr2MwHR6W+Z4nuJ879oCrME"}),
    CaseName);

TEST_F(SaveManagerTest, AnEarlierUnreadableRecordIsNeverOverwritten) {
    StoreRaw("first damaged record");
    Launch();
    StoreRaw("second damaged record");
    Launch();
    // The same text as the launch before. It is already kept as the second record, so it must be
    // recognised there and not fill a third key.
    StoreRaw("second damaged record");
    Launch();
    ASSERT_NO_FATAL_FAILURE(Crash());
    EXPECT_EQ(prefs->GetString("save.unreadable"), "first damaged record");
    EXPECT_EQ(prefs->GetString("save.unreadable.2"), "second damaged record");
    EXPECT_FALSE(prefs->HasKey("save.unreadable.3"));
}

// --- the support dump ----------------------------------------------------------------------------

TEST_F(SaveManagerTest, DumpGivesTheStoredXml) {
    StoreRaw(FULL_RECORD_VECTOR);
    std::string error;
    // No manager is launched: the dump is static and works from the current preference store
    // alone.
    EXPECT_EQ(SaveManager::DumpStoredRecord(&error), std::string(FULL_RECORD_XML));
}

TEST_F(SaveManagerTest, DumpExplainsWhyThereIsNothing) {
    std::string error;
    EXPECT_EQ(SaveManager::DumpStoredRecord(&error), std::nullopt);
    EXPECT_THAT(error, HasSubstr("no save record in " + prefs->FilePath()));
    StoreRaw("%%%");
    EXPECT_EQ(SaveManager::DumpStoredRecord(&error), std::nullopt);
    EXPECT_THAT(error, AllOf(HasSubstr("cannot be decoded"), HasSubstr("not Base64")));
    // Detaches the store while the fixture still owns it open, which gives the case of no store at
    // all as opposed to a store without a record.
    engine::Preferences::SetCurrent(nullptr);
    EXPECT_EQ(SaveManager::DumpStoredRecord(&error), std::nullopt);
    EXPECT_THAT(error, HasSubstr("no preference store"));
}

}  // namespace
}  // namespace thumpyard::test

namespace thumpyard::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;

using SaveGroupTest = SaveStoreTest;

// --- changes that belong together ------------------------------------------------------------

TEST_F(SaveGroupTest, ChangesMadeTogetherReachTheStoreInOneWrite) {
    SaveManager& save = Launch();
    const std::string before = prefs->GetString(SaveManager::SAVE_KEY);
    // The store is looked at while the group is still open, so the test sees the changes held in
    // memory until the outermost SaveTogether ends. Comparing with the earlier text is enough,
    // because a record with a changed score encrypts to a different text.
    save.SaveTogether([&] {
        save.SetLastScore(40);
        save.SaveTogether([&] {
            save.SetBestScore(40);
            save.AddUnlockedSkinCount();
        });
        EXPECT_EQ(prefs->GetString(SaveManager::SAVE_KEY), before) << "a nested group writes nothing of its own";
        save.Save();
        EXPECT_EQ(prefs->GetString(SaveManager::SAVE_KEY), before) << "nor does a Save inside the group";
    });
    ASSERT_NO_FATAL_FAILURE(Crash());
    const SaveState stored = StoredRecord();
    EXPECT_EQ(stored.lastScore, 40);
    EXPECT_EQ(stored.bestScore, 40);
    EXPECT_EQ(stored.unlockedSkinCount, 1);
}

TEST_F(SaveGroupTest, AGroupThatChangesNothingWritesNothing) {
    SaveManager& save = Launch();
    save.ResetSave();
    save.SaveTogether([] {});
    EXPECT_FALSE(prefs->HasKey(SaveManager::SAVE_KEY));
}

// --- counters ---------------------------------------------------------------------------------

struct CounterCase {
    const char* name;
    // A pointer to member lets one test body set, read and reload whichever counter the case
    // names, both in the live state and in the stored record.
    int SaveState::*field;
    int start;
    std::function<void(SaveManager&)> call;
    int expected;
};

class CounterTest : public SaveStoreTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterTest, StopsAtItsEndsInsteadOfWrapping) {
    SaveManager& save = Launch();
    // Set in memory only and not saved, so the value read back after the crash must have been
    // written by the call under test.
    save.state.*GetParam().field = GetParam().start;
    GetParam().call(save);
    EXPECT_EQ(save.state.*GetParam().field, GetParam().expected);
    ASSERT_NO_FATAL_FAILURE(Crash());
    EXPECT_EQ(StoredRecord().*GetParam().field, GetParam().expected);
}

// Kills at INT_MAX - 1 plus 5 would overflow and must end at INT_MAX, while 3 kills plus -5 would
// be -2 and must end at 0. The other counters only go up by one, so only their top end is tested.
INSTANTIATE_TEST_SUITE_P(
    Counters, CounterTest,
    ::testing::Values(
        CounterCase{"KillsReachTheTop", &SaveState::totalKillCount, INT_MAX - 1,
                    [](SaveManager& m) { m.AddTotalKillCount(5); }, INT_MAX},
        CounterCase{"KillsStayAtTheTop", &SaveState::totalKillCount, INT_MAX,
                    [](SaveManager& m) {
                        m.AddTotalKillCount(1);
                        m.AddTotalKillCount(1);
                    },
                    INT_MAX},
        CounterCase{"KillsNeverBelowZero", &SaveState::totalKillCount, 3, [](SaveManager& m) { m.AddTotalKillCount(-5); }, 0},
        CounterCase{"Rewarded", &SaveState::rewardedCount, INT_MAX, [](SaveManager& m) { m.AddRewardedCount(); }, INT_MAX},
        CounterCase{"Interstitials", &SaveState::interstitialCount, INT_MAX,
                    [](SaveManager& m) { m.AddInterstitialCount(); }, INT_MAX},
        CounterCase{"UnlockedSkins", &SaveState::unlockedSkinCount, INT_MAX,
                    [](SaveManager& m) { m.AddUnlockedSkinCount(); }, INT_MAX}),
    CaseName);

// --- values out of their range ------------------------------------------------------------------

struct RangeCase {
    const char* name;
    const char* elements;  // of the stored record
    std::function<void(SaveState&)> expected;  // on a fresh record
};

class RangeTest : public SaveStoreTest, public ::testing::WithParamInterface<RangeCase> {};

// The nearest valid value is taken, and one line of the log says what was changed.
TEST_P(RangeTest, ARecordReadWithValuesOutOfRangeTakesTheNearestValidOnes) {
    StoreRaw(Helper::Encrypt(std::string("<?xml version=\"1.0\"?><SaveState>") + GetParam().elements + "</SaveState>"));
    // The check below counts the lines exactly, so whatever was logged while the store was opened
    // and filled must not be in the way.
    logLines.clear();
    SaveState expected;
    GetParam().expected(expected);
    EXPECT_EQ(Launch().state, expected);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_THAT(logLines[0], HasSubstr("out of their range"));
}

// Negative values rise to 0, and a best value below the last match rises to it, as with score 229
// over best 0. The final case needs three corrections, to bestKill, unlockedSkinCount and
// bestMaxCombo, and must still log a single line. An empty effect means that the result equals a
// fresh record.
INSTANTIATE_TEST_SUITE_P(
    Records, RangeTest,
    ::testing::Values(
        RangeCase{"NegativeCounts", "<totalKillCount>-4</totalKillCount><rewardedCount>-1</rewardedCount>",
                  [](SaveState&) {}},
        RangeCase{"NegativeBest", "<bestKill>-3</bestKill>", [](SaveState&) {}},
        // A record written half way through a match end by an earlier version: the best is the last.
        RangeCase{"BestBelowTheLastMatch", "<lastScore>229</lastScore><bestScore>0</bestScore><lastKill>2</lastKill>",
                  [](SaveState& s) {
                      s.lastScore = s.bestScore = 229;
                      s.lastKill = s.bestKill = 2;
                  }},
        RangeCase{"SocialButtonAboveTheLast", "<socialButtonNextId>9</socialButtonNextId>",
                  [](SaveState& s) { s.socialButtonNextId = SaveManager::LAST_SOCIAL_BUTTON_ID; }},
        RangeCase{"SocialButtonBelowTheFirst", "<socialButtonNextId>-2</socialButtonNextId>", [](SaveState&) {}},
        RangeCase{"ManyAtOnceOneLine",
                  "<bestKill>-1</bestKill><lastMaxCombo>4</lastMaxCombo><unlockedSkinCount>-7</unlockedSkinCount>",
                  [](SaveState& s) { s.lastMaxCombo = s.bestMaxCombo = 4; }}),
    CaseName);

// --- stored rows of another type ------------------------------------------------------------

// The row of `key` in the store file as SQLite holds it: type, storage class and bytes.
std::string RowInFile(const std::string& path, const std::string& key) {
    // Reads through a connection of its own, past the Preferences class, so nothing converts the
    // value on the way. The blob case gives "string|blob|61626364". The result is empty if the
    // file does not open or has no such row.
    sqlite3* db = nullptr;
    std::string row;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT type || '|' || typeof(value) || '|' || hex(value) FROM prefs WHERE key = ?1", -1,
                           &query, nullptr);
        sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // The text belongs to the statement and is gone once it is finalized, so it is copied into
        // the string first.
        if (sqlite3_step(query) == SQLITE_ROW) row = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        sqlite3_finalize(query);
    }
    // Also needed when the open failed, because SQLite usually hands back a handle then too;
    // closing a null one does nothing.
    sqlite3_close(db);
    return row;
}

struct OddRecordRow {
    const char* name;
    const char* insert;  // SQL storing the row under "save"
};

class OddRecordRowTest : public SaveStoreTest, public ::testing::WithParamInterface<OddRecordRow> {};

TEST_P(OddRecordRowTest, IsKeptAsideByteForByteBeforeAFreshRecordStarts) {
    sqlite3* db = nullptr;
    // A second connection to the same file, because SetString stores text and could not produce
    // these rows.
    ASSERT_EQ(sqlite3_open(prefs->FilePath().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, GetParam().insert, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    const std::string original = RowInFile(prefs->FilePath(), SaveManager::SAVE_KEY);
    // Without this guard, a row that was never inserted would read as empty before and after, and
    // the comparison at the end would pass with nothing tested.
    ASSERT_FALSE(original.empty());
    ASSERT_NO_FATAL_FAILURE(Crash());  // the store reads the row as it starts

    EXPECT_EQ(Launch().state, SaveState());
    EXPECT_THAT(logLines, Contains(AllOf(HasSubstr("The save record cannot be read"), HasSubstr("not as text"),
                                         HasSubstr("\"save.unreadable\""))));
    ASSERT_NO_FATAL_FAILURE(Crash());
    // Type name, storage class and bytes must all match, so a copy that went through a text
    // conversion would be noticed even if it looked the same when printed.
    EXPECT_EQ(RowInFile(prefs->FilePath(), SaveManager::UNREADABLE_KEY), original);
    EXPECT_EQ(StoredRecord(), SaveState());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OddRecordRowTest,
    ::testing::Values(
        OddRecordRow{"Blob", "INSERT OR REPLACE INTO prefs VALUES ('save', 'string', x'61626364')"},
        OddRecordRow{"EmptyBlob", "INSERT OR REPLACE INTO prefs VALUES ('save', 'string', x'')"},
        OddRecordRow{"MisspeltType", "PRAGMA ignore_check_constraints = ON;"
                                     "INSERT OR REPLACE INTO prefs VALUES ('save', 'strign', 'YbIqruqSTPbw')"},
        OddRecordRow{"WholeNumber", "INSERT OR REPLACE INTO prefs VALUES ('save', 'int', 1234567)"},
        OddRecordRow{"Real", "INSERT OR REPLACE INTO prefs VALUES ('save', 'float', 0.1)"}),
    CaseName);

// --- colour ids ------------------------------------------------------------------------------

TEST(PaletteIndex, ColourIdsWrapAroundThePaletteAtBothEnds) {
    // The remainder in C++ takes the sign of the id, so a negative one must be raised by the size:
    // -6 of 5 leaves -1, which becomes 4, and INT_MIN leaves -3, which becomes 2. Turning the id
    // into size_t first would not do, as -1 would then give 0 with a 64-bit size_t.
    const struct {
        int id;
        size_t size;
        size_t index;
    } cases[] = {{0, 5, 0}, {4, 5, 4}, {5, 5, 0}, {7, 5, 2}, {-1, 5, 4}, {-6, 5, 4}, {INT_MAX, 5, 2}, {INT_MIN, 5, 2}, {3, 1, 0}};
    for (const auto& c : cases) EXPECT_EQ(ColorSelector::PaletteIndex(c.id, c.size), c.index) << c.id << " of " << c.size;
}

}  // namespace
}  // namespace thumpyard::test

// --- the lifetime kill count in the fight ----------------------------------------------------

namespace thumpyard::test {
namespace {

using KillCountTest = SaveStoreTest;

// The record's own text under "save", decoded, without the kill count's row.
SaveState RecordRow(const engine::Preferences& store) {
    // Avoids DumpStoredRecord, which would merge in a waiting count. That lets a test tell a count
    // inside the record from one that is still only beside it.
    return Helper::Deserialize<SaveState>(Helper::Decrypt(store.GetString(SaveManager::SAVE_KEY)));
}

TEST_F(KillCountTest, AKillFlushesTheCountAloneAndTheNextRecordWriteTakesItIn) {
    SaveManager& save = Launch();
    const std::string record = prefs->GetString(SaveManager::SAVE_KEY);
    save.AddTotalKillCount(1);
    save.AddTotalKillCount(1);
    EXPECT_EQ(prefs->GetString(SaveManager::SAVE_KEY), record) << "a kill does not write the record";
    ASSERT_NO_FATAL_FAILURE(Crash());
    EXPECT_EQ(SaveManager::StoredKillCount(*prefs), 2);
    EXPECT_EQ(RecordRow(*prefs).totalKillCount, 0);

    SaveManager& again = Launch();
    EXPECT_EQ(again.state.totalKillCount, 2);
    again.AddTotalKillCount(1);
    // This writes the whole record, so the 2 kills loaded and the 1 just added move into it as 3.
    // The launch at the end must find 3 again, from the record alone.
    again.SetLastKill(3);
    ASSERT_NO_FATAL_FAILURE(Crash());
    EXPECT_FALSE(prefs->Stored(SaveManager::KILL_COUNT_KEY)) << "the record's write removes the row";
    EXPECT_EQ(RecordRow(*prefs).totalKillCount, 3);
    EXPECT_EQ(Launch().state.totalKillCount, 3);
}

// The row goes through the record's cipher: the count cannot be raised in the file by hand,
// and a row that does not read leaves the record's count standing.
TEST_F(KillCountTest, TheRowIsEncryptedAndARowThatDoesNotReadIsLeftOut) {
    SaveManager& save = Launch();
    save.state.totalKillCount = 6;
    save.Save();
    save.AddTotalKillCount(1);
    ASSERT_NO_FATAL_FAILURE(Crash());
    EXPECT_NE(prefs->GetString(SaveManager::KILL_COUNT_KEY), "7");
    EXPECT_EQ(SaveManager::StoredKillCount(*prefs), 7);

    for (const char* tampered : {"99999", "", "not base64 at all"}) {
        SCOPED_TRACE(tampered);
        prefs->SetString(SaveManager::KILL_COUNT_KEY, tampered);
        prefs->Save();
        EXPECT_EQ(SaveManager::StoredKillCount(*prefs), std::nullopt);
        // The count of 7 was held only by the row that has been overwritten, so the launch falls
        // back to the 6 in the record.
        EXPECT_EQ(Launch().state.totalKillCount, 6);
        ASSERT_NO_FATAL_FAILURE(Crash());
    }
}

// The record may become unreadable while a newer kill count waits beside it: the record is kept
// aside as ever, and the fresh record starts from the count, which still reads.
TEST_F(KillCountTest, AnUnreadableRecordLeavesTheKillCountBesideItToTheFreshRecord) {
    SaveManager& save = Launch();
    save.AddTotalKillCount(9);
    ASSERT_NO_FATAL_FAILURE(Crash());
    prefs->SetString(SaveManager::SAVE_KEY, "not a record");
    prefs->Save();
    // The record written at the first launch held 0 kills, and it is now damaged as well, so the 9
    // can only come from the row. The fresh record stored during this launch takes it in.
    EXPECT_EQ(Launch().state.totalKillCount, 9);
    EXPECT_EQ(prefs->GetString(SaveManager::UNREADABLE_KEY), "not a record") << "the damaged record is kept aside";
    ASSERT_NO_FATAL_FAILURE(Crash());
    EXPECT_FALSE(prefs->HasKey(SaveManager::KILL_COUNT_KEY)) << "the fresh record holds the count now";
    EXPECT_EQ(RecordRow(*prefs).totalKillCount, 9);
}

TEST_F(KillCountTest, AKillInAGroupIsWrittenWithTheRecord) {
    SaveManager& save = Launch();
    save.SaveTogether([&] {
        save.AddTotalKillCount(2);
        save.SetLastKill(2);
    });
    ASSERT_NO_FATAL_FAILURE(Crash());
    // Outside a group AddTotalKillCount would have left a row here. Inside one, its change waits
    // for the write of the record at the end of the group.
    EXPECT_FALSE(prefs->Stored(SaveManager::KILL_COUNT_KEY));
    EXPECT_EQ(RecordRow(*prefs).totalKillCount, 2);
}

// The row holds the count itself, so a count set in place before the kill is kept whole.
TEST_F(KillCountTest, ACountSetInPlaceIsKeptByTheNextKill) {
    SaveManager& save = Launch();
    // Not saved, so the record on disk still says 0. The 15 loaded after the crash must come from
    // the row.
    save.state.totalKillCount = 14;
    save.AddTotalKillCount(1);
    ASSERT_NO_FATAL_FAILURE(Crash());
    EXPECT_EQ(Launch().state.totalKillCount, 15);
}

TEST_F(KillCountTest, TheDumpShowsTheCountOfTheLastKill) {
    SaveManager& save = Launch();
    save.AddTotalKillCount(4);
    std::string error;
    const std::optional<std::string> xml = SaveManager::DumpStoredRecord(&error);
    ASSERT_TRUE(xml) << error;
    // The record itself still says 0 at this point, so a 4 in the XML shows that the dump merges
    // the row in.
    EXPECT_THAT(*xml, HasSubstr("<totalKillCount>4</totalKillCount>"));
}

TEST_F(KillCountTest, ResetSaveDropsTheRowAndTheNextSaveWritesTheCount) {
    SaveManager& save = Launch();
    save.AddTotalKillCount(5);
    save.ResetSave();
    EXPECT_FALSE(prefs->HasKey(SaveManager::KILL_COUNT_KEY));
    // The reset kept the 5 in memory, and a full save puts it into the record itself.
    save.Save();
    ASSERT_NO_FATAL_FAILURE(Crash());
    EXPECT_EQ(RecordRow(*prefs).totalKillCount, 5);
}

// A run is killed at every file operation of its writes: the fresh record (write 1), two kills
// (2 and 3) and the match end that takes them in (4). A kill killed in its own write is counted
// or not, never half; the kills of finished writes are always there; nothing is counted twice,
// and the match end leaves its results and both kills, or the state before it.
class KillCrashTest : public PassphraseTest {};

TEST_F(KillCrashTest, AKillAnywhereInTheWritesNeitherLosesNorDoublesAKill) {
    constexpr int WRITES = 4;
    // Every point must kill the child in each of the four writes, or the SIGKILL check below
    // fails. The eight must also reach from before a write takes effect to after it, which the
    // last check of the loop verifies.
    constexpr int POINTS = 8;
    for (int write = 1; write <= WRITES; ++write) {
        std::vector<std::string> seen;
        for (int point = 1; point <= POINTS; ++point) {
            SCOPED_TRACE("write " + std::to_string(write) + " point " + std::to_string(point));
            const engine::test::TempDir folder;
            // No store is open here, because the fixture is PassphraseTest and not SaveStoreTest:
            // an SQLite connection must not be carried across a fork. The child inherits the
            // loaded passphrase.
            const pid_t child = fork();
            ASSERT_NE(child, -1);
            if (child == 0) {
                // No gtest in here: how the child ends tells the parent how far it got.
                engine::StoreFaults::Plan plan;
                plan.crashCommit = write;
                plan.crashPoint = point;
                // Set before the store opens, so the plan is in force for its first write. It
                // exists only in the child's memory, and the parent can open the same folder later
                // without being killed.
                engine::StoreFaults::SetPlan(plan);
                engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
                const std::unique_ptr<engine::Preferences> store = engine::Preferences::Open(folder.Path(), nullptr);
                if (!store) _exit(2);
                engine::Preferences::SetCurrent(store.get());
                engine::Scene scene;
                SaveManager& save = scene.CreateObject("SaveManager").AddComponent<SaveManager>();
                save.AddTotalKillCount(1);
                save.AddTotalKillCount(1);
                save.SaveTogether([&] {
                    save.SetLastKill(2);
                    save.SetBestKill(2);
                });
                // Leaves without running destructors or exit handlers, so the child does not
                // delete the folder that the parent is about to read. Getting here means that the
                // planned kill never came, which the parent reports as a failure.
                _exit(0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            // A normal exit fails the test: status 0 means the planned point was not reached, and
            // exit code 2 means the child could not open its store.
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

            std::string error;
            const auto store = engine::Preferences::Open(folder.Path(), &error);
            ASSERT_TRUE(store) << error;
            engine::Preferences::SetCurrent(store.get());
            // Has to be asked before a manager wakes, because waking stores a fresh record when
            // there is none and would hide the difference.
            const bool hadRecord = store->HasKey(SaveManager::SAVE_KEY);
            SaveState loaded;
            {
                engine::Scene scene;
                // The state is copied out, since the manager dies with its scene. The inner block
                // ends the scene while the store is still current and open.
                loaded = scene.CreateObject("SaveManager").AddComponent<SaveManager>().state;
            }
            engine::Preferences::SetCurrent(nullptr);
            const int kills = loaded.totalKillCount;
            const bool ended = loaded.bestKill == 2;
            EXPECT_TRUE(hadRecord || write == 1) << "only the first write can leave no record";
            // The kills of the writes that finished, and the one in flight if it got through.
            EXPECT_GE(kills, std::clamp(write - 2, 0, 2));
            // With the bound above, the allowed kills are 0 when write 1 is hit, 0 to 1 for write
            // 2, 1 to 2 for write 3, and exactly 2 for write 4.
            EXPECT_LE(kills, std::clamp(write - 1, 0, 2));
            if (write == WRITES) {
                // Before the match end is committed the 2 comes from the row, afterwards from the
                // record. Adding the two together would give 4.
                EXPECT_EQ(kills, 2);
                EXPECT_EQ(loaded.lastKill, ended ? 2 : 0) << "the match end is all there or not at all";
            } else {
                EXPECT_FALSE(ended);
            }
            // Sums up the outcome as a short text, such as "no record, 0", "1" or "2 ended", so
            // that the outcomes of one write can be compared.
            seen.push_back((hadRecord ? "" : "no record, ") + std::to_string(kills) + (ended ? " ended" : ""));
        }
        // The first operation of a write is too early for it, past the last one it is done.
        SCOPED_TRACE("write " + std::to_string(write));
        // Write 1 should go from "no record, 0" to "0", write 2 from "0" to "1", write 3 from "1"
        // to "2", and write 4 from "2" to "2 ended". If first and last were equal, the kills would
        // all lie on one side of the write and the bounds above would prove little.
        EXPECT_NE(seen.front(), seen.back());
    }
}

}  // namespace
}  // namespace thumpyard::test
