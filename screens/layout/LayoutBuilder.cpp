/*
 * Turns tables of widget records into scene objects. Build walks a table in order: it finds the
 * record's parent, creates the object, sets its rectangle, registers it by id and then lets the
 * maker for its kind add the components. Parents and followed labels are looked up among the
 * widgets registered so far, so a record can refer only to earlier ones. The makers share one
 * small bundle of context, index, record and object, and through it a fault in a record becomes an
 * error that names the screen and the widget.
 */
#include "screens/layout/LayoutBuilder.h"

#include <utility>

#include "art/Art.h"
#include "art/Palette.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/VideoPlayer.h"
#include "screens/ButtonAnim.h"
#include "screens/FieldFocus.h"
#include "screens/PopIn.h"
#include "screens/layout/Styles.h"

namespace thumpyard::layout {

using engine::Object;

namespace {

// The lip has the size of the face and is moved down by this much, so it reaches 10 units below
// the record's rectangle. Leave room for it under a button.
constexpr float BUTTON_LIP = 10.0f;    // canvas units of a button's darker lower edge
constexpr float CARD_DROP = 12.0f;     // how far a card's shadow sits below it
// Taken off at both ends, so the text loses 56 in width and in height: a 620 by 110 field leaves
// 564 by 54.
constexpr float FIELD_INSET = 28.0f;   // a name field's text from its edges
// Holds for every field made by MakeNameField, whichever menu it is in.
constexpr int NAME_CHARACTER_LIMIT = 14;
constexpr float FIELD_FRAME = 16.0f;  // how much wider and taller than its field the focus ring is

// One record being built: the table's context, the widgets so far, the record and its object.
struct Making {
    // These are references, so a Making is good for one pass of Build's loop. Whatever must live
    // longer, such as the action of a name field, has to be copied out of it.
    const LayoutContext& context;
    const Widgets& widgets;
    const Widget& record;
    Object& object;

    // Does not return, so the code after a failed check can use the value without testing it
    // again.
    [[noreturn]] void Fail(const std::string& problem) const { widgets.Fail(record.id, problem); }

