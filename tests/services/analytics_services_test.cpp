// Analytics on the real hub and the desktop stand-ins of the three services: the parameter rules
// of each handler, the calls dropped while analytics are off, the bucket rule at the match end,
// the order of the match end's events across the services, and the services that answer later.

#include <gtest/gtest.h>

#include <optional>

#include "ServicesFixture.h"
#include "bridgeloom/analytics/FacebookAnalyticsHandler.h"
#include "bridgeloom/analytics/FirebaseAnalyticsHandler.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "glue/AnalyticUtility.h"
#include "progress/SkinController.h"

namespace thumpyard::test {
namespace {

using engine::sdk::AnyValue;
using Service = engine::sdk::DesktopAnalytics::Service;
using P = BL::AnalyticPlatform;

// The hub's pointer is read again on each call, so a test that builds one game after another does
// not keep a reference to the manager it met first.
BL::IAnalyticManager& Manager() { return *BL::Bridgeloom::AnalyticManager; }

// Runs until consent has been given and all three services take calls.
bool AllServicesActive(HeadlessGame& game) {
    // A service drops the calls it gets before it is active, so the tests that look for a given
    // line assert this first. False means that five seconds passed without all three being ready.
    return RunUntil(
        game,
        [] {
            return Manager().IsServiceActive(P::GameAnalytics) && Manager().IsServiceActive(P::Firebase) &&
                   Manager().IsServiceActive(P::Facebook);
        },
        5.0f);
}

// The last line of `service` with this call and name.
std::optional<nlohmann::json> Line(HeadlessGame& game, Service service, const std::string& call,
                                   const std::string& name) {
    // Each match overwrites the one before, which is why the last line wins; no match leaves the
    // optional empty. A line without a name counts as named "", so calls such as activateApp are
    // found by passing an empty name.
    std::optional<nlohmann::json> found;
    for (const nlohmann::json& line : DiaryLines(game.Analytics().DiaryPath(service)))
        if (line["call"] == call && line.value("name", "") == name) found = line;
    return found;
}

// "name:type" for each parameter of a line.
std::vector<std::string> Params(const nlohmann::json& line) {
    // Diary order is kept, so comparing the result also checks the order of the parameters. A line
    // without params gives an empty list.
    std::vector<std::string> params;
    for (const nlohmann::json& p : line.value("params", nlohmann::json::array()))
        params.push_back(p["name"].get<std::string>() + ":" + p["type"].get<std::string>());
    return params;
}

// Each type is sent twice, without and with a value, because the event service treats a type it
// cannot take differently in the two cases: without a value the whole event is lost, with one only
// the offending entry. An int, for example, arrives as P:long in Plain_int, but Valued_int carries
// just Screen and Value.
TEST(AnalyticsHandlers, EachServiceTakesTheParameterTypesItsRulesAllow) {
    const struct {
        const char* type;
        AnyValue value;
        const char* firebase;           // the type the event service gets without a value; null: no event
        const char* firebaseWithValue;  // with a value; null: the entry is left out
    } cases[] = {
        {"string", std::string("Cook"), "string", "string"},
        {"float", 1.5f, "double", "double"},
        {"double", 2.5, "double", nullptr},
        {"int", int32_t{3}, "long", nullptr},
        {"long", int64_t{4}, "long", nullptr},
        {"bool", true, nullptr, nullptr},
    };
    HeadlessGame game(HeadlessGameOptions().Ads("fill=0,latency=0.5"));
    ASSERT_TRUE(AllServicesActive(game));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // One capture per case, so that a message logged for one type cannot satisfy the check of
        // the next.
        const LogCapture log;
        const std::string plain = std::string("Plain_") + c.type, valued = std::string("Valued_") + c.type;
        // Screen is a string, which is accepted both ways. It shows whether a refused P takes the
        // rest of the event with it.
        const BL::AnalyticParameters parameters = {{"Screen", std::string("Main")}, {"P", c.value}};
        Manager().SendEvent(plain, parameters);
        Manager().SendEvent(valued, parameters, 9.0f);

        const std::optional<nlohmann::json> firebase = Line(game, Service::Firebase, "logEvent", plain);
        ASSERT_EQ(firebase.has_value(), c.firebase != nullptr);
        if (c.firebase) {
            EXPECT_EQ(Params(*firebase), (std::vector<std::string>{"Screen:string", std::string("P:") + c.firebase}));
        }
        // The error and the missing event belong together: it is logged exactly for the types
        // whose plain event was not written, which in this table is bool alone.
        EXPECT_EQ(log.Has(engine::LogLevel::Error, BL::Production::FirebaseAnalyticsHandler::PARAMETER_TYPE_ERROR),
                  c.firebase == nullptr);

        const std::optional<nlohmann::json> withValue = Line(game, Service::Firebase, "logEvent", valued);
        // With a value the event goes out for all six types, even when P is refused.
        ASSERT_TRUE(withValue);
        std::vector<std::string> expected = {"Screen:string"};
        if (c.firebaseWithValue) expected.push_back(std::string("P:") + c.firebaseWithValue);
        // The value travels as one more parameter behind the caller's own, so it is last in the
        // list. Valued_float gives Screen:string, P:double, Value:double; Valued_bool gives
        // Screen:string, Value:double.
        expected.push_back("Value:double");
        EXPECT_EQ(Params(*withValue), expected);
        EXPECT_EQ(withValue->at("params").back()["value"], 9.0);
        // Leaving out an entry is a warning, not an error, and is expected for double, int, long
        // and bool.
        EXPECT_EQ(log.Has(engine::LogLevel::Warning,
                          BL::Production::FirebaseAnalyticsHandler::VALUE_PARAMETER_TYPE_WARNING),
                  c.firebaseWithValue == nullptr);

        // The app-event service takes the whole map either way, and the value to sum.
        for (const std::string& name : {plain, valued}) {
            const std::optional<nlohmann::json> facebook = Line(game, Service::Facebook, "appEvent", name);
            ASSERT_TRUE(facebook) << name;
            // The types keep their own names here: the float that the event service reports as
            // double stays float, and the bool is not refused.
            EXPECT_EQ(Params(*facebook), (std::vector<std::string>{"Screen:string", std::string("P:") + c.type}));
            // Here the value is a field of the line itself and not an entry in params, so the
            // parameter list is the same for both events.
            EXPECT_EQ(facebook->contains("value"), name == valued);
        }
    }
}

TEST(AnalyticsHandlers, ANamedEventReachesTheListedServicesInListOrderAndAnEmptyListNone) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=0,latency=0.5"));
    ASSERT_TRUE(AllServicesActive(game));
    // Made before the two sends, so that Names() leaves out the lines written while the services
    // started.
    const SentAnalytics sent(game);
    Manager().SendEvent("Ordered", {P::GameAnalytics, P::Firebase, P::Facebook});
    Manager().SendEvent("Nowhere", {});
    std::vector<Service> reached;
    // The lines of the three diaries come merged in the order of the calls, so this list shows the
    // order in which the services were reached.
    for (const AnalyticsLine& a : AnalyticsLines(game))
        if (a.line.value("name", "") == "Ordered") reached.push_back(a.service);
    EXPECT_EQ(reached, (std::vector<Service>{Service::GameAnalytics, Service::Firebase, Service::Facebook}));
    // One "Ordered" per service and no "Nowhere": an empty platform list means no service, not a
    // default set.
    EXPECT_EQ(sent.Names(), std::vector<std::string>(3, "Ordered"));
}

