// The desktop's native share plug-in: what it keeps of each share (the picture's file, one
// diary line) and what its card offers.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Base64.h"
#include "engine/platform/PngImage.h"
#include "engine/platform/UrlOpener.h"
#include "engine/sdk/share/DesktopSharePlugin.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

namespace {

using engine::sdk::DesktopSharePlugin;

// A line that isn't complete JSON makes parse throw, which fails the test. A file that doesn't
// exist gives an empty list.
std::vector<nlohmann::json> Lines(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Binary mode matters because a PNG holds line-end bytes that text mode changes on some platforms.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Four bytes per pixel, all with the same value. The tests need a picture that decodes, whatever
// it shows.
std::string PngOf(int width, int height) {
    engine::PixelImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<size_t>(width * height * 4), 200);
    return engine::PngImage::Encode(image);
}

// Members are destroyed in reverse order, so the scene and its plug-in are gone before the
// temporary folder they write to.
struct PluginScene {
    engine::test::TempDir data;
    engine::Scene scene;
    DesktopSharePlugin* plugin = nullptr;

    PluginScene() {
        // The object starts inactive so that dataDir is set before activation, and whatever runs
        // then finds the folder in place.
        engine::Object& o = scene.CreateObject("SDK", nullptr, false);
        plugin = &o.AddComponent<DesktopSharePlugin>();
        plugin->dataDir = data.Path();
        o.SetActive(true);
    }
};

TEST(DesktopSharePlugin, KeepsThePictureAndOneDiaryLineWithoutThePictureText) {
    PluginScene s;
    // The raw bytes are kept beside their Base64 form: the file must match the first, and the
    // diary must not contain the second.
    const std::string png = PngOf(8, 10);
    const std::string picture = engine::Base64::Encode(png);
    s.plugin->ShareWithoutChooser("com.kettlebird.thumpyard", picture, "Look !https://example.org/x", "Share...",
                                  "com.twitter.android", "com.twitter.composer.ComposerActivity");
    ASSERT_EQ(s.plugin->Shares().size(), 1u);
    const auto& share = s.plugin->Shares()[0];
    ASSERT_FALSE(share.picturePath.empty());
    EXPECT_EQ(std::filesystem::path(share.picturePath).parent_path(),
              std::filesystem::path(s.data.Path()) / DesktopSharePlugin::PICTURE_FOLDER);
    // Just the ending is checked, because the front of the name differs from share to share.
    EXPECT_TRUE(share.picturePath.ends_with("-twitter.png")) << share.picturePath;
    EXPECT_EQ(FileBytes(share.picturePath), png) << "the PNG as it was sent";

    const std::vector<nlohmann::json> lines = Lines(s.plugin->DiaryPath());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["call"], "ShareWithoutChooser");
    EXPECT_EQ(lines[0]["activity"], "com.kettlebird.thumpyard");
    EXPECT_EQ(lines[0]["package"], "com.twitter.android");
    EXPECT_EQ(lines[0]["targetActivity"], "com.twitter.composer.ComposerActivity");
    EXPECT_EQ(lines[0]["message"], "Look !https://example.org/x");
    EXPECT_EQ(lines[0]["chooseText"], "Share...");
    EXPECT_EQ(lines[0]["picture"], share.picturePath);
    // Searches the raw file and not one field, so the picture text would be found under any key.
    EXPECT_EQ(FileBytes(s.plugin->DiaryPath()).find(picture), std::string::npos) << "the diary never holds the picture text";
    EXPECT_TRUE(s.plugin->IsCardShowing());
}

