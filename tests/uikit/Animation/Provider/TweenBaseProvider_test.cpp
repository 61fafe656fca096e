/*
 * Checks the play, stop and settings logic that tween providers share, using a small provider that
 * moves x from 0 to 10. NewProvider() sets up an inactive object and then activates it, so
 * play-on-enable sees finished settings. A play records the old x, writes the start value, builds
 * the tween and lets the base class apply the settings; Stop ends the tween and writes the old x
 * back. The last test runs the library's own providers through an enable and disable without a
 * play.
 */
#include "uikit/Animation/Provider/TweenBaseProvider.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/sprite.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/headless.h"
#include "uikit/Animation/Provider/ActiveStateProvider.h"
#include "uikit/Animation/Provider/CanvasGroupProvider.h"
#include "uikit/Animation/Provider/FillAmountProvider.h"
#include "uikit/Animation/Provider/GraphicProvider.h"
#include "uikit/Animation/Provider/PositionProvider.h"
#include "uikit/Animation/Provider/PunchProvider.h"
#include "uikit/Animation/Provider/RectDeltaSizeProvider.h"
#include "uikit/Animation/Provider/RectPositionProvider.h"
#include "uikit/Animation/Provider/TextLoadingAnimationProvider.h"
#include "uikit/Animation/Provider/TextNumScrollProvider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::Tweens;
using engine::tween::UpdateType;

// A provider written as a game's own would be: it moves its root's local x from `from` to `to`.
class MoveXProvider : public Plintra::TweenBaseProvider {
public:
    engine::Boxed GetStartValue() override { return from; }
    engine::Boxed GetEndValue() override { return to; }
    void ProgressTween(bool backwards) override
    {
        engine::Transform* root = RootTransform();
        // The old x has to be read before SetX(from) overwrites it, otherwise Stop would restore
        // `from` instead of the original position.
        initialX = root->localPosition().x;
        SetX(from);
        target = root;
        // The tween is given only its end value and starts from the current x, so `from` must
        // already be in place.
        tweener = engine::tween::DOLocalMoveX(root, to, settings.duration);
        // Called last because the base class works on the tweener stored just above, giving it the
        // ease, delay, loops and direction from the settings.
        TweenBaseProvider::ProgressTween(backwards);
    }
    void Stop() override
    {
        // The tween ends first, so that no later step can overwrite the restored x.
        TweenBaseProvider::Stop();
        SetX(initialX);
    }

    float X() const { return RootTransform()->localPosition().x; }
    void SetX(float x)
    {
        // Changes a copy of the whole vector, which keeps y and z as they are.
        engine::Vector3 position = RootTransform()->localPosition();
        position.x = x;
        RootTransform()->SetLocalPosition(position);
    }
    engine::Object* Target() const { return target.get(); }

    float from = 0.0f;
    float to = 10.0f;
    float initialX = 0.0f;
};

class TweenBaseProviderTest : public lanesplit::testing::HeadlessTest {
protected:
    // A provider configured before its object is first enabled (frames are 0.02 s: a 0.2 s tween
    // moves x by 1 a frame). Its completion event counts into `completed`.
    MoveXProvider* NewProvider(std::function<void(Plintra::TweenSettings&)> configure = {})
    {
        engine::GameObject* object = engine::GameObject::Create("Element");
        // The resting x of -3 differs from both ends of the tween, so a restored position cannot
        // be mistaken for 0 or 10.
        object->transform()->SetLocalPosition({-3.0f, 0.0f, 0.0f});
        object->SetActive(false);
        auto* provider = object->AddComponent<MoveXProvider>();
        provider->settings.duration = 0.2f;
        provider->settings.eventCompleted = std::make_shared<engine::Event<>>();
        // The handler captures the fixture, so completions of several providers in one test add up
        // in the same counter.
        provider->settings.eventCompleted->Add([this] { ++completed; });
        // Runs after the defaults above, so a test can override them, and before activation, so
        // the first play already uses its changes.
        if (configure) {
            configure(provider->settings);
        }
        object->SetActive(true);
        return provider;
    }

