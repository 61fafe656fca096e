// The life cycle of components and the order of one frame.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Journal = std::vector<std::string>;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes a line of the form tag:callback for each life cycle call, so that a test can compare the
// exact order across several objects. The two hooks let a test act from inside a callback, where
// adding, destroying or switching off objects is hardest to get right.
class Recorder : public Behaviour {
public:
    Recorder(Journal* journal, std::string tag)
        : journal_(journal)
        , tag_(std::move(tag))
    {
    }

    void Awake() override
    {
        // Noted before the hook runs, so whatever the hook sets off appears after this line in the
        // journal.
        Note("Awake");
        if (onAwake) {
            onAwake(this);
        }
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override
    {
        Note("Update");
        if (onUpdate) {
            // Taken out of the member before the call, so that it acts in a single frame even if
            // it throws, and so that a hook could set a new onUpdate without replacing the
            // function being run.
            auto action = std::move(onUpdate);
            action(this);
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::function<void(Recorder*)> onUpdate;
    std::function<void(Recorder*)> onAwake;

private:
    void Note(const char* what) { journal_->push_back(tag_ + ":" + what); }

    // Borrowed from the test, and has to outlive the last callback of this component.
    Journal* journal_;
    std::string tag_;
};

class FrameContractTest : public lanesplit::testing::HeadlessTest {
protected:
    Journal journal;

    // Hands over the lines gathered so far and leaves the journal empty, so each expectation
    // covers only what happened since the previous call. Tests also call it for that effect alone,
    // to drop the lines of their set-up.
    Journal Take()
    {
        Journal out = std::move(journal);
        journal.clear();
        return out;
    }
};

TEST_F(FrameContractTest, AddWakesAtOnceAndStartsBeforeTheFirstStep)
{
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform());
    // Both objects are active by now, so AddComponent runs Awake and OnEnable before it returns.
    parent->AddComponent<Recorder>(&journal, "P");
    child->AddComponent<Recorder>(&journal, "C");
    EXPECT_THAT(Take(), ElementsAre("P:Awake", "P:OnEnable", "C:Awake", "C:OnEnable"));

    Frame(); // 0.02 s: one fixed step
    // Each phase passes over all components before the next one begins, with the parent ahead of
    // the child in each.
    EXPECT_THAT(Take(),
        ElementsAre("P:Start", "C:Start", "P:FixedUpdate", "C:FixedUpdate", "P:Update", "C:Update",
            "P:LateUpdate", "C:LateUpdate"));

    // Deactivating the parent disables the subtree; reactivating enables it again without Awake
    // or Start.
    parent->SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("P:OnDisable", "C:OnDisable"));
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched by its parent, which is why reactivating the parent alone
    // brings the child back.
    EXPECT_TRUE(child->activeSelf());
    Frame();
    EXPECT_THAT(Take(), IsEmpty());
    parent->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("P:OnEnable", "C:OnEnable"));
}

TEST_F(FrameContractTest, ComponentsAddedOrDestroyedDuringUpdate)
{
    GameObject* host = GameObject::Create("Host");
    auto* a = host->AddComponent<Recorder>(&journal, "A");
    Frame();
    Take();

    // Added during Update: awake at once, no Update this frame, Start before its first fixed step.
    a->onUpdate = [this](Recorder* self) { self->gameObject()->AddComponent<Recorder>(&journal, "B"); };
    Frame();
    // B's lines follow A:Update directly because the hook runs inside that call. B gets no
    // LateUpdate in this frame either.
    EXPECT_THAT(Take(), ElementsAre("A:FixedUpdate", "A:Update", "B:Awake", "B:OnEnable", "A:LateUpdate"));
    Frame();
    EXPECT_THAT(Take(),
        ElementsAre("B:Start", "A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update", "A:LateUpdate",
            "B:LateUpdate"));

    // Destroyed during Update: still there for the rest of the frame, gone at its end.
    auto* b = host->GetComponents<Recorder>()[1];
    // The Ref turns empty when the component is destroyed, whereas the plain pointer would be left
    // dangling, so only the Ref is read after the frame.
    Ref<Recorder> bRef = b;
    a->onUpdate = [b](Recorder*) { Object::Destroy(b); };
    Frame();
    EXPECT_THAT(Take(),
        ElementsAre("A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate",
            "B:OnDisable", "B:OnDestroy"));
    EXPECT_FALSE(bRef);
    // Destroying a component leaves its object and the other components in place.
    EXPECT_EQ(host->GetComponents<Recorder>().size(), 1u);
}