TEST(DesktopSharePlugin, APictureThatIsNotAPngIsLeftOutAndTheTextIsSharedAllTheSame) {
    // An empty picture is no problem to report, while text that fails to decode and bytes that
    // aren't a PNG each leave their reason in the diary.
    const struct {
        const char* name;
        std::string picture;
        const char* problem;  // the start of what the diary says; null: no picture was sent
    } cases[] = {{"no picture", "", nullptr},
                 {"not Base64", "@@@@", "not Base64"},
                 {"Base64 of no PNG", engine::Base64::Encode("just some text"), "not a PNG"}};
    for (const auto& c : cases) {
        // Each row gets its own folder and diary, so one share has to mean one line.
        PluginScene s;
        s.plugin->ShareWithChooser("game", c.picture, "hello", "Share...", "com.instagram.android");
        ASSERT_EQ(s.plugin->Shares().size(), 1u) << c.name;
        EXPECT_TRUE(s.plugin->Shares()[0].picturePath.empty()) << c.name;
        // Even the folder must not appear when there is no picture to keep.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(s.data.Path()) / DesktopSharePlugin::PICTURE_FOLDER))
            << c.name;
        const std::vector<nlohmann::json> lines = Lines(s.plugin->DiaryPath());
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_TRUE(lines[0]["picture"].is_null()) << c.name;
        // The picture key is there with a null value, but other unused keys are left out. They are
        // asked for with contains because the lines are const, and the json library doesn't allow
        // a const lookup of a missing key.
        EXPECT_FALSE(lines[0].contains("targetActivity")) << c.name << ": the chooser names no screen";
        if (c.problem) EXPECT_TRUE(lines[0]["pictureProblem"].get<std::string>().starts_with(c.problem)) << c.name;
        else EXPECT_FALSE(lines[0].contains("pictureProblem")) << c.name;
    }
}

TEST(DesktopSharePlugin, TwoSharesInOneSecondKeepTwoFiles) {
    PluginScene s;
    // Both shares have the same picture and network and come right after each other, so a name
    // made of time and network alone would let the second overwrite the first.
    const std::string picture = engine::Base64::Encode(PngOf(2, 2));
    s.plugin->ShareWithChooser("game", picture, "one", "Share...", "com.facebook.katana");
    s.plugin->ShareWithChooser("game", picture, "two", "Share...", "com.facebook.katana");
    ASSERT_EQ(s.plugin->Shares().size(), 2u);
    EXPECT_NE(s.plugin->Shares()[0].picturePath, s.plugin->Shares()[1].picturePath);
    EXPECT_TRUE(std::filesystem::exists(s.plugin->Shares()[0].picturePath));
    EXPECT_TRUE(std::filesystem::exists(s.plugin->Shares()[1].picturePath));
}

TEST(DesktopSharePlugin, EachNetworkHasItsWebSharePageOrNone) {
    // The first network takes the whole message, percent-encoded with a space as %20. The second
    // takes just the address, from "https" to the next space, without the "!" before it, and so
    // has no page when the message holds no address. The third has none even with an address.
    const struct {
        const char* package;
        const char* message;
        const char* page;  // null: none
    } cases[] = {
        {"com.twitter.android", "Hey! #tag !https://a.example/p?id=1",
         "https://twitter.com/intent/tweet?text=Hey%21%20%23tag%20%21https%3A%2F%2Fa.example%2Fp%3Fid%3D1"},
        {"com.facebook.katana", "Hey !https://a.example/p?id=1 more",
         "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fa.example%2Fp%3Fid%3D1"},
        {"com.facebook.katana", "no address here", nullptr},
        {"com.instagram.android", "Hey !https://a.example/p", nullptr},
        {"", "the share sheet", nullptr},
    };
    for (const auto& c : cases) {
        const auto page = DesktopSharePlugin::SharePageOf(c.package, c.message);
        // The result is optional, and an empty one never equals a text, so a missing page fails
        // this check without being dereferenced.
        if (c.page) EXPECT_EQ(page, c.page) << c.package;
        else EXPECT_FALSE(page) << c.package;
    }
}