    int completed = 0;
};

TEST_F(TweenBaseProviderTest, EnablingPlaysOnlyWhenTheSettingsSaySo)
{
    MoveXProvider* waiting = NewProvider([](auto& s) { s.playOnEnable = false; });
    EXPECT_FALSE(waiting->Tweener());
    EXPECT_FALSE(waiting->IsPlaying());
    Frames(3);
    // Still the resting x: without a play not even the start value has been written.
    EXPECT_EQ(waiting->X(), -3.0f);

    waiting->Play();
    EXPECT_TRUE(waiting->IsPlaying());
    // Play writes the start value at once, before any frame has passed.
    EXPECT_EQ(waiting->X(), 0.0f);
    Frames(5);
    EXPECT_NEAR(waiting->X(), 5.0f, 1e-4f);

    MoveXProvider* eager = NewProvider();
    EXPECT_TRUE(eager->IsPlaying());
    EXPECT_EQ(eager->X(), 0.0f);
    EXPECT_EQ(eager->GetDuration(), 0.2f);
}

TEST_F(TweenBaseProviderTest, PlayingAgainRestartsWithoutCompletingTheFirstTween)
{
    MoveXProvider* provider = NewProvider();
    Frames(5);
    // Keeps a handle to the first tween, because Play replaces the one the provider holds.
    const engine::tween::Tween first = provider->Tweener();
    provider->Play();
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(provider->X(), 0.0f);
    // The second play recorded the position in mid-animation as the one to restore.
    EXPECT_NEAR(provider->initialX, 5.0f, 1e-4f);
    // Ten frames have now passed since the first play, so a surviving first tween would have
    // completed and raised the counter.
    Frames(5);
    EXPECT_EQ(completed, 0);
    Frames(5);
    EXPECT_EQ(provider->X(), 10.0f);
    EXPECT_EQ(completed, 1);
    // Auto-killed once complete; the handle still names the tween it was.
    EXPECT_FALSE(provider->Tweener().IsActive());
    EXPECT_FALSE(provider->IsPlaying());
}

// One row of the settings table: after `frames` frames, x and the completion count must match. An
// empty configure keeps the defaults of NewProvider.
struct SettingsCase {
    const char* name;
    std::function<void(Plintra::TweenSettings&)> configure;
    int frames;
    float x;
    int completed;
};

TEST_F(TweenBaseProviderTest, AppliesTheCommonSettings)
{
    auto curve = std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::Linear(0, 0, 1, 1));
    // A 0.2 s tween takes 10 frames, so 5 frames give x = 5 when linear; OutQuad at half time
    // gives 1 - 0.5 * 0.5 = 0.75, so 7.5. A delay of 0.1 s uses up 5 frames. With two yoyo loops,
    // 15 frames is halfway through the way back, again 5, and 20 frames ends at 0.
    const SettingsCase cases[] = {
        {"linear by default", {}, 5, 5.0f, 0},
        {"named ease", [](auto& s) { s.ease = Ease::OutQuad; }, 5, 7.5f, 0},
        {"curve wins over the ease",
            [curve](auto& s) {
                // The ease is set as well to show that it is ignored: OutQuad would give 7.5 where
                // the linear curve gives 5.
                s.ease = Ease::OutQuad;
                s.typeAnim = Plintra::TweenSettings::TypeAnim::Curve;
                s.curve = curve;
            },
            5, 5.0f, 0},
        {"delay holds the start", [](auto& s) { s.delay = 0.1f; }, 5, 0.0f, 0},
        {"delay then moves", [](auto& s) { s.delay = 0.1f; }, 10, 5.0f, 0},
        {"yoyo loops come back", [](auto& s) { s.loopcount = 2, s.loopType = LoopType::Yoyo; }, 15, 5.0f, 0},
        {"yoyo loops end at the start", [](auto& s) { s.loopcount = 2, s.loopType = LoopType::Yoyo; }, 20,
            0.0f, 1},
        {"backwards jumps to the end", [](auto& s) { s.isPlayBackwards = true; }, 0, 10.0f, 0},
        {"backwards runs to the start", [](auto& s) { s.isPlayBackwards = true; }, 10, 0.0f, 1},
        {"backwards is eased after it is turned",
            [](auto& s) {
                s.isPlayBackwards = true;
                // The ease applies to the turned path from 10 to 0: three quarters of the way
                // leaves 2.5. Running the eased forward tween in reverse would give 7.5 instead.
                s.ease = Ease::OutQuad;
            },
            5, 2.5f, 0},
        {"backwards waits its delay at the end",
            [](auto& s) {
                s.isPlayBackwards = true;
                s.delay = 0.1f;
            },
            5, 10.0f, 0},
        {"manual update ignores frames", [](auto& s) { s.updateType = UpdateType::Manual; }, 10, 0.0f, 0},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter belongs to the fixture and would otherwise carry completions over from
        // earlier rows.
        completed = 0;
        MoveXProvider* provider = NewProvider(c.configure);
        Frames(c.frames);
        EXPECT_NEAR(provider->X(), c.x, 1e-4f);
        EXPECT_EQ(completed, c.completed);
        // Removes the provider so that an unfinished tween cannot complete during a later row and
        // be counted there.
        engine::Object::DestroyImmediate(provider->gameObject());
    }
}

