#pragma once
// Hands every share to the platform's native share plug-in: it encodes the picture (the Base64
// text of its PNG, empty for none) and tells the plug-in which app, and where wanted which
// screen of that app, to open. It keeps no state. A platform without a plug-in shares nothing.

#include <string>
#include <string_view>

#include "bridgeloom/share/IShareMediaManager.h"

namespace engine::sdk {
class INativeSharePlugin;
}

namespace Kettlebird::Bridgeloom::Production {

// An app's package and the activities of its share types 1 and 2.
struct ShareTarget {
    std::string_view package;
    std::string_view activity1;
    std::string_view activity2;
};

class ShareMediaManager : public IShareMediaManager {
public:
    static constexpr ShareTarget INSTAGRAM{"com.instagram.android",
                                           "com.instagram.share.handleractivity.ShareHandlerActivity",
                                           "com.instagram.share.handleractivity.StoryShareHandlerActivity"};
    static constexpr ShareTarget TWITTER{"com.twitter.android", "com.twitter.composer.ComposerActivity",
                                         "com.twitter.app.dm.DMActivity"};
    static constexpr ShareTarget FACEBOOK{
        "com.facebook.katana", "com.facebook.composer.shareintent.ImplicitShareIntentHandlerDefaultAlias",
        "com.facebook.inspiration.shortcut.InspirationCameraExternalShareActivityTestA"};

    // `plugin` may be null (a platform without one); `activity` names the game's activity.
    ShareMediaManager(engine::sdk::INativeSharePlugin* plugin, std::string activity)
        : plugin(plugin), activity(std::move(activity)) {}

    void ShareOnInstagram(const std::string& chooseText, const std::string& message, const engine::PixelImage* texture,
                          InstagramShareType instagramShareType) override;
    void ShareOnTwitter(const std::string& chooseText, const std::string& message, const engine::PixelImage* texture,
                        TwitterShareType twitterShareType) override;
    void ShareOnFacebook(const std::string& chooseText, const std::string& message, const engine::PixelImage* texture,
                         FacebookShareType facebookShareType) override;
    void NativeShare(const std::string& chooseText, const std::string& message,
                     const engine::PixelImage* texture) override;

    // The picture as the plug-in takes it: the Base64 text of its PNG; empty for none.
    static std::string EncodePicture(const engine::PixelImage* texture);

private:
    // Share type 1 or 2 opens that type's activity; any other value goes through the chooser.
    void Share(const ShareTarget& target, int shareType, const std::string& chooseText, const std::string& message,
               const engine::PixelImage* texture);

    engine::sdk::INativeSharePlugin* plugin;
    std::string activity;
};

}  // namespace Kettlebird::Bridgeloom::Production