TEST_F(FrameContractTest, StartComesBeforeTheFirstFixedUpdateEvenWhenAddedBetweenFrames)
{
    Time::SetFixedDeltaTime(0.01f); // two fixed steps per frame
    GameObject* host = GameObject::Create("Host");
    host->AddComponent<Recorder>(&journal, "A");
    Take();
    Frame();
    // Start runs once, ahead of both fixed steps.
    EXPECT_THAT(Take(), ElementsAre("A:Start", "A:FixedUpdate", "A:FixedUpdate", "A:Update", "A:LateUpdate"));
}

TEST_F(FrameContractTest, InactiveObjectsWakeAtTheirFirstActivation)
{
    GameObject* host = GameObject::Create("Host");
    // Deactivated before the component is added, so AddComponent runs no callback and Awake has to
    // wait.
    host->SetActive(false);
    host->AddComponent<Recorder>(&journal, "A");
    Frame();
    EXPECT_THAT(Take(), IsEmpty());
    host->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("A:Awake", "A:OnEnable"));

    // A disabled behaviour is awake but neither enabled nor started until it is enabled.
    auto* b = host->AddComponent<Recorder>(&journal, "B");
    b->SetEnabled(false);
    // B already woke when it was added to the active host, so those lines are dropped; what
    // matters next is that it gets no Start.
    Take();
    Frame();
    EXPECT_THAT(Take(), ElementsAre("A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate"));
    b->SetEnabled(true);
    Frame();
    // B is started ahead of its first fixed step, just like a newly added component, and A is not
    // started a second time.
    EXPECT_THAT(Take(),
        ElementsAre("B:OnEnable", "B:Start", "A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update",
            "A:LateUpdate", "B:LateUpdate"));
}

// Activating a parent gives the whole subtree its state before any callback runs: a parent waking
// finds its children active (and their components), and a child switched off by its parent's
// callback is never woken.
TEST_F(FrameContractTest, ActivationSetsTheSubtreesStateBeforeItsCallbacks)
{
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform());
    GameObject* second = GameObject::Create("Second");
    second->transform()->SetParent(parent->transform());
    auto* top = parent->AddComponent<Recorder>(&journal, "P");
    child->AddComponent<Recorder>(&journal, "C");
    second->AddComponent<Recorder>(&journal, "S");
    std::vector<bool> seen;
    // Capturing by reference works because the hook runs inside SetActive(true) below, while these
    // locals still exist.
    top->onAwake = [&](Recorder*) {
        // The search includes the parent's own recorder, so the three are P, C and S. None of the
        // children has had its Awake at this point.
        seen = {child->activeInHierarchy(), parent->GetComponentsInChildren<Recorder>().size() == 3};
        second->SetActive(false);
    };
    parent->SetActive(true);
    EXPECT_THAT(seen, ElementsAre(true, true));
    // S leaves no line at all, not even OnDisable, because it was switched off before its turn to
    // wake came.
    EXPECT_THAT(Take(), ElementsAre("P:Awake", "P:OnEnable", "C:Awake", "C:OnEnable"));
    EXPECT_FALSE(second->activeInHierarchy());
}

