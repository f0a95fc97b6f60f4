#pragma once
// Sharing a text and an optional picture to Instagram, Twitter or Facebook, or through the
// system's share sheet.

#include <string>

namespace engine {
struct PixelImage;
}

namespace Kettlebird::Bridgeloom {

// How each app is reached: CHOOSER (0) is the system chooser narrowed to the app; the other
// values open one screen of the app directly.
enum class InstagramShareType { CHOOSER = 0, FEED = 1, STORY = 2 };
enum class TwitterShareType { CHOOSER = 0, TWEET = 1, DM = 2 };
enum class FacebookShareType { CHOOSER = 0, POST = 1, STORY = 2 };

class IShareMediaManager {
public:
    virtual ~IShareMediaManager() = default;
    // `chooseText` titles the chooser, `message` is the text shared, `texture` the picture (none: null).
    virtual void ShareOnInstagram(const std::string& chooseText, const std::string& message,
                                  const engine::PixelImage* texture, InstagramShareType instagramShareType) = 0;
    virtual void ShareOnTwitter(const std::string& chooseText, const std::string& message,
                                const engine::PixelImage* texture, TwitterShareType twitterShareType) = 0;
    virtual void ShareOnFacebook(const std::string& chooseText, const std::string& message,
                                 const engine::PixelImage* texture, FacebookShareType facebookShareType) = 0;
    virtual void NativeShare(const std::string& chooseText, const std::string& message,
                             const engine::PixelImage* texture) = 0;
};

}  // namespace Kettlebird::Bridgeloom
