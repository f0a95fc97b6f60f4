/*
 * Drives a UIManager over bare panels and checks the state it is left in: what is on top, which
 * full panel is current, what was shown last, what waits on the stack, which objects are active
 * and which openings were announced. The rules are a table of short step sequences, each run on a
 * fresh set of panels and compared once at its end. A separate test steps the scene in sixtieths
 * of a second to cover the delayed return.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "screens/DeadPanel.h"
#include "screens/GamePanel.h"
#include "screens/UIManager.h"

namespace thumpyard {
namespace {

using T = Panel::Type;

// A manager with bare panels: Game, Dead and Skins are full panels; Rate and LockUI always
// pop up over the panel beneath.
class Screens {
public:
    Screens() {
        engine::Object& root = scene.CreateObject("Canvas");
        ui = &root.AddComponent<UIManager>();
        ui->gamePanel = &Add<GamePanel>(root, T::Game, false);
        ui->deadPanel = &Add<DeadPanel>(root, T::Dead, false);
        ui->firstPanel = &Add<Panel>(root, T::First, false);
        ui->ratePanel = &Add<Panel>(root, T::Rate, true);
        ui->lockUIPanel = &Add<Panel>(root, T::LockUI, true);
        // The listener writes into this object, so a Screens has to stay where it was built while
        // its manager can still announce a panel.
        ui->OpenedPanel.Add([this](T t) { opened.push_back(t); });
    }
    template <class P>
    P& Add(engine::Object& root, T type, bool popup) {
        engine::Object& o = scene.CreateObject(PanelTypeName(type), &root, false);
        P& p = o.AddComponent<P>();
        p.panelType = type;
        p.isAlwaysPopup = popup;
        panels.push_back(&p);
        return p;
    }
    // Asks the panel objects themselves rather than the manager, so a panel wrongly left active
    // shows up. Order is lost in the set; the opened list keeps it.
    std::set<T> Visible() const {
        std::set<T> v;
        for (const Panel* p : panels)
            if (p->GetObject().ActiveSelf()) v.insert(p->panelType);
        return v;
    }

    engine::Scene scene{1};
    UIManager* ui = nullptr;
    std::vector<Panel*> panels;
    std::vector<T> opened;
};

enum class Op { Show, Add, Return, RemoveAll };
// Return and RemoveAll take no panel, so their steps leave the type at None.
struct Step {
    Op op;
    T type = T::None;
};

// The expected state after the last step. A stackTop of None goes with an empty stack, and opened
// lists the whole run in order, repeats included.
struct StackCase {
    const char* name;
    std::vector<Step> steps;
    T top, current, last, stackTop;
    size_t stackSize;
    std::set<T> visible;
    std::vector<T> opened;
};

TEST(UIManager, StackRules) {
    // The current panel need not be visible. With Dead, Rate and Game shown in turn the stack
    // holds Dead and Rate; the return takes Rate off, which comes up as a popup over Dead, while
    // Game is hidden but still current. When the return empties the stack, even a panel that
    // always pops up becomes the current one.
    const StackCase cases[] = {
        {"the first panel is full even when it always pops up", {{Op::Show, T::Rate}},
         T::Rate, T::Rate, T::None, T::None, 0, {T::Rate}, {T::Rate}},
        {"a popup over a full panel leaves it visible and current", {{Op::Show, T::Dead}, {Op::Show, T::Rate}},
         T::Rate, T::Dead, T::Dead, T::Dead, 1, {T::Dead, T::Rate}, {T::Dead, T::Rate}},
        {"returning from the popup opens the full panel again", {{Op::Show, T::Dead}, {Op::Show, T::Rate}, {Op::Return}},
         T::Dead, T::Dead, T::Rate, T::None, 0, {T::Dead}, {T::Dead, T::Rate, T::Dead}},
        {"a full panel over a popup hides it and the popup comes back first",
         {{Op::Show, T::Dead}, {Op::Show, T::Rate}, {Op::Show, T::Game}, {Op::Return}},
         T::Rate, T::Game, T::Game, T::Dead, 1, {T::Dead, T::Rate}, {T::Dead, T::Rate, T::Game, T::Rate}},
        {"a popup over a popup hides the first", {{Op::Show, T::Dead}, {Op::Show, T::Rate}, {Op::Show, T::LockUI}},
         T::LockUI, T::Dead, T::Rate, T::Rate, 2, {T::Dead, T::LockUI}, {T::Dead, T::Rate, T::LockUI}},
        {"queued screens come up in reverse order",
         {{Op::Show, T::Game}, {Op::Add, T::Dead}, {Op::Add, T::Rate}, {Op::Return}},
         T::Rate, T::Game, T::Game, T::Dead, 1, {T::Rate}, {T::Game, T::Rate}},
        {"the bottom of the stack is always full", {{Op::Show, T::Game}, {Op::Add, T::Rate}, {Op::Return}},
         T::Rate, T::Rate, T::Game, T::None, 0, {T::Rate}, {T::Game, T::Rate}},
        {"returning on an empty stack changes nothing", {{Op::Show, T::Dead}, {Op::Return}},
         T::Dead, T::Dead, T::None, T::None, 0, {T::Dead}, {T::Dead}},
        {"remove-all under a popup keeps the full panel to return to",
         {{Op::Show, T::Game}, {Op::Show, T::Dead}, {Op::Show, T::Rate}, {Op::RemoveAll}, {Op::Return}},
         T::Dead, T::Dead, T::Rate, T::None, 0, {T::Dead}, {T::Game, T::Dead, T::Rate, T::Dead}},
        {"remove-all under a full panel empties the stack", {{Op::Show, T::Game}, {Op::Show, T::Dead}, {Op::RemoveAll}},
         T::Dead, T::Dead, T::Game, T::None, 0, {T::Dead}, {T::Game, T::Dead}},
        {"a type without a panel selects the dead panel", {{Op::Show, T::Settings}},
         T::Dead, T::Dead, T::None, T::None, 0, {T::Dead}, {T::Dead}},
    };
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screens s;
        for (const Step& step : c.steps) {
            switch (step.op) {
                case Op::Show: s.ui->ShowPanel(step.type, false); break;
                // Queuing only puts the type on the stack and announces nothing, which is why the
                // queued cases list fewer openings than panels.
                case Op::Add: s.ui->AddToPreviousPanels(step.type, false); break;
                case Op::Return: s.ui->ReturnToPreviousPanel(); break;
                case Op::RemoveAll: s.ui->RemoveAllPreviousPanels(); break;
            }
        }
        EXPECT_EQ(s.ui->GetTopPanelOrPopupType(), c.top);
        EXPECT_EQ(s.ui->GetCurrentPanelType(), c.current);
        EXPECT_EQ(s.ui->GetLastPanelType(), c.last);
        EXPECT_EQ(s.ui->GetFirstPreviousPanelType(), c.stackTop);
        EXPECT_EQ(s.ui->PreviousPanelCount(), c.stackSize);
        EXPECT_EQ(s.Visible(), c.visible);
        EXPECT_EQ(s.opened, c.opened);
    }
}

TEST(UIManager, DelayedReturnAnswersWhatIsQueuedNowAndReturnsLater) {
    Screens s;
    s.ui->ShowPanel(T::Dead, false);
    s.ui->ShowPanel(T::LockUI, false);
    // The stack now holds Dead with Game above it. The clearing below happens under a popup and so
    // keeps Dead, the full panel beneath, which is why the return ends there and not at the Game
    // it announced.
    s.ui->AddToPreviousPanels(T::Game, false);
    EXPECT_EQ(s.ui->ReturnToPreviousPanelWithDelay(1.0f), T::Game) << "the answer is the stack's top at the call";
    s.ui->RemoveAllPreviousPanels();  // the stack changes before the return happens
    // 59 steps come to about 0.98 seconds, just short of the delay. The two steps after them pass
    // it with one to spare, so rounding in the summed time does not decide the result.
    for (int i = 0; i < 59; ++i) s.scene.Step(1.0f / 60.0f);
    EXPECT_EQ(s.ui->GetTopPanelOrPopupType(), T::LockUI);
    s.scene.Step(1.0f / 60.0f);
    s.scene.Step(1.0f / 60.0f);
    EXPECT_EQ(s.ui->GetTopPanelOrPopupType(), T::Dead) << "after a second the panel beneath comes back";
}

}  // namespace
}  // namespace thumpyard
