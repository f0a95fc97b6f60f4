#pragma once
// The game's own store page and the studio's pages on four social networks. Facebook, Twitter
// and Instagram are tried in their own app first, through an app link; when the game has not
// been paused within a second (the app did not take over), the web page opens instead. YouTube
// opens its web page at once. The addresses are settings (the "Utils" record of
// config/services.json); only the query keys are the networks' own.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "engine/platform/ConfigFile.h"

namespace Kettlebird {

class Utils : public engine::Component, public engine::SingleInstance<Utils> {
public:
    struct Links {
        std::string storeDetailsUrl;     // the store's web details page, without its query
        std::string storeAppDetailsUrl;  // the store app's details link, without its query
        std::string facebookPageId;      // the studio's numeric page id
        std::string facebookAppUrl;      // the Facebook app's page link, the id follows it
        std::string facebookPageUrl;
        std::string twitterHandle;
        std::string twitterAppUrl;       // the Twitter app's user link; "?screen_name=" + handle follows
        std::string twitterPageUrl;
        std::string instagramHandle;
        std::string instagramAppUrl;     // the Instagram app's user link; "?username=" + handle follows
        std::string instagramPageUrl;
        std::string youtubeChannelUrl;

        // Reads and checks the record; throws engine::ConfigError naming the key.
        static Links Read(const engine::ConfigFile::Node& record);
    };

    // How long an app has to take over before the web page opens, seconds.
    static constexpr float APP_WAIT_SECONDS = 1.0f;

    // Set before the object starts.
    std::string applicationIdentifier;
    Links links;
    // Hands an app link to the app that takes it; false when none does. A desktop has none of
    // the networks' apps, so by default no app link is taken.
    std::function<bool(std::string_view)> openAppLink = OpenAppLinkOnDesktop;
    // Opens a web page (by default in the browser, through the URL opener).
    std::function<bool(std::string_view)> openWebPage;

    static const std::string& StorePageURL() { return storePageURL; }
    static const std::string& StorePageURLRate() { return storePageURLRate; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Start the attempt for that network unless one is running already.
    void OpenFacebookPage();
    void OpenTwitterPage();
    void OpenYoutubePage();
    void OpenInstagramPage();

    std::string instagramAppURL;
    std::string instagramPageURL;
    bool leftApp = false;   // paused since the Facebook attempt began
    bool leftApp2 = false;  // the same for Twitter and Instagram, one flag for both
    bool facebookPageOppening = false;
    bool twitterOppening = false;
    bool youtubePageOpening = false;
    bool instagramPageOpening = false;

    static bool OpenAppLinkOnDesktop(std::string_view url);

private:
    // Tries `appUrl`, then `pageUrl` unless the game was paused (`left`) within the wait.
    engine::Routine OpenAppFirst(bool& running, bool& left, std::string appUrl, std::string pageUrl, bool realTime);
    engine::Routine OpenWebPageAtOnce(bool& running, std::string pageUrl);

    static inline std::string storePageURL;
    static inline std::string storePageURLRate;
};

}  // namespace Kettlebird