TEST(AnalyticsHandlers, WithConsentDeclinedNothingIsWrittenAndEveryCallCountsAsDroppedForItsServices) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=0,latency=0.5").Consent(engine::sdk::ConsentAnswer::Decline));
    // Gives the consent flow time to ask and get its Decline. The manager is then still
    // uninitialized, and the calls below must be harmless in that state.
    game.Seconds(3.0f);
    ASSERT_FALSE(Manager().IsInitialized());
    // A copy, so the calls below cannot change it. The checks use differences because start-up may
    // already have counted drops of its own.
    const BL::AnalyticStatistics before = Manager().Statistics();
    const BL::AnalyticDimensionEntry dimension[] = {{"Low", 0}, {"High", 10}};
    const int32_t list[] = {0, 5};
    // Each call counts once for each service it would have reached. A is meant for all three, B
    // with its bare value for GameAnalytics, C and D with parameters for Firebase and Facebook.
    // The numbered dimension belongs to GameAnalytics, the named dimension and both user
    // properties to Firebase. That makes 3 (A, B, dimension 01), 6 (A, C, D and three properties)
    // and 3 (A, C, D).
    Manager().SendEvent("A", {P::GameAnalytics, P::Firebase, P::Facebook});
    Manager().SendEvent("B", 1.0f);
    Manager().SendEvent("C", {{"K", std::string("v")}});
    Manager().SendEvent("D", {{"K", std::string("v")}}, 2.0f);
    Manager().SetCustomDimension01(3, dimension);
    Manager().SetCustomDimension("Kills", 3, dimension);
    Manager().SetUserProperty("Rewarded", 7, list);
    Manager().SetUserProperty("Rate", "Yes");
    const BL::AnalyticStatistics& after = Manager().Statistics();
    EXPECT_EQ(after[P::GameAnalytics].dropped - before[P::GameAnalytics].dropped, 3);
    EXPECT_EQ(after[P::Firebase].dropped - before[P::Firebase].dropped, 6);
    EXPECT_EQ(after[P::Facebook].dropped - before[P::Facebook].dropped, 3);
    for (const P p : {P::GameAnalytics, P::Firebase, P::Facebook}) {
        // A dropped call must not also count as a sent event.
        EXPECT_EQ(after[p].events, 0);
        EXPECT_FALSE(Manager().IsServiceActive(p));
    }
    for (const Service s : {Service::GameAnalytics, Service::Firebase, Service::Facebook})
        EXPECT_FALSE(std::filesystem::exists(game.Analytics().DiaryPath(s))) << "not even a line of start-up";
}

