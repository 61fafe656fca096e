/*
 * Checks the tween shortcuts for transforms, paths, jumps, punches, shakes, UI components, cameras
 * and materials by running them and reading the result back from the object they change. Most
 * tests start a tween, advance time with Frame or Frames, and compare the object's state with a
 * value worked out by hand. Where an exact moment matters, the test keeps the tween handle and
 * places the playhead with Goto instead. A frame lasts 0.02 s, so a 0.2 s tween needs ten frames,
 * and linear easing is set wherever a halfway value is checked. The fixture supplies the frame
 * loop and the log, and each test builds its own objects.
 */
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/tween/render_shortcuts.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine {
namespace {

using tween::Ease;
using tween::PathType;
using tween::RotateMode;
using tween::Tween;

// Adds one helper to the headless fixture. The position is set as a local one, which is also the
// world position until a test gives the object a parent.
class ShortcutsTest : public lanesplit::testing::HeadlessTest {
protected:
    Transform* NewTransform(Vector3 position = Vector3::zero)
    {
        Transform* t = GameObject::Create("Subject")->transform();
        t->SetLocalPosition(position);
        return t;
    }
};

TEST_F(ShortcutsTest, MovesAndScalesInWorldOrLocalSpace)
{
    // The parent stands off the origin so that world and local results differ: a child sent to
    // world x 5 under a parent at x 1 must end at local x 4.
    Transform* parent = NewTransform({1.0f, 0.0f, 0.0f});
    Transform* child = NewTransform();
    child->SetParent(parent, false);
    // Two tweens share this transform, one in world space and one in local space. Each may write
    // only its own axis, otherwise the later one would undo the other and the final (5, 0, 2)
    // could not come out.
    tween::DOMoveX(child, 5.0f, 0.2f);
    tween::DOLocalMoveZ(child, 2.0f, 0.2f);
    Transform* other = NewTransform();
    tween::DOMove(other, {1.0f, 2.0f, 3.0f}, 0.2f);
    tween::DOScale(other, 3.0f, 0.2f);
    Transform* popup = NewTransform();
    // A single-axis scale has to leave x and z at 1, unlike the single-number DOScale above, which
    // sets all three axes.
    tween::DOScaleY(popup, 0.5f, 0.2f);
    Frames(10);
    EXPECT_EQ(popup->localScale(), (Vector3{1.0f, 0.5f, 1.0f}));
    EXPECT_EQ(child->position(), (Vector3{5.0f, 0.0f, 2.0f}));
    EXPECT_EQ(child->localPosition(), (Vector3{4.0f, 0.0f, 2.0f}));
    EXPECT_EQ(other->position(), (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(other->localScale(), (Vector3{3.0f, 3.0f, 3.0f}));

    // Snapping writes whole numbers all the way.
    Transform* snapped = NewTransform();
    // The unrounded value moves 0.7 a frame, so the first frame gives 0.7 and must be written as
    // 1. The loop looks after each frame because a check at the end alone would also pass without
    // snapping.
    tween::DOLocalMove(snapped, {7.0f, 0.0f, 0.0f}, 0.2f, true).SetEase(Ease::Linear);
    for (int i = 0; i < 10; ++i) {
        Frame();
        EXPECT_EQ(snapped->localPosition().x, std::round(snapped->localPosition().x));
    }
    EXPECT_EQ(snapped->localPosition().x, 7.0f);
}

// One row of the rotation table: a turn sampled once on the way and once at its end. The sample on
// the way is what tells the modes apart, since different routes can share an end.
struct RotateCase {
    const char* name;
    RotateMode mode;
    Vector3 start; // local Euler angles
    Vector3 end;
    // The tween built from a row lasts one second and is linear, so this is also the fraction of
    // the turn done by then.
    float at; // seconds of 1
    Quaternion expectedThere;
    Quaternion expectedAtEnd;
};

TEST_F(ShortcutsTest, RotateModesTurnTheirOwnWay)
{
    // The two axis-add rows start from this yaw because the order of multiplication then matters:
    // a world turn goes on the left of the start and a local turn on its right. From identity both
    // products would be equal.
    const Quaternion start = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    // Worked values: going from 0 to 270 the short way is a turn of -90, so half of it is -45.
    // From 350 to 10 it is +20, and half of that lands on 360, which is identity. Without the
    // short way, 720 degrees at a quarter of the time is 180, and the full two turns end back at
    // identity.
    const RotateCase cases[] = {
        {"fast takes the short way", RotateMode::Fast, Vector3::zero, {0.0f, 0.0f, 270.0f}, 0.5f,
            Quaternion::Euler(0.0f, 0.0f, -45.0f), Quaternion::Euler(0.0f, 0.0f, 270.0f)},
        {"fast crosses zero", RotateMode::Fast, {0.0f, 350.0f, 0.0f}, {0.0f, 10.0f, 0.0f}, 0.5f,
            Quaternion::identity, Quaternion::Euler(0.0f, 10.0f, 0.0f)},
        {"beyond 360 turns twice", RotateMode::FastBeyond360, Vector3::zero, {0.0f, 0.0f, 720.0f}, 0.25f,
            Quaternion::Euler(0.0f, 0.0f, 180.0f), Quaternion::identity},
        {"world axis add", RotateMode::WorldAxisAdd, {0.0f, 90.0f, 0.0f}, {90.0f, 0.0f, 0.0f}, 0.5f,
            Quaternion::Euler(45.0f, 0.0f, 0.0f) * start, Quaternion::Euler(90.0f, 0.0f, 0.0f) * start},
        {"local axis add", RotateMode::LocalAxisAdd, {0.0f, 90.0f, 0.0f}, {90.0f, 0.0f, 0.0f}, 0.5f,
            start * Quaternion::Euler(45.0f, 0.0f, 0.0f), start * Quaternion::Euler(90.0f, 0.0f, 0.0f)},
    };
    for (const RotateCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = NewTransform();
        t->SetLocalEulerAngles(c.start);
        // Auto-kill is off so that the tween is still there once the playhead reaches its end; the
        // Kill at the bottom of the loop ends it instead.
        Tween turn = tween::DOLocalRotate(t, c.end, 1.0f, c.mode).SetEase(Ease::Linear).SetAutoKill(false);
        turn.Goto(c.at);
        // Measured as an angle between rotations, not by comparing Euler angles, because several
        // sets of Euler angles describe the same rotation, such as 270 and -90.
        EXPECT_LT(Quaternion::Angle(t->localRotation(), c.expectedThere), 0.05f);
        turn.Goto(1.0f);
        EXPECT_LT(Quaternion::Angle(t->localRotation(), c.expectedAtEnd), 0.05f);
        turn.Kill();
    }

    // World rotation under a turned parent.
    Transform* parent = NewTransform();
    parent->SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    Transform* child = NewTransform();
    // Keeping the local rotation means the child starts out turned 45 degrees in the world. The
    // target of 90 is a world angle, so the tween has to end at a local yaw of 45; writing 90
    // locally would give 135 in the world.
    child->SetParent(parent, false);
    tween::DORotate(child, {0.0f, 90.0f, 0.0f}, 0.2f);
    Frames(10);
    EXPECT_LT(Quaternion::Angle(child->rotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f)), 0.05f);
}

// The smallest distance from any sampled point of a path tween to `point`.
float ClosestApproach(Tween path, float duration, Vector3 point, const Transform* t)
{
    // Larger than any distance in these tests, so the first sample replaces it.
    float best = 1e9f;
    for (int i = 0; i <= 1000; ++i) {
        // Sampling moves `t` itself and leaves the playhead at the end. The tween must therefore
        // have auto-kill off if it is to be sampled again, and `t` must be the transform that this
        // path moves. Over 4 s the samples are 0.004 s apart, fine enough for the caller's
        // tolerance of 0.02.
        path.Goto(duration * static_cast<float>(i) / 1000.0f);
        best = std::min(best, Vector3::Distance(t->position(), point));
    }
    return best;
}

TEST_F(ShortcutsTest, APathPassesThroughItsWaypoints)
{
    // Linear: at an even speed, so each waypoint is reached at its share of the length (1, 1, 2).
    Transform* t = NewTransform();
    // The path starts at the object's own position, the origin, which is not listed here. The legs
    // are then 1, 1 and 2 long, 4 in all, and a duration of 4 s makes the speed one unit a second.
    const std::vector<Vector3> corners = {{1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {3.0f, 1.0f, 0.0f}};
    Tween linear = tween::DOPath(t, corners, 4.0f).SetEase(Ease::Linear).SetAutoKill(false);
    linear.Goto(1.0f);
    EXPECT_EQ(t->position(), corners[0]);
    linear.Goto(2.0f);
    EXPECT_EQ(t->position(), corners[1]);
    // One second into the last leg, which takes two, so x is halfway between 1 and 3.
    linear.Goto(3.0f);
    EXPECT_EQ(t->position(), (Vector3{2.0f, 1.0f, 0.0f}));
    linear.Goto(4.0f);
    EXPECT_EQ(t->position(), corners[2]);
    linear.Kill();

    // Catmull-Rom: a curve through the same points, cutting no corner at a waypoint.
    Transform* curved = NewTransform();
    Tween smooth
        = tween::DOPath(curved, corners, 4.0f, PathType::CatmullRom).SetEase(Ease::Linear).SetAutoKill(false);
    for (const Vector3& corner : corners) {
        EXPECT_LT(ClosestApproach(smooth, 4.0f, corner, curved), 0.02f);
    }
    // At an even speed along straight legs, 1.5 s would be the middle of the second leg, (1, 0.5,
    // 0). A curve must be measurably away from that point.
    smooth.Goto(1.5f);
    EXPECT_GT(Vector3::Distance(curved->position(), {1.0f, 0.5f, 0.0f}), 0.01f); // not the straight line
    smooth.Kill();

    // Closed: back to where it began. Cubic Bezier with its controls on the line: a straight line.
    Transform* loop = NewTransform({0.0f, 0.0f, 1.0f});
    // The waypoints stop at (1, 1, 1), so only the closing leg can bring the object back to its
    // start. That start has z 1, which keeps it distinct from the origin.
    tween::DOPath(loop, {{1.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f}}, 0.2f, PathType::CatmullRom)
        .SetOptions(true);
    Transform* bezier = NewTransform();
    // Each group of three is an end point followed by its two controls. With a start at 0,
    // controls at 1 and 2 and an end at 3, the curve reduces to x = 3t, which gives 1.5 at half
    // time.
    Tween straight = tween::DOPath(
        bezier, {{3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}}, 1.0f, PathType::CubicBezier)
                         .SetEase(Ease::Linear);
    // The second argument lets the tween play on after the jump; a plain Goto leaves it paused,
    // and the frames below would not move it.
    straight.Goto(0.5f, true);
    EXPECT_NEAR(bezier->position().x, 1.5f, 0.01f);
    EXPECT_NEAR(bezier->position().y, 0.0f, 1e-5f);
    // 25 frames are 0.5 s: exactly what the Bezier has left after the jump, and more than the 0.2
    // s loop needs.
    Frames(25);
    EXPECT_EQ(loop->position(), (Vector3{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(bezier->position(), (Vector3{3.0f, 0.0f, 0.0f}));

    // Two points cannot form a group of three. The call must give back an inactive handle and log
    // why.
    Tween bad = tween::DOPath(NewTransform(), {Vector3::one, Vector3::zero}, 1.0f, PathType::CubicBezier);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(log().Contains("in threes"));
}

TEST_F(ShortcutsTest, APathWithLookAtFacesAlongIt)
{
    Transform* t = NewTransform();
    // The path is 4 units long and takes 50 frames. Frame 10 is 0.8 along the first leg, and frame
    // 40 is 1.2 along the second. The look-ahead is small enough that at both moments the point
    // faced lies on the same leg, so the headings are exact.
    tween::DOPath(t, {{0.0f, 0.0f, 2.0f}, {2.0f, 0.0f, 2.0f}}, 1.0f).SetEase(Ease::Linear).SetLookAt(0.01f);
    Frames(10); // on the first leg, heading forward
    EXPECT_EQ(t->forward(), Vector3::forward);
    Frames(30); // on the second, heading right
    EXPECT_EQ(t->forward(), Vector3::right);
    // This makes 60 frames, ten more than the path lasts. Nothing lies ahead at the end, and the
    // heading must not fall back to a default.
    Frames(20); // at the end it keeps the last heading
    EXPECT_EQ(t->forward(), Vector3::right);
}

TEST_F(ShortcutsTest, AJumpHopsAndLands)
{
    Transform* t = NewTransform();
    // Two hops of height 2 share one second and four units, so each takes 0.5 s and covers 2 in x.
    // The tops are at 0.25 s and 0.75 s, and the ground is touched at 0.5 s and 1 s.
    Tween jump = tween::DOJump(t, {4.0f, 0.0f, 0.0f}, 2.0f, 2, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    jump.Goto(0.25f);
    EXPECT_EQ(t->position(), (Vector3{1.0f, 2.0f, 0.0f}));
    jump.Goto(0.5f);
    EXPECT_EQ(t->position(), (Vector3{2.0f, 0.0f, 0.0f}));
    jump.Goto(0.75f);
    EXPECT_EQ(t->position(), (Vector3{3.0f, 2.0f, 0.0f}));
    jump.Goto(1.0f);
    EXPECT_EQ(t->position(), (Vector3{4.0f, 0.0f, 0.0f}));
}

TEST_F(ShortcutsTest, APunchSwingsAndReturnsToItsStart)
{
    const Vector3 start{1.0f, 1.0f, 1.0f};
    Transform* bouncy = NewTransform(start);
    Transform* stiff = NewTransform(start);
    Transform* turned = NewTransform();
    Transform* scaled = NewTransform();
    // A start that is not identity shows that the punch returns to the rotation it found and not
    // merely to zero.
    const Quaternion turnedStart = Quaternion::Euler(0.0f, 30.0f, 0.0f);
    turned->SetLocalRotation(turnedStart);
    // The two position punches differ only in their last argument, the elasticity: 1 lets the
    // swing pass through the start to the other side, 0 does not.
    tween::DOPunchPosition(bouncy, {0.0f, 2.0f, 0.0f}, 0.5f, 10, 1.0f).SetEase(Ease::Linear);
    tween::DOPunchPosition(stiff, {0.0f, 2.0f, 0.0f}, 0.5f, 10, 0.0f).SetEase(Ease::Linear);
    tween::DOPunchRotation(turned, {0.0f, 0.0f, 20.0f}, 0.5f);
    tween::DOPunchScale(scaled, {0.5f, 0.5f, 0.5f}, 0.5f);

    // The extremes begin at the resting height, so a punch that never moved would fail the checks
    // on the highest and lowest points.
    float highest = start.y;
    float lowest = start.y;
    float stiffLowest = start.y;
    float mostTurned = 0.0f;
    // 25 frames cover the whole 0.5 s, so the loop sees every written value and the checks after
    // it see the finished state.
    for (int i = 0; i < 25; ++i) {
        Frame();
        highest = std::max(highest, bouncy->localPosition().y);
        lowest = std::min(lowest, bouncy->localPosition().y);
        stiffLowest = std::min(stiffLowest, stiff->localPosition().y);
        mostTurned = std::max(mostTurned, Quaternion::Angle(turned->localRotation(), turnedStart));
    }
    EXPECT_GT(highest, start.y + 1.5f);
    EXPECT_LT(lowest, start.y - 0.5f); // full elasticity swings past the start
    EXPECT_GE(stiffLowest, start.y - 1e-5f); // none stays on the punch's side
    EXPECT_GT(mostTurned, 5.0f);
    // Compared exactly: the last write has to be the start itself, with no rounding error left
    // over from the swings.
    EXPECT_EQ(bouncy->localPosition(), start);
    EXPECT_EQ(stiff->localPosition(), start);
    EXPECT_EQ(turned->localRotation(), turnedStart);
    EXPECT_EQ(scaled->localScale(), Vector3::one);
}

TEST_F(ShortcutsTest, ABlendablePunchAddsToOtherTurns)
{
    Transform* t = NewTransform();
    tween::DOBlendablePunchRotation(t, {0.0f, 0.0f, 30.0f}, 0.4f);
    Frames(5);
    EXPECT_GT(Quaternion::Angle(t->localRotation(), Quaternion::identity), 1.0f);
    // Something else turns the object meanwhile: the punch keeps that turn.
    const Quaternion turn = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    // The rotation multiplied here already holds part of the punch. The remaining 15 of 20 frames
    // must take out just that part and leave the 90 degrees; a punch that put back the rotation it
    // began with would end at identity.
    t->SetLocalRotation(turn * t->localRotation());
    Frames(15);
    EXPECT_LT(Quaternion::Angle(t->localRotation(), turn), 0.01f);
}

TEST_F(ShortcutsTest, AShakeStaysWithinItsStrengthAndReturns)
{
    const Vector3 start{1.0f, 1.0f, 1.0f};
    Transform* t = NewTransform(start);
    Transform* turned = NewTransform();
    // The strength is given per axis, with z at zero, so the z offset must be exactly 0 while x
    // and y stay within 1 and 0.5.
    tween::DOShakePosition(t, 0.5f, {1.0f, 0.5f, 0.0f}, 20, 90.0f, false, true);
    tween::DOShakeRotation(turned, 0.5f, 15.0f);
    float farthest = 0.0f;
    // The path of a shake is not predicted here, only bounded: each frame must stay inside the
    // strength, and the farthest offset must exceed 0.1 to prove that the object moved at all.
    for (int i = 0; i < 25; ++i) {
        Frame();
        const Vector3 offset = t->localPosition() - start;
        EXPECT_LE(std::fabs(offset.x), 1.0f + 1e-4f);
        EXPECT_LE(std::fabs(offset.y), 0.5f + 1e-4f);
        EXPECT_EQ(offset.z, 0.0f);
        farthest = std::max(farthest, offset.magnitude());
    }
    EXPECT_GT(farthest, 0.1f);
    EXPECT_EQ(t->localPosition(), start);
    EXPECT_EQ(turned->localRotation(), Quaternion::identity);
}

TEST_F(ShortcutsTest, RectTransformShortcuts)
{
    auto* rect = GameObject::Create("Panel")->AddComponent<RectTransform>();
    // X and y are tweened separately on one property, anchoredPosition. Each tween must keep the
    // other's axis, and the snapping of x must not round y, which is -1.2 after three frames.
    tween::DOAnchorPosX(rect, 7.0f, 0.2f, true).SetEase(Ease::Linear);
    tween::DOAnchorPosY(rect, -4.0f, 0.2f).SetEase(Ease::Linear);
    tween::DOSizeDelta(rect, {200.0f, 50.0f}, 0.2f).SetEase(Ease::Linear);
    tween::DOAnchorMax(rect, {1.0f, 1.0f}, 0.2f).SetEase(Ease::Linear);
    Frames(3);
    EXPECT_EQ(rect->anchoredPosition().x, 2.0f); // 2.1, snapped
    EXPECT_NEAR(rect->anchoredPosition().y, -1.2f, 1e-5f);
    Frames(2);
    // Halfway from the starting size of (100, 100) to (200, 50). The anchor maximum likewise goes
    // from 0.5 to 1 and is at 0.75.
    EXPECT_EQ(rect->sizeDelta(), (Vector2{150.0f, 75.0f}));
    EXPECT_EQ(rect->anchorMax(), (Vector2{0.75f, 0.75f}));
    Frames(5);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{7.0f, -4.0f}));

    auto* other = GameObject::Create("Other")->AddComponent<RectTransform>();
    // From swaps the ends: the given value is written at once, before any frame runs, and the
    // tween then travels back to where the panel was.
    tween::DOAnchorPos(other, {-800.0f, 0.0f}, 0.2f).From();
    EXPECT_EQ(other->anchoredPosition(), (Vector2{-800.0f, 0.0f}));
    Frames(10);
    EXPECT_EQ(other->anchoredPosition(), Vector2::zero);
}

TEST_F(ShortcutsTest, UiAndRenderShortcuts)
{
    GameObject* object = GameObject::Create("Widget");
    auto* group = object->AddComponent<CanvasGroup>();
    auto* image = object->AddComponent<Image>();
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    auto material = std::make_shared<Material>(std::string(Material::standardShader));
    image->SetColor(Color::black);
    image->SetFillAmount(0.0f);
    // Read before the tweens start, so that the halfway colour below does not depend on what the
    // shader's default colour is.
    const Color materialStart = material->color();

    tween::DOFade(group, 0.0f, 0.2f).SetEase(Ease::Linear);
    // The target itself has to be clamped, not only the written value: a tween heading for 5 would
    // be at 2.5 after half the time and show a full image, where 0.5 is expected.
    tween::DOFillAmount(image, 5.0f, 0.2f).SetEase(Ease::Linear); // clamped to 1
    tween::DOFieldOfView(camera, 90.0f, 0.2f).SetEase(Ease::Linear);
    tween::DOColor(material.get(), Color::red, 0.2f).SetEase(Ease::Linear);
    tween::DOFloat(material.get(), 1.0f, "_Glossiness", 0.2f).SetEase(Ease::Linear);
    tween::DOColor(image, Color::white, 0.2f).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-5f);
    // Halfway from the camera's starting 60 degrees to 90.
    EXPECT_NEAR(camera->fieldOfView(), 75.0f, 1e-4f);
    EXPECT_NEAR(image->color().g, 0.5f, 1e-5f);
    EXPECT_NEAR(material->color().g, Color::Lerp(materialStart, Color::red, 0.5f).g, 1e-5f);
    Frames(5);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    EXPECT_EQ(material->color(), Color::red);
    EXPECT_FLOAT_EQ(material->GetFloat("_Glossiness"), 1.0f);
    EXPECT_EQ(image->color(), Color::white);

    // Alpha only, then two blendable colours that add up.
    tween::DOFade(image, 0.0f, 0.2f).SetEase(Ease::Linear);
    Frames(10);
    EXPECT_EQ(image->color(), (Color{1.0f, 1.0f, 1.0f, 0.0f}));
    image->SetColor(Color::black);
    // Each blendable tween adds its own difference from black: 0.5 of red and 0.25 of green.
    // Tweens that wrote whole colours would overwrite each other, and one of the two channels
    // would be lost. Black already has alpha 1, so both differences in alpha are 0 and it stays at
    // 1.
    tween::DOBlendableColor(image, Color{0.5f, 0.0f, 0.0f, 1.0f}, 0.2f);
    tween::DOBlendableColor(image, Color{0.0f, 0.25f, 0.0f, 1.0f}, 0.2f);
    Frames(10);
    EXPECT_NEAR(image->color().r, 0.5f, 1e-5f);
    EXPECT_NEAR(image->color().g, 0.25f, 1e-5f);
    EXPECT_NEAR(image->color().a, 1.0f, 1e-5f);

    // A material let go of ends its tween quietly.
    Tween fading = tween::DOColor(material.get(), Color::blue, 1.0f);
    material.reset();
    Frames(2);
    EXPECT_FALSE(fading.IsActive());
}

} // namespace
} // namespace engine
