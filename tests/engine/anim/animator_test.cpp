/*
 * Plays small hand-built clips through Animator and Animation and checks the values that land on
 * transforms and UI components. The fixture gives each test a controller with an Idle state at x =
 * 0 and a Run state at x = 10, so localPosition.x tells which clip, or what blend of both, is
 * being played. Tests extend that controller with more states and transitions and then advance
 * time by frames of 0.02 s, which is what the expected numbers are worked out from. State changes
 * and curve values are read after a frame, since that is when the animator applies them.
 */
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

// A clip holding localPosition.x at `x` for one second.
std::shared_ptr<AnimationClip> HoldX(const char* name, float x, bool loop = true)
{
    auto clip = std::make_shared<AnimationClip>(name);
    // The empty path addresses the object that carries the animator, which is why x() can read the
    // result from the animator's own transform.
    clip->SetCurve("", "localPosition.x", AnimationCurve::Constant(0.0f, 1.0f, x));
    clip->SetLooping(loop);
    return clip;
}

class AnimatorTest : public lanesplit::testing::HeadlessTest {
protected:
    AnimatorTest()
    {
        // Idle is added first and is the state the animator starts in when no test calls Play.
        controller->AddState("Idle", HoldX("IdleClip", 0.0f));
        controller->AddState("Run", HoldX("RunClip", 10.0f));
        controller->AddParameter("Go", AnimatorControllerParameterType::Trigger);
        controller->AddParameter("Speed", AnimatorControllerParameterType::Float);
        animator->SetRuntimeAnimatorController(controller);
    }

    float x() const { return animator->transform()->localPosition().x; }

    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
    // The game object owns the animator, so this is a plain pointer. Both members have their
    // initialisers run before the constructor body, which already uses them.
    Animator* animator = GameObject::Create("Rider")->AddComponent<Animator>();
};

TEST_F(AnimatorTest, ACrossFadeBlendsTheTwoClipsByTheElapsedShareOfItsDuration)
{
    // One frame lets the animator enter its starting state, so the cross-fade has something to
    // fade from.
    Frame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    animator->CrossFadeInFixedTime("Run", 0.2f);
    EXPECT_TRUE(animator->IsInTransition());
    // Each frame adds 0.02 s of the 0.2 s fade, so Run's weight grows by 0.1. After the third
    // frame it is 0.06 / 0.2 = 0.3, and x = 0.7 × 0 + 0.3 × 10 = 3.
    const float expected[] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f};
    for (float value : expected) {
        Frame();
        EXPECT_NEAR(x(), value, 1e-3f);
    }
    EXPECT_FALSE(animator->IsInTransition());
    // The state answers to its bare name, as above, and to the name with its layer in front.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Base Layer.Run"));
}

TEST_F(AnimatorTest, ATriggerIsConsumedOnceAndConditionsPickTheTransition)
{
    // Both directions wait on the same trigger. If taking one transition left the trigger set, the
    // other would fire on a later frame and the state would swing back. With a duration of 0 the
    // switch completes within the frame, so no blend hides the result.
    controller->AddTransition({.from = "Idle",
        .to = "Run",
        .conditions = {{AnimatorConditionMode::If, "Go", 0}},
        .hasExitTime = false,
        .exitTime = 0,
        .duration = 0,
        .hasFixedDuration = true});
    controller->AddTransition({.from = "Run",
        .to = "Idle",
        .conditions = {{AnimatorConditionMode::If, "Go", 0}},
        .hasExitTime = false,
        .exitTime = 0,
        .duration = 0,
        .hasFixedDuration = true});
    Frame();
    animator->SetTrigger("Go");
    Frame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Run"));
    EXPECT_FALSE(animator->GetBool("Go")); // consumed: no bounce back to Idle
    Frames(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Run"));
    // The hash of a parameter name works in place of the name, and firing the trigger again takes
    // the opposite transition.
    animator->SetTrigger(Animator::StringToHash("Go"));
    Frame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));

    // An empty source state makes this a transition from any state. The comparison is against 0.5,
    // so a Speed of 0.4 leaves the animator in Idle and 0.6 moves it to Run.
    controller->AddTransition({.from = "",
        .to = "Run",
        .conditions = {{AnimatorConditionMode::Greater, "Speed", 0.5f}},
        .hasExitTime = false,
        .exitTime = 0,
        .duration = 0,
        .hasFixedDuration = true});
    animator->SetFloat("Speed", 0.4f);
    Frame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    animator->SetFloat("Speed", 0.6f);
    Frame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Run"));
    // An unknown parameter is reported with a warning and nothing else happens. The count of one
    // also shows that the earlier calls with known names gave no warning.
    animator->SetFloat("Missing", 1.0f);
    EXPECT_EQ(log().lines(LogType::Warning).size(), 1u);
}

