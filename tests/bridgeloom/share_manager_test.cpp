// The share media manager: which plug-in call each share type makes, with which app and
// screen, and the picture as the Base64 text of its PNG.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bridgeloom/share/ShareMediaManager.h"
#include "engine/platform/Base64.h"
#include "engine/platform/PngImage.h"
#include "engine/sdk/share/NativeSharePlugin.h"

namespace {

using namespace Kettlebird::Bridgeloom;
using Production::ShareMediaManager;

// The arguments of each plug-in call, in the order they came.
struct Call {
    // The plug-in method's name as text, which lets calls to different methods share one list and
    // be compared in order.
    std::string method;
    std::vector<std::string> arguments;
};

// Stands in for the native plug-in and shares nothing; it notes each call with its arguments in
// the order of the method's own parameters. The tests rely on that order: index 1 is the picture,
// 4 the target package and 5 the target screen.
class RecordingPlugin : public engine::sdk::INativeSharePlugin {
public:
    std::vector<Call> calls;
    void ShareWithChooser(const std::string& activity, const std::string& picture, const std::string& message,
                          const std::string& chooseText, const std::string& targetPackage) override {
        calls.push_back({"ShareWithChooser", {activity, picture, message, chooseText, targetPackage}});
    }
    void ShareWithoutChooser(const std::string& activity, const std::string& picture, const std::string& message,
                             const std::string& chooseText, const std::string& targetPackage,
                             const std::string& targetActivity) override {
        calls.push_back({"ShareWithoutChooser", {activity, picture, message, chooseText, targetPackage, targetActivity}});
    }
    void NativeShare(const std::string& activity, const std::string& picture, const std::string& message,
                     const std::string& chooseText) override {
        calls.push_back({"NativeShare", {activity, picture, message, chooseText}});
    }
};

// Builds a picture whose neighbouring pixels differ in every direction, so lost, shifted or
// swapped rows and columns show up in a comparison. Pixels are stored row by row as four bytes:
// red, green, blue, alpha.
engine::PixelImage Checkerboard(int width, int height) {
    engine::PixelImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool dark = (x + y) % 2 == 0;
            // Red follows the checker pattern, green the column and blue the row. For the 16 by 20
            // picture used below the largest values are 15 * 9 = 135 and 19 * 13 = 247, which
            // still fit a byte; at greater sizes they would wrap round.
            image.rgba.insert(image.rgba.end(), {static_cast<uint8_t>(dark ? 20 : 230), static_cast<uint8_t>(x * 9),
                                                 static_cast<uint8_t>(y * 13), 255});
        }
    return image;
}

// Passed to the manager's constructor and expected back as the first argument of each plug-in
// call.
constexpr const char* ACTIVITY = "com.kettlebird.thumpyard";

TEST(ShareMediaManager, EachShareTypeReachesItsAppAndScreen) {
    // One row for each share type. The type is kept as an int so that a single table can serve
    // three enumerations and also carry a value none of them names. The lambdas capture nothing,
    // which is what lets them convert to plain function pointers.
    const struct {
        const char* name;
        void (*share)(IShareMediaManager&, int type);
        int type;
        const char* method;
        const char* package;
        const char* activity;  // null: the call names none
    } cases[] = {
        {"Instagram chooser", [](IShareMediaManager& m, int t) { m.ShareOnInstagram("c", "m", nullptr, InstagramShareType(t)); },
         0, "ShareWithChooser", "com.instagram.android", nullptr},
        {"Instagram feed", [](IShareMediaManager& m, int t) { m.ShareOnInstagram("c", "m", nullptr, InstagramShareType(t)); },
         1, "ShareWithoutChooser", "com.instagram.android", "com.instagram.share.handleractivity.ShareHandlerActivity"},
        {"Instagram story", [](IShareMediaManager& m, int t) { m.ShareOnInstagram("c", "m", nullptr, InstagramShareType(t)); },
         2, "ShareWithoutChooser", "com.instagram.android",
         "com.instagram.share.handleractivity.StoryShareHandlerActivity"},
        {"Twitter chooser", [](IShareMediaManager& m, int t) { m.ShareOnTwitter("c", "m", nullptr, TwitterShareType(t)); },
         0, "ShareWithChooser", "com.twitter.android", nullptr},
        {"Twitter tweet", [](IShareMediaManager& m, int t) { m.ShareOnTwitter("c", "m", nullptr, TwitterShareType(t)); },
         1, "ShareWithoutChooser", "com.twitter.android", "com.twitter.composer.ComposerActivity"},
        {"Twitter DM", [](IShareMediaManager& m, int t) { m.ShareOnTwitter("c", "m", nullptr, TwitterShareType(t)); },
         2, "ShareWithoutChooser", "com.twitter.android", "com.twitter.app.dm.DMActivity"},
        {"Facebook chooser", [](IShareMediaManager& m, int t) { m.ShareOnFacebook("c", "m", nullptr, FacebookShareType(t)); },
         0, "ShareWithChooser", "com.facebook.katana", nullptr},
        {"Facebook post", [](IShareMediaManager& m, int t) { m.ShareOnFacebook("c", "m", nullptr, FacebookShareType(t)); },
         1, "ShareWithoutChooser", "com.facebook.katana",
         "com.facebook.composer.shareintent.ImplicitShareIntentHandlerDefaultAlias"},
        {"Facebook story", [](IShareMediaManager& m, int t) { m.ShareOnFacebook("c", "m", nullptr, FacebookShareType(t)); },
         2, "ShareWithoutChooser", "com.facebook.katana",
         "com.facebook.inspiration.shortcut.InspirationCameraExternalShareActivityTestA"},
        // A value the enumeration does not name goes through the chooser.
        {"Twitter, unknown type", [](IShareMediaManager& m, int t) { m.ShareOnTwitter("c", "m", nullptr, TwitterShareType(t)); },
         7, "ShareWithChooser", "com.twitter.android", nullptr},
    };
    for (const auto& c : cases) {
        // A new plug-in for each row keeps the call count at one and index 0 on the row's own
        // call.
        RecordingPlugin plugin;
        ShareMediaManager manager(&plugin, ACTIVITY);
        c.share(manager, c.type);
        // ASSERT, because the next line takes a reference to the first call and would read past
        // the end of an empty list.
        ASSERT_EQ(plugin.calls.size(), 1u) << c.name;
        const Call& call = plugin.calls[0];
        EXPECT_EQ(call.method, c.method) << c.name;
        // The manager is given the chooser title "c" before the message "m", but the plug-in takes
        // the message first, so the two change places here. The screen is appended only for the
        // calls that bypass the chooser; the picture is empty because the rows pass a null one.
        const std::vector<std::string> expected =
            c.activity ? std::vector<std::string>{ACTIVITY, "", "m", "c", c.package, c.activity}
                       : std::vector<std::string>{ACTIVITY, "", "m", "c", c.package};
        EXPECT_EQ(call.arguments, expected) << c.name << ": activity, picture, message, chooser title, package[, screen]";
    }
}

