/*
 * Edits a borrowed string through a caret and an anchor kept as byte offsets. Moves and erasures
 * go through the boundary helpers so that a multi-byte character is not split, and an edit that
 * changes the text leaves no selection. When the string is changed from outside, Revalidate has to
 * run before the next edit, since the stored offsets may no longer fit it.
 */
#include "engine/ui/TextEditor.h"

#include <algorithm>
#include <limits>

#include "engine/render/Utf8.h"

namespace engine {

namespace {

// UTF-8 continuation bytes have 10 as their top two bits.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// C0 and C1 controls (tab, newline and carriage return among them), DEL and the Unicode line
// and paragraph separators: nothing a one-line field shows.
bool BelongsInOneLine(char32_t cp) {
    return cp >= 0x20 && !(cp >= 0x7F && cp <= 0x9F) && cp != 0x2028 && cp != 0x2029;
}

}  // namespace

std::string_view TextEditor::SelectedText() const {
    return std::string_view(text_).substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void TextEditor::Revalidate() {
    caret_ = SnapToBoundary(text_, caret_);
    anchor_ = SnapToBoundary(text_, anchor_);
}

void TextEditor::SetCaret(size_t offset, bool extend) {
    caret_ = SnapToBoundary(text_, offset);
    if (!extend) anchor_ = caret_;
}

void TextEditor::MoveLeft(bool extend) {
    if (!extend && HasSelection()) return SetCaret(SelectionStart(), false);
    SetCaret(PreviousBoundary(text_, caret_), extend);
}

void TextEditor::MoveRight(bool extend) {
    if (!extend && HasSelection()) return SetCaret(SelectionEnd(), false);
    SetCaret(NextBoundary(text_, caret_), extend);
}

void TextEditor::SelectAll() {
    anchor_ = 0;
    caret_ = text_.size();
}

bool TextEditor::Insert(std::string_view utf8) {
    const size_t start = SelectionStart(), end = SelectionEnd();
    size_t room = std::numeric_limits<size_t>::max();
    if (limit > 0) {
        // The selection is about to be replaced, so it does not count: with a limit of 8, 7 code
        // points held and 3 of them selected, 4 are kept and room is 4.
        const size_t kept = CountCodePoints(text_) - CountCodePoints(SelectedText());
        const auto max = static_cast<size_t>(limit);
        // A text already over the limit gets no room; a bare subtraction would wrap around to a
        // huge number.
        room = kept < max ? max - kept : 0;
    }
    // The insertion is built in scratch_ before text_ is touched, so `utf8` may be a view into
    // text_ itself.
    scratch_.clear();
    Sanitize(utf8, scratch_, room);
    if (scratch_.empty()) return false;
    text_.replace(start, end - start, scratch_);
    SetCaret(start + scratch_.size(), false);
    return true;
}

bool TextEditor::EraseSelection() {
    if (!HasSelection()) return false;
    const size_t start = SelectionStart();
    text_.erase(start, SelectionEnd() - start);
    SetCaret(start, false);
    return true;
}

bool TextEditor::EraseBackward() {
    if (EraseSelection()) return true;
    if (caret_ == 0) return false;
    const size_t from = PreviousBoundary(text_, caret_);
    text_.erase(from, caret_ - from);
    SetCaret(from, false);
    return true;
}

bool TextEditor::EraseForward() {
    if (EraseSelection()) return true;
    if (caret_ >= text_.size()) return false;
    text_.erase(caret_, NextBoundary(text_, caret_) - caret_);
    // Caret and anchor are equal here and only bytes after them went, so neither has to move.
    return true;
}

// Dropped code points do not use up the maximum: an a, a tab and a b with a maximum of 2 still
// give both letters.
void TextEditor::Sanitize(std::string_view utf8, std::string& out, size_t maxCodePoints) {
    size_t kept = 0;
    for (size_t offset = 0; offset < utf8.size() && kept < maxCodePoints;) {
        const size_t start = offset;
        const char32_t cp = Utf8::Next(utf8, offset);
        // A malformed byte decodes as U+FFFD one byte long; a real U+FFFD is three.
        const bool malformed = cp == Utf8::REPLACEMENT && offset - start == 1;
        if (malformed || !BelongsInOneLine(cp)) continue;
        out.append(utf8.substr(start, offset - start));
        ++kept;
    }
}

// Each well-formed code point has exactly one byte that is not a continuation byte, so counting
// those needs no decoding.
size_t TextEditor::CountCodePoints(std::string_view utf8) {
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return !IsContinuation(c); }));
}

size_t TextEditor::NextBoundary(std::string_view utf8, size_t offset) {
    if (offset >= utf8.size()) return utf8.size();
    ++offset;
    while (offset < utf8.size() && IsContinuation(utf8[offset])) ++offset;
    return offset;
}

// In "aé", three bytes long, offset 3 steps back to 2, a continuation byte, and then to 1, where
// the é starts.
size_t TextEditor::PreviousBoundary(std::string_view utf8, size_t offset) {
    offset = std::min(offset, utf8.size());
    if (offset == 0) return 0;
    --offset;
    while (offset > 0 && IsContinuation(utf8[offset])) --offset;
    return offset;
}

// An offset already on a boundary stays put, unlike in PreviousBoundary, and the end of the text
// counts as one.
size_t TextEditor::SnapToBoundary(std::string_view utf8, size_t offset) {
    offset = std::min(offset, utf8.size());
    while (offset > 0 && offset < utf8.size() && IsContinuation(utf8[offset])) --offset;
    return offset;
}

}  // namespace engine
