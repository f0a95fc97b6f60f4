// Remote settings fetched from a settings address (the development server's /settings): the
// encrypted default until something is published, a valid update that retunes the ads, what the
// last fetch brought at the next launch, and updates that do not decode, which change nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ServicesFixture.h"
#include "bridgeloom/BridgeloomConfig.h"
#include "bridgeloom/consent/RemoteSettingsManager.h"
#include "engine/platform/ConfigFile.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/RemoteSettings.h"
#include "progress/KettlebirdSecurity.h"
#include "support/DevServerProcess.h"

namespace thumpyard::test {
namespace {

using BL::Records::ServiceRecords;
using Intervals = std::vector<int32_t>;

// Read from disk on first use and kept for the whole run, so the returned reference stays valid
// and can serve in default arguments.
const BL::Records::RemoteSettingsConfig& GameSettings() {
    static const BL::Records::RemoteSettingsConfig records =
        ServiceRecords::Read(engine::ConfigFile::Load(THUMPYARD_SOURCE_ASSETS "/config/services.json", "services"))
            .RemoteSettingsConfig;
    return records;
}

// The interstitial intervals the encrypted default of services.json holds.
Intervals DefaultIntervals() {
    // Decrypts the shipped default in place of repeating its numbers, so retuning services.json
    // does not break the tests. The result is used directly, so that default has to decode.
    const auto data = BL::Production::RemoteSettingsManager::FromJson(
        KettlebirdSecurity::DecryptStringAES(GameSettings().defaultSettings, GameSettings().securityKey));
    return data->adManager.interstitialRequestWaitIntervals;
}

// The server's published settings: the ad tuning with these intervals, sealed with `key`.
class Published {
public:
    // Passing another key yields text that is properly sealed but that the game cannot open, which
    // one of the spoiled updates below relies on.
    void Write(const Intervals& intervals, const std::string& key = GameSettings().securityKey) const {
        BL::Production::RemoteSettingsData data;
        data.adManager.interstitialRequestWaitIntervals = intervals;
        const std::string sealed =
            KettlebirdSecurity::EncryptStringAES(BL::Production::RemoteSettingsManager::ToJson(data), key);
        // The outer object and its key stay readable and the value alone is sealed. Each write
        // replaces the previous file and closes it before returning.
        std::ofstream(Path()) << nlohmann::json{{GameSettings().remoteSettingsKey, sealed}}.dump();
    }
    std::string Path() const { return folder.File("published.json"); }

private:
    // The folder lasts as long as this object, so tests declare it before the server that reads
    // from it.
    engine::test::TempDir folder;
};

const Intervals& InForce() { return BL::Bridgeloom::AdManagerParametersConfig->interstitialRequestWaitIntervals; }
const std::string& Source() { return BL::Bridgeloom::Instance->RemoteSettingsSource(); }

// A minute in the background: a new session, which fetches the settings again.
void NewSession(HeadlessGame& game) {
    // Script times count from the start of the game, not from the call. At 3 s this plays "at 3.1
    // background 60" and runs until 3.5; the minute away is not added to that end time.
    game.PlayScript("at " + std::to_string(Now(game) + 0.1) + " background 60", static_cast<float>(Now(game)) + 0.5f);
}

TEST(ServedSettings, TheDefaultStandsUntilTheServerPublishesAndAValidUpdateRetunesTheAds) {
    const Published published;
    // Handed a path where no file exists yet; the server is expected to pick the file up once it
    // is written, without a restart.
    const DevServerProcess server({"--settings", published.Path()});
    HeadlessGame game(HeadlessGameOptions().Settings(server.Url() + "/settings"));
    game.Frames(3);
    EXPECT_EQ(Source(), "default") << "nothing published yet";
    EXPECT_EQ(InForce(), DefaultIntervals());

    published.Write({4, 9});
    NewSession(game);
    EXPECT_EQ(InForce(), (Intervals{4, 9}));
    EXPECT_EQ(Source(), "server");
    // The fetched settings are also kept in the preferences, which is what the next launch starts
    // from.
    EXPECT_TRUE(engine::Preferences::Current()->HasKey(engine::RemoteSettings::STORED_KEY));
}

TEST(ServedSettings, ALaunchStartsFromWhatTheLastFetchBrought) {
    const Published published;
    published.Write({4, 9});
    engine::test::TempDir data;
    {
        const DevServerProcess server({"--settings", published.Path()});
        // Fetches once and saves the result in the shared folder. The block then ends the game
        // first and its server after it, so nothing from this launch is left but the data.
        HeadlessGame first(HeadlessGameOptions().DataDir(data.Path()).Settings(server.Url() + "/settings"));
        first.Frames(3);
    }
    // Answers with an error, so the intervals seen below cannot have come from a new fetch.
    const DevServerProcess failing({"--fault", "status-500"});
    HeadlessGame game(HeadlessGameOptions().DataDir(data.Path()).Settings(failing.Url() + "/settings"));
    EXPECT_EQ(InForce(), (Intervals{4, 9})) << "applied at creation, before any fetch";
    game.Frames(3);
    // After the failed fetch the source is named "stored", which tells it apart from both a fresh
    // answer and the built-in default.
    EXPECT_EQ(Source(), "stored");
    EXPECT_EQ(InForce(), (Intervals{4, 9}));
}

TEST(ServedSettings, AnUpdateThatDoesNotDecodeKeepsThePreviousValues) {
    // Each row is a function because the damage is done to the served file halfway through the
    // test. The first row seals {2, 2}, so an update accepted by mistake would be visible in the
    // intervals.
    const struct {
        const char* name;
        std::function<void(const Published&)> spoil;
    } cases[] = {
        {"another key", [](const Published& p) { p.Write({2, 2}, std::string(32, 'q')); }},
        {"not JSON", [](const Published& p) { std::ofstream(p.Path()) << "<html>a proxy's error page</html>"; }},
        {"nothing published", [](const Published& p) { std::filesystem::remove(p.Path()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Published published;
        published.Write({4, 9});
        const DevServerProcess server({"--settings", published.Path()});
        HeadlessGame game(HeadlessGameOptions().Settings(server.Url() + "/settings"));
        game.Frames(3);
        // The good update must be in force before it is spoiled, or keeping it afterwards would
        // mean nothing.
        ASSERT_EQ(InForce(), (Intervals{4, 9}));
        c.spoil(published);
        NewSession(game);
        EXPECT_EQ(InForce(), (Intervals{4, 9}));
        // The source keeps naming the last update that was accepted; a bad one sends the game back
        // neither to the default values nor to the default label.
        EXPECT_EQ(Source(), "server");
    }
}

}  // namespace
}  // namespace thumpyard::test
