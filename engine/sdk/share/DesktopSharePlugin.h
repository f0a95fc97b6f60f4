#pragma once
// The desktop's native share plug-in. A desktop has no phone apps to hand a picture to, so
// every share is kept where the player can pick it up, and said so plainly:
// - the picture (the Base64 text of a PNG) is decoded and written to
//   `<data dir>/shared/<local time>-<network>.png`;
// - one JSON line per call goes to `<data dir>/sdk/share.jsonl` with the run's clock ("t"):
//   the call, the game's activity, the target app's package (and activity when one is named),
//   the message, the chooser's title and the picture's file; never the picture's text itself;
// - a card comes up: "Shared to Twitter", where the picture and the text were saved, the
//   message, and its buttons: the network's web share page with the message (opened through
//   the URL opener; Instagram and the share sheet have none), Copy text, and Close (Esc).
//   Unattended runs close the card after AUTO_CLOSE_SECONDS.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/sdk/JsonLines.h"
#include "engine/sdk/ads/ConsentCard.h"
#include "engine/sdk/share/NativeSharePlugin.h"

namespace engine {
class Font;
class Object;
class RawImage;
class RectTransform;
class Text;
struct PixelImage;
}  // namespace engine

namespace engine::sdk {

// An app the desktop knows how to reach on the web.
struct ShareNetwork {
    std::string_view package;  // empty: the share sheet
    std::string_view name;     // what the card calls it
    std::string_view fileTag;  // the end of the picture's file name
};

// One share as the plug-in took it.
struct ShareRecord {
    std::string call;            // "ShareWithChooser", "ShareWithoutChooser" or "NativeShare"
    std::string activity;        // the game's
    std::string targetPackage;   // empty for the share sheet
    std::string targetActivity;  // empty unless the call named one
    std::string message;
    std::string chooseText;
    std::string network;              // the app's name on the card
    std::string picturePath;          // empty: no picture saved
    std::optional<std::string> page;  // the network's web share page with the message, if it has one
};

class DesktopSharePlugin : public Component, public INativeSharePlugin {
public:
    static constexpr float AUTO_CLOSE_SECONDS = 2.0f;
    static constexpr const char* PICTURE_FOLDER = "shared";

    // Set before the object wakes.
    std::string dataDir;  // empty: nothing is written
    std::shared_ptr<Font> font;
    ConsentCardLook look;
    bool autoClose = false;  // nobody is there to close the card

    void Awake() override;
    void Update() override;

    void ShareWithChooser(const std::string& activity, const std::string& picture, const std::string& message,
                          const std::string& chooseText, const std::string& targetPackage) override;
    void ShareWithoutChooser(const std::string& activity, const std::string& picture, const std::string& message,
                             const std::string& chooseText, const std::string& targetPackage,
                             const std::string& targetActivity) override;
    void NativeShare(const std::string& activity, const std::string& picture, const std::string& message,
                     const std::string& chooseText) override;

    // Every share of the run, oldest first.
    const std::vector<ShareRecord>& Shares() const { return shares; }
    const std::string& DiaryPath() const { return diary.Path(); }
    bool IsCardShowing() const { return showing; }
    // The card's buttons.
    void OpenSharePage();
    void CopyText();
    void CloseCard();

    // The app of a package; the share sheet for an empty one, the package itself for one the
    // desktop does not know.
    static ShareNetwork NetworkOf(std::string_view package);
    // The network's web page that shares `message`, if it has one: Twitter's composer with the
    // text, Facebook's sharer with the first web address of the text.
    static std::optional<std::string> SharePageOf(std::string_view package, std::string_view message);
    // `text` with everything but unreserved characters percent-encoded, for a query.
    static std::string QueryEscaped(std::string_view text);

private:
    void Take(ShareRecord record, const std::string& picture);
    // Writes the picture's PNG; the file's path, or empty when there is none or it cannot be.
    std::string SavePicture(const std::string& pngBytes, std::string_view fileTag) const;
    void BuildCard();
    void ShowCard(const ShareRecord& record, std::shared_ptr<const PixelImage> picture);

    JsonLines diary;
    std::vector<ShareRecord> shares;
    Object* card = nullptr;
    Text* title = nullptr;
    Text* saved = nullptr;
    Text* pathLine = nullptr;
    std::vector<Text*> messageLines;
    // The words and buttons beside the picture, and where each stands when there is one: without
    // a picture they move left by the picture's width.
    std::vector<std::pair<RectTransform*, float>> column;
    RawImage* thumbnail = nullptr;
    Object* pageButton = nullptr;
    Text* pageCaption = nullptr;
    bool showing = false;
    double shownAt = 0.0;
};

}  // namespace engine::sdk
