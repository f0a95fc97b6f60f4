#pragma once
// A one-line text field. Focus it (a press on it, or EventSystem::SetFocus) and it edits:
// typed text goes in at the caret, Left/Right/Home/End move (with Shift they select),
// Backspace/Delete erase, Ctrl+A selects all, Ctrl+C/X/V copy, cut and paste through
// Input's clipboard, and a press or drag inside places the caret or selects.
//
// Editing ends
//   - with Return or Keypad Enter, or when the focus goes elsewhere (a press outside, the
//     field disabled or made non-interactable): onEndEdit fires once with the text;
//   - with Escape: the text is put back as it was when editing began, and onEndEdit does
//     NOT fire (nothing was committed). onValueChanged fires if that changed the text.
// The keys the field acts on are consumed (Input::ConsumeKey), so Escape ending an edit is
// not also the game's back key, and Return is not also the screen's default button.
//
// Layout: the text (and the placeholder) should be children of the field's object. The field
// shows in `textComponent` the part of `text` that fits its rect, scrolled so that the caret
// stays visible while editing, from the start otherwise. The placeholder shows while the text
// is empty and the field is not editing.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextEditor.h"

namespace engine {

class InputFieldGraphic;
class Painter;
class RectTransform;
class Text;

class InputField : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    Text* textComponent = nullptr;
    Text* placeholder = nullptr;
    // UTF-8. Writing it directly skips the limit; SetText applies it.
    std::string text;
    // Code points; 0 = no limit.
    int characterLimit = 16;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    Color caretColor{0.1f, 0.1f, 0.1f, 1.0f};
    float caretWidth = 3.0f;       // canvas units
    float caretBlinkRate = 0.85f;  // blinks per second (real time); 0 = always shown
    Color selectionColor{0.66f, 0.81f, 1.0f, 0.75f};

    // Sets the text without control characters or line breaks, cut to the limit; the caret
    // goes to its end. onValueChanged fires when the text changed.
    void SetText(std::string_view value);
    bool IsEditing() const { return editing_; }
    // Caret and selection anchor in code points from the start.
    int CaretPosition() const;
    int SelectionAnchor() const;
    std::string_view SelectedText() const { return editor_.SelectedText(); }

    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected(Input& input) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

    void Start() override;
    // Brings the shown text and the placeholder up to date with this frame's changes.
    void LateUpdate() override;
    void OnDestroy() override;

    // Called by the field's graphics while the UI draws.
    void DrawSelection(Painter& painter, Color tint);
    void DrawCaret(Painter& painter, Color tint);
    void Forget(const InputFieldGraphic& graphic);

private:
    // Ends the edit; onEndEdit fires when `commit`.
    void FinishEditing(bool commit);
    void Cancel();
    // Keys of this frame; true when one of them changed the text.
    bool ApplyEditKeys(Input& input);
    void AfterCaretMoved();
    void EnsureGraphics();
    // Caret offset for a point in canvas units.
    size_t OffsetAt(Vector2 canvasPoint) const;

    // Display: the window of `text` shown in the text component. Every use of the window
    // refreshes it first when the text changed since, so it always lies inside the text.
    void RefreshIfStale();
    void RefreshDisplay();
    void ScrollToCaret(float width);
    size_t FitEnd(size_t start, float width) const;
    float Measure(size_t from, size_t to) const;
    // Layout x of a text offset inside the shown window (clamped to it).
    float XOf(size_t offset) const;
    float ShownWidthLimit() const;
    // Vertical band of the line in layout units: bottom and height.
    Vector2 LineBand() const;

    TextEditor editor_{text};
    bool editing_ = false;
    bool displayDirty_ = true;
    std::string originalText_;  // the text when editing began, for Escape
    std::string shownSource_;   // `text` as last shown, to notice direct writes
    float shownWidth_ = -1.0f;
    size_t windowStart_ = 0;    // bytes of `text` shown: [windowStart_, windowEnd_)
    size_t windowEnd_ = 0;
    double blinkStart_ = 0.0;
    InputFieldGraphic* selectionGraphic_ = nullptr;
    InputFieldGraphic* caretGraphic_ = nullptr;
};

}  // namespace engine
