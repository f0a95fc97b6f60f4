/*
 * Takes the game's three share calls, turns each into one ShareRecord and passes it to Take, which
 * decodes and saves the picture, writes a diary line, fills the card and then appends the record
 * to `shares`. Awake has to run first, since it opens the diary and builds the one card that later
 * shares reuse. The card's buttons act on `shares.back()`, so the newest record and the card on
 * screen must belong together. While the card is up, Update holds keys back from the game and
 * closes it by key or, when `autoClose` is set, by time.
 */
#include "engine/sdk/share/DesktopSharePlugin.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Base64.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/PngImage.h"
#include "engine/platform/UrlOpener.h"
#include "engine/sdk/ads/AdWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::sdk {

using namespace widgets;

namespace {

constexpr ShareNetwork NETWORKS[] = {
    {"com.twitter.android", "Twitter", "twitter"},
    {"com.facebook.katana", "Facebook", "facebook"},
    {"com.instagram.android", "Instagram", "instagram"},
};
constexpr ShareNetwork SHARE_SHEET{"", "the share sheet", "share"};

constexpr Vector2 CARD_SIZE{1300, 760};  // within the narrowest window's 1320 units
constexpr Vector2 THUMBNAIL_SIZE{304, 380};  // the 4:5 of a screenshot
constexpr Vector2 BUTTON_SIZE{270, 100};
constexpr float TEXT_LEFT = 410.0f;          // where the card's lines start, from its left edge
constexpr float MARGIN = 50.0f;              // the picture's distance from the card's edge
// 1300 - 410 - 30 = 860, which leaves 30 units free at the card's right edge.
constexpr float TEXT_WIDTH = CARD_SIZE.x - TEXT_LEFT - 30.0f;
constexpr size_t MESSAGE_LINES = 3;
constexpr size_t MESSAGE_LINE_LENGTH = 56;   // characters, about what a line of the card holds

// The message in lines of at most MESSAGE_LINE_LENGTH characters, broken at spaces; a word
// longer than a line (a web address) starts a line of its own and is cut where lines end. What
// does not fit in the card's lines goes on the last one.
std::vector<std::string> Lines(std::string_view message) {
    // Starts with one empty line, so an empty message still gives one line and `lines.back()` is
    // valid from the first round.
    std::vector<std::string> lines(1);
    size_t at = 0;
    while (at < message.size()) {
        size_t end = message.find(' ', at);
        if (end == std::string_view::npos) end = message.size();
        std::string_view word = message.substr(at, end - at);
        at = end + 1;
        // An empty word, as between two spaces in a row, skips this loop, so runs of spaces shrink
        // to one. A word of 130 characters in an otherwise empty message goes round three times:
        // 56 on the first line, 56 on the second and the remaining 18 on the third.
        while (!word.empty()) {
            // Fetched again each round because `emplace_back` can move the strings and leave an
            // older reference dangling.
            std::string& line = lines.back();
            // The 1 is the space that joins the word to what the line already holds.
            const size_t used = line.empty() ? 0 : line.size() + 1;
            // The second condition is what keeps the result within MESSAGE_LINES: once the last
            // line is reached, everything left is appended to it whatever its length.
            if (used + word.size() <= MESSAGE_LINE_LENGTH || lines.size() == MESSAGE_LINES) {
                line += (line.empty() ? "" : " ") + std::string(word);
                break;
            }
            // The word is tried again on a fresh line before it is cut, so only a word longer than
            // a whole line is ever split.
            if (!line.empty()) {
                lines.emplace_back();
                continue;
            }
            line = word.substr(0, MESSAGE_LINE_LENGTH);
            word.remove_prefix(MESSAGE_LINE_LENGTH);
            lines.emplace_back();
        }
    }
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    return lines;
}

// The first web address in `text`: from "https://" or "http://" to the next space.
std::optional<std::string_view> FirstAddress(std::string_view text) {
    for (const std::string_view scheme : {"https://", "http://"}) {
        const size_t start = text.find(scheme);
        if (start == std::string_view::npos) continue;
        const size_t end = text.find(' ', start);
        return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    }
    return std::nullopt;
}

// Local time as YYYYMMDD-HHMMSS, for file names that sort by time.
std::string LocalStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(DeviceClock::WallNow());
    std::tm local{};
    // Fills the caller's own `tm`, unlike `localtime`, which returns a pointer to shared storage.
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

}  // namespace

