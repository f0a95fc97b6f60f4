/*
 * Drives a text field with simulated keys, typed text, pointers and focus changes, and checks the
 * stored text, the caret, the selection, the events and the drawn pixels. Tests describe input as
 * strokes, which the fixture plays over at least two frames each so that a key is seen going down
 * and coming up again. Focusing the field starts an edit, and the strokes then act at its caret.
 * The field keeps the whole text, while its label holds only the part that fits, so the tests
 * compare the two separately.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EventFixture.h"
#include "engine/render/Font.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// One frame of typing or one key stroke (pressed in one frame, released in the next), with
// the modifiers held around it and the operating system's auto-repeats in between.
struct Stroke {
    std::string typed;
    Key key = Key::Unknown;
    bool shift = false;
    bool ctrl = false;
    int repeats = 0;
};
// Leaves the key at Unknown, so playing it sends text without any key going down.
Stroke Type(std::string utf8) { return {std::move(utf8)}; }
Stroke Press(Key key, int repeats = 0) { return {"", key, false, false, repeats}; }
Stroke Shift(Key key) { return {"", key, true, false, 0}; }
Stroke Ctrl(Key key) { return {"", key, false, true, 0}; }

class InputFieldTest : public EventFixture {
protected:
    // Checked here and not in the constructor because a fatal gtest assertion needs a function
    // returning void; a failure here also keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(font) << Font::DEFAULT_PATH; }

    // Left alignment in a stretched rect makes the text begin at the rect's left edge, which
    // PixelAtBoundary relies on. The long-text test repeats the font size of 40 in its own
    // measurements.
    Text& AddLabel(RectTransform& parent) {
        RectTransform& rect = AddRect(parent.GetObject());
        Stretch(rect);
        auto& label = rect.GetObject().AddComponent<Text>();
        label.font = font;
        label.fontSize = 40.0f;
        label.horizontalAlign = HorizontalAlign::Left;
        return label;
    }
    // Modifiers go down in the same frame as the key and stay down through the repeats, so each
    // repeat is still a modified stroke.
    void Play(const Stroke& s) {
        Frame([&](Input& in) {
            if (s.shift) in.SetKey(Key::LeftShift, true);
            if (s.ctrl) in.SetKey(Key::RightCtrl, true);
            if (s.key != Key::Unknown) in.SetKey(s.key, true);
            in.AppendText(s.typed);
        });
        // Repeats come on top of the first press: Press(Key::Backspace, 2) erases three
        // characters, turning "abcd" into "a".
        for (int i = 0; i < s.repeats; ++i) Frame([&](Input& in) { in.RepeatKey(s.key); });
        Frame([&](Input& in) {
            if (s.key != Key::Unknown) in.SetKey(s.key, false);
            // Both modifiers are released whether or not the stroke used them, so none carries
            // over into the next stroke.
            in.SetKey(Key::LeftShift, false);
            in.SetKey(Key::RightCtrl, false);
        });
    }
    void Play(const std::vector<Stroke>& strokes) {
        for (const Stroke& s : strokes) Play(s);
    }
    // Window pixel of the boundary before code point `index` of the shown text.
    Vector2 PixelAtBoundary(const std::string& shown, size_t byteOffset) const {
        // Adds the width of the text before the offset to the label's left edge, at half its
        // height. The offset counts bytes and matches a code point index only for ASCII text.
        // `shown` has to be what the label draws from its left edge, so this does not fit a
        // scrolled field.
        const Rect r = text.GetComponent<RectTransform>()->WorldRect();
        const int size = static_cast<int>(text.fontSize);
        const float x = r.x + font->MeasureWidth(std::string_view(shown).substr(0, byteOffset), size, text.style);
        return Pixel({x, r.y + r.height * 0.5f});
    }

    // Must stay ahead of the labels: AddLabel reads the font while the members below are being
    // initialised, and those in turn need fieldRect.
    std::shared_ptr<Font> font = Font::Load();
    RectTransform& fieldRect = AddTarget(root, {600, 100});
    InputField& field = fieldRect.GetObject().AddComponent<InputField>();
    Text& text = AddLabel(fieldRect);
    Text& placeholder = AddLabel(fieldRect);

    InputFieldTest() {
        field.textComponent = &text;
        field.placeholder = &placeholder;
        placeholder.text = "Your name";
    }
};

TEST_F(InputFieldTest, KeysAndTextEditAtTheCaret) {
    // Some literals are split, as in "\xB1" "b", because a hex escape would otherwise take the
    // following b as another digit.
    const struct {
        const char* name;
        const char* initial;
        // Counted in code points, with 0 for no limit.
        int limit;
        const char* clipboard;
        std::vector<Stroke> strokes;
        const char* expected;
        // Also in code points: in the case that types after two letters, the caret is 3 although
        // five bytes precede it.
        int caret;
    } cases[] = {
        {"insert in the middle", "held", 16, "", {Press(Key::Left), Press(Key::Left), Type("XY")}, "heXYld", 4},
        {"caret moves by code points", "a\xC3\xB1" "b", 16, "", {Press(Key::Left), Type("\xC3\xA9")},
         "a\xC3\xB1\xC3\xA9" "b", 3},
        {"backspace erases a whole code point", "a\xE2\x82\xAC\xF0\x9F\x98\x80" "b", 16, "",
         {Press(Key::Left), Press(Key::Backspace)}, "a\xE2\x82\xAC" "b", 2},
        {"delete erases after the caret", "\xC3\xA9tat", 16, "", {Press(Key::Home), Press(Key::Delete)}, "tat", 0},
        {"nothing before the start", "ab", 16, "", {Press(Key::Home), Press(Key::Backspace)}, "ab", 0},
        {"nothing after the end", "ab", 16, "", {Press(Key::Delete)}, "ab", 2},
        {"typing stops at the limit", "abcd", 5, "", {Type("xyz")}, "abcdx", 5},
        {"the limit counts code points", "\xC3\xB1", 4, "\xC3\xA9\xC3\xA9\xC3\xA9\xE2\x82\xAC",
         {Ctrl(Key::V)}, "\xC3\xB1\xC3\xA9\xC3\xA9\xC3\xA9", 4},
        {"no limit", "", 0, "", {Type("iiiiijjjjjlllllttttt")}, "iiiiijjjjjlllllttttt", 20},
        {"paste drops line breaks and tabs", "", 16, "a\nb\r\nc\td", {Ctrl(Key::V)}, "abcd", 4},
        {"typed control characters are dropped", "", 16, "", {Type("x\x01y\x7F\x1B")}, "xy", 2},
        {"typing replaces the selection", "hello", 16, "",
         {Press(Key::Home), Shift(Key::Right), Shift(Key::Right), Type("J")}, "Jllo", 1},
        {"shift+home selects back to the start", "hello", 16, "",
         {Press(Key::Left), Press(Key::Left), Shift(Key::Home), Press(Key::Delete)}, "lo", 0},
        {"ctrl+a and backspace clear", "name", 16, "", {Ctrl(Key::A), Press(Key::Backspace)}, "", 0},
        {"left drops a selection at its start", "hello", 16, "", {Ctrl(Key::A), Press(Key::Left)}, "hello", 0},
        {"right drops a selection at its end", "hello", 16, "",
         {Press(Key::Home), Shift(Key::End), Press(Key::Right)}, "hello", 5},
        {"copy and paste", "ab", 16, "", {Ctrl(Key::A), Ctrl(Key::C), Press(Key::End), Ctrl(Key::V)}, "abab", 4},
        {"cut and paste", "abcd", 16, "",
         {Press(Key::Home), Shift(Key::Right), Ctrl(Key::X), Press(Key::End), Ctrl(Key::V)}, "bcda", 4},
        {"a replaced selection makes room under the limit", "abcde", 5, "", {Ctrl(Key::A), Type("123456")},
         "12345", 5},
        {"a paste into a full field fills the room a selection frees", "abcde", 5, "XY",
         {Press(Key::Left), Shift(Key::Left), Ctrl(Key::V)}, "abcXe", 4},
        {"auto-repeat erases again", "abcd", 16, "", {Press(Key::Backspace, 2)}, "a", 1},
        {"letters without ctrl are only text", "ab", 16, "", {Press(Key::A), Press(Key::V)}, "ab", 2},
    };
    for (const auto& c : cases) {
        // The limit goes first because SetText cuts to whatever limit is in force. SetText also
        // leaves the caret at the end, which is where the strokes start: two Lefts in "held" put
        // it at 2, and typing XY there moves it to 4.
        field.characterLimit = c.limit;
        field.SetText(c.initial);
        // Set for each case, so the copy and cut cases start with an empty clipboard and can paste
        // only what they put there themselves.
        scene.input.SetClipboardText(c.clipboard);
        events.SetFocus(&field);
        ASSERT_TRUE(field.IsEditing()) << c.name;
        Play(c.strokes);
        EXPECT_EQ(field.text, c.expected) << c.name;
        EXPECT_EQ(field.CaretPosition(), c.caret) << c.name;
        EXPECT_TRUE(field.IsEditing()) << c.name;
        EXPECT_EQ(text.text, field.text) << c.name << ": short texts show whole";
        // Ends the edit, so the next case begins a new one with its own text and limit.
        events.SetFocus(nullptr);
    }
}

TEST_F(InputFieldTest, ValueChangesAreReportedOncePerChange) {
    std::vector<std::string> values;
    field.onValueChanged.Add([&](const std::string& v) { values.push_back(v); });
    field.SetText("ab");
    events.SetFocus(&field);
    // From "ab" the c gives "abc". Left puts the caret between b and c, Backspace erases the b,
    // and the final Backspace at the start has nothing to erase and must stay silent.
    Play({Type("c"), Press(Key::Left), Press(Key::Backspace), Press(Key::Home), Press(Key::Backspace)});
    const std::vector<std::string> expected = {"ab", "abc", "ac"};
    EXPECT_EQ(values, expected) << "moves and erasing nothing change nothing";
    field.SetText("ac");
    EXPECT_EQ(values.size(), 3u) << "setting the same text";
}

TEST_F(InputFieldTest, EditingEndsOnceWithTheText) {
    // Placed 300 units away from the first field so that a touch on it is also a press outside the
    // first.
    InputField& other = AddTarget(root, {300, 100}, {0, 300}).GetObject().AddComponent<InputField>();
    const Vector2 onOther = PixelOf(*other.GetComponent<RectTransform>());
    const struct {
        const char* name;
        std::function<void()> end;
        const Selectable* focusAfter;
    } enders[] = {
        {"Return", [&] { Play(Press(Key::Return)); }, nullptr},
        {"Keypad Enter", [&] { Play(Press(Key::KeypadEnter)); }, nullptr},
        {"a click elsewhere", [&] { Tap(MOUSE, {10, 10}); }, nullptr},
        {"a touch on another field", [&] { Tap(0, onOther); }, &other},
        {"the field hidden", [&] { field.GetObject().SetActive(false); }, nullptr},
        {"the field locked", [&] {
             // The lock gets a frame in which to be noticed; hiding the field has to end the edit
             // within SetActive itself.
             field.interactable = false;
             Frame();
         },
         nullptr},
    };
    for (const auto& e : enders) {
        std::vector<std::string> ended;
        const EventToken token = field.onEndEdit.Add([&](const std::string& v) { ended.push_back(v); });
        field.SetText("");
        // A real press starts the edit, which covers focusing by pointer as well as the way the
        // edit ends.
        Tap(MOUSE, PixelOf(fieldRect));
        ASSERT_TRUE(field.IsEditing()) << e.name;
        EXPECT_TRUE(scene.input.TextInputWanted()) << e.name;
        Play(Type("Kim"));
        e.end();
        EXPECT_FALSE(field.IsEditing()) << e.name;
        EXPECT_EQ(ended, std::vector<std::string>{"Kim"}) << e.name;
        EXPECT_EQ(events.Focused(), e.focusAfter) << e.name;
        // Text input stays wanted only when the focus went to the other field, whose own edit has
        // then begun.
        EXPECT_EQ(scene.input.TextInputWanted(), e.focusAfter != nullptr) << e.name << ": the other field edits";
        // A further click and a Return must not report the same edit again. In the case with the
        // other field, the click ends that field's edit, which this listener does not hear.
        Tap(MOUSE, {10, 10});
        Play(Press(Key::Return));
        EXPECT_EQ(ended.size(), 1u) << e.name << ": ends only once";
        // The listener holds a reference to `ended`, which lives for one pass only, so it has to
        // be removed before the next pass.
        field.onEndEdit.Remove(token);
        // Undoes the hidden and the locked case, since the field must take presses again in later
        // passes.
        field.GetObject().SetActive(true);
        field.interactable = true;
    }
}

TEST_F(InputFieldTest, EscapeRestoresTheTextWithoutEndingTheEditAndIsNotTheBackKey) {
    struct BackKey : Component {
        int presses = 0;
        // Adds one for each frame in which Escape is seen going down, the way a screen would poll
        // for its back key.
        void Update() override { presses += GetScene().input.GetKeyDown(Key::Escape); }
    };
    auto& back = scene.CreateObject("director").AddComponent<BackKey>();
    int ended = 0;
    field.onEndEdit.Add([&](const std::string&) { ++ended; });
    field.SetText("Ada");
    events.SetFocus(&field);
    // Backspace leaves "Ad" and the typing makes "Adlan", so the restored "Ada" differs from every
    // stage of the edit.
    Play({Press(Key::Backspace), Type("lan")});
    EXPECT_EQ(field.text, "Adlan");
    Play(Press(Key::Escape));
    EXPECT_EQ(field.text, "Ada");
    EXPECT_FALSE(field.IsEditing());
    EXPECT_EQ(events.Focused(), nullptr);
    EXPECT_FALSE(scene.input.TextInputWanted());
    EXPECT_EQ(ended, 0);
    // The field has to consume the key press, since the polling component would otherwise see it
    // in the same frame and the screen would go back while the user only meant to cancel.
    EXPECT_EQ(back.presses, 0) << "the Escape that ended the edit";
    Play(Press(Key::Escape));
    EXPECT_EQ(back.presses, 1) << "with no edit running, Escape is the back key";
}

TEST_F(InputFieldTest, TheReturnThatEndsAnEditDoesNotAlsoPressTheDefaultButton) {
    // What a screen does with Enter: its default button's Click().
    struct DefaultButton : Component {
        Button* button = nullptr;
        // Polls the key by itself, without going through focus, so only a consumed Return keeps
        // the button from being pressed.
        void Update() override {
            if (GetScene().input.GetKeyDown(Key::Return)) button->Click();
        }
    };
    Button& play = AddButton(root, {200, 100}, {0, -300});
    int plays = 0;
    play.onClick.Add([&] { ++plays; });
    scene.CreateObject("screen").AddComponent<DefaultButton>().button = &play;
    events.SetFocus(&field);
    // The first Return belongs to the edit. The next one finds no edit running and reaches the
    // button.
    Play({Type("Lu"), Press(Key::Return)});
    EXPECT_FALSE(field.IsEditing());
    EXPECT_EQ(plays, 0);
    Play(Press(Key::Return));
    EXPECT_EQ(plays, 1);
    play.interactable = false;
    Play(Press(Key::Return));
    EXPECT_EQ(plays, 1) << "a button that cannot be used ignores Enter";
}

TEST_F(InputFieldTest, ThePlaceholderShowsWhileEmptyAndNotEditing) {
    const struct {
        const char* value;
        bool focused;
        bool shown;
    } cases[] = {{"", false, true}, {"", true, false}, {"Bo", false, false}, {"Bo", true, false}};
    for (const auto& c : cases) {
        field.SetText(c.value);
        events.SetFocus(c.focused ? &field : nullptr);
        // The label and the placeholder are read after one frame, which gives the field time to
        // show its new state.
        Frame();
        EXPECT_EQ(placeholder.IsEnabled(), c.shown) << "'" << c.value << "' " << c.focused;
        // The value label stays empty while the placeholder shows, as the hint has a label of its
        // own and never passes for a value.
        EXPECT_EQ(text.text, c.value);
    }
}

TEST_F(InputFieldTest, SetTextCleansAndCutsToTheLimit) {
    const struct {
        const char* value;
        int limit;
        const char* expected;
    } cases[] = {
        {"Ninja\nCat", 16, "NinjaCat"},
        {"\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1", 3, "\xC3\xB1\xC3\xB1\xC3\xB1"},
        {"abc\xFF" "d", 16, "abcd"},           // a malformed byte
        {"\xEF\xBF\xBD", 16, "\xEF\xBF\xBD"},  // a real replacement character stays
        {"a\xE2\x80\xA8" "b", 16, "ab"},       // line separator
        {"0123456789012345678", 16, "0123456789012345"},
        {"0123456789012345678", 0, "0123456789012345678"},
    };
    for (const auto& c : cases) {
        field.characterLimit = c.limit;
        field.SetText(c.value);
        EXPECT_EQ(field.text, c.expected) << c.value;
        // Setting the text puts the caret behind its last code point even with no edit running:
        // three two-byte letters give 3, not 6.
        EXPECT_EQ(field.CaretPosition(), static_cast<int>(TextEditor::CountCodePoints(c.expected)));
    }
}

TEST_F(InputFieldTest, PressesPlaceTheCaretAndDragsSelect) {
    field.SetText("abcdef");
    // Starts the edit once, so the presses in the loop land in a running edit and test the caret
    // alone.
    Tap(MOUSE, PixelOf(fieldRect));
    ASSERT_TRUE(field.IsEditing());
    const struct {
        size_t from, to;  // boundaries pressed and released
        // The anchor stays where the press was and the caret follows the pointer, so a drag from 5
        // to 2 gives caret 2 and anchor 5 but selects the same "cde" as the opposite direction
        // would.
        int caret, anchor;
        const char* selected;
    } cases[] = {{3, 3, 3, 3, ""}, {0, 0, 0, 0, ""}, {1, 4, 4, 1, "bcd"}, {5, 2, 2, 5, "cde"}, {6, 6, 6, 6, ""}};
    for (const auto& c : cases) {
        // One pixel to the right keeps the press off the exact boundary, and the caret must still
        // go to that boundary.
        const Vector2 from = PixelAtBoundary(field.text, c.from) + Vector2{1, 0};
        const Vector2 to = PixelAtBoundary(field.text, c.to) + Vector2{1, 0};
        Down(MOUSE, from);
        Move(MOUSE, to);
        Up(MOUSE, to);
        EXPECT_EQ(field.CaretPosition(), c.caret) << c.from << "->" << c.to;
        EXPECT_EQ(field.SelectionAnchor(), c.anchor) << c.from << "->" << c.to;
        EXPECT_EQ(field.SelectedText(), c.selected) << c.from << "->" << c.to;
        EXPECT_TRUE(field.IsEditing()) << "pressing inside keeps editing";
    }
    // Shift+press extends from the caret.
    Down(MOUSE, PixelAtBoundary(field.text, 1));
    // A plain click first puts both caret and anchor at 1; the shifted press at 3 then selects the
    // two letters between.
    Up(MOUSE, PixelAtBoundary(field.text, 1));
    Frame([](Input& in) { in.SetKey(Key::LeftShift, true); });
    Tap(MOUSE, PixelAtBoundary(field.text, 3));
    EXPECT_EQ(field.SelectedText(), "bc");
    Frame([](Input& in) { in.SetKey(Key::LeftShift, false); });

    // A drag across one narrow letter, shorter than the drag threshold, selects it too.
    field.SetText("aiiib");
    // Makes sure the letter really is narrower than the threshold. With a wider one the move would
    // start an ordinary drag and the case would prove nothing about short ones.
    ASSERT_LT(PixelAtBoundary("aiiib", 2).x - PixelAtBoundary("aiiib", 1).x, events.pixelDragThreshold);
    Down(MOUSE, PixelAtBoundary("aiiib", 1));
    Move(MOUSE, PixelAtBoundary("aiiib", 2));
    Up(MOUSE, PixelAtBoundary("aiiib", 2));
    EXPECT_EQ(field.SelectedText(), "i");
}

TEST_F(InputFieldTest, LongTextScrollsToKeepTheCaretInView) {
    fieldRect.sizeDelta = {150, 100};
    // The typed text has 30 characters, more than the limits used elsewhere, so the limit is
    // lifted.
    field.characterLimit = 0;
    field.SetText("");
    events.SetFocus(&field);
    const std::string typed = "WWWWWWWWWWiiiiiiiiiiMMMMMMMMMM";
    // One stroke per character makes the view scroll step by step, as it does for someone typing.
    for (const char ch : typed) Play(Type(std::string(1, ch)));
    const float width = text.GetComponent<RectTransform>()->WorldRect().width;
    auto shownWidth = [&] { return font->MeasureWidth(text.text, 40, FontStyle::Normal); };
    ASSERT_EQ(field.text, typed);
    EXPECT_LT(text.text.size(), typed.size()) << "too long to show whole";
    EXPECT_TRUE(typed.ends_with(text.text)) << "the end, where the caret is, shows: " << text.text;
    EXPECT_LE(shownWidth(), width);
    // The upper bound alone would accept a nearly empty label. This asks that one more M would no
    // longer fit.
    EXPECT_GT(shownWidth() + font->Advance('M', 40, FontStyle::Normal), width) << "as much as fits";

    Play(Press(Key::Home));
    EXPECT_TRUE(typed.starts_with(text.text)) << "the start shows: " << text.text;
    EXPECT_LE(shownWidth(), width);
    Play(Press(Key::End));
    // Three erasures, the press and two repeats, leave 27 of the 30 characters.
    Play(Press(Key::Backspace, 2));
    ASSERT_EQ(field.text, typed.substr(0, 27));
    EXPECT_TRUE(field.text.ends_with(text.text)) << text.text;
    // The last hidden character, just before the shown end of the text. The index needs the label
    // to hold less than the whole text, which is so at this width.
    const char before = field.text[field.text.size() - text.text.size() - 1];
    // If the view kept its old start after the erasures, there would be a gap on the right wide
    // enough for this character.
    EXPECT_GT(shownWidth() + font->Advance(static_cast<unsigned char>(before), 40, FontStyle::Normal), width)
        << "erasing at the end scrolls back to fill the field";

    field.SetText(typed);
    events.SetFocus(nullptr);
    Frame();
    EXPECT_TRUE(typed.starts_with(text.text)) << "not editing: from the start";
}

TEST_F(InputFieldTest, TheCaretBlinksAndTheSelectionIsDrawnBehindTheText) {
    SetViewport(960, 540);
    // Both backgrounds are black and the text is clear, so a lit pixel can come only from the
    // caret or the selection.
    root.AddComponent<Image>().color = Color::Black();
    fieldRect.GetObject().GetComponent<Image>()->color = Color::Black();
    text.color = Color::Clear();  // only what the field draws itself shows
    field.caretColor = Color::White();
    // 8 units are 4 pixels in this viewport, wide enough to hit with one probe; the dark probe 12
    // pixels further right is well past it.
    field.caretWidth = 8.0f;
    field.selectionColor = {0.0f, 1.0f, 0.0f, 1.0f};
    field.SetText("abc");
    events.SetFocus(&field);
    Frame();

    const Vector2 caretPixel = PixelAtBoundary("abc", 3);
    const int cx = static_cast<int>(caretPixel.x), cy = static_cast<int>(caretPixel.y);
    PixelImage pixels = Render(960, 540);
    ASSERT_EQ(pixels.width, 960);
    EXPECT_TRUE(Lit(pixels, cx, cy)) << "caret shown right after focusing";
    EXPECT_FALSE(Lit(pixels, cx + 12, cy));

    Frames(40);  // two thirds of a second: the blink's dark half
    pixels = Render(960, 540);
    EXPECT_FALSE(Lit(pixels, cx, cy)) << "caret hidden";
    // Played in the dark half of the blink, so the caret shows again only if moving it restarts
    // the cycle.
    Play(Press(Key::Left));
    pixels = Render(960, 540);
    EXPECT_TRUE(Lit(pixels, static_cast<int>(PixelAtBoundary("abc", 2).x), cy)) << "a move shows it again";

    // Selects all three letters, so the midpoint between the first and last boundary lies inside
    // the highlight.
    Play(Ctrl(Key::A));
    pixels = Render(960, 540);
    const Vector2 middle = (PixelAtBoundary("abc", 0) + PixelAtBoundary("abc", 3)) * 0.5f;
    const Rgba8 p = pixels.At(static_cast<int>(middle.x), static_cast<int>(middle.y));
    EXPECT_GT(p.g, 200);
    // The low red value tells the green selection from the white caret, which would be bright in
    // green as well.
    EXPECT_LT(p.r, 60);

    events.SetFocus(nullptr);
    Frame();
    pixels = Render(960, 540);
    EXPECT_FALSE(Lit(pixels, static_cast<int>(middle.x), static_cast<int>(middle.y))) << "nothing once editing ends";
}

}  // namespace
