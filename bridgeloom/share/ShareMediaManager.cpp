/*
 * Shares a text and an optional picture through the native share plug-in. The three app-specific
 * methods reduce their enumeration to a number and meet in Share, which chooses between the
 * chooser and a fixed screen; NativeShare goes to the plug-in directly. Both routes encode the
 * picture with EncodePicture and do nothing when there is no plug-in.
 */
#include "bridgeloom/share/ShareMediaManager.h"

#include "bridgeloom/BridgeloomLogger.h"
#include "engine/platform/Base64.h"
#include "engine/platform/PngImage.h"
#include "engine/sdk/share/NativeSharePlugin.h"

namespace Kettlebird::Bridgeloom::Production {

std::string ShareMediaManager::EncodePicture(const engine::PixelImage* texture) {
    // An empty result stands for "no picture", whether the image is null, has no area or fails to
    // encode, so the text is still shared.
    if (!texture || texture->width <= 0 || texture->height <= 0) return {};
    const std::string png = engine::PngImage::Encode(*texture);
    if (png.empty()) {
        BridgeloomLogger::LogError("ShareMediaManager", "the picture could not be encoded; sharing without it");
        return {};
    }
    return engine::Base64::Encode(png);
}

void ShareMediaManager::Share(const ShareTarget& target, int shareType, const std::string& chooseText,
                              const std::string& message, const engine::PixelImage* texture) {
    // Checked before encoding, so no PNG is built that nobody would take.
    if (!plugin) return;
    const std::string picture = EncodePicture(texture);
    const std::string package(target.package);
    // The enumerations must keep 1 and 2 for direct screens: InstagramShareType::STORY is 2 and
    // picks activity2, while CHOOSER is 0 and falls to the else branch.
    if (shareType == 1 || shareType == 2) {
        const std::string screen(shareType == 1 ? target.activity1 : target.activity2);
        plugin->ShareWithoutChooser(activity, picture, message, chooseText, package, screen);
    } else {
        plugin->ShareWithChooser(activity, picture, message, chooseText, package);
    }
}

void ShareMediaManager::ShareOnInstagram(const std::string& chooseText, const std::string& message,
                                         const engine::PixelImage* texture, InstagramShareType instagramShareType) {
    Share(INSTAGRAM, static_cast<int>(instagramShareType), chooseText, message, texture);
}

void ShareMediaManager::ShareOnTwitter(const std::string& chooseText, const std::string& message,
                                       const engine::PixelImage* texture, TwitterShareType twitterShareType) {
    Share(TWITTER, static_cast<int>(twitterShareType), chooseText, message, texture);
}

void ShareMediaManager::ShareOnFacebook(const std::string& chooseText, const std::string& message,
                                        const engine::PixelImage* texture, FacebookShareType facebookShareType) {
    Share(FACEBOOK, static_cast<int>(facebookShareType), chooseText, message, texture);
}

void ShareMediaManager::NativeShare(const std::string& chooseText, const std::string& message,
                                    const engine::PixelImage* texture) {
    if (!plugin) return;
    // The plug-in takes the message before the chooser title, the reverse of this method's own
    // parameters; both are strings, so a swap would compile.
    plugin->NativeShare(activity, EncodePicture(texture), message, chooseText);
}

}  // namespace Kettlebird::Bridgeloom::Production