TEST(AnalyticsServices, TheServicesThatCheckFirstAnswerOnTheNextFrameAndDropWhatCameBefore) {
    // Ask leaves the consent question open, so the test can start analytics itself and knows in
    // which frame the services began their checks.
    HeadlessGame game(HeadlessGameOptions().Consent(engine::sdk::ConsentAnswer::Ask));
    const LogCapture log;
    Manager().Initialize();
    Manager().EnableAnalytics();
    // Sent in the same frame as the start. GameAnalytics takes calls at once, while Firebase and
    // Facebook are still waiting for their answers and drop this one; it is not queued for later.
    Manager().SendEvent("Early", {P::GameAnalytics, P::Firebase, P::Facebook});
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, BL::Production::FacebookAnalyticsHandler::NOT_INITIALIZED_WARNING));
    // One frame is enough for both answers. "Later" must therefore reach all three services, while
    // "Early" stays missing from two of them.
    game.Frames(1);
    Manager().SendEvent("Later", {P::GameAnalytics, P::Firebase, P::Facebook});
    EXPECT_TRUE(Line(game, Service::GameAnalytics, "designEvent", "Early"));
    EXPECT_FALSE(Line(game, Service::Firebase, "logEvent", "Early"));
    EXPECT_FALSE(Line(game, Service::Facebook, "appEvent", "Early"));
    for (const Service s : {Service::GameAnalytics, Service::Firebase, Service::Facebook})
        EXPECT_TRUE(Line(game, s, s == Service::GameAnalytics ? "designEvent" : s == Service::Firebase ? "logEvent" : "appEvent",
                         "Later"));
    const std::optional<nlohmann::json> asked = Line(game, Service::Firebase, "checkDependencies", "");
    const std::optional<nlohmann::json> answered = Line(game, Service::Firebase, "dependencies", "Available");
    ASSERT_TRUE(asked && answered);
    // The answer comes one frame after the question, not within the same call. The tolerance of
    // 1e-3 allows for rounding in the written times.
    EXPECT_NEAR(answered->at("t").get<double>() - asked->at("t").get<double>(), HeadlessGame::FRAME, 1e-3);
    EXPECT_TRUE(Line(game, Service::Facebook, "activateApp", "")) << "reported once the SDK was up";
}

