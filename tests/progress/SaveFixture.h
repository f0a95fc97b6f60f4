#pragma once
// What the save tests share: the test passphrase, a full record with its stored form made by
// the openssl tool, and fixtures that give each test its own data folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "NamedCase.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/AssetPaths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ScopedEnv.h"
#include "support/TempDir.h"
#include "progress/Helper.h"
#include "progress/SaveManager.h"
#include "progress/SaveState.h"

namespace thumpyard::test {

// Every vector of the save cipher below was made under this passphrase, whose key is
//   printf '%s' 'Thump!Yard#Test17' | md5sum | cut -c1-32   ->  57f4d41f013b9539452c1b17f3f63372
inline constexpr const char* TEST_PASSPHRASE = "Thump!Yard#Test17";
inline constexpr const char* TEST_KEY_HEX = "57f4d41f013b9539452c1b17f3f63372";

// A record with every field away from its fresh value: a negative number, the largest one,
// escaped and non-ASCII names, an empty and an absent name, and a repeated name.
inline SaveState FullRecord() {
    SaveState s;
    s.bestKill = 12;
    s.bestScore = 3456;
    s.bestSurviveTime = 187;
    s.bestMaxCombo = 5;
    s.lastKill = 3;
    s.lastScore = -7;
    s.lastSurviveTime = 42;
    s.lastMaxCombo = 2;
    s.totalKillCount = 2147483647;
    s.isFirstPlay = false;
    s.facebookLiked = true;
    s.youtubeSubscribed = true;
    s.skinsStatus = {{"defaultSkin", false}, {"pirate", true},      {"Çowboy <&> \"'", false},
                     {"", true},            {std::nullopt, false}, {"pirate", false}};
    s.equippedSkinName = "pirate";
    s.defaultSkinColorId = 4;
    s.rewardedCount = 9;
    s.interstitialCount = 31;
    s.unlockedSkinCount = 2;
    s.socialButtonNextId = 3;
    return s;
}

// The XML text of FullRecord(), byte for byte as the game writes it.
inline constexpr std::string_view FULL_RECORD_XML = R"xml(<?xml version="1.0" encoding="utf-8"?>
<SaveState xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <bestKill>12</bestKill>
  <bestScore>3456</bestScore>
  <bestSurviveTime>187</bestSurviveTime>
  <bestMaxCombo>5</bestMaxCombo>
  <lastKill>3</lastKill>
  <lastScore>-7</lastScore>
  <lastSurviveTime>42</lastSurviveTime>
  <lastMaxCombo>2</lastMaxCombo>
  <totalKillCount>2147483647</totalKillCount>
  <isFirstPlay>false</isFirstPlay>
  <facebookLiked>true</facebookLiked>
  <twitterFollowed>false</twitterFollowed>
  <youtubeSubscribed>true</youtubeSubscribed>
  <instagramFollowed>false</instagramFollowed>
  <skinsStatus>
    <SkinStatus>
      <name>defaultSkin</name>
      <isLocked>false</isLocked>
    </SkinStatus>
    <SkinStatus>
      <name>pirate</name>
      <isLocked>true</isLocked>
    </SkinStatus>
    <SkinStatus>
      <name>Çowboy &lt;&amp;&gt; "'</name>
      <isLocked>false</isLocked>
    </SkinStatus>
    <SkinStatus>
      <name />
      <isLocked>true</isLocked>
    </SkinStatus>
    <SkinStatus>
      <isLocked>false</isLocked>
    </SkinStatus>
    <SkinStatus>
      <name>pirate</name>
      <isLocked>false</isLocked>
    </SkinStatus>
  </skinsStatus>
  <equippedSkinName>pirate</equippedSkinName>
  <defaultSkinColorId>4</defaultSkinColorId>
  <rewardedCount>9</rewardedCount>
  <interstitialCount>31</interstitialCount>
  <unlockedSkinCount>2</unlockedSkinCount>
  <socialButtonNextId>3</socialButtonNextId>
</SaveState>
)xml";