TEST(DesktopSharePlugin, TheCardOpensTheSharePageThroughTheUrlOpenerAndCloses) {
    PluginScene s;
    const std::string record = s.data.Path() + "/opened.jsonl";
    // The recorder is set on the class and not on this scene, so it has to be in place before the
    // page is opened and is set again before the test ends.
    engine::UrlOpener::RecordTo(record);
    s.plugin->ShareWithChooser("game", "", "Hi", "Share...", "com.twitter.android");
    ASSERT_TRUE(s.plugin->IsCardShowing());
    s.plugin->OpenSharePage();
    // Copying works after the page was opened, so opening it must leave the card and its message
    // in place.
    s.plugin->CopyText();
    EXPECT_EQ(s.scene.input.GetClipboardText(), "Hi");
    s.plugin->CloseCard();
    EXPECT_FALSE(s.plugin->IsCardShowing());
    s.plugin->OpenSharePage();  // a closed card opens nothing
    engine::UrlOpener::RecordTo("");
    const std::vector<nlohmann::json> opened = Lines(record);
    // OpenSharePage ran twice, but one record shows that the call after CloseCard did nothing.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["url"], "https://twitter.com/intent/tweet?text=Hi");
}

// The card shows the whole message on its lines: broken at spaces, and a web address longer
// than a line cut where the line ends, so no line runs past the card and nothing goes missing.
TEST(DesktopSharePlugin, TheCardShowsTheWholeMessageOnLinesThatFit) {
    // In the second message the tag and the address form one 82-character word, longer than the 60
    // allowed, so it has to be cut inside. The last message's 48-character address fits on a line
    // and can move down whole.
    const std::string messages[] = {
        "Hi",
        "Check out this game I have just found ! #thumpyardiohttps://play.google.com/store/apps/details?id=com.kettlebird.thumpyard",
        "Hey! Look at that awesome screenshot from #thumpyardio !https://play.google.com/store/apps/details?id=x",
    };
    for (const std::string& message : messages) {
        SCOPED_TRACE(message);
        PluginScene s;
        s.plugin->NativeShare("game", "", message, "Share...");
        ASSERT_TRUE(s.plugin->IsCardShowing());
        std::string shown;
        size_t longest = 0;
        std::vector<engine::Text*> texts;
        s.plugin->GetObject().GetComponentsInChildren(texts);
        int lines = 0;
        for (const engine::Text* line : texts) {
            // The card has other texts too; those named "message" are its lines, and they are
            // joined in the order the search returns them.
            if (line->GetObject().name != "message") continue;
            ++lines;
            shown += line->text;
            longest = std::max(longest, line->text.size());
        }
        ASSERT_GT(lines, 0);
        std::string letters = message;
        // A break at a space drops that space, so spaces are removed from both sides before
        // comparing. A lost space would therefore go unnoticed, but a lost letter would not.
        std::erase(letters, ' ');
        std::erase(shown, ' ');
        EXPECT_EQ(shown, letters) << "every character of the message is on the card";
        // The size counts bytes, which equal characters here because the messages are plain ASCII.
        EXPECT_LE(longest, 60u) << "no line runs past the card";
    }
}

TEST(DesktopSharePlugin, AnUnattendedCardClosesByItselfAndEscClosesAnyCard) {
    for (const bool unattended : {true, false}) {
        PluginScene s;
        s.plugin->autoClose = unattended;
        s.plugin->NativeShare("game", "", "Hi", "Share...");
        // 150 steps of 1/60 second make 2.5 seconds, within which an unattended card must be gone
        // and an attended one must still be open.
        for (int frame = 0; frame < 150; ++frame) {
            s.scene.input.BeginFrame();
            s.scene.Step(1.0f / 60.0f);
            s.scene.EndFrame();
        }
        EXPECT_EQ(s.plugin->IsCardShowing(), !unattended) << (unattended ? "unattended" : "attended");
        // The unattended card has already closed, so Escape is tried just on the one left open.
        if (unattended) continue;
        // The frame begins before the key is set, because a new frame clears the key edges of the
        // last one; the other way round, the card would miss the press.
        s.scene.input.BeginFrame();
        s.scene.input.SetKey(engine::Key::Escape, true);
        s.scene.Step(1.0f / 60.0f);
        EXPECT_FALSE(s.plugin->IsCardShowing());
        EXPECT_FALSE(s.scene.input.GetKeyDown(engine::Key::Escape)) << "the game beneath does not hear the key";
    }
}

}  // namespace