TEST(AnalyticsServices, AFailedDependencyCheckKeepsTheEventServiceOffForTheRun) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=0,latency=0.5"));
    // Set before any frame has run, so it is in place when consent starts the dependency check.
    game.Analytics().dependencyStatus = engine::sdk::DependencyStatus::UnavailableMissing;
    const LogCapture log;
    // Waits for Facebook alone, since Firebase will not become active here and waiting for all
    // three would run into the time limit.
    ASSERT_TRUE(RunUntil(
        game, [] { return Manager().IsServiceActive(P::Facebook); }, 5.0f));
    game.Frames(2);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                        "Analytics - Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_FALSE(Manager().IsServiceActive(P::Firebase));
    const BL::AnalyticStatistics before = Manager().Statistics();
    Manager().SendEvent("UI_Button", {{"ScreenType", std::string("MainMenu")}});
    // An event with parameters is meant for Firebase and Facebook. With one of them off it counts
    // as dropped there and as sent on the other, so a failed service does not hold up its
    // neighbour.
    EXPECT_EQ(Manager().Statistics()[P::Firebase].dropped, before[P::Firebase].dropped + 1);
    EXPECT_EQ(Manager().Statistics()[P::Facebook].events, before[P::Facebook].events + 1);
}

TEST(AnalyticsServices, AResumeStartsTheAppEventServiceAgainWhenItFailedToStart) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=0,latency=0.5"));
    game.Analytics().facebookStarts = false;
    const LogCapture log;
    // Firebase being active shows that analytics have started, so Facebook's failure below is the
    // result of its own start and not of missing consent.
    ASSERT_TRUE(RunUntil(
        game, [] { return Manager().IsServiceActive(P::Firebase); }, 5.0f));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, BL::Production::FacebookAnalyticsHandler::INIT_FAILED_WARNING));
    EXPECT_FALSE(Manager().IsServiceActive(P::Facebook));
    // From here a start would succeed, but nothing tries again until the game resumes from the
    // background stay in the script.
    game.Analytics().facebookStarts = true;
    game.PlayScript("at 4 background 1", 4.5f);
    EXPECT_TRUE(Manager().IsServiceActive(P::Facebook));
    EXPECT_TRUE(Line(game, Service::Facebook, "activateApp", ""));
    int inits = 0;
    for (const nlohmann::json& line : DiaryLines(game.Analytics().DiaryPath(Service::Facebook)))
        inits += line["call"] == "init";
    // One init for the failed start and one for the resume. A third would mean that a service
    // already running was started again.
    EXPECT_EQ(inits, 2);
}


TEST(AnalyticsVocabulary, ABestFallsIntoTheBucketOfTheLargestThresholdNotAboveIt) {
    const struct {
        int kills, score;
        float seconds;
        const char *kill, *scored, *time;
        int whole;  // the survival time sent
    } cases[] = {
        {250, 99, 59.9f, "Kills_250", "Score_0", "Time_50", 59},
        {251, 100, 60.0f, "Kills_250", "Score_100", "Time_60", 60},
        {249, 101, 4.9f, "Kills_150", "Score_100", "Time_0", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kills);
        // A new game for each case, since 249 kills would be no best after the 251 of the case
        // before.
        HeadlessGame game(HeadlessGameOptions().Ads("fill=0,latency=0.5"));
        ASSERT_TRUE(AllServicesActive(game));
        game.EndMatch(c.kills, c.score, c.seconds, 1);
        // GameAnalytics gets the bucket as the name of the dimension line. Firebase gets a
        // property with a fixed name and the bucket as its value, so the two are looked up
        // differently.
        EXPECT_TRUE(Line(game, Service::GameAnalytics, "customDimension01", c.kill));
        EXPECT_TRUE(Line(game, Service::GameAnalytics, "customDimension02", c.scored));
        EXPECT_TRUE(Line(game, Service::GameAnalytics, "customDimension03", c.time));
        const std::optional<nlohmann::json> kills = Line(game, Service::Firebase, "userProperty", "Kills");
        const std::optional<nlohmann::json> time = Line(game, Service::Firebase, "userProperty", "Time");
        ASSERT_TRUE(kills && time);
        EXPECT_EQ(kills->at("value"), c.kill);
        EXPECT_EQ(time->at("value"), c.time);
        const std::optional<nlohmann::json> best = Line(game, Service::GameAnalytics, "designEvent", "GD_Player_Best_SurvivalTime");
        ASSERT_TRUE(best);
        EXPECT_EQ(best->at("value"), c.whole);
    }
}