// FULL_RECORD_XML saved as full-record.xml (ending in its one line break), then
//   openssl enc -des-ede-ecb -K 57f4d41f013b9539452c1b17f3f63372 -nosalt -in full-record.xml | base64 -w0
// and back:
//   base64 -d <<< "$FULL_RECORD_VECTOR" | openssl enc -d -des-ede-ecb -K 57f4d41f013b9539452c1b17f3f63372 -nosalt
inline constexpr std::string_view FULL_RECORD_VECTOR =
    "YbIqruqSTPbwbBWdMmQp+pVmmAklb5Sx820LPqkwnhgQ7qzXioW0UM4eOA2fSgOk+hNNycUnYpMH20bDydmYem/08Xdik88Q2mIZ"
    "EMggoHibSECSjoHWOxm7VFBN/K7z97k82ON2jEFXyliI2t2FbQVsRNU7JTOUZ8dVH7+833zqnbqit/UqoFBpD2uClN73LLGCYZHx"
    "D2vOQ9beBanGPxScwbzun0BKoPGO7BqjkSIvEjtAb0ztQ5FZujwuRg8tWkINxSK1RDTVGfZqo9C6L9wIPPYbgVpQzFH6z2CUVexH"
    "0xK2KW5JC3wsiacSWAxY4Ei3C9rSQQAzHDSYvuaOzSLCX2J9iMXxW0Z5KI3P7gRjkc4Wfb+j1xMepH3IZYTZZICvhuMJIrCangTw"
    "7AyOFHjLOaRR4liThjmm8xnZnLvkViEEsLYCeUgGDNyk8QDDCa5GvQ20SU6/XqYHvZNzyuuYHEiibnjyU4Zu7wbJ2NWqdmFlrrBv"
    "2F7icGngBWZ3+ilLpuzcAq5e4nBp4AVmdyrsj786yJjw+l6Ws0nit5evFR0oYr8slfzNTPRSkHeGzbPTxAEKvYtkNp7IQWFlzeLu"
    "80eBc3UgMT8RCM1onfqFvjqcXWoOXJovP05GHINasnUprJ/jImGtVU8AWaERvsQOMLkVaamEzL5vaaS0hizY5Y3jSrM9W6/4g99U"
    "7mLRcx1z7euz4ouvmLukcvGXhwdYYXnex1uKJVf06vHSMiB77hepxDrUpn8mI74gqn0DuEnHEMsHRG0Mk8Z8eVuXtFnHxi0OSDSN"
    "uEnHEMsHRG3YxZ/4KJznM/EyicqV2YjNGqyGbV50gI8LhwETuIriEUZzQnlnjLARpRTBOAG2QDDp3MSKTePj0+Zk77FMVHuZf0YR"
    "O3Gq+MgltPAUcla278rO77BCbn9usND6Ygp1UZyVvYHWvlLomi2H+d8XAi1ZpWbAOvCewejBnrPdlPHvC4zea/ubJEU0HNyMFtn1"
    "IEJqxJgPnTSVSkOHCIZP7dWgCjTzAMCsaeKfcQiWhM/RwReOyUFg7FBXbkjUeY22FhQ55p8+ZOMDxumrwt37N+dFncaAgnnRKAse"
    "hQfRA034rYxFzeOAb6XP0F+TrVABKjlUDueT6D2hqApsyWkW+XN+f0YRO3Gq+MgltPAUcla278rO77BCbn9usND6Ygp1UZx+E2uk"
    "M/Um9XzISwLn48uaKAu6F49GPjJNHeT7OyB7dnCv4g3mmUOWJ1tK5+f4bnCyDlWMhycfetBfk61QASo5VA7nk+g9oagKbMlpFvlz"
    "fn9GETtxqvjIJbTwFHJWtu/Kzu+wQm5/brDQ+mIKdVGcsaVkaJmiDyPBnrPdlPHvC/HwEsGuzE4bAc7pOxRM3kZNLQCMKk9OeORT"
    "0wacmatXhfSSrVEs35zyxR7WShE3KQo08wDArGniClss/qmrhYISS5X+LPiOWPHWtBqquVsEEkuV/iz4jlhWvuWndUuM90y7JaqY"
    "5y6lbdmEx/EseHm5aIPEQg8MYpRv+Att1MbOVL5bQCJ0ZiFZSDozywtyr8mdYM9l7HcZextur+jD7Z+FH2EAsBcoVOK56QzioVvH"
    "wiU8GdMoPNZsdBzg8RLtCxeOyUFg7FBXlQwam+BqhmCxE41riJzd8ZXB/wAhsYQRM00QYqlMx3FdmBE7fTVbojPNzSf5aZkm85a4"
    "i38/JXmE/B2jxvKTVUPAAOJpE+ZN/ecJ94Pbs6DmOsIzrBupzZWoSke4wDMYo8hNtM//RcJa3rYcigd3LBmfQBQz3b7NJ9R6E6Dh"
    "7UX/nrsy5ib4n/ls8mPf64CcJnsq+yxVpVg/Lwkfvaqng8cdu+pKIDRO6PCwxAoN69Ju/ArXjgm2fWAtjseiSlh3B0tgMUP2IR4M"
    "Ug2EOkPTnEKf6jXiI4qil7cmVc9I0ifNN4VQ2tOXN4SbFg/m1pC3DAD4XBL/b0MSE8l+9Zvqh79NRee1efTQvqru9Q6iWStFumNv"
    "BEkIkisxyeVW8HPlOGoOSzFCvY4=";