TEST_F(AnimatorTest, AnEventKeyFiresOncePerLoopOnTheObjectsBehaviour)
{
    auto clip = HoldX("Tick", 0.0f);
    // The key sits halfway through a looping clip of one second, so it is due at 0.5 s, 1.5 s and
    // so on.
    clip->AddEvent({0.5f, "OnTick"});
    controller->AddState("Ticking", clip);
    class Receiver : public Behaviour { };
    auto* receiver = animator->gameObject()->AddComponent<Receiver>();
    int ticks = 0;
    // The event finds its handler by this name on a behaviour of the animator's own object. The
    // lambda holds a reference to the local counter, so it must not be called once the test has
    // returned.
    receiver->RegisterMethod("OnTick", [&ticks] { ++ticks; });
    animator->Play("Ticking");
    Frames(24); // 0.48 s
    EXPECT_EQ(ticks, 0);
    Frames(2); // 0.52 s
    EXPECT_EQ(ticks, 1);
    Frames(50); // 1.52 s: the second pass's key at 1.5 s
    EXPECT_EQ(ticks, 2);
    // normalizedTime is not wrapped at the loop: 76 frames of 0.02 s on a one second clip give
    // 1.52, where the whole part counts finished passes.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.52f, 1e-3f);
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhilePausedAndNormalOnesFreeze)
{
    auto ramp = std::make_shared<AnimationClip>("Ramp");
    // The ramp moves one unit per second, so x reads directly as the seconds the clip has played.
    ramp->SetCurve("", "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    controller->AddState("Ramp", ramp);
    animator->Play("Ramp");
    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    // The mode can change in the middle of playback. The ten frozen frames add nothing, so the
    // next ten bring x to 10 × 0.02 = 0.2 and not 0.4.
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Frames(10);
    EXPECT_NEAR(x(), 0.2f, 1e-4f);
}

TEST_F(AnimatorTest, AnOverrideControllerSwapsAClipByName)
{
    auto female = std::make_shared<AnimatorOverrideController>(controller);
    // The key is the name of the clip in the base controller, not the name of the state: the state
    // is "Run", the clip it plays is "RunClip". States, and clips without an override such as
    // IdleClip, still come from the base controller.
    female->SetOverride("RunClip", HoldX("FemaleRun", 7.0f));
    animator->SetRuntimeAnimatorController(female);
    animator->Play("Run");
    Frame();
    EXPECT_FLOAT_EQ(x(), 7.0f);
    animator->Play("Idle");
    Frame();
    EXPECT_FLOAT_EQ(x(), 0.0f);
}

TEST_F(AnimatorTest, IKGoalsReachTheSolverAndMoveTheHandToTheTarget)
{
    // An arm along +x: shoulder at the origin, elbow at 1, hand at 2, with a slight bend.
    GameObject* shoulder = GameObject::Create("Shoulder");
    GameObject* elbow = GameObject::Create("Elbow");
    GameObject* hand = GameObject::Create("Hand");
    elbow->transform()->SetParent(shoulder->transform());
    hand->transform()->SetParent(elbow->transform());
    // The two offsets cancel in y, so the hand starts at (2, 0) and each bone is sqrt(1 + 0.01) ≈
    // 1.005 long. The target at (1.2, 1.0) is about 1.56 from the shoulder, less than the 2.01 the
    // arm can span, so the hand can reach it exactly.
    elbow->transform()->SetLocalPosition(Vector3(1, 0.1f, 0));
    hand->transform()->SetLocalPosition(Vector3(1, -0.1f, 0));
    controller->SetIkPass(true);
    animator->SetIKChain(
        AvatarIKGoal::LeftHand, shoulder->transform(), elbow->transform(), hand->transform());

    // Sets the goal from inside the IK callback, which is where the animator collects goals before
    // solving. A weight of 1 pulls the hand all the way to the target instead of part of the way.
    class Reacher : public Behaviour {
    public:
        void OnAnimatorIK(int) override
        {
            auto* a = GetComponent<Animator>();
            a->SetIKPosition(AvatarIKGoal::LeftHand, Vector3(1.2f, 1.0f, 0.0f));
            a->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.0f);
        }
    };
    animator->gameObject()->AddComponent<Reacher>();
    Frame();
    const Vector3 reached = hand->transform()->position();
    EXPECT_NEAR(reached.x, 1.2f, 1e-3f);
    EXPECT_NEAR(reached.y, 1.0f, 1e-3f);
    // The upper arm keeps its length, which shows the solver turns the bones and does not stretch
    // them to reach the target.
    EXPECT_NEAR(
        (elbow->transform()->position() - shoulder->transform()->position()).magnitude(), 1.005f, 1e-3f);
}