TEST_F(TweenBaseProviderTest, UpdateLoopTimeTargetAndAutoKillReachTheTween)
{
    MoveXProvider* manual = NewProvider([](auto& s) { s.updateType = UpdateType::Manual; });
    // Half of the 0.2 s duration in a single step, so x lands on 5 without a frame.
    Tweens::ManualUpdate(0.1f, 0.1f);
    EXPECT_NEAR(manual->X(), 5.0f, 1e-4f);

    engine::Time::SetTimeScale(0.0f);
    MoveXProvider* scaled = NewProvider();
    MoveXProvider* unscaled = NewProvider([](auto& s) { s.useUnscaledTime = true; });
    Frames(5);
    EXPECT_EQ(scaled->X(), 0.0f);
    EXPECT_NEAR(unscaled->X(), 5.0f, 1e-4f);
    // The time scale is shared by the whole engine, so it must go back to 1 before the later parts
    // that count on scaled time.
    engine::Time::SetTimeScale(1.0f);

    // Filed under the target the provider set, which Stop forgets.
    EXPECT_TRUE(Tweens::IsTweening(scaled->transform()));
    // The provider's target and the tween registry must agree: both name the root transform until
    // Stop clears them.
    EXPECT_EQ(scaled->Target(), scaled->transform());
    scaled->Stop();
    EXPECT_EQ(scaled->Target(), nullptr);
    EXPECT_FALSE(Tweens::IsTweening(scaled->transform()));

    MoveXProvider* kept = NewProvider([](auto& s) { s.setAutoKill = false; });
    // The unscaled tween still lacks 5 frames and the new one needs 10, so 15 frames finish both.
    // The stopped one and the manual one add nothing to the counter.
    Frames(15);
    EXPECT_EQ(kept->X(), 10.0f);
    EXPECT_EQ(completed, 2); // the unscaled one and this one
    EXPECT_TRUE(kept->Tweener().IsActive());
    // Possible only because the completed tween was kept alive; an auto-killed one would have
    // nothing left to rewind.
    kept->Rewind();
    EXPECT_EQ(kept->X(), 0.0f);
}