// A record as another writer would store it (a UTF-16 declaration over UTF-8 bytes, CRLF line
// breaks, the namespaces the other way round, most fields left out):
//   printf '<?xml version="1.0" encoding="utf-16"?>\r\n<SaveState xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">\r\n  <bestKill>21</bestKill>\r\n  <bestScore>900</bestScore>\r\n  <isFirstPlay>false</isFirstPlay>\r\n  <skinsStatus>\r\n    <SkinStatus>\r\n      <name>viking</name>\r\n      <isLocked>false</isLocked>\r\n    </SkinStatus>\r\n  </skinsStatus>\r\n  <equippedSkinName>viking</equippedSkinName>\r\n  <socialButtonNextId>2</socialButtonNextId>\r\n</SaveState>' | openssl enc -des-ede-ecb -K 57f4d41f013b9539452c1b17f3f63372 -nosalt | base64 -w0
inline constexpr std::string_view TOOL_RECORD_VECTOR =
    "YbIqruqSTPbwbBWdMmQp+pVmmAklb5Sx820LPqkwnhgt9n/x7T5LqCUBQuk1xiOPiQFe47A9DABEKrq9BqswKYgqAFuvSPmaQUru"
    "9KXVYwaB6PrBx0A4mmlQaCeSoGwmiX8OMC6BVvZlaHdmvD0kxy+fnphd5bk4KoIicU14DamfG/2yvtOT9fhSOwTpCiWH6JQ5Q3gV"
    "WsPm+MLPeQZBT0W6Q0IMpprX3je6SRnoh1R67qvS/0f6nxq7hwL9EkEYD1fL188bhnBvbwwQNr4vh1+Bsy4A/HII+2GdQquRs3bl"
    "wijAc4tmLJbJY39Ba3LJrRWO5jkpzYJmx/ntPmTNwf9yO7yttoJh8sUe1koRNylLPJSDof66I25I1HmNthYUqRBvcE1/ScWd3H2D"
    "FgwzYsL3BipI3U8SHt0YziAbNXZDdpHFE47gzgHO6TsUTN5Gey+RgX/oWV9DhwiGT+3VoEs8lIOh/rojlQwam+BqhmCxE41riJzd"
    "8fM1R2Lodi1k85a4i38/JXnughzVX9UgO84cn5Q4UiR/7zdQROZRL5PB9Hh7tdVrgqlgANnppYCncQq7bFqigW2C485/V+3zwha2"
    "/KUgyjZ9A0/P93rB4aY+Yhgs4TlDpAZJr9cI5DmT77DVMWIqNTg=";

inline SaveState ToolRecord() {
    SaveState s;
    s.bestKill = 21;
    s.bestScore = 900;
    s.isFirstPlay = false;
    s.skinsStatus = {{"viking", false}};
    s.equippedSkinName = "viking";
    s.socialButtonNextId = 2;
    return s;
}

// Runs each test under TEST_PASSPHRASE.
class PassphraseTest : public ::testing::Test {
protected:
    void SetUp() override { Helper::LoadPassphrase(engine::AssetPaths::Root()); }

private:
    engine::test::ScopedEnv passphrase_{Helper::PASSPHRASE_VARIABLE, TEST_PASSPHRASE};
};

// A data folder of the test's own with a preference store that is Current, and the engine log
// kept in `logLines`.
class SaveStoreTest : public PassphraseTest {
protected:
    void SetUp() override {
        PassphraseTest::SetUp();
        previousSink_ = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
        ASSERT_NO_FATAL_FAILURE(OpenStore());
    }

    void TearDown() override {
        CloseWithoutSaving();
        engine::Log::SetSink(previousSink_);
    }

    // Starts a SaveManager in a scene of its own; it loads as it wakes.
    SaveManager& Launch() {
        scene_.reset();
        scene_ = std::make_unique<engine::Scene>();
        return scene_->CreateObject("SaveManager").AddComponent<SaveManager>();
    }

    // Ends the game without flushing, as a crash would, and opens the store file again: only
    // what was flushed is still there.
    void Crash() {
        CloseWithoutSaving();
        ASSERT_NO_FATAL_FAILURE(OpenStore());
    }

    // Adds a SaveManager to the running scene.
    SaveManager& AddSecondManager() { return scene_->CreateObject("SaveManager2").AddComponent<SaveManager>(); }

    // The record stored under "save", decoded, with a kill count flushed after it taken in.
    SaveState StoredRecord() const {
        std::string error;
        const std::optional<std::string> xml = SaveManager::DumpStoredRecord(&error);
        if (!xml) throw SaveRecordError(error);
        return Helper::Deserialize<SaveState>(*xml);
    }

    // Puts `text` under "save" and flushes it.
    void StoreRaw(std::string_view text) {
        prefs->SetString(SaveManager::SAVE_KEY, text);
        ASSERT_TRUE(prefs->Save());
    }

    bool Logged(std::string_view line) const { return std::ranges::find(logLines, line) != logLines.end(); }

    engine::test::TempDir dir;
    std::unique_ptr<engine::Preferences> prefs;
    std::vector<std::string> logLines;

private:
    void OpenStore() {
        std::string error;
        prefs = engine::Preferences::Open(dir.Path(), &error);
        ASSERT_TRUE(prefs) << error;
        engine::Preferences::SetCurrent(prefs.get());
    }

    void CloseWithoutSaving() {
        scene_.reset();
        engine::Preferences::SetCurrent(nullptr);
        prefs.reset();
    }

    std::unique_ptr<engine::Scene> scene_;
    std::function<void(engine::LogLevel, std::string_view)> previousSink_;
};

}  // namespace thumpyard::test
