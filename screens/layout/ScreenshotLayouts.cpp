// The screenshot popup, and the picture of a new skin that is drawn off screen for sharing.

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "screens/CaptureScreenshot.h"
#include "screens/ScreenshotPanel.h"
#include "screens/UnlockedSkinPicture.h"
#include "screens/layout/Screens.h"

namespace thumpyard::layout {

namespace {

// The picture keeps the screenshot's 4:5 inside a thin frame.
constexpr Vector2 SHOT_FRAME{472, 586};
// Used twice per axis as a negative size on a filling widget, which insets the picture: 472 - 32 =
// 440 wide and 586 - 32 = 554 high.
constexpr float SHOT_BORDER = 16.0f;
// The three buttons stand at x = 90, 270 and 450, so a width of 150 leaves 30 units between them.
// The row centres on 270, the x that the title, the question and the Close button also use.
constexpr Vector2 SHARE_BUTTON{150, 150};
constexpr float SHARE_ROW_Y = -40.0f;

// The card reaches 620 units to either side of its centre. The text column is centred on 270 and
// 620 wide, so it runs from -40 to 580 and leaves the left part to the picture. The "picture"
// entry has no kind: it only reserves the box, and BuildScreenshotPanel puts the image into it.
constexpr Widget SCREENSHOT_PANEL[] = {
    {.id = "scrim", .kind = Kind::Plate, .style = "promptScrim", .placement = Placement::Fill},
    {.id = "card", .kind = Kind::Card, .size = {1240, 780}, .style = "card", .popInFrom = 0.9f},
    {.id = "pictureFrame", .parent = "card", .kind = Kind::Plate, .anchor = LEFT, .offset = {60, 0}, .size = SHOT_FRAME,
     .style = "newSkinPicture"},
    {.id = "picture", .parent = "pictureFrame", .size = {-2 * SHOT_BORDER, -2 * SHOT_BORDER},
     .placement = Placement::Fill},
    {.id = "title", .parent = "card", .kind = Kind::Label, .anchor = TOP, .offset = {270, -70}, .size = {620, 100},
     .style = "promptTitle", .text = "Nice shot!"},
    {.id = "ask", .parent = "card", .kind = Kind::Label, .anchor = TOP, .offset = {270, -180}, .size = {620, 60},
     .style = "prompt", .text = "Share it with your friends"},
    {.id = "shareFacebook", .parent = "card", .kind = Kind::Button, .offset = {90, SHARE_ROW_Y}, .size = SHARE_BUTTON,
     .style = "roundFacebook", .text = "f", .action = "shareScreenshotFacebook"},
    {.id = "shareTwitter", .parent = "card", .kind = Kind::Button, .offset = {270, SHARE_ROW_Y}, .size = SHARE_BUTTON,
     .style = "roundTwitter", .action = "shareScreenshotTwitter", .icon = Icon::Bird},
    {.id = "shareInstagram", .parent = "card", .kind = Kind::Button, .offset = {450, SHARE_ROW_Y}, .size = SHARE_BUTTON,
     .style = "roundInstagram", .action = "shareScreenshotInstagram", .icon = Icon::Instagram},
    {.id = "closeButton", .parent = "card", .kind = Kind::Button, .anchor = BOTTOM, .offset = {270, 60},
     .size = {360, 110}, .style = "noButton", .text = "Close", .action = "closeScreenshot"},
};

// Close is the one button bound here, and it serves as both the default and the back button. The
// picture's field is missing from the table because its component is added by hand after the
// build.
const FieldBinding<ScreenshotPanel> SCREENSHOT_FIELDS[] = {
    {"closeButton", &ScreenshotPanel::defaultButton},
    {"closeButton", &ScreenshotPanel::backButton},
};

// Laid out on a 960 x 1200 board (4:5, as the picture), scaled to fill the picture's canvas
// whatever units the canvas's fit rule gives a 4:5 viewport, so that the screens' text styles
// read at about the size they have on a 1080-pixel screen.
constexpr Vector2 PICTURE_BOARD{960, 1200};
// Everything hangs from "content", directly or by filling it, so one scale on that widget resizes
// the whole picture and the other entries can stay in board units. The name has no text here, as
// it depends on the skin.
constexpr Widget SKIN_PICTURE[] = {
    {.id = "content", .size = PICTURE_BOARD},
    {.id = "background", .parent = "content", .kind = Kind::Plate, .style = "skinPicture",
     .placement = Placement::Fill},
    {.id = "title", .parent = "content", .kind = Kind::Label, .anchor = TOP, .offset = {0, -50}, .size = {900, 170},
     .style = "newSkinTitle", .text = "NEW SKIN!"},
    {.id = "figure", .parent = "content", .kind = Kind::Figure, .offset = {0, 40}, .size = {760, 760},
     .style = "showcase"},
    {.id = "name", .parent = "content", .kind = Kind::Label, .anchor = BOTTOM, .offset = {0, 150}, .size = {900, 100},
     .style = "cardTitle"},
    {.id = "tag", .parent = "content", .kind = Kind::Label, .anchor = BOTTOM, .offset = {0, 50}, .size = {900, 60},
     .style = "prompt", .text = "#thumpyardio"},
};

// Only the parts that differ from skin to skin are bound. The title and the tag keep the text of
// the table.
const FieldBinding<UnlockedSkinPicture> SKIN_PICTURE_FIELDS[] = {
    {"background", &UnlockedSkinPicture::unlockedSkinScreenshotBackground},
    {"name", &UnlockedSkinPicture::unlockedSkinScreenshotSkinName},
    {"figure", &UnlockedSkinPicture::unlockedSkinScreenshotSkin},
};

}  // namespace

void BuildScreenshotPanel(const LayoutContext& context, ScreenshotPanel& panel) {
    Widgets widgets("ScreenshotPanel", panel.GetObject(), Frame::Screen);
    Build(context, widgets, SCREENSHOT_PANEL);
    BindFields(panel, widgets, SCREENSHOT_FIELDS);
    // The widget exists only once Build has run, so the component is added here and then handed to
    // the panel directly.
    auto& picture = widgets.Object("picture").AddComponent<engine::RawImage>();
    // The picture takes no pointer hits, so it cannot catch a tap meant for something else.
    picture.raycastTarget = false;
    panel.screenshotRawImage = &picture;
}

UnlockedSkinPicture& BuildUnlockedSkinPicture(const LayoutContext& context, CaptureScreenshot& capture) {
    // The canvas is a root object of its own, apart from the UI manager's canvas, and starts
    // inactive. The scene creates it, and each call makes another one.
    engine::Object& root = context.scene.CreateObject("UnlockedSkinScreenshotCanvas", nullptr, false);
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.offScreen = true;
    // Must come before canvas.Size() is read below, because the canvas derives its size in units
    // from this viewport.
    canvas.SetViewportPixels({static_cast<float>(CaptureScreenshot::SKIN_PICTURE_WIDTH),
                              static_cast<float>(CaptureScreenshot::SKIN_PICTURE_HEIGHT)});
    Widgets widgets("UnlockedSkinPicture", root);
    Build(context, widgets, SKIN_PICTURE);
    // Converts board units to canvas units. If the canvas came out 1200 units wide, fill would be
    // 1200 / 960 = 1.25, and the board's height of 1200 would become 1500, which is again 4:5.
    // Changing the picture's pixel size to another ratio would break the single factor for both
    // axes.
    const float fill = canvas.Size().x / PICTURE_BOARD.x;  // the same along y: both are 4:5
    widgets.Get<engine::RectTransform>("content").localScale = {fill, fill};
    // The component sits on the canvas root, and its fields are filled right after from the
    // widgets built above.
    auto& picture = root.AddComponent<UnlockedSkinPicture>();
    BindFields(picture, widgets, SKIN_PICTURE_FIELDS);
    // From here on the capture draws this canvas; a later call would replace it with the newer
    // one.
    capture.skinUnlockedScreenshotTexture = &canvas;
    return picture;
}

}  // namespace thumpyard::layout