TEST_F(AnimatorTest, TheSingleClipAnimationPlaysItsDefaultClipAndStopsAtItsEnd)
{
    GameObject* door = GameObject::Create("Door");
    auto open = std::make_shared<AnimationClip>("Open");
    open->SetCurve("", "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 0.2f, 2.0f));
    auto* animation = door->AddComponent<Animation>();
    // The first clip added becomes the default one, so the component plays it without a call to
    // Play.
    animation->AddClip(open);
    Frame();
    EXPECT_TRUE(animation->isPlaying()); // played automatically when it starts
    // Together with the frame above this makes 0.1 s, half of the 0.2 s clip, so x is half of 2.
    Frames(4);
    EXPECT_NEAR(door->transform()->localPosition().x, 1.0f, 1e-4f);
    // Now 0.3 s have passed. The clip does not loop, so it stops at 0.2 s and leaves its last
    // value in place.
    Frames(10);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(door->transform()->localPosition().x, 2.0f);
    // Play reports whether a clip of that name was added; "Close" was not.
    EXPECT_FALSE(animation->Play("Close"));
    EXPECT_TRUE(animation->Play("Open"));
    EXPECT_TRUE(animation->IsPlaying("Open"));
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST_F(AnimatorTest, ClipsKeyUiPropertiesAndTheActiveFlag)
{
    GameObject* screen = animator->gameObject();
    auto* rect = screen->AddComponent<RectTransform>();
    auto* group = screen->AddComponent<CanvasGroup>();
    GameObject* badge = GameObject::Create("Badge");
    // The curve path "Badge" is looked up by name below the animator's object, so the badge has to
    // be its child.
    badge->transform()->SetParent(rect);

    auto fadeIn = std::make_shared<AnimationClip>("FadeIn");
    fadeIn->SetCurve("", "alpha", AnimationCurve::Linear(0.0f, 0.0f, 0.2f, 1.0f));
    fadeIn->SetCurve("", "anchoredPosition.y", AnimationCurve::Linear(0.0f, -100.0f, 0.2f, 0.0f));
    fadeIn->SetCurve("", "sizeDelta.x", AnimationCurve::Constant(0.0f, 0.2f, 300.0f));
    // The flag is keyed as a number, and 0 switches the child object off.
    fadeIn->SetCurve("Badge", "active", AnimationCurve::Constant(0.0f, 0.2f, 0.0f));
    controller->AddState("FadeIn", fadeIn);
    animator->Play("FadeIn");
    // Five frames are 0.1 s, half of the clip: alpha is halfway from 0 to 1 and y halfway from
    // -100 to 0.
    Frames(5);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(rect->anchoredPosition().y, -50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 300.0f);
    EXPECT_FALSE(badge->activeSelf());
}

} // namespace
} // namespace engine
