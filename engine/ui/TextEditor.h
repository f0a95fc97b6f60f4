#pragma once
// Editing of one line of UTF-8 text held elsewhere (an input field's `text`): a caret and a
// selection, moved and erased by whole code points, and inserted text that is sanitised (no
// control characters, no line breaks, no malformed bytes) and held to a limit counted in code
// points. Offsets are bytes into the text and always lie on code point boundaries; the
// selection runs between the anchor and the caret, in either order.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class TextEditor {
public:
    explicit TextEditor(std::string& text) : text_(text) {}
    TextEditor(const TextEditor&) = delete;
    TextEditor& operator=(const TextEditor&) = delete;

    // Most code points the text may hold; 0 = no limit.
    int limit = 0;

    size_t Caret() const { return caret_; }
    size_t Anchor() const { return anchor_; }
    bool HasSelection() const { return caret_ != anchor_; }
    size_t SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    size_t SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    std::string_view SelectedText() const;

    // After the text was changed from outside: caret and anchor back inside it, on boundaries.
    void Revalidate();
    // Puts the caret at the boundary at or before `offset`; with `extend` the anchor stays
    // (the selection grows or shrinks), otherwise it follows (no selection).
    void SetCaret(size_t offset, bool extend);
    // Without `extend` a selection collapses to its start (Left, Home) or end (Right, End)
    // before the caret moves on: the first Left only drops the selection.
    void MoveLeft(bool extend);
    void MoveRight(bool extend);
    void MoveHome(bool extend) { SetCaret(0, extend); }
    void MoveEnd(bool extend) { SetCaret(text_.size(), extend); }
    void SelectAll();

    // Replaces the selection with the sanitised `utf8`, as much of it as the limit leaves
    // room for, and puts the caret after it. True when the text changed; inserting nothing
    // (all of it dropped) leaves the selection alone.
    bool Insert(std::string_view utf8);
    // Erase the selection, or else the code point before (Backspace) or after (Delete) the
    // caret. True when the text changed.
    bool EraseBackward();
    bool EraseForward();
    bool EraseSelection();

    // Appends to `out` the code points of `utf8` that belong in a one-line field, at most
    // `maxCodePoints` of them.
    static void Sanitize(std::string_view utf8, std::string& out, size_t maxCodePoints);
    static size_t CountCodePoints(std::string_view utf8);
    // The boundary after / before `offset` (clamped to the text).
    static size_t NextBoundary(std::string_view utf8, size_t offset);
    static size_t PreviousBoundary(std::string_view utf8, size_t offset);
    // `offset` clamped to the text and moved back onto a boundary.
    static size_t SnapToBoundary(std::string_view utf8, size_t offset);

private:
    std::string& text_;
    size_t caret_ = 0;
    size_t anchor_ = 0;
    std::string scratch_;  // sanitised insertions, reused
};

}  // namespace engine