TEST(AnalyticsVocabulary, TheMatchEndReachesTheThreeServicesInItsOrder) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=0,latency=0.5"));
    ASSERT_TRUE(AllServicesActive(game));
    // These numbers fall between thresholds and give Kills_10, Score_3000 and Time_90 below.
    game.EndMatch(12, 3450, 95.4f, 4);
    ASSERT_TRUE(game.Player().equippedSkin);
    const std::string skin = game.Player().equippedSkin->header;

    std::vector<std::string> expected;
    // These helpers write each expected call as one line of text, in the same form that the loop
    // over the diaries builds further down. The two must change together.
    auto design = [&](const std::string& name) { expected.push_back("gameanalytics designEvent " + name); };
    // One player event becomes two lines, Firebase before Facebook. An empty skin name leaves a
    // slash at the end, as in "Best/Kills/".
    auto player = [&](const std::string& status, const std::string& stat, const std::string& skinName) {
        for (const char* service : {"firebase logEvent", "facebook appEvent"})
            expected.push_back(std::string(service) + " GD_Player " + status + "/" + stat + "/" + skinName);
    };
    // The GameAnalytics dimension is set first and the Firebase property straight after it.
    auto dimension = [&](int slot, const std::string& key, const std::string& property) {
        expected.push_back("gameanalytics customDimension0" + std::to_string(slot) + " " + key);
        expected.push_back("firebase userProperty " + property + "=" + key);
    };
    // For each best the order is design event, player event, then dimension. MaxCombo is a best
    // without a dimension, so nothing follows its player event.
    design("GD_Player_Best_Kills"), player("Best", "Kills", ""), dimension(1, "Kills_10", "Kills");
    design("GD_Player_Best_Score"), player("Best", "Score", ""), dimension(2, "Score_3000", "Score");
    design("GD_Player_Best_SurvivalTime"), player("Best", "SurvivalTime", ""), dimension(3, "Time_90", "Time");
    design("GD_Player_Best_MaxCombo"), player("Best", "MaxCombo", "");
    // The results go out first without a skin for seven stats, then again with the equipped skin
    // for five. The two worm hit counts are not repeated per skin.
    for (const char* stat :
         {"LittleWormHit", "BigWormHit", "Kills", "Score", "SurvivalTime", "SurvivalTimeNoRevived", "MaxCombo"})
        design(std::string("GD_Player_GameResult_") + stat), player("GameResult", stat, "");
    for (const char* stat : {"Kills", "Score", "SurvivalTime", "SurvivalTimeNoRevived", "MaxCombo"})
        design(std::string("GD_Player_GameResult_") + stat + "_" + skin), player("GameResult", stat, skin);

    // The lines from the first best on, in the order of their calls across the three diaries.
    std::vector<std::string> sent;
    for (const AnalyticsLine& a : AnalyticsLines(game)) {
        const nlohmann::json& l = a.line;
        std::string text = std::string(engine::sdk::DesktopAnalytics::ServiceName(a.service)) + " " +
                           l["call"].get<std::string>() + " " + l.value("name", "");
        if (l["call"] == "userProperty") text += "=" + l["value"].get<std::string>();
        if (l.value("name", "") == "GD_Player") {
            std::string values;
            // Value is left out because it is a number, which get<std::string>() would throw on,
            // and because only Firebase lists it among the params.
            for (const nlohmann::json& p : l["params"])
                if (p["name"] != "Value") values += (values.empty() ? "" : "/") + p["value"].get<std::string>();
            text += " " + values;
        }
        // Skips what start-up wrote: collecting begins at the first line equal to the first
        // expected one, and from then on takes everything, so a stray call in between shows up as
        // a difference.
        if (!sent.empty() || text == expected.front()) sent.push_back(text);
    }
    // Checked before the resize, which would otherwise fill a short list with empty strings. Lines
    // after the last expected one are cut off and not compared.
    ASSERT_GE(sent.size(), expected.size());
    sent.resize(expected.size());
    EXPECT_EQ(sent, expected);
}

