/*
 * Feeds mouse and touch events, clipboard text and typed text into Input and checks what a frame
 * sees of them. Mouse and fingers share one list of pointers with a fixed number of slots, each
 * pointer with a held state and edges for pressed and lifted. BeginFrame clears the edges and
 * drops lifted pointers, so it must come before a frame's events are fed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"

using namespace engine;

namespace {

// The expected strings below spell this id as -1, which is why touches must not use negative ids.
constexpr int MOUSE = Input::MOUSE_POINTER_ID;

// "id:held/down/up@x,y" for every pointer, in order.
std::vector<std::string> Describe(const Input& input) {
    std::vector<std::string> out;
    for (const Pointer& p : input.Pointers())
        out.push_back(std::to_string(p.id) + ":" + (p.held ? "H" : "-") + (p.down ? "D" : "-") + (p.up ? "U" : "-") +
                      "@" + std::to_string(static_cast<int>(p.position.x)) + "," +
                      std::to_string(static_cast<int>(p.position.y)));
    return out;
}

TEST(InputPointers, MouseAndFingersBecomePointersWithEdges) {
    using Feed = void (*)(Input&);
    // The rows run in order on one Input, so each depends on the pointers the rows before it left
    // behind. A lifted pointer stays listed for the frame in which it was lifted and is gone in
    // the next.
    const struct {
        Feed feed;
        std::vector<std::string> expected;
    } frames[] = {
        {[](Input& in) { in.SetMousePosition({10, 20}); }, {}},  // hovering is no pointer
        {[](Input& in) { in.SetMouseButton(MouseButton::Left, true); }, {"-1:HD-@10,20"}},
        {[](Input& in) { in.SetMousePosition({15, 25}); }, {"-1:H--@15,25"}},
        {[](Input& in) { in.SetTouch(0, {100, 200}, true); }, {"-1:H--@15,25", "0:HD-@100,200"}},
        {[](Input& in) {
             // The mouse keeps its last position as it is lifted, and the finger that lands in the
             // same frame does not disturb finger 0.
             in.SetMouseButton(MouseButton::Left, false);
             in.SetTouch(3, {7, 8}, true);
         },
         {"-1:--U@15,25", "0:H--@100,200", "3:HD-@7,8"}},
        {[](Input& in) { in.SetTouch(0, {110, 190}, false); }, {"0:--U@110,190", "3:H--@7,8"}},
        {[](Input& in) { in.EndTouch(3); }, {"3:--U@7,8"}},
        {[](Input&) {}, {}},
        {[](Input& in) { in.SetMouseButton(MouseButton::Right, true); }, {}},  // only the left button points
        {[](Input& in) {
             // Both calls fall in one frame, so the pointer is no longer held but shows pressed
             // and lifted together, at the later position.
             in.SetTouch(1, {5, 5}, true);
             in.SetTouch(1, {6, 6}, false);
         },
         {"1:-DU@6,6"}},  // a tap between two frames keeps both edges
        {[](Input& in) { in.SetTouch(-2, {1, 1}, true); }, {}},  // negative ids belong to the mouse
    };
    Input input;
    int frame = 0;
    for (const auto& f : frames) {
        // Called after feeding, it would wipe the edges before they could be checked.
        input.BeginFrame();
        f.feed(input);
        EXPECT_EQ(Describe(input), f.expected) << "frame " << frame++;
    }
}

TEST(InputPointers, FindPointerLooksUpByIdAndMorePointersThanSlotsAreDropped) {
    Input input;
    // Three fingers more than there are slots. The first to arrive keep theirs, so the highest id
    // kept is MAX_POINTERS - 1.
    for (int id = 0; id < static_cast<int>(Input::MAX_POINTERS) + 3; ++id)
        input.SetTouch(id, {static_cast<float>(id), 0}, true);
    EXPECT_EQ(input.Pointers().size(), Input::MAX_POINTERS);
    ASSERT_NE(input.FindPointer(4), nullptr);
    EXPECT_EQ(input.FindPointer(4)->position, (Vector2{4, 0}));
    EXPECT_EQ(input.FindPointer(static_cast<int>(Input::MAX_POINTERS)), nullptr);
    input.SetMouseButton(MouseButton::Left, true);
    EXPECT_EQ(input.FindPointer(MOUSE), nullptr) << "no slot left";

    // Ending the touch is not enough, as the pointer keeps its slot until the next frame begins.
    input.EndTouch(0);
    input.BeginFrame();
    // The button still counts as down from the press that found no slot, so it is let go and
    // pressed again to give a new edge.
    input.SetMouseButton(MouseButton::Left, false);
    input.SetMouseButton(MouseButton::Left, true);
    ASSERT_NE(input.FindPointer(MOUSE), nullptr) << "the released finger's slot is free again";
    EXPECT_TRUE(input.FindPointer(MOUSE)->down);
}

TEST(InputText, TheClipboardIsKeptInMemoryUntilABackEndInstallsItsOwn) {
    Input input;
    EXPECT_FALSE(input.HasClipboardHandlers());
    // The accented letter takes two bytes in UTF-8, and both must come back unchanged.
    input.SetClipboardText("caf\xC3\xA9");
    input.BeginFrame();
    EXPECT_EQ(input.GetClipboardText(), "caf\xC3\xA9");

    std::string system = "from the system";
    // From here on reads and writes go through the handlers, and the text kept in memory before is
    // no longer returned.
    input.SetClipboardHandlers([&] { return system; }, [&](const std::string& s) { system = s; });
    EXPECT_TRUE(input.HasClipboardHandlers());
    EXPECT_EQ(input.GetClipboardText(), "from the system");
    input.SetClipboardText("copied");
    EXPECT_EQ(system, "copied");
}

TEST(InputText, WantingTextInputLastsUntilWithdrawnAndTypedTextOneFrame) {
    Input input;
    EXPECT_FALSE(input.TextInputWanted());
    input.SetTextInputWanted(true);
    input.AppendText("a");
    // Text appended within one frame adds up in order until the next BeginFrame empties it.
    input.AppendText("\xC3\xA9");
    EXPECT_EQ(input.TextThisFrame(), "a\xC3\xA9");
    input.BeginFrame();
    EXPECT_TRUE(input.TextInputWanted());
    EXPECT_EQ(input.TextThisFrame(), "");
    input.SetTextInputWanted(false);
    EXPECT_FALSE(input.TextInputWanted());
}

}  // namespace