TEST(ShareMediaManager, StoriesOfInstagramAndFacebookAreDifferentScreens) {
    RecordingPlugin plugin;
    ShareMediaManager manager(&plugin, ACTIVITY);
    manager.ShareOnInstagram("c", "m", nullptr, InstagramShareType::STORY);
    manager.ShareOnFacebook("c", "m", nullptr, FacebookShareType::STORY);
    ASSERT_EQ(plugin.calls.size(), 2u);
    // Index 4 is the package and index 5 the screen. at() throws if a story went through the
    // chooser, since that call records only five arguments.
    EXPECT_NE(plugin.calls[0].arguments.at(4), plugin.calls[1].arguments.at(4));
    EXPECT_NE(plugin.calls[0].arguments.at(5), plugin.calls[1].arguments.at(5));
}

TEST(ShareMediaManager, ThePictureTravelsAsTheBase64OfItsPngAndComesBackTheSame) {
    RecordingPlugin plugin;
    ShareMediaManager manager(&plugin, ACTIVITY);
    // Width and height differ on purpose, so a conversion that swaps them cannot pass.
    const engine::PixelImage picture = Checkerboard(16, 20);
    manager.ShareOnTwitter("Share...", "hello", &picture, TwitterShareType::CHOOSER);
    ASSERT_EQ(plugin.calls.size(), 1u);
    // Refers into the plug-in's list, so no further share may be made while `text` is in use: a
    // growing vector could move its elements.
    const std::string& text = plugin.calls[0].arguments.at(1);
    ASSERT_FALSE(text.empty());
    const std::optional<std::string> png = engine::Base64::Decode(text);
    // Decoding must succeed before the optional is dereferenced below; the same holds for the
    // decoded picture.
    ASSERT_TRUE(png) << "the picture text is Base64";
    // The eight bytes with which every PNG file begins.
    EXPECT_EQ(png->substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << "of a PNG";
    const std::optional<engine::PixelImage> back = engine::PngImage::Decode(*png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, picture.width);
    EXPECT_EQ(back->height, picture.height);
    // PNG compresses without loss, so the bytes can be compared exactly, with no tolerance.
    EXPECT_EQ(back->rgba, picture.rgba) << "every pixel survives the trip";
}

TEST(ShareMediaManager, WithoutAPictureThePictureTextIsEmptyAndTheShareGoesAhead) {
    RecordingPlugin plugin;
    ShareMediaManager manager(&plugin, ACTIVITY);
    manager.NativeShare("Share...", "Check this out", nullptr);
    // The pointer handed over is not null, so a null check alone would not be enough: the manager
    // must also notice that there is nothing to encode.
    const engine::PixelImage empty;  // a picture without pixels is no picture either
    manager.ShareOnInstagram("Share...", "again", &empty, InstagramShareType::CHOOSER);
    // Both shares must reach the plug-in; a missing picture must not cancel them.
    ASSERT_EQ(plugin.calls.size(), 2u);
    EXPECT_EQ(plugin.calls[0].method, "NativeShare");
    // NativeShare has neither a package nor a screen, so it records only four arguments, again
    // with the message ahead of the title.
    EXPECT_EQ(plugin.calls[0].arguments, (std::vector<std::string>{ACTIVITY, "", "Check this out", "Share..."}));
    EXPECT_EQ(plugin.calls[1].arguments.at(1), "");
}

}  // namespace