ShareNetwork DesktopSharePlugin::NetworkOf(std::string_view package) {
    if (package.empty()) return SHARE_SHEET;
    for (const ShareNetwork& n : NETWORKS)
        if (n.package == package) return n;
    // For an unknown package the name is a view of the caller's characters, not a copy, so the
    // result must not outlive the string passed in. Take copies the name into the record at once
    // for longer use.
    return {package, package, "app"};
}

std::string DesktopSharePlugin::QueryEscaped(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // A plain `char` may be signed, and a byte above 127 would then be negative and index
        // outside HEX when shifted. As an unsigned value both halves stay within 0 to 15.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            // The high four bits come first, then the low four: a space (0x20) becomes "%20", and
            // a two-byte UTF-8 letter such as C3 A9 becomes "%C3%A9".
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

std::optional<std::string> DesktopSharePlugin::SharePageOf(std::string_view package, std::string_view message) {
    if (package == "com.twitter.android") return "https://twitter.com/intent/tweet?text=" + QueryEscaped(message);
    if (package == "com.facebook.katana") {
        // Facebook's sharer takes an address, not a text.
        const std::optional<std::string_view> address = FirstAddress(message);
        if (address) return "https://www.facebook.com/sharer/sharer.php?u=" + QueryEscaped(*address);
    }
    // Also reached by a Facebook share whose message holds no web address; the card then hides its
    // page button.
    return std::nullopt;
}

void DesktopSharePlugin::Awake() {
    // `dataDir`, `font` and `look` are read here and in BuildCard, so a value set after waking
    // does not reach the diary or the card already built.
    diary.Open(dataDir, "share");
    BuildCard();
}

void DesktopSharePlugin::ShareWithChooser(const std::string& activity, const std::string& picture,
                                          const std::string& message, const std::string& chooseText,
                                          const std::string& targetPackage) {
    // The values follow the order of ShareRecord's fields, so moving a field there means changing
    // all three calls. The last three, network, picture path and page, are left empty for Take to
    // fill.
    Take({"ShareWithChooser", activity, targetPackage, "", message, chooseText, {}, {}, {}}, picture);
}

void DesktopSharePlugin::ShareWithoutChooser(const std::string& activity, const std::string& picture,
                                             const std::string& message, const std::string& chooseText,
                                             const std::string& targetPackage, const std::string& targetActivity) {
    Take({"ShareWithoutChooser", activity, targetPackage, targetActivity, message, chooseText, {}, {}, {}}, picture);
}

void DesktopSharePlugin::NativeShare(const std::string& activity, const std::string& picture,
                                     const std::string& message, const std::string& chooseText) {
    Take({"NativeShare", activity, "", "", message, chooseText, {}, {}, {}}, picture);
}

// The common path of all the share calls. A picture that cannot be decoded or saved does not stop
// it: the diary line, the card and the record follow in every case.
void DesktopSharePlugin::Take(ShareRecord record, const std::string& picture) {
    const ShareNetwork network = NetworkOf(record.targetPackage);
    record.network = std::string(network.name);
    record.page = SharePageOf(record.targetPackage, record.message);
    std::shared_ptr<const PixelImage> pixels;
    std::string pictureProblem;
    if (!picture.empty()) {
        // The picture must be a PNG in Base64; anything else is said and left out, and the text
        // is shared all the same.
        const std::optional<std::string> png = Base64::Decode(picture);
        // Declared outside the conditions so that the decoded image survives them. The decoder
        // puts its reason in `pictureProblem`, which is then prefixed with "not a PNG: ".
        std::optional<PixelImage> decoded;
        if (!png) pictureProblem = "not Base64";
        else if (!(decoded = PngImage::Decode(*png, &pictureProblem))) pictureProblem = "not a PNG: " + pictureProblem;
        if (decoded) {
            pixels = std::make_shared<const PixelImage>(std::move(*decoded));
            // The file gets the PNG bytes as they were received, not an encoding of the pixels
            // again. The path is empty when saving fails, yet the card still shows the picture
            // because `pixels` is already set.
            record.picturePath = SavePicture(*png, network.fileTag);
        } else {
            Log::Warning("share: the picture is left out (" + pictureProblem + ")");
        }
    }
    nlohmann::ordered_json line{{"t", JsonLines::Rounded(GetScene().time.unscaledTime)},
                                {"call", record.call},
                                {"activity", record.activity}};
    // The package and target activity are left out of the line when empty, whereas "picture" is
    // present in each line and is null when no file was saved.
    if (!record.targetPackage.empty()) line["package"] = record.targetPackage;
    if (!record.targetActivity.empty()) line["targetActivity"] = record.targetActivity;
    line["message"] = record.message;
    line["chooseText"] = record.chooseText;
    line["picture"] = record.picturePath.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(record.picturePath);
    if (!pictureProblem.empty()) line["pictureProblem"] = pictureProblem;
    diary.Write(line);
    Log::Info("share: " + record.call + " to " + record.network +
              (record.picturePath.empty() ? std::string(", no picture") : ", picture saved to " + record.picturePath));
    // Must come before the move on the next line, which empties `record`. The append then makes
    // this share the `shares.back()` that the card's buttons read.
    ShowCard(record, std::move(pixels));
    shares.push_back(std::move(record));
}

std::string DesktopSharePlugin::SavePicture(const std::string& pngBytes, std::string_view fileTag) const {
    if (dataDir.empty()) return {};
    const std::filesystem::path folder = std::filesystem::path(dataDir) / PICTURE_FOLDER;
    std::string error;
    if (!DataDirectory::Ensure(folder.string(), &error)) {
        Log::Warning("share: cannot make " + folder.string() + ": " + error);
        return {};
    }
    // Two shares within a second each keep their own file.
    const std::string stem = LocalStamp() + "-" + std::string(fileTag);
    std::filesystem::path path = folder / (stem + ".png");
    // Counting starts at 2, so shares to Twitter with the same stamp end in "-twitter.png",
    // "-twitter-2.png" and "-twitter-3.png". Without the search, opening the stream would truncate
    // the earlier picture.
    for (int n = 2; std::filesystem::exists(path); ++n) path = folder / (stem + "-" + std::to_string(n) + ".png");
    std::ofstream out(path, std::ios::binary);
    out.write(pngBytes.data(), static_cast<std::streamsize>(pngBytes.size()));
    // Closed before the check because buffered bytes may be written only now, so a full disk can
    // first show up here. A failed open or write also leaves the stream in a failed state.
    out.close();
    if (out) return path.string();
    Log::Warning("share: cannot write " + path.string());
    std::error_code ignored;
    // Drops a partly written file. The overload with an error code is used so that a failed
    // removal does not throw.
    std::filesystem::remove(path, ignored);
    return {};
}

// Builds the card once with empty texts; ShowCard fills them for each share. The pointers kept
// here are what ShowCard changes later, so a part that varies by share needs one too.
void DesktopSharePlugin::BuildCard() {
    Object& root = GetScene().CreateObject("ShareCard", &GetObject(), false);
    card = &root;
    Object& plate = CardScreen(root, look.backdrop, look.card, CARD_SIZE);
    title = &Words(Place(plate, "title", {0, 1}, {TEXT_LEFT, -50}, {TEXT_WIDTH, 90}), font, "", 60.0f, look.ink,
                   HorizontalAlign::Left);
    Object& frame = Place(plate, "thumbnailFrame", {0, 1}, {MARGIN, -50}, THUMBNAIL_SIZE + Vector2{16, 16});
    Fill(frame, look.muted, 12.0f);
    Object& picture = Place(frame, "thumbnail", {0.5f, 0.5f}, {0, 0}, THUMBNAIL_SIZE);
    thumbnail = &picture.AddComponent<RawImage>();
    saved = &Words(Place(plate, "saved", {0, 1}, {TEXT_LEFT, -160}, {TEXT_WIDTH, 50}), font, "", 24.0f, look.ink,
                   HorizontalAlign::Left);
    pathLine = &Words(Place(plate, "path", {0, 1}, {TEXT_LEFT, -215}, {TEXT_WIDTH, 44}), font, "", 21.0f, look.muted,
                      HorizontalAlign::Left);
    // The message lines stand 52 units apart, at -300, -352 and -404, each 48 high.
    float y = -300.0f;
    for (size_t i = 0; i < MESSAGE_LINES; ++i, y -= 52.0f)
        messageLines.push_back(&Words(Place(plate, "message", {0, 1}, {TEXT_LEFT, y}, {TEXT_WIDTH, 48}), font, "", 22.0f,
                                      look.ink, HorizontalAlign::Left));
    // Remembers the x of the layout with a picture, as the fixed point from which ShowCard works
    // out both layouts. The object must have a RectTransform, as the pointer is used unchecked,
    // and anything new placed beside the picture must be added here or it will not move with the
    // rest.
    const auto keepInColumn = [this](Object& o) {
        auto* rect = o.GetComponent<RectTransform>();
        column.emplace_back(rect, rect->anchoredPosition.x);
    };
    for (Text* text : {title, saved, pathLine}) keepInColumn(text->GetObject());
    for (Text* text : messageLines) keepInColumn(text->GetObject());

    // Each button starts 295 units after the one before, its width of 270 and a gap of 25. The
    // last ends at 410 + 590 + 270 = 1270, in line with the right end of the texts.
    const struct {
        const char* name;
        const char* caption;
        float x;
        Color face;
        void (DesktopSharePlugin::*press)();
    } buttons[] = {{"openPage", "", TEXT_LEFT, look.accept, &DesktopSharePlugin::OpenSharePage},
                   {"copyText", "Copy text", TEXT_LEFT + 295, look.decline, &DesktopSharePlugin::CopyText},
                   {"close", "Close", TEXT_LEFT + 590, look.decline, &DesktopSharePlugin::CloseCard}};
    for (const auto& b : buttons) {
        // `press` is captured by value because the table is local to this method and is gone by
        // the time a button is pressed.
        const CardButton made = PressButton(plate, b.name, {0, 0}, {b.x, 50}, BUTTON_SIZE, b.face, 32.0f, font,
                                            b.caption, 30.0f, look.caption, [this, press = b.press] { (this->*press)(); });
        keepInColumn(*made.object);
        // Only this button changes from share to share, in its caption and in whether it is there
        // at all, so only its parts are kept.
        if (b.press == &DesktopSharePlugin::OpenSharePage) {
            pageButton = made.object;
            pageCaption = made.caption;
        }
    }
}

void DesktopSharePlugin::ShowCard(const ShareRecord& record, std::shared_ptr<const PixelImage> picture) {
    // Without a card `showing` stays false and the buttons' methods do nothing, but Take still
    // records the share.
    if (!card) return;
    // Without a picture the column moves left by 410 - 50 = 360, so the texts go from 410 to 50
    // and the buttons from 410, 705 and 1000 to 50, 345 and 640. Each x is worked out from the
    // remembered one, not the current one, so repeated shares do not add up their shifts.
    for (const auto& [rect, besidePicture] : column)
        rect->anchoredPosition.x = picture ? besidePicture : besidePicture - (TEXT_LEFT - MARGIN);
    const bool sheet = record.targetPackage.empty();
    title->text = sheet ? "Shared to the share sheet" : "Shared to " + record.network;
    // What the desktop did, plainly: it cannot post on the player's behalf.
    saved->text = std::string(sheet ? "A desktop has no share sheet" : "A desktop cannot post to " + record.network) +
                  (record.picturePath.empty() ? ": the text is kept in share.jsonl" : ": the picture and text are saved");
    pathLine->text = record.picturePath.empty() ? diary.Path() : record.picturePath;
    const std::vector<std::string> lines = Lines(record.message);
    // Lines that the message does not reach are blanked, or the text of an earlier, longer share
    // would remain.
    for (size_t i = 0; i < messageLines.size(); ++i) messageLines[i]->text = i < lines.size() ? lines[i] : "";
    thumbnail->SetImage(picture);
    // Switches the frame around the thumbnail, so that no empty frame is left without a picture.
    // This relies on the thumbnail being a direct child of its frame.
    thumbnail->GetObject().transform.Parent()->GetObject().SetActive(picture != nullptr);
    pageButton->SetActive(record.page.has_value());
    pageCaption->text = "Open " + record.network;
    showing = true;
    // A new share while the card is up replaces its content and starts the AUTO_CLOSE_SECONDS
    // count again.
    shownAt = GetScene().time.unscaledTime;
    card->SetActive(true);
}

void DesktopSharePlugin::Update() {
    if (!showing) return;
    Input& input = GetScene().input;
    // Read before the keys are consumed below, so that the card itself still sees the press.
    const bool back = input.GetKeyDown(Key::Escape) || input.GetKeyDown(Key::Return);
    // The card has the keys, not the game beneath it.
    for (const Key key : {Key::Escape, Key::Return, Key::KeypadEnter, Key::Space, Key::W}) input.ConsumeKey(key);
    if (back || (autoClose && GetScene().time.unscaledTime - shownAt >= AUTO_CLOSE_SECONDS)) CloseCard();
}

void DesktopSharePlugin::OpenSharePage() {
    // The page is checked here as well as by hiding the button, since this method is public and
    // can be called without it.
    if (showing && !shares.empty() && shares.back().page) UrlOpener::Open(*shares.back().page);
}

void DesktopSharePlugin::CopyText() {
    // Copies the message as it was given, without the line breaks and cuts made for the card.
    if (showing && !shares.empty()) GetScene().input.SetClipboardText(shares.back().message);
}

void DesktopSharePlugin::CloseCard() {
    // Ends both the key handling in Update and the effect of the buttons; the record stays in
    // `shares`. A second call changes nothing.
    showing = false;
    if (card) card->SetActive(false);
}

}  // namespace engine::sdk
