/*
 * Edits one line of text while focused and shows the part that fits the text component. OnSelect
 * opens an edit, OnUpdateSelected feeds the frame's typed text and keys to editor_, and
 * FinishEditing closes it. Display runs separately: changes mark it stale, and RefreshIfStale
 * rebuilds the window [windowStart_, windowEnd_) before pointer or drawing code uses it. XOf turns
 * text offsets into x positions and OffsetAt goes the other way, both within that window.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Font.h"
#include "engine/render/Painter.h"
#include "engine/ui/InputFieldGraphic.h"
#include "engine/ui/LayoutMapping.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// True, and hidden from later readers of the frame, when the key went down or repeated.
bool Consume(Input& input, Key key) {
    if (!input.GetKeyDownOrRepeat(key)) return false;
    input.ConsumeKey(key);
    return true;
}

// Zero and negative limits both mean unlimited.
size_t Limit(int characterLimit) {
    return characterLimit > 0 ? static_cast<size_t>(characterLimit) : std::numeric_limits<size_t>::max();
}

}  // namespace

// The comparison must come before the move overwrites the text, and the event comes last so
// listeners see text and caret already updated. originalText_ is untouched, so Escape still
// returns to the text from the start of the edit.
void InputField::SetText(std::string_view value) {
    std::string clean;
    TextEditor::Sanitize(value, clean, Limit(characterLimit));
    const bool changed = clean != text;
    text = std::move(clean);
    editor_.SetCaret(text.size(), false);
    displayDirty_ = true;
    if (changed) onValueChanged.Invoke(text);
}

// The editor's caret is a byte offset, so the code points before it are counted: after a two-byte
// letter it is 2, but this returns 1.
int InputField::CaretPosition() const {
    return static_cast<int>(TextEditor::CountCodePoints(std::string_view(text).substr(0, editor_.Caret())));
}

int InputField::SelectionAnchor() const {
    return static_cast<int>(TextEditor::CountCodePoints(std::string_view(text).substr(0, editor_.Anchor())));
}

void InputField::OnSelect() {
    if (!IsInteractable()) return;
    editing_ = true;
    originalText_ = text;
    // The text is public and may have been written directly since the last edit, so the editor's
    // offsets are revalidated before the caret moves.
    editor_.Revalidate();
    editor_.MoveEnd(false);
    GetScene().input.SetTextInputWanted(true);
    EnsureGraphics();
    AfterCaretMoved();
}

void InputField::OnDeselect() { FinishEditing(true); }

// editing_ is cleared before anything else, so a second call, even from an onEndEdit listener,
// returns at once and the event fires once per edit. Setting the caret to its own place without
// extending drops the selection.
void InputField::FinishEditing(bool commit) {
    if (!editing_) return;
    editing_ = false;
    GetScene().input.SetTextInputWanted(false);
    editor_.SetCaret(editor_.Caret(), false);
    displayDirty_ = true;
    if (commit) onEndEdit.Invoke(text);
}

// FinishEditing(false) must run before ReleaseFocus: a deselect that follows then finds no edit
// open and cannot commit the restored text.
void InputField::Cancel() {
    const bool changed = text != originalText_;
    text = originalText_;
    editor_.SetCaret(text.size(), false);
    FinishEditing(false);
    if (changed) onValueChanged.Invoke(text);
    ReleaseFocus();
}

void InputField::OnUpdateSelected(Input& input) {
    if (!editing_) return;
    if (!interactable) return ReleaseFocus();  // locked in mid-edit: the edit ends as if clicked away
    // The limit is a public field that can change between frames, so it is copied before any
    // insertion.
    editor_.limit = characterLimit;
    editor_.Revalidate();
    const size_t caret = editor_.Caret(), anchor = editor_.Anchor();
    bool changed = !input.TextThisFrame().empty() && editor_.Insert(input.TextThisFrame());
    // The call stands left of the || so the keys are handled even when typed text has already
    // changed something.
    changed = ApplyEditKeys(input) || changed;
    if (changed || editor_.Caret() != caret || editor_.Anchor() != anchor) AfterCaretMoved();
    if (changed) onValueChanged.Invoke(text);
    if (!editing_) return;  // a value-changed listener ended the edit
    if (Consume(input, Key::Escape)) return Cancel();
    // Both enter keys are consumed even when pressed in the same frame, because the second Consume
    // runs before enter is tested.
    const bool enter = Consume(input, Key::Return);
    if (Consume(input, Key::KeypadEnter) || enter) ReleaseFocus();
}

bool InputField::ApplyEditKeys(Input& input) {
    static constexpr struct {
        Key key;
        void (TextEditor::*move)(bool extend);
    } MOVES[] = {{Key::Left, &TextEditor::MoveLeft},
                 {Key::Right, &TextEditor::MoveRight},
                 {Key::Home, &TextEditor::MoveHome},
                 {Key::End, &TextEditor::MoveEnd}};
    const bool shift = input.ShiftHeld();
    for (const auto& m : MOVES)
        if (Consume(input, m.key)) (editor_.*m.move)(shift);
    // Consume comes first, so the key is hidden from later readers even when there is nothing to
    // erase.
    bool changed = Consume(input, Key::Backspace) && editor_.EraseBackward();
    changed = (Consume(input, Key::Delete) && editor_.EraseForward()) || changed;
    if (!input.CtrlHeld()) return changed;
    if (Consume(input, Key::A)) editor_.SelectAll();
    const bool copy = Consume(input, Key::C), cut = Consume(input, Key::X);
    // Copying must precede the cut below, which erases the selection being read here.
    if ((copy || cut) && editor_.HasSelection()) input.SetClipboardText(std::string(editor_.SelectedText()));
    if (cut) changed = editor_.EraseSelection() || changed;
    if (Consume(input, Key::V)) changed = editor_.Insert(input.GetClipboardText()) || changed;
    return changed;
}

// Restarting the blink makes the caret visible right after it moves, since DrawCaret shows it in
// the first half of each period.
void InputField::AfterCaretMoved() {
    blinkStart_ = GetScene().time.unscaledTime;
    displayDirty_ = true;
}

void InputField::OnPointerDown(PointerEventData& data) {
    if (!editing_) return;
    // Selecting follows the pointer from its first pixel.
    data.useDragThreshold = false;
    // OffsetAt measures against the shown window, which must match the current text before a point
    // is mapped to an offset.
    RefreshIfStale();
    editor_.SetCaret(OffsetAt(data.canvasPosition), GetScene().input.ShiftHeld());
    AfterCaretMoved();
}

void InputField::OnDrag(PointerEventData& data) {
    if (!editing_) return;
    RefreshIfStale();
    // Extending keeps the anchor where the press put it, so the drag selects from there.
    editor_.SetCaret(OffsetAt(data.canvasPosition), true);
    AfterCaretMoved();
}

void InputField::Start() { EnsureGraphics(); }

void InputField::LateUpdate() { RefreshIfStale(); }

// Besides the flag, this catches direct writes to the text and a text rect that changed width.
void InputField::RefreshIfStale() {
    if (displayDirty_ || text != shownSource_ || ShownWidthLimit() != shownWidth_) RefreshDisplay();
}

// Destroying the field in mid-edit stops text input without firing onEndEdit. The graphics may sit
// on another object, such as the text's, and outlast the field, so they are detached first.
void InputField::OnDestroy() {
    if (editing_) {
        editing_ = false;
        GetScene().input.SetTextInputWanted(false);
    }
    for (InputFieldGraphic* graphic : {selectionGraphic_, caretGraphic_})
        if (graphic) graphic->Detach();
    selectionGraphic_ = caretGraphic_ = nullptr;
    Selectable::OnDestroy();
}

// Can be called repeatedly: each graphic is made only while its pointer is null, so one dropped
// through Forget is made again at the next OnSelect.
void InputField::EnsureGraphics() {
    if (!textComponent) return;
    using Layer = InputFieldGraphic::Layer;
    if (!selectionGraphic_) {
        // Drawn before the field's children, so behind a text that is one of them.
        Object& host = GetComponent<RectTransform>() ? GetObject() : textComponent->GetObject();
        selectionGraphic_ = &host.AddComponent<InputFieldGraphic>(*this, Layer::Selection);
    }
    if (!caretGraphic_) caretGraphic_ = &textComponent->GetObject().AddComponent<InputFieldGraphic>(*this, Layer::Caret);
}

void InputField::Forget(const InputFieldGraphic& graphic) {
    if (&graphic == selectionGraphic_) selectionGraphic_ = nullptr;
    if (&graphic == caretGraphic_) caretGraphic_ = nullptr;
}

// The order matters: the caret is revalidated first, the start is snapped to a boundary of the
// possibly changed text and scrolled to the caret, and only then can the end be fitted. Outside an
// edit the window starts at 0.
void InputField::RefreshDisplay() {
    editor_.Revalidate();
    const float width = ShownWidthLimit();
    windowStart_ = editing_ ? TextEditor::SnapToBoundary(text, windowStart_) : 0;
    if (editing_) ScrollToCaret(width);
    windowEnd_ = FitEnd(windowStart_, width);
    if (textComponent) textComponent->text.assign(text, windowStart_, windowEnd_ - windowStart_);
    if (placeholder) placeholder->SetEnabled(text.empty() && !editing_);
    shownSource_ = text;
    shownWidth_ = width;
    displayDirty_ = false;
}

// With 10-unit glyphs, width 100 and the caret after 15 characters, the start moves to 5. Erasing
// 3 at the end leaves 12, and the start goes back to 2, where the last 10 still fit. A caret left
// of the window pulls the start to itself.
void InputField::ScrollToCaret(float width) {
    const size_t caret = editor_.Caret();
    windowStart_ = std::min(windowStart_, caret);
    while (windowStart_ < caret && Measure(windowStart_, caret) > width)
        windowStart_ = TextEditor::NextBoundary(text, windowStart_);
    // Text erased at the end: scroll back while everything from an earlier start still fits.
    while (windowStart_ > 0) {
        const size_t earlier = TextEditor::PreviousBoundary(text, windowStart_);
        if (Measure(earlier, text.size()) > width) break;
        windowStart_ = earlier;
    }
}

// Adds one boundary at a time and stops before the first step that overflows, so no character is
// cut in half.
size_t InputField::FitEnd(size_t start, float width) const {
    size_t end = start;
    while (end < text.size()) {
        const size_t next = TextEditor::NextBoundary(text, end);
        if (Measure(start, next) > width) break;
        end = next;
    }
    return end;
}

// Without a usable font every range measures 0, so the whole text counts as fitting.
float InputField::Measure(size_t from, size_t to) const {
    to = std::min(to, text.size());
    if (!textComponent || !textComponent->font || textComponent->fontSize <= 0.0f || to <= from) return 0.0f;
    // Measured as the text component draws it, so the caret lands where the glyphs are.
    return textComponent->MeasureWidth(std::string_view(text).substr(from, to - from));
}

// Without a rect to fit, the width is unlimited and the text is not trimmed.
float InputField::ShownWidthLimit() const {
    const auto* rect = textComponent ? textComponent->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->WorldRect().width : std::numeric_limits<float>::max();
}

// Needs a textComponent with a RectTransform; the callers check for both. In a rect at x 0 and
// width 200, with 80 units of text and align 0.5, the text starts at 100 - 40 = 60.
float InputField::XOf(size_t offset) const {
    const Rect r = textComponent->GetComponent<RectTransform>()->WorldRect();
    const float align = textComponent->AlignmentPivot().x;
    const float left = r.x + r.width * align - Measure(windowStart_, windowEnd_) * align;
    return left + Measure(windowStart_, std::clamp(offset, windowStart_, windowEnd_));
}

Vector2 InputField::LineBand() const {
    const Rect r = textComponent->GetComponent<RectTransform>()->WorldRect();
    const Text& t = *textComponent;
    const float height = t.LineHeight();
    const float bottom = t.verticalAlign == VerticalAlign::Bottom ? r.y
                         : t.verticalAlign == VerticalAlign::Top  ? r.y + r.height - height
                                                                  : r.y + (r.height - height) * 0.5f;
    return {bottom, height};
}

// Picks the boundary nearest to the point: with boundaries at 60, 70 and 80, x = 74 gives the one
// at 70. A tie keeps the earlier one, and points beyond either end give that end of the window.
size_t InputField::OffsetAt(Vector2 canvasPoint) const {
    const auto* rect = textComponent ? textComponent->GetComponent<RectTransform>() : nullptr;
    if (!rect) return text.size();
    const float x = CanvasToLayout(rect->LayoutToCanvas(), canvasPoint).x;
    size_t best = windowStart_;
    float bestDistance = std::fabs(XOf(best) - x);
    for (size_t offset = windowStart_; offset < windowEnd_;) {
        offset = TextEditor::NextBoundary(text, offset);
        const float distance = std::fabs(XOf(offset) - x);
        if (distance < bestDistance) {
            best = offset;
            bestDistance = distance;
        }
    }
    return best;
}

void InputField::DrawSelection(Painter& painter, Color tint) {
    const auto* rect = textComponent ? textComponent->GetComponent<RectTransform>() : nullptr;
    if (!editing_ || !rect || !editor_.HasSelection()) return;
    RefreshIfStale();
    // XOf clamps to the window, so only the visible part of the selection is drawn; one scrolled
    // wholly out of view has no width and is dropped below.
    const float from = XOf(editor_.SelectionStart()), to = XOf(editor_.SelectionEnd());
    if (to <= from) return;
    const Vector2 band = LineBand();
    painter.DrawShape(Shape::RoundedRect({(from + to) * 0.5f, band.x + band.y * 0.5f}, {to - from, band.y}, 0.0f,
                                         selectionColor),
                      rect->LayoutToCanvas(), tint);
}

void InputField::DrawCaret(Painter& painter, Color tint) {
    const auto* rect = textComponent ? textComponent->GetComponent<RectTransform>() : nullptr;
    if (!editing_ || !rect || editor_.HasSelection()) return;
    RefreshIfStale();
    if (caretBlinkRate > 0.0f) {
        // At 0.85 blinks per second the period is about 1.18 seconds, with the caret visible for
        // the first 0.59.
        const double period = 1.0 / caretBlinkRate;
        // Shown for the first half of every period, starting at the last caret move.
        if (std::fmod(GetScene().time.unscaledTime - blinkStart_, period) >= period * 0.5) return;
    }
    const Vector2 band = LineBand();
    painter.DrawShape(Shape::RoundedRect({XOf(editor_.Caret()), band.x + band.y * 0.5f}, {caretWidth, band.y}, 0.0f,
                                         caretColor),
                      rect->LayoutToCanvas(), tint);
}

}  // namespace engine