TEST_F(FrameContractTest, DeferredDestroyKeepsTheChildUntilTheFrameEndsImmediateDoesNot)
{
    GameObject* parent = GameObject::Create("Parent");
    GameObject* deferred = GameObject::Create("Deferred");
    GameObject* immediate = GameObject::Create("Immediate");
    deferred->transform()->SetParent(parent->transform());
    immediate->transform()->SetParent(parent->transform());
    deferred->AddComponent<Recorder>(&journal, "D");
    Ref<GameObject> deferredRef = deferred;
    Ref<GameObject> immediateRef = immediate;
    // Drops the Awake and OnEnable of D, so the check after the two destroy calls sees only what
    // they cause.
    Take();

    Object::Destroy(deferred);
    Object::DestroyImmediate(immediate);
    EXPECT_FALSE(immediateRef);
    EXPECT_TRUE(deferredRef);
    // The immediate child has left its parent before DestroyImmediate returns, while the deferred
    // one still counts and can still be found by name.
    EXPECT_EQ(parent->transform()->childCount(), 1);
    EXPECT_EQ(GameObject::Find("Deferred"), deferred);
    // Destroy only schedules the removal; OnDisable and OnDestroy wait for the end of the frame.
    EXPECT_THAT(Take(), IsEmpty());

    Frame();
    EXPECT_FALSE(deferredRef);
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_EQ(GameObject::Find("Deferred"), nullptr);
    // D had not been started when it was scheduled for destruction, yet it still gets Start and
    // one whole frame before it goes.
    EXPECT_THAT(Take(),
        ElementsAre("D:Start", "D:FixedUpdate", "D:Update", "D:LateUpdate", "D:OnDisable", "D:OnDestroy"));
}

TEST_F(FrameContractTest, DestroyWithADelayWaitsForScaledTime)
{
    GameObject* host = GameObject::Create("Host");
    Ref<GameObject> ref = host;
    // At 0.02 s a frame, the delay of 0.1 s takes five frames: the object must survive four and go
    // with the fifth.
    Object::Destroy(host, 0.1f);
    Frames(4); // 0.08 s
    EXPECT_TRUE(ref);
    Frame(); // 0.10 s
    EXPECT_FALSE(ref);
}

TEST_F(FrameContractTest, DestroyingAnObjectRunsCallbacksOverItsSubtreeAndEmptiesRefs)
{
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform());
    parent->AddComponent<Recorder>(&journal, "P");
    auto* c = child->AddComponent<Recorder>(&journal, "C");
    Ref<Recorder> childRecorder = c;
    Ref<Transform> childTransform = child->transform();
    Take();

    Object::DestroyImmediate(parent);
    // The whole subtree is disabled before anything in it gets OnDestroy, so a component's
    // OnDestroy runs when its relatives are already disabled. The parent comes first in both
    // passes.
    EXPECT_THAT(Take(), ElementsAre("P:OnDisable", "C:OnDisable", "P:OnDestroy", "C:OnDestroy"));
    EXPECT_FALSE(childRecorder);
    EXPECT_FALSE(childTransform);
    EXPECT_EQ(childRecorder, nullptr);
    // A further frame shows that no phase still calls the destroyed components.
    Frame();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(FrameContractTest, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn)
{
    GameObject* host = GameObject::Create("Host");
    auto* a = host->AddComponent<Recorder>(&journal, "A");
    host->AddComponent<Recorder>(&journal, "B");
    Frame();
    Take();
    // The exception comes from A because A is updated first; if it ended the loop, B:Update would
    // be missing. A:Update itself is present since it is noted before the hook runs.
    a->onUpdate = [](Recorder*) { throw std::runtime_error("boom"); };
    Frame();
    EXPECT_THAT(Take(),
        ElementsAre(
            "A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"));
    // The hook acts only once, so exactly one exception is expected.
    ASSERT_EQ(log().lines(LogType::Exception).size(), 1u);
    // The message joins the exception's type and its text, and the context names the object and
    // the component type.
    EXPECT_EQ(log().entries().back().message, "std::runtime_error: boom");
    EXPECT_EQ(log().entries().back().context, "Host (Recorder)");
}

} // namespace
} // namespace engine
