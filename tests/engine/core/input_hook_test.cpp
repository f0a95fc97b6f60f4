/*
 * Records the order in which a scene step calls its systems and its components. A system and a
 * component write to the same journal, so their hooks appear interleaved as they ran. The first
 * step includes the component's Start and the second does not, which shows that BeforeUpdate keeps
 * its place between the starts and the updates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

class FrameSystem : public SceneSystem {
public:
    explicit FrameSystem(Journal& journal) : journal_(journal) {}
    void FixedStep(float) override { journal_.push_back("FixedStep"); }
    void BeforeUpdate() override { journal_.push_back("BeforeUpdate"); }
    void AfterRoutines(float, float) override { journal_.push_back("AfterRoutines"); }
    void AfterLateUpdate() override { journal_.push_back("AfterLateUpdate"); }

private:
    Journal& journal_;
};

class Hooks : public Component {
public:
    explicit Hooks(Journal& journal) : journal_(journal) {}
    void Start() override { journal_.push_back("Start"); }
    void Update() override { journal_.push_back("Update"); }
    void LateUpdate() override { journal_.push_back("LateUpdate"); }

private:
    Journal& journal_;
};

TEST(SceneInputHook, SystemsDispatchInputAfterTheStartsAndBeforeTheUpdates) {
    // Both writers hold a reference to the journal, so it is declared before the scene and
    // outlives it.
    Journal journal;
    Scene scene;
    scene.AddSystem<FrameSystem>(journal);
    scene.CreateObject("thing").AddComponent<Hooks>(journal);
    scene.Step(1.0f / 60.0f);
    const Journal first = {"FixedStep", "Start", "BeforeUpdate", "Update", "AfterRoutines", "LateUpdate",
                           "AfterLateUpdate"};
    EXPECT_EQ(journal, first);
    // Emptied so that the second frame is compared by itself.
    journal.clear();
    scene.Step(1.0f / 60.0f);
    const Journal next = {"FixedStep", "BeforeUpdate", "Update", "AfterRoutines", "LateUpdate", "AfterLateUpdate"};
    EXPECT_EQ(journal, next);
}

}  // namespace
