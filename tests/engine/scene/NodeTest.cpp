/*
 * Covers nodes and their components: the order of lifecycle calls, activation through the
 * hierarchy, destruction, lookup by path, transforms, copying and tasks owned by a component. A
 * Recorder attached to a node writes its calls into the fixture's journal, and tests compare that
 * journal before and after running frames. Some calls happen at once, such as Awake when a
 * component is added to an active node, while Start and Update need a frame, so where RunFrames
 * stands in a test is part of what it checks.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "tests/engine/WorldFixture.h"

namespace dova {
namespace {

/// Writes each lifecycle call into a shared journal as "name:Hook".
class Recorder : public Component {
public:
    // Leaves `journal` null, and Log then writes nothing. The task tests use this form when they
    // need just any component to own a task.
    Recorder() = default;
    Recorder(std::vector<std::string>& j, std::string n) : journal(&j), name(std::move(n)) {}
    std::vector<std::string>* journal = nullptr;
    std::string name;
    // Called after the "Start" entry is written, so a test can act in the middle of a frame.
    std::function<void()> onStart;

protected:
    void Log(const char* hook) {
        if (journal) journal->push_back(name + ":" + hook);
    }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override {
        Log("Start");
        if (onStart) onStart();
    }
    void Update(const FrameTime&) override { Log("Update"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
};

class NodeTest : public test::WorldFixture {
protected:
    // Scenes close before the journal goes, so the last OnDisable calls have somewhere to write.
    void TearDown() override { CloseAllScenes(); }
    std::vector<std::string> journal;
};

// The component keeps a pointer to the journal, so the vector must outlive it. The returned
// pointer lets a test set `onStart` after Awake has already run.
Recorder* AddRecorder(Node& node, std::vector<std::string>& journal, std::string name) {
    return node.AddComponent<Recorder>(journal, std::move(name));
}

TEST_F(NodeTest, LifecycleRunsInOrderAcrossFrames) {
    Scene& scene = world.CreateScene("Main");
    Node* node = scene.CreateNode("Panel");
    AddRecorder(*node, journal, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    // Start comes in the first frame, directly before the first Update, and is not repeated in the
    // second.
    RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update",
                                                 "a:Update"}));
    journal.clear();
    node->SetActive(false);
    // A frame run while the node is inactive adds no entry. Switching it back on gives OnEnable
    // alone, as Awake happens once in a component's life.
    RunFrames(1);
    node->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:OnDisable", "a:OnEnable"}));
    journal.clear();
    Node::Destroy(node);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(NodeTest, InactiveParentHoldsBackChildrenUntilActivated) {
    Scene& scene = world.CreateScene("Main");
    Node* parent = scene.CreateNode("Parent");
    parent->SetActive(false);
    Node* child = parent->CreateChild("Child");
    // The child is active itself, but a parent above it is not. Even Awake is held back then, and
    // it comes together with OnEnable once the parent is activated.
    AddRecorder(*child, journal, "c");
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    EXPECT_TRUE(child->ActiveInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
}

TEST_F(NodeTest, NodeOutsideScenesDoesNotRun) {
    auto loose = Node::Create("Loose");
    AddRecorder(*loose, journal, "l");
    EXPECT_FALSE(loose->ActiveInHierarchy());
    EXPECT_TRUE(journal.empty());
    Scene& scene = world.CreateScene("Main");
    // Ownership moves into the scene, and this is the moment the node starts to count as active in
    // a hierarchy. Awake and OnEnable run inside Add, without a frame.
    scene.Add(std::move(loose));
    EXPECT_EQ(journal, (std::vector<std::string>{"l:Awake", "l:OnEnable"}));
}

TEST_F(NodeTest, HandlesTurnEmptyOnDestroyBeforeMemoryGoes) {
    Scene& scene = world.CreateScene("Main");
    Node* node = scene.CreateNode("Window");
    Node* child = node->CreateChild("Body");
    NodeHandle handle(node), childHandle(child);
    EXPECT_TRUE(handle.IsAlive());
    // Handles to the whole subtree turn empty at once, before any frame runs. The raw pointer is
    // passed to Destroy again below, which has to happen before the next frame.
    Node::Destroy(node);
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_FALSE(childHandle.IsAlive());
    EXPECT_EQ(scene.Find("Window"), nullptr);
    Node::Destroy(node);  // twice is harmless
    RunFrames(1);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(NodeTest, DestroyDuringUpdateIsSafeForTheRestOfTheFrame) {
    Scene& scene = world.CreateScene("Main");
    Node* a = scene.CreateNode("A");
    Node* b = scene.CreateNode("B");
    // Setting the callback after AddRecorder is early enough, because Start waits for the first
    // frame. A was created first, so its Start runs before B's turn.
    AddRecorder(*a, journal, "a")->onStart = [&] { Node::Destroy(b); };
    AddRecorder(*b, journal, "b");
    RunFrames(2);
    // b was destroyed by a's Start before its own Start: it never starts or updates.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b:Update"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b:Start"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:Update"), 2);
}

TEST_F(NodeTest, FindsByPathAndReportsPath) {
    Scene& scene = world.CreateScene("Main");
    Node* canvas = scene.CreateNode("Canvas");
    Node* panel = canvas->CreateChild("Panel");
    Node* title = panel->CreateChild("Title");
    panel->CreateChild("Title");  // a second of the same name: the first wins
    // A node's search is relative and leaves out its own name, while the scene and the world begin
    // at a top-level node's name. The same title is therefore "Panel/Title" here and
    // "Canvas/Panel/Title" below.
    EXPECT_EQ(canvas->Find("Panel/Title"), title);
    EXPECT_EQ(scene.Find("Canvas/Panel/Title"), title);
    EXPECT_EQ(world.Find("Canvas/Panel/Title"), title);
    EXPECT_EQ(canvas->Find(""), canvas);
    EXPECT_EQ(canvas->Find("Panel/Missing"), nullptr);
    // The first step already fails here, so the search must give null and not try to go on from a
    // missing node.
    EXPECT_EQ(canvas->Find("Missing/Title"), nullptr);
    EXPECT_EQ(title->Path(), "Canvas/Panel/Title");
    EXPECT_EQ(canvas->FindInDescendants("Title"), title);
}

TEST_F(NodeTest, TagsLayersAndSiblingOrder) {
    Scene& scene = world.CreateScene("Main");
    Node* root = scene.CreateNode("Root");
    Node* a = root->CreateChild("A");
    Node* b = root->CreateChild("B");
    Node* c = root->CreateChild("C");
    // Moving C to the front shifts the others up by one: A goes from 0 to 1 and B from 1 to 2.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->Child(0), c);
    EXPECT_EQ(root->Child(1), a);
    EXPECT_EQ(b->SiblingIndex(), 2);
    a->SetTag("Mahjong");
    a->SetLayer(8);
    EXPECT_TRUE(a->CompareTag("Mahjong"));
    EXPECT_EQ(a->Layer(), 8);
}

TEST_F(NodeTest, SetParentKeepsWorldPositionWhenAsked) {
    Scene& scene = world.CreateScene("Main");
    Node* a = scene.CreateNode("A");
    a->SetLocalPosition({10, 0, 0});
    a->SetLocalScale({2, 2, 2});
    Node* b = scene.CreateNode("B");
    b->SetLocalPosition({1, 2, 3});
    // Keeping the world position means solving for the local one: the parent's position is
    // subtracted and its scale divided out. For x that is (1 - 10) / 2 = -4.5, and y and z become
    // 2 / 2 = 1 and 3 / 2 = 1.5.
    b->SetParent(a, true);
    EXPECT_LT(MaxDifference(b->Position(), {1, 2, 3}), 1e-5f);
    EXPECT_LT(MaxDifference(b->LocalPosition(), {-4.5f, 1, 1.5f}), 1e-5f);
    Node* c = scene.CreateNode("C");
    c->SetLocalPosition({1, 0, 0});
    // Here the local position is kept and the world position changes: 10 + 2 * 1 = 12.
    c->SetParent(a, false);
    EXPECT_LT(MaxDifference(c->Position(), {12, 0, 0}), 1e-5f);
}

TEST_F(NodeTest, RotationsComposeAndRoundTripEuler) {
    Node node("n");
    node.SetLocalEulerAngles({90, 0, 90});
    Vec3 e = node.LocalEulerAngles();
    // Different Euler angles can describe the same rotation, above all with x at 90, where y and z
    // turn about the same axis. The test therefore compares what the rotations do to a vector, not
    // the angles.
    EXPECT_LT(MaxDifference(Quaternion::Euler(e) * Vec3{1, 0, 0},
                            Quaternion::Euler({90, 0, 90}) * Vec3{1, 0, 0}),
              1e-5f);
    // z first, then x, then y.
    Vec3 v = Quaternion::Euler({0, 90, 0}) * Vec3{0, 0, 1};
    EXPECT_LT(MaxDifference(v, {1, 0, 0}), 1e-5f);
    // The z turn takes the x axis to the y axis first, and the x turn then acts on that. Any other
    // order would give a different vector.
    Vec3 w = Quaternion::Euler({-90, 0, 90}) * Vec3{1, 0, 0};
    EXPECT_LT(MaxDifference(w, Quaternion::Euler({-90, 0, 0}) * Vec3{0, 1, 0}), 1e-5f);
    for (Vec3 angles : {Vec3{10, 20, 30}, Vec3{350, 45, 100}, Vec3{0, 0, 0}, Vec3{30, 200, 5}}) {
        Quaternion q = Quaternion::Euler(angles);
        Quaternion back = Quaternion::Euler(q.EulerAngles());
        // Measures the angle between the two rotations, so angles read back in another form still
        // pass.
        EXPECT_LT(Quaternion::Angle(q, back), 0.01f) << angles.x << "," << angles.y;
    }
}

/// A component with a node reference, registered so it can be copied.
class Linker : public Component {
public:
    NodeHandle target;
    int count = 0;
    // Names each field and hands it out by reference. The copy test below depends on this list to
    // carry `target` and `count` over.
    void VisitFields(FieldVisitor& v) override {
        v.Field("target", target);
        v.Field("count", count);
    }
};

TEST_F(NodeTest, CloneCopiesFieldsAndRetargetsInnerReferences) {
    ComponentRegistry::Default().Register<Linker>("TestLinker");
    Scene& scene = world.CreateScene("Main");
    Node* outside = scene.CreateNode("Outside");
    Node* source = scene.CreateNode("Cell");
    Node* label = source->CreateChild("Label");
    label->SetActive(false);
    auto* inner = source->AddComponent<Linker>();
    // Points at a node inside the subtree to be copied, so the copy must point at its own label.
    // `outer` below points outside the subtree, and its copy must keep the original target.
    inner->target = NodeHandle(label);
    inner->count = 7;
    auto* outer = label->AddComponent<Linker>();
    outer->target = NodeHandle(outside);
    source->SetTag("Cell");

    Node* copy = Node::Instantiate(*source, outside);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), outside);
    EXPECT_EQ(copy->Tag(), "Cell");
    auto* copiedInner = copy->GetComponent<Linker>();
    ASSERT_NE(copiedInner, nullptr);
    EXPECT_EQ(copiedInner->count, 7);
    EXPECT_EQ(copiedInner->target.Get(), copy->Find("Label"));
    // Guards against a plain copy of the handle, which would leave the new node bound to the old
    // label.
    EXPECT_NE(copiedInner->target.Get(), label);
    EXPECT_FALSE(copy->Find("Label")->ActiveSelf());
    EXPECT_EQ(copy->Find("Label")->GetComponent<Linker>()->target.Get(), outside);
}

TEST_F(NodeTest, TasksEndWithTheirComponent) {
    Scene& scene = world.CreateScene("Main");
    Node* node = scene.CreateNode("Clock");
    auto* owner = node->AddComponent<Recorder>();
    int ticks = 0;
    // Captures nothing and takes the counter as a parameter, so the coroutine does not depend on
    // the closure. It has no end of its own and has to be stopped from outside.
    auto task = [](int& t) -> Task {
        for (;;) {
            ++t;
            co_await WaitForFrames(1);
        }
    };
    TaskHandle handle = owner->StartTask(task(ticks));
    RunFrames(3);
    // One tick comes from the stretch that runs inside StartTask and three from the frames.
    EXPECT_EQ(ticks, 4);
    EXPECT_TRUE(handle.Running());
    owner->SetEnabled(false);  // disabling keeps the task
    RunFrames(1);
    EXPECT_EQ(ticks, 5);
    // Unlike disabling, destroying the component ends its task at once; the two frames afterwards
    // confirm that nothing resumes.
    Component::Destroy(owner);
    EXPECT_FALSE(handle.Running());
    RunFrames(2);
    EXPECT_EQ(ticks, 5);
}

TEST_F(NodeTest, TasksStopWhenTheNodeIsDeactivated) {
    Scene& scene = world.CreateScene("Main");
    Node* node = scene.CreateNode("Clock");
    auto* owner = node->AddComponent<Recorder>();
    auto task = []() -> Task { co_await WaitForSeconds(10); };
    TaskHandle handle = owner->StartTask(task());
    // Deactivating the node stops the task, although disabling only the component does not. No
    // frame has run, so the ten-second wait cannot have ended by itself.
    node->SetActive(false);
    EXPECT_FALSE(handle.Running());
}

}  // namespace
}  // namespace dova
