/*
 * Checks the order and timing of component hooks as objects are created, switched on and off,
 * stepped and destroyed, and how transforms combine through parents. A recorder writes each hook
 * with its label into a journal, which the tests compare as a whole, so a missing, extra or
 * misplaced call fails. Awake, OnEnable and OnDisable run at once inside the call that causes
 * them, Start and the updates run in Step, and OnDestroy waits for EndFrame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Writes every hook it receives into a shared journal, prefixed with its label.
class Recorder : public Component {
public:
    // Keeps a reference to the journal, which must therefore outlive the component.
    Recorder(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal_.push_back(label_ + "." + hook); }
    std::vector<std::string>& journal_;
    std::string label_;
};

using Journal = std::vector<std::string>;

TEST(Lifecycle, HierarchyBuiltInactiveWakesCompletelyOnActivation) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    // Created inactive, so that components can be added to the whole hierarchy before any hook
    // runs.
    Object& root = scene.CreateObject("root", nullptr, false);
    Object& child = scene.CreateObject("child", &root);
    root.AddComponent<Recorder>(j, "root");
    child.AddComponent<Recorder>(j, "child");
    EXPECT_TRUE(j.empty()) << "nothing runs while the hierarchy is inactive";
    EXPECT_FALSE(child.ActiveInHierarchy());

    root.SetActive(true);
    // The parent gets both of its hooks before the child gets its first.
    EXPECT_EQ(j, (Journal{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    EXPECT_TRUE(child.ActiveInHierarchy());
}

TEST(Lifecycle, SetActiveIsSynchronousAndAwakeRunsOnce) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    Object& o = scene.CreateObject("o");
    o.AddComponent<Recorder>(j, "o");
    // On an active object AddComponent has already run Awake and OnEnable; they are dropped so
    // that only the switching is compared.
    j.clear();

    o.SetActive(false);
    EXPECT_EQ(j, (Journal{"o.OnDisable"}));
    o.SetActive(true);
    EXPECT_EQ(j, (Journal{"o.OnDisable", "o.OnEnable"}));
    o.SetActive(true);  // no change, no hooks
    EXPECT_EQ(j.size(), 2u);
}

TEST(Lifecycle, StartRunsOnceBeforeFirstUpdateThenUpdateAndLateUpdateEachFrame) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    Object& o = scene.CreateObject("o");
    o.AddComponent<Recorder>(j, "o");
    j.clear();
    scene.Step(1.0f / 60);
    scene.Step(1.0f / 60);
    EXPECT_EQ(j, (Journal{"o.Start", "o.Update", "o.LateUpdate", "o.Update", "o.LateUpdate"}));
}

TEST(Lifecycle, UpdatesFollowObjectOrderAndSkipInactive) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    Object& a = scene.CreateObject("a");
    Object& b = scene.CreateObject("b");
    Object& c = scene.CreateObject("c");
    a.AddComponent<Recorder>(j, "a");
    b.AddComponent<Recorder>(j, "b");
    c.AddComponent<Recorder>(j, "c");
    // A first frame gets the starts out of the way, so they do not appear in the list compared
    // below.
    scene.Step(1.0f / 60);
    b.SetActive(false);
    j.clear();
    scene.Step(1.0f / 60);
    // Every Update runs before the first LateUpdate, so a LateUpdate can rely on all objects
    // having moved.
    EXPECT_EQ(j, (Journal{"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
}

TEST(Lifecycle, DisablingAComponentLeavesSiblingsAndChildrenAlone) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    Object& o = scene.CreateObject("o");
    Object& child = scene.CreateObject("child", &o);
    auto& r = o.AddComponent<Recorder>(j, "o");
    child.AddComponent<Recorder>(j, "child");
    j.clear();
    // This switches off one component and not its object, so the child stays active and gets no
    // hook. Deactivating the object would reach the child as well.
    r.SetEnabled(false);
    EXPECT_EQ(j, (Journal{"o.OnDisable"}));
    EXPECT_TRUE(child.ActiveInHierarchy());
    r.SetEnabled(true);
    EXPECT_EQ(j.back(), "o.OnEnable");
}

TEST(Lifecycle, ChildDeactivatedDuringParentEnableNeverEnables) {
    // A pooled template switches some of its parts off in its own OnEnable.
    struct HidesChild : Component {
        Object* child = nullptr;
        void OnEnable() override { child->SetActive(false); }
    };
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    Object& root = scene.CreateObject("root", nullptr, false);
    Object& child = scene.CreateObject("child", &root);
    child.AddComponent<Recorder>(j, "child");
    // The pointer can be set after AddComponent because the root is still inactive. On an active
    // object OnEnable would run first and find it null.
    root.AddComponent<HidesChild>().child = &child;
    root.SetActive(true);
    // The child did not even wake. Activation has to look at a child's own state after its
    // parent's hooks have run, not at a list made beforehand.
    EXPECT_TRUE(j.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    // Its Awake was only put off, and runs now that it becomes active for the first time.
    child.SetActive(true);
    EXPECT_EQ(j, (Journal{"child.Awake", "child.OnEnable"}));
}

TEST(Lifecycle, DestroyRunsOnDisableThenOnDestroyAndRemovesAtEndOfFrame) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    Object& o = scene.CreateObject("victim");
    scene.CreateObject("child", &o).AddComponent<Recorder>(j, "child");
    o.AddComponent<Recorder>(j, "o");
    scene.Step(1.0f / 60);
    j.clear();
    scene.Destroy(o);
    // The child's recorder was added first, yet the parent's hook comes first: the order follows
    // the hierarchy, not the order of adding.
    EXPECT_EQ(j, (Journal{"o.OnDisable", "child.OnDisable"}));
    // Both objects are still listed, so code running later in the same frame does not lose them
    // halfway.
    EXPECT_EQ(scene.Objects().size(), 2u) << "removal waits for the end of the frame";
    scene.EndFrame();
    EXPECT_EQ(j, (Journal{"o.OnDisable", "child.OnDisable", "o.OnDestroy", "child.OnDestroy"}));
    EXPECT_TRUE(scene.Objects().empty());
    EXPECT_EQ(scene.Find("victim"), nullptr);
}

TEST(Lifecycle, ComponentThatDestroysItselfInAwakeNeverUpdates) {
    // The "second instance removes itself" rule of the game's singletons.
    struct Singleton : Component {
        int* updates = nullptr;
        void Awake() override { DestroySelf(); }
        void Update() override { ++*updates; }
    };
    Scene scene;
    Object& o = scene.CreateObject("o");
    int updates = 0;
    // Awake has already called DestroySelf when AddComponent returns, so this line relies on the
    // component staying in memory until it is removed later.
    o.AddComponent<Singleton>().updates = &updates;
    scene.Step(1.0f / 60);
    scene.EndFrame();
    EXPECT_EQ(updates, 0);
    // Only the component is gone; the object it was on remains.
    EXPECT_EQ(o.GetComponent<Singleton>(), nullptr);
}

TEST(Transform, WorldPositionRotationAndScaleComposeThroughParents) {
    Scene scene;
    Object& parent = scene.CreateObject("parent");
    Object& child = scene.CreateObject("child", &parent);
    parent.transform.SetLocalPosition({10, 0, 1});
    parent.transform.SetLocalRotation(90);
    parent.transform.SetLocalScale({2, 2, 1});
    child.transform.SetLocalPosition({1, 0, 2});
    // The child's (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by the
    // parent to (10, 2). Depth adds up as 1 + 2 = 3.
    const Vector3 p = child.transform.Position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    // Setting a world position goes the other way: (10, -4) less the parent's (10, 0) is (0, -4),
    // turned back by 90 degrees it is (-4, 0), and halved (-2, 0).
    child.transform.SetPosition({10, -4, 0});
    EXPECT_NEAR(child.transform.LocalPosition().x, -2, 1e-5);
    EXPECT_NEAR(child.transform.LocalPosition().y, 0, 1e-5);
    // The child has no scale or rotation of its own, so both values come from the parent.
    EXPECT_FLOAT_EQ(child.transform.LossyScale().x, 2);
    EXPECT_FLOAT_EQ(child.transform.Rotation(), 90);
}

}  // namespace