TEST_F(TweenBaseProviderTest, DisablingOrDestroyingStopsAndPutsThePropertyBack)
{
    MoveXProvider* disabled = NewProvider();
    MoveXProvider* deactivated = NewProvider();
    MoveXProvider* destroyed = NewProvider();
    Frames(5);
    // Taken before disabling, since the provider drops its own handle when it stops.
    const engine::tween::Tween tween = disabled->Tweener();
    disabled->SetEnabled(false);
    deactivated->gameObject()->SetActive(false);
    // Only the component is destroyed below, so the transform outlives it, but it can no longer be
    // reached through the provider afterwards.
    engine::Transform* destroyedTransform = destroyed->transform();
    engine::Object::DestroyImmediate(destroyed);
    EXPECT_EQ(disabled->X(), -3.0f);
    EXPECT_EQ(deactivated->X(), -3.0f);
    EXPECT_EQ(destroyedTransform->localPosition().x, -3.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(disabled->Tweener());
    // Twice the length of the tween, so that a tween left running by any of the three would
    // complete and be counted.
    Frames(20);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(disabled->X(), -3.0f);

    // Enabling again plays again.
    disabled->SetEnabled(true);
    EXPECT_TRUE(disabled->IsPlaying());
}

TEST_F(TweenBaseProviderTest, BackwardsPlayAndPreview)
{
    MoveXProvider* provider = NewProvider([](auto& s) {
        s.playOnEnable = false;
        // Two loops make the total 0.4 s, which lets the percent previews below be told apart from
        // ones that measure a single loop.
        s.loopcount = 2;
    });
    // Nothing to preview before the first play.
    provider->Preview(0.5f);
    provider->PreviewPercent(0.5f);
    EXPECT_EQ(provider->X(), -3.0f);

    provider->PlayBackwards();
    // Playing backwards jumps to the end value first and then runs towards `from`.
    EXPECT_EQ(provider->X(), 10.0f);
    Frames(5);
    EXPECT_NEAR(provider->X(), 5.0f, 1e-4f);

    provider->Play(); // forwards again: the settings say so
    // 0.1 s into the first loop is half of it, so x is 5. Preview also pauses the tween, which is
    // why the three frames below change nothing.
    provider->Preview(0.1f);
    EXPECT_NEAR(provider->X(), 5.0f, 1e-4f);
    EXPECT_FALSE(provider->IsPlaying());
    Frames(3);
    EXPECT_NEAR(provider->X(), 5.0f, 1e-4f);

    // Percent of both loops (0.4 s), clamped to 0..1.
    provider->PreviewPercent(0.75f);
    // 0.75 of 0.4 s is 0.3 s, the middle of the second loop, so x is 5 again.
    EXPECT_NEAR(provider->X(), 5.0f, 1e-4f);
    provider->PreviewPercent(-1.0f);
    // -1 is clamped to 0, the very start.
    EXPECT_EQ(provider->X(), 0.0f);
    provider->PreviewPercent(2.0f); // the end: complete, and gone with auto-kill
    EXPECT_EQ(provider->X(), 10.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenBaseProviderTest, ControlsActOnTheCurrentTween)
{
    MoveXProvider* provider = NewProvider([](auto& s) { s.delay = 0.04f; });
    // Two frames go to the 0.04 s delay and two to the movement, hence x = 2.
    Frames(4);
    EXPECT_NEAR(provider->X(), 2.0f, 1e-4f);
    provider->Pause();
    EXPECT_FALSE(provider->IsPlaying());
    Frames(3);
    EXPECT_NEAR(provider->X(), 2.0f, 1e-4f);
    provider->Resume();
    Frames(1);
    // Resume goes on from the paused position, and the delay is not waited for a second time.
    EXPECT_NEAR(provider->X(), 3.0f, 1e-4f);

    // Restart goes back to the start and waits the delay again.
    provider->Restart();
    EXPECT_EQ(provider->X(), 0.0f);
    Frames(2);
    EXPECT_EQ(provider->X(), 0.0f);
    Frames(2);
    EXPECT_NEAR(provider->X(), 2.0f, 1e-4f);

    // Kill stops without completing; the handle stays.
    const engine::tween::Tween tween = provider->Tweener();
    provider->Kill();
    EXPECT_FALSE(tween.IsActive());
    // Unlike Stop, Kill leaves the provider holding its dead handle and does not restore x.
    EXPECT_EQ(provider->Tweener(), tween);
    Frames(20);
    EXPECT_NEAR(provider->X(), 2.0f, 1e-4f);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenBaseProviderTest, RootTransformFallsBackToItsOwnButTheRootRectangleDoesNot)
{
    engine::GameObject* object = engine::GameObject::Create("Panel");
    auto* rect = object->AddComponent<engine::RectTransform>();
    auto* provider = object->AddComponent<MoveXProvider>();
    EXPECT_EQ(provider->RootTransform(), rect);
    // No root is set, and here the provider's own rectangle is not used as a substitute, although
    // it has one.
    EXPECT_EQ(provider->RootRectTransform(), nullptr);

    auto* other = engine::GameObject::Create("Other")->AddComponent<engine::RectTransform>();
    provider->settings.root = other;
    EXPECT_EQ(provider->RootTransform(), other);
    EXPECT_EQ(provider->RootRectTransform(), other);

    engine::Transform* plain = engine::GameObject::Create("Plain")->transform();
    // A root that is a plain transform counts as a root but not as a rectangle, so the second
    // getter returns null.
    provider->settings.root = plain;
    EXPECT_EQ(provider->RootTransform(), plain);
    EXPECT_EQ(provider->RootRectTransform(), nullptr);

    // A destroyed root is treated like an unset one, so the getter falls back to the provider's
    // own transform.
    engine::Object::DestroyImmediate(plain->gameObject());
    EXPECT_EQ(provider->RootTransform(), rect);
}

TEST_F(TweenBaseProviderTest, ACopiedElementOwnsItsCompletionEvent)
{
    // Not playing on enable also keeps the copy idle when it is instantiated, so its empty tweener
    // can be checked below.
    MoveXProvider* original = NewProvider([](auto& s) { s.playOnEnable = false; });
    MoveXProvider* copy = engine::Object::Instantiate(original);
    ASSERT_NE(copy->settings.eventCompleted, nullptr);
    // The event sits behind a shared pointer, so a plain member copy would leave both elements
    // with one event, and listeners added to the copy would fire for the original too.
    EXPECT_NE(copy->settings.eventCompleted, original->settings.eventCompleted);
    copy->settings.eventCompleted->Add([] {});
    EXPECT_EQ(original->settings.eventCompleted->count(), 1u);
    EXPECT_FALSE(copy->Tweener());

    // The copy still hears what the template's event was bound to.
    copy->Play();
    Frames(10);
    // Exactly one completion: the handler was carried over to the copy once, and the original
    // never played.
    EXPECT_EQ(completed, 1);
}

// A provider put on an element, and what the element shows.
struct NeverPlayedCase {
    const char* name;
    std::function<Plintra::TweenBaseProvider*(engine::GameObject*)> add;
    // Returns text so that numbers, colours and vectors can be compared the same way in one loop.
    std::function<std::string(engine::GameObject*)> shown;
};

TEST_F(TweenBaseProviderTest, StoppingAProviderThatNeverPlayedLeavesItsElementAlone)
{
    const auto text = [](engine::GameObject* o) { return o->GetComponent<engine::Text>()->text(); };
    const auto rect = [](engine::GameObject* o) { return o->AddComponent<engine::RectTransform>(); };
    // The elements start from values such as alpha 0.3, fill 0.7 or scale 2, so a stop that wrote
    // back a never-recorded zero or one would show up.
    const NeverPlayedCase cases[] = {
        {"canvas group",
            [](engine::GameObject* o) {
                o->AddComponent<engine::CanvasGroup>()->SetAlpha(0.3f);
                return o->AddComponent<Plintra::CanvasGroupProvider>();
            },
            [](engine::GameObject* o) {
                return std::to_string(o->GetComponent<engine::CanvasGroup>()->alpha());
            }},
        {"fill",
            [](engine::GameObject* o) {
                auto* image = o->AddComponent<engine::Image>();
                image->SetSprite(engine::Sprite::CreateSolid(2, 2, engine::Color32(255, 255, 255, 255)));
                image->SetType(engine::Image::Type::Filled);
                image->SetFillAmount(0.7f);
                auto* provider = o->AddComponent<Plintra::FillAmountProvider>();
                provider->image = image;
                return provider;
            },
            [](engine::GameObject* o) {
                return std::to_string(o->GetComponent<engine::Image>()->fillAmount());
            }},
        {"colour",
            [](engine::GameObject* o) {
                o->AddComponent<engine::Image>()->SetColor(engine::Color::red);
                return o->AddComponent<Plintra::GraphicProvider>();
            },
            [](engine::GameObject* o) { return o->GetComponent<engine::Image>()->color().ToString(); }},
        {"loading dots",
            [](engine::GameObject* o) {
                auto* label = o->AddComponent<engine::Text>();
                label->SetText("Loading");
                auto* provider = o->AddComponent<Plintra::TextLoadingAnimationProvider>();
                provider->text = label;
                return provider;
            },
            text},
        {"number",
            [](engine::GameObject* o) {
                o->AddComponent<engine::Text>()->SetText("42");
                return o->AddComponent<Plintra::TextNumScrollProvider>();
            },
            text},
        {"active state",
            [](engine::GameObject* o) {
                // Uses a child as the target because the loop below switches the element itself on
                // and off, which would hide the provider's effect.
                auto* provider = o->AddComponent<Plintra::ActiveStateProvider>();
                engine::GameObject* child = engine::GameObject::Create("Child");
                child->transform()->SetParent(o->transform(), false);
                provider->targetObject = child;
                return provider;
            },
            [](engine::GameObject* o) {
                return std::string(
                    engine::BoolToString(o->transform()->GetChild(0)->gameObject()->activeSelf()));
            }},
        {"position",
            [](engine::GameObject* o) {
                o->transform()->SetLocalPosition({7.0f, 8.0f, 9.0f});
                return o->AddComponent<Plintra::PositionProvider>();
            },
            [](engine::GameObject* o) { return o->transform()->localPosition().ToString(); }},
        {"punch",
            [](engine::GameObject* o) {
                o->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
                return o->AddComponent<Plintra::PunchProvider>();
            },
            [](engine::GameObject* o) { return o->transform()->localScale().ToString(); }},
        {"size",
            [rect](engine::GameObject* o) {
                rect(o)->SetSizeDelta({30.0f, 40.0f});
                auto* provider = o->AddComponent<Plintra::RectDeltaSizeProvider>();
                // The root has to be set explicitly, as the root rectangle does not fall back to
                // the provider's own.
                provider->settings.root = o->transform();
                return provider;
            },
            [](engine::GameObject* o) {
                // The cast holds because this row's add step gave the object a RectTransform.
                return static_cast<engine::RectTransform*>(o->transform())->sizeDelta().ToString();
            }},
        {"anchored position",
            [rect](engine::GameObject* o) {
                rect(o)->SetAnchoredPosition({30.0f, 40.0f});
                auto* provider = o->AddComponent<Plintra::RectPositionProvider>();
                provider->settings.root = o->transform();
                return provider;
            },
            [](engine::GameObject* o) {
                return static_cast<engine::RectTransform*>(o->transform())->anchoredPosition().ToString();
            }},
    };
    for (const NeverPlayedCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* element = engine::GameObject::Create("Element");
        element->SetActive(false);
        Plintra::TweenBaseProvider* provider = c.add(element);
        // Set while the element is inactive, so the activation below enables the provider without
        // playing it.
        provider->settings.playOnEnable = false;
        element->SetActive(true);
        const std::string before = c.shown(element);
        // Disabling stops the provider with no earlier play, so it has no recorded value to put
        // back.
        element->SetActive(false);
        EXPECT_EQ(c.shown(element), before);
        engine::Object::DestroyImmediate(element);
        Frame();
    }
}

} // namespace