    // Turns a failed style lookup into an error. The name of the table goes into the message,
    // since the same style name may exist for a plate and for a figure, as "portrait" does.
    template <class Style>
    const Style& StyleOf(const Style* found, const char* table) const {
        if (!found) Fail("unknown " + std::string(table) + " style \"" + std::string(record.style) + "\"");
        return *found;
    }
};

// Makes a part that stretches with its parent. With the anchors at opposite corners sizeDelta is
// added to the parent's size: zero covers it exactly, a negative value insets the part and a
// positive one lets it stand out. Parts are not registered in Widgets, so a table cannot name them
// as parents.
Object& Child(engine::Scene& scene, Object& parent, const char* name, engine::Vector2 grow = {}) {
    Object& o = scene.CreateObject(name, &parent);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = grow;
    return o;
}

void Place(engine::RectTransform& rt, const Widget& w) {
    switch (w.placement) {
        case Placement::Anchored:
            // The anchor serves as the pivot too, so the offset runs between like points: a
            // TOP_RIGHT widget with offset {-24, -24} has its top right corner 24 inside its
            // parent's.
            rt.anchorMin = rt.anchorMax = rt.pivot = w.anchor;
            break;
        case Placement::Fill:
            // Here the size is a difference from the parent's, so {-24, -24} leaves 12 free on
            // each side.
            rt.anchorMin = {0, 0};
            rt.anchorMax = {1, 1};
            break;
        case Placement::FillWidth:
            // The width follows the parent and size.x is added to it, while size.y remains a plain
            // height at the anchor's level.
            rt.anchorMin = {0, w.anchor.y};
            rt.anchorMax = {1, w.anchor.y};
            rt.pivot = {0.5f, w.anchor.y};
            break;
    }
    rt.anchoredPosition = w.offset;
    rt.sizeDelta = w.size;
    // Has to come after the switch, which sets a pivot of its own. The sprint pop-up uses this:
    // anchored at the button's top but with its pivot at the bottom, it stands 24 above the button
    // instead of hanging down over it.
    if (w.pivot) rt.pivot = *w.pivot;
}

engine::Image& Plate(Object& o, engine::Color color, float corner, bool catchesPresses) {
    auto& image = o.AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = corner;
    image.raycastTarget = catchesPresses;
    return image;
}

engine::Text& Label(const LayoutContext& context, Object& o, std::string_view text, const TextStyle& style) {
    auto& t = o.AddComponent<engine::Text>();
    t.font = context.font;
    t.text = text;
    t.fontSize = style.size;
    t.style = engine::FontStyle::Bold;
    t.color = style.color;
    t.raycastTarget = false;
    t.horizontalAlign = style.align;
    t.shadowColor = style.shadow.color;
    t.shadowOffset = style.shadow.offset;
    // Zero means no outline, and the component then keeps its own defaults.
    if (style.outline > 0.0f) {
        t.outlineColor = palette::OUTLINE;
        t.outlineWidth = style.outline;
    }
    return t;
}

void IconImage(Object& o, Icon icon, engine::Color tint) {
    auto& image = o.AddComponent<engine::Image>();
    image.shapes = IconShapes(icon);
    image.color = tint;
    image.raycastTarget = false;
}

// Checks the action while the scene is being built, so a missing or misspelt name fails here and
// not at the first press.
const Actions::Action& ActionOf(const Making& b) {
    if (b.record.action.empty()) b.Fail("no action named");
    const Actions::Action* action = b.context.actions.Find(b.record.action);
    if (!action) b.Fail("no action is bound to \"" + std::string(b.record.action) + "\"");
    return *action;
}

void MakePlate(const Making& b) {
    const PlateStyle& style = b.StyleOf(FindPlateStyle(b.record.style), "plate");
    engine::Image& image = Plate(b.object, style.color, style.corner.For(b.record.size), style.catchesPresses);
    // This sets the way of filling only; how far the plate is filled is left to whoever holds the
    // image, as with the HUD's sprint pie.
    if (style.radialFill) image.fillMethod = engine::FillMethod::Radial360;
}

// The card's own object gets no graphic; the colour is on its "face" child. Records placed in the
// card later become younger siblings of the face and are drawn over it.
void MakeCard(const Making& b) {
    const PlateStyle& style = b.StyleOf(FindPlateStyle(b.record.style), "plate");
    const float corner = style.corner.For(b.record.size);
    // The shadow is a sibling drawn first, so it sits beneath the card.
    Object& shadow = Child(b.context.scene, b.object, "shadow");
    shadow.GetComponent<engine::RectTransform>()->anchoredPosition = {0, -CARD_DROP};
    Plate(shadow, palette::CARD_SHADOW, corner, false);
    Plate(Child(b.context.scene, b.object, "face"), style.color, corner, style.catchesPresses);
}

void MakeButton(const Making& b) {
    // Both lookups come before the first child is made, so a faulty record is reported before any
    // part of the button exists.
    const ButtonStyle& style = b.StyleOf(FindButtonStyle(b.record.style), "button");
    const Actions::Action& action = ActionOf(b);
    const float corner = style.corner.For(b.record.size);
    // The lip under the face, then the face, both children so that the lip is drawn first
    // (a widget's own graphic is drawn beneath its children); the face is what the button
    // tints while pressed, and what a press lands on.
    Object& lip = Child(b.context.scene, b.object, "lip");
    lip.GetComponent<engine::RectTransform>()->anchoredPosition = {0, -BUTTON_LIP};
    Plate(lip, palette::Lip(style.face), corner, false);
    auto& button = b.object.AddComponent<engine::Button>();
    button.targetGraphic = &Plate(Child(b.context.scene, b.object, "face"), style.face, corner, true);
    button.onClick.Add(action);
    // Made after the face so that they are drawn over it. Both are optional, and a button may have
    // neither and carry records of its own instead, as the skins button does.
    if (b.record.icon != Icon::None) IconImage(Child(b.context.scene, b.object, "icon"), b.record.icon, palette::WHITE);
    if (!b.record.text.empty()) Label(b.context, Child(b.context.scene, b.object, "caption"), b.record.text, style.caption);
}

// The style lends its colour alone; the shape comes from the icon, so a corner set in the style
// has no effect.
void MakeImage(const Making& b) {
    IconImage(b.object, b.record.icon, b.StyleOf(FindPlateStyle(b.record.style), "plate").color);
}

void MakeNameField(const Making& b) {
    const PlateStyle& style = b.StyleOf(FindPlateStyle(b.record.style), "plate");
    const Actions::Action& action = ActionOf(b);
    Plate(b.object, style.color, style.corner.For(b.record.size), style.catchesPresses);
    const engine::Vector2 inset{-2 * FIELD_INSET, -2 * FIELD_INSET};
    // The editable text starts empty, and the record's text becomes the placeholder. Both styles
    // are fixed constants and are used without a check, so they have to exist among the text
    // styles.
    engine::Text& text = Label(b.context, Child(b.context.scene, b.object, "text", inset), "", *FindTextStyle(NAME_FIELD_TEXT));
    engine::Text& hint = Label(b.context, Child(b.context.scene, b.object, "placeholder", inset), b.record.text,
                               *FindTextStyle(NAME_FIELD_PLACEHOLDER));
    auto& field = b.object.AddComponent<engine::InputField>();
    field.textComponent = &text;
    field.placeholder = &hint;
    field.characterLimit = NAME_CHARACTER_LIMIT;
    // The action is captured by value because the reference belongs to this call. It takes no
    // arguments, so the entered text is not passed on and the action must read it from elsewhere.
    field.onEndEdit.Add([action](const std::string&) { action(); });
    // Created last, so it is drawn over the field. It adds 16 in all, 8 on each side, and starts
    // hidden.
    Object& frame = Child(b.context.scene, b.object, "focusFrame", {FIELD_FRAME, FIELD_FRAME});
    IconImage(frame, Icon::EquippedFrame, palette::BLUE);
    frame.SetActive(false);
    auto& focus = b.object.AddComponent<FieldFocus>();
    focus.field = &field;
    focus.frame = frame.GetComponent<engine::Image>();
}

void MakeFigure(const Making& b) {
    const FigureStyle& style = b.StyleOf(FindFigureStyle(b.record.style), "figure");
    auto& figure = b.object.AddComponent<engine::SkeletonGraphic>();
    figure.SetData(art::FighterSkeleton());
    figure.unitsPerHeight = style.unitsTall;
    figure.origin = style.origin;
    figure.raycastTarget = false;
    figure.State().SetAnimation(0, "body_idle", true);
}

// A box or a video takes nothing more: a style, text or action on one is a slip of the table.
void MakeBare(const Making& b) {
    const Widget& w = b.record;
    if (!w.style.empty() || !w.text.empty() || !w.action.empty() || w.icon != Icon::None)
        b.Fail("a box or a video takes no style, text, action or icon");
}

// There is no default case: a kind without a line here would get its rectangle and nothing else,
// with no error.
void MakeKind(const Making& b) {
    switch (b.record.kind) {
        case Kind::Box: return MakeBare(b);
        case Kind::Plate: return MakePlate(b);
        case Kind::Card: return MakeCard(b);
        case Kind::Label: {
            Label(b.context, b.object, b.record.text, b.StyleOf(FindTextStyle(b.record.style), "text"));
            return;
        }
        case Kind::Button: return MakeButton(b);
        case Kind::Image: return MakeImage(b);
        case Kind::NameField: return MakeNameField(b);
        case Kind::Figure: return MakeFigure(b);
        case Kind::Video:
            MakeBare(b);
            b.object.AddComponent<engine::VideoPlayer>().raycastTarget = false;
            return;
    }
}

// A label that follows another on its line: the gap is counted from the end of its text.
void Follow(const Making& b) {
    // Runs after Place and replaces the x it set; y stays as the record has it. For a caption at
    // 24 whose text is 80 wide and a gap of 14, the value lands at 24 + 80 + 14 = 118. The width
    // is measured once, so changing the caption later does not move the follower. Both should have
    // the same parent and a left anchor, as the positions are added directly.
    if (b.record.after.empty()) return;
    const Object* leader = b.widgets.Find(b.record.after);
    const engine::Text* text = leader ? leader->GetComponent<engine::Text>() : nullptr;
    if (!text) b.Fail("follows \"" + std::string(b.record.after) + "\", which is no earlier label");
    auto& rt = *b.object.GetComponent<engine::RectTransform>();
    rt.anchoredPosition.x = leader->GetComponent<engine::RectTransform>()->anchoredPosition.x + text->PreferredWidth() +
                            b.record.offset.x;
}

// Whether a parentless record of a screen belongs on the stage rather than in the window.
bool OnStage(const Widget& w) {
    // The middle range is open: an anchor of 0.5 goes to the stage, while 0 and 1 stay with the
    // window's edges.
    return w.placement == Placement::Anchored && w.anchor.x > 0.0f && w.anchor.x < 1.0f;
}

// The reference screen, centred in the window, for one record.
Object& Stage(engine::Scene& scene, Object& root, const Widget& w) {
    // The stage is not registered and stays active even if its widget starts hidden.
    Object& stage = scene.CreateObject(std::string(w.id) + "Stage", &root);
    auto& rt = stage.AddComponent<engine::RectTransform>();
    rt.sizeDelta = {engine::Canvas::REFERENCE_WIDTH, engine::Canvas::REFERENCE_HEIGHT};
    return stage;
}

// A record with a parent gets no stage of its own; it moves with whatever its parent was placed
// in.
Object& ParentOf(const LayoutContext& context, const Widgets& widgets, const Widget& w) {
    if (w.parent.empty())
        return widgets.Framing() == Frame::Screen && OnStage(w) ? Stage(context.scene, widgets.Root(), w)
                                                                : widgets.Root();
    Object* parent = widgets.Find(w.parent);
    if (!parent) widgets.Fail(w.id, "parent \"" + std::string(w.parent) + "\" is not an earlier widget");
    return *parent;
}

}  // namespace

void Widgets::Add(std::string_view id, engine::Object& object) {
    if (id.empty()) Fail(id, "no id");
    // emplace keeps the earlier entry when the id is taken, so a duplicate is detected without
    // overwriting anything.
    if (!byId.emplace(std::string(id), &object).second) Fail(id, "an earlier widget has this id too");
}

engine::Object* Widgets::Find(std::string_view id) const {
    const auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

// For ids that have to exist; Find is the one to use where a widget may be absent.
engine::Object& Widgets::Object(std::string_view id) const {
    engine::Object* object = Find(id);
    if (!object) throw LayoutError(screen + ": no widget \"" + std::string(id) + "\"");
    return *object;
}

void Widgets::Fail(std::string_view id, const std::string& problem) const {
    throw LayoutError(screen + ": widget \"" + std::string(id) + "\": " + problem);
}

// Several tables can be built into one index. A later table may then use widgets of an earlier one
// as parents, and ids must be unique across all of them.
void Build(const LayoutContext& context, Widgets& widgets, std::span<const Widget> table) {
    for (const Widget& w : table) {
        Object& parent = ParentOf(context, widgets, w);
        Object& o = context.scene.CreateObject(std::string(w.id), &parent, w.active);
        Place(o.AddComponent<engine::RectTransform>(), w);
        widgets.Add(w.id, o);
        const Making b{context, widgets, w, o};
        MakeKind(b);
        // Needs the rectangle from Place, and the leader's text, which was made in an earlier
        // pass.
        Follow(b);
        if (w.popInFrom > 0.0f) o.AddComponent<PopIn>().startScale = w.popInFrom;
        if (w.pulse) o.AddComponent<ButtonAnim>();
    }
}

}  // namespace thumpyard::layout