// The skin names the events carry: none for the Skins button; the unlocked skin's header, with no
// value, for an unlock.
TEST(AnalyticsVocabulary, TheSkinsButtonNamesNoSkinAndAnUnlockCarriesNoValue) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=0,latency=0.5"));
    ASSERT_TRUE(AllServicesActive(game));
    game.Director().GetSkinsScene();
    const std::optional<nlohmann::json> skins = Line(game, Service::Firebase, "logEvent", "UI_Button");
    ASSERT_TRUE(skins);
    // The SkinName parameter is present with an empty value; it is not left out. A report that
    // groups by this parameter still finds it.
    EXPECT_EQ(skins->at("params")[2]["name"], "SkinName");
    EXPECT_EQ(skins->at("params")[2]["value"], "");
    game.Director().CloseSkinsScene();

    SkinController* cook = nullptr;
    for (SkinController* skin : game.Director().skinsList)
        if (skin->bodySkinName == "cook") cook = skin;
    ASSERT_TRUE(cook);
    // A score of exactly scoreCount is enough to unlock the skin.
    game.EndMatch(1, cook->scoreCount, 5.0f, 1);
    const std::string header = cook->header;
    for (const Service s : {Service::Firebase, Service::Facebook}) {
        // The match end sends other GD_Player events too, and Line returns the last, so this also
        // requires the unlock to come after them.
        const std::optional<nlohmann::json> unlocked =
            Line(game, s, s == Service::Firebase ? "logEvent" : "appEvent", "GD_Player");
        ASSERT_TRUE(unlocked);
        // Both checks for a missing value are needed: in Firebase it would be a fourth parameter,
        // in Facebook a field of the line, which the last check of this loop covers.
        EXPECT_EQ(Params(*unlocked), (std::vector<std::string>{"StatusType:string", "Stats:string", "SkinName:string"}));
        EXPECT_EQ(unlocked->at("params")[1]["value"], "Skins_Unlocked");
        EXPECT_EQ(unlocked->at("params")[2]["value"], header);
        EXPECT_FALSE(unlocked->contains("value"));
    }
    EXPECT_TRUE(Line(game, Service::GameAnalytics, "designEvent", "GD_Player_Progress_Skins_Unlocked_" + header));
    const std::optional<nlohmann::json> count = Line(game, Service::Firebase, "userProperty", "UnlockedSkinCount");
    ASSERT_TRUE(count);
    // The count is sent as text, not as a number.
    EXPECT_EQ(count->at("value"), "1");
}

TEST(AnalyticsVocabulary, AnAdButtonEventCarriesItsAdStatusAndCountAsTheirOwnTypes) {
    HeadlessGame game(HeadlessGameOptions().Ads("fill=0,latency=0.5"));
    ASSERT_TRUE(AllServicesActive(game));
    // The count is passed as a float. Firebase widens it to double and Facebook keeps float, the
    // same rule as in the table of parameter types above.
    AnalyticUtility::LogUI_ButtonEvent("SkinScreen", "WatchAd", "Ready", 3.0f);
    const std::optional<nlohmann::json> firebase = Line(game, Service::Firebase, "logEvent", "UI_Button");
    const std::optional<nlohmann::json> facebook = Line(game, Service::Facebook, "appEvent", "UI_Button");
    ASSERT_TRUE(firebase && facebook);
    EXPECT_EQ(Params(*firebase),
              (std::vector<std::string>{"ScreenType:string", "ButtonName:string", "AdStatus:string", "AdCount:double"}));
    EXPECT_EQ(Params(*facebook),
              (std::vector<std::string>{"ScreenType:string", "ButtonName:string", "AdStatus:string", "AdCount:float"}));
    EXPECT_EQ(firebase->at("params")[3]["value"], 3.0);
}

}  // namespace
}  // namespace thumpyard::test
