/*
 * Checks keyframe curves with values that can be worked out by hand. Keys are held in order of
 * time and a key's index follows from that order, so AddKey and MoveKey return the index they
 * ended with. Evaluate finds the two keys around a time and blends them as a cubic through both
 * values and the tangents facing the segment; times outside the keys are first brought back by the
 * wrap mode of that end. Bad indices throw std::out_of_range, while AddKey answers a taken time
 * with -1.
 */
#include "engine/core/animation_curve.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

std::vector<float> Times(const AnimationCurve& curve)
{
    std::vector<float> times;
    for (const Keyframe& k : curve.keys()) {
        times.push_back(k.time);
    }
    return times;
}

TEST(AnimationCurve, EmptyAndSingleKeyCurves)
{
    AnimationCurve empty;
    EXPECT_EQ(empty.length(), 0);
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);

    AnimationCurve single{Keyframe(2.0f, 7.0f, 3.0f, 3.0f)};
    // One key spans no range to loop or bounce in, so its value has to hold at any time whatever
    // the modes.
    single.SetPreWrapMode(WrapMode::Loop);
    single.SetPostWrapMode(WrapMode::PingPong);
    for (float t : {-10.0f, 2.0f, 2.5f, 100.0f}) {
        EXPECT_EQ(single.Evaluate(t), 7.0f) << t;
    }
}

TEST(AnimationCurve, LinearIsAStraightLine)
{
    const AnimationCurve line = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 10.0f);
    ASSERT_EQ(line.length(), 2);
    // All four tangents are the slope (10 - 0) / (3 - 1) = 5; with them the cubic becomes the
    // straight line.
    EXPECT_EQ(line[0].inTangent, 5.0f);
    EXPECT_EQ(line[0].outTangent, 5.0f);
    EXPECT_EQ(line[1].inTangent, 5.0f);
    EXPECT_EQ(line[1].outTangent, 5.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(2.0f), 5.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 2.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(2.9f), 9.5f);
    EXPECT_EQ(line.Evaluate(1.0f), 0.0f);
    EXPECT_EQ(line.Evaluate(3.0f), 10.0f);
}

TEST(AnimationCurve, EaseInOutHasFlatEnds)
{
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 4.0f);
    // Smoothstep 3s^2 - 2s^3 scaled to the value range.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 4.0f * 0.15625f);
    EXPECT_FLOAT_EQ(ease.Evaluate(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(1.5f), 4.0f * 0.84375f);
    EXPECT_EQ(ease[0].outTangent, 0.0f);
    EXPECT_EQ(ease[1].inTangent, 0.0f);
}

TEST(AnimationCurve, HermiteUsesLeftOutAndRightInTangentsScaledByTheInterval)
{
    // The tangents that face away from the segment are junk: using them would show.
    const AnimationCurve curve{Keyframe(1.0f, 2.0f, 100.0f, 3.0f), Keyframe(3.0f, 6.0f, -1.0f, -100.0f)};
    // s = 0.25, interval 2: 0.84375*2 + 0.140625*(3*2) + 0.15625*6 - 0.046875*(-1*2)
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 3.5625f);
    // s = 0.75: 0.15625*2 + 0.046875*6 + 0.84375*6 - 0.140625*(-2)
    EXPECT_FLOAT_EQ(curve.Evaluate(2.5f), 5.9375f);
}

TEST(AnimationCurve, EvaluatesTheSegmentAroundTheTime)
{
    // Keys without given tangents are flat, so half way through a segment lies the mean of its two
    // values: 5 at time 2, between 10 and 0.
    const AnimationCurve curve{
        Keyframe(0.0f, 0.0f), Keyframe(1.0f, 10.0f), Keyframe(3.0f, 0.0f), Keyframe(4.0f, 0.0f)};
    EXPECT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.0f);
    EXPECT_EQ(curve.Evaluate(3.5f), 0.0f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue)
{
    // Either tangent of the segment, with either sign, is enough to make a step. Put into the
    // cubic, an infinity would give no finite value in between; the right key's value appears only
    // at its own time.
    const AnimationCurve outStep{Keyframe(0.0f, 1.0f, 0.0f, kInf), Keyframe(1.0f, 5.0f)};
    const AnimationCurve inStep{Keyframe(0.0f, 1.0f), Keyframe(1.0f, 5.0f, -kInf, 0.0f)};
    for (const AnimationCurve* curve : {&outStep, &inStep}) {
        EXPECT_EQ(curve->Evaluate(0.0f), 1.0f);
        EXPECT_EQ(curve->Evaluate(0.5f), 1.0f);
        EXPECT_EQ(curve->Evaluate(0.999f), 1.0f);
        EXPECT_EQ(curve->Evaluate(1.0f), 5.0f);
    }
}

struct WrapCase {
    WrapMode pre;
    WrapMode post;
    float time;
    float expected;
};

TEST(AnimationCurve, WrapModesOutsideTheKeys)
{
    // Value = 5 * (t - 1) on [1, 3].
    const WrapCase cases[] = {
        {WrapMode::Clamp, WrapMode::Clamp, -4.0f, 0.0f},
        {WrapMode::Clamp, WrapMode::Clamp, 9.0f, 10.0f},
        {WrapMode::Once, WrapMode::ClampForever, 0.5f, 0.0f},
        {WrapMode::Default, WrapMode::ClampForever, 3.5f, 10.0f},
        {WrapMode::Default, WrapMode::Default, 3.5f, 10.0f},
        {WrapMode::Loop, WrapMode::Loop, 3.5f, 2.5f},
        {WrapMode::Loop, WrapMode::Loop, 5.5f, 2.5f},
        {WrapMode::Loop, WrapMode::Loop, 0.5f, 7.5f},
        {WrapMode::Loop, WrapMode::Loop, -2.5f, 2.5f},
        {WrapMode::Loop, WrapMode::Loop, 5.0f, 0.0f},
        {WrapMode::PingPong, WrapMode::PingPong, 3.5f, 7.5f},
        {WrapMode::PingPong, WrapMode::PingPong, 5.5f, 2.5f},
        {WrapMode::PingPong, WrapMode::PingPong, 0.5f, 2.5f},
        {WrapMode::PingPong, WrapMode::PingPong, -2.5f, 2.5f},
        {WrapMode::PingPong, WrapMode::PingPong, 5.0f, 0.0f},
        {WrapMode::PingPong, WrapMode::PingPong, 7.0f, 10.0f},
        {WrapMode::PingPong, WrapMode::PingPong, -1.0f, 10.0f},
        // Each end uses its own mode.
        {WrapMode::Loop, WrapMode::Clamp, 0.5f, 7.5f},
        {WrapMode::Loop, WrapMode::Clamp, 3.5f, 10.0f},
        {WrapMode::Clamp, WrapMode::PingPong, 0.5f, 0.0f},
        {WrapMode::Clamp, WrapMode::PingPong, 3.5f, 7.5f},
    };
    // The range is 2 long. Loop takes 3.5 back to 1.5, value 2.5; PingPong mirrors it to 2.5,
    // value 7.5. At 5.0 Loop gives the start's 0 and not the end's 10, as a whole number of ranges
    // lands on the first key.
    AnimationCurve curve = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 10.0f);
    for (const WrapCase& c : cases) {
        curve.SetPreWrapMode(c.pre);
        curve.SetPostWrapMode(c.post);
        EXPECT_EQ(curve.preWrapMode(), c.pre);
        EXPECT_EQ(curve.postWrapMode(), c.post);
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f)
            << "pre " << int(c.pre) << " post " << int(c.post) << " t " << c.time;
    }
}

TEST(AnimationCurve, KeysAreKeptSortedByTime)
{
    AnimationCurve curve{Keyframe(2.0f, 20.0f), Keyframe(0.0f, 0.0f), Keyframe(1.0f, 10.0f)};
    EXPECT_EQ(Times(curve), (std::vector<float>{0.0f, 1.0f, 2.0f}));
    EXPECT_EQ(curve[2].value, 20.0f);

    curve.SetKeys({Keyframe(5.0f, 1.0f), Keyframe(-1.0f, 2.0f)});
    EXPECT_EQ(Times(curve), (std::vector<float>{-1.0f, 5.0f}));

    const AnimationCurve fromVector(std::vector<Keyframe>{Keyframe(3.0f, 0.0f), Keyframe(1.0f, 0.0f)});
    EXPECT_EQ(Times(fromVector), (std::vector<float>{1.0f, 3.0f}));
}

TEST(AnimationCurve, AddKeyInsertsInOrderAndRefusesATakenTime)
{
    AnimationCurve curve{Keyframe(0.0f, 0.0f), Keyframe(2.0f, 20.0f)};
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(3.0f, 30.0f, 1.0f, 2.0f)), 3);
    EXPECT_EQ(curve.AddKey(-1.0f, -10.0f), 0);
    EXPECT_EQ(Times(curve), (std::vector<float>{-1.0f, 0.0f, 1.0f, 2.0f, 3.0f}));
    // The key added at index 3 is now at 4, pushed on by the one inserted in front at time -1.
    EXPECT_EQ(curve[4].inTangent, 1.0f);
    EXPECT_EQ(curve[4].outTangent, 2.0f);

    EXPECT_EQ(curve.AddKey(2.0f, 99.0f), -1);
    EXPECT_EQ(curve.AddKey(Keyframe(0.0f, 99.0f)), -1);
    EXPECT_EQ(curve.length(), 5);
    // The refused key left the one at time 2 as it was; 99 would mean an overwrite.
    EXPECT_EQ(curve[3].value, 20.0f);
}

TEST(AnimationCurve, MoveKeyReordersAndReturnsTheNewIndex)
{
    AnimationCurve curve{Keyframe(0.0f, 0.0f), Keyframe(1.0f, 10.0f), Keyframe(2.0f, 20.0f)};
    // After a move the old index names a different key: key 0 goes behind the one at time 1, so
    // the returned 1 must be used from here on.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(1.5f, 15.0f)), 1);
    EXPECT_EQ(Times(curve), (std::vector<float>{1.0f, 1.5f, 2.0f}));
    EXPECT_EQ(curve[1].value, 15.0f);

    EXPECT_EQ(curve.MoveKey(2, Keyframe(-3.0f, -30.0f)), 0);
    EXPECT_EQ(Times(curve), (std::vector<float>{-3.0f, 1.0f, 1.5f}));

    // Onto another key's time: the key changes but stays where it was.
    EXPECT_EQ(curve.MoveKey(2, Keyframe(1.0f, 99.0f, 4.0f, 4.0f)), 2);
    // Value and tangents come from the new key, but the time stays 1.5, so the move does not bring
    // two keys to the same time.
    EXPECT_EQ(Times(curve), (std::vector<float>{-3.0f, 1.0f, 1.5f}));
    EXPECT_EQ(curve[2].value, 99.0f);
    EXPECT_EQ(curve[2].outTangent, 4.0f);
    EXPECT_EQ(curve[1].value, 10.0f);

    // Onto its own time is a plain edit.
    EXPECT_EQ(curve.MoveKey(1, Keyframe(1.0f, 11.0f)), 1);
    EXPECT_EQ(curve[1].value, 11.0f);
}

TEST(AnimationCurve, RemoveKeyAndBadIndices)
{
    AnimationCurve curve{Keyframe(0.0f, 0.0f), Keyframe(1.0f, 10.0f), Keyframe(2.0f, 20.0f)};
    curve.RemoveKey(1);
    EXPECT_EQ(Times(curve), (std::vector<float>{0.0f, 2.0f}));
    // Two keys are left, so 2 is just past the end. The throwing calls must also remove nothing,
    // as the length check at the end shows.
    EXPECT_THROW(curve.RemoveKey(2), std::out_of_range);
    EXPECT_THROW(curve.RemoveKey(-1), std::out_of_range);
    EXPECT_THROW(curve.MoveKey(5, Keyframe(0.5f, 0.0f)), std::out_of_range);
    EXPECT_THROW(curve.SmoothTangents(2, 0.0f), std::out_of_range);
    EXPECT_THROW(static_cast<void>(curve[2]), std::out_of_range);
    EXPECT_EQ(curve.length(), 2);
}

TEST(AnimationCurve, SmoothTangentsBlendsTheNeighbouringSlopes)
{
    // Slope 2 into the middle key, -1 out of it.
    const AnimationCurve original{
        Keyframe(0.0f, 0.0f), Keyframe(1.0f, 2.0f, 9.0f, 7.0f), Keyframe(3.0f, 0.0f)};
    const struct {
        float weight;
        float tangent;
    } cases[] = {{0.0f, 0.5f}, {1.0f, 2.0f}, {-1.0f, -1.0f}, {0.5f, 1.25f}};
    // The tangent is (2 * (1 + w) - 1 * (1 - w)) / 2 for weight w: at 0.5 that is (3 - 0.5) / 2 =
    // 1.25. The old tangents 9 and 7 play no part.
    for (const auto& c : cases) {
        AnimationCurve curve = original;
        curve.SmoothTangents(1, c.weight);
        EXPECT_FLOAT_EQ(curve[1].inTangent, c.tangent) << c.weight;
        EXPECT_FLOAT_EQ(curve[1].outTangent, c.tangent) << c.weight;
    }
    AnimationCurve ends = original;
    // An end key has one neighbour, so that one slope is taken whole at weight 0, not averaged
    // with zero.
    ends.SmoothTangents(0, 0.0f);
    ends.SmoothTangents(2, 0.0f);
    EXPECT_FLOAT_EQ(ends[0].outTangent, 2.0f);
    EXPECT_FLOAT_EQ(ends[2].inTangent, -1.0f);
}

TEST(AnimationCurve, ConstantAndDegenerateFactories)
{
    const AnimationCurve constant = AnimationCurve::Constant(0.0f, 2.0f, 7.0f);
    EXPECT_EQ(constant.length(), 2);
    for (float t : {-5.0f, 0.0f, 0.7f, 2.0f, 9.0f}) {
        EXPECT_EQ(constant.Evaluate(t), 7.0f) << t;
    }
    // Equal times leave no interval to divide by, so the result is one key with the first value,
    // 3, and the 8 is dropped.
    const AnimationCurve point = AnimationCurve::Linear(1.0f, 3.0f, 1.0f, 8.0f);
    ASSERT_EQ(point.length(), 1);
    EXPECT_EQ(point.Evaluate(4.0f), 3.0f);
}

TEST(AnimationCurve, KeysSharingATimeMakeAStep)
{
    // The constructor accepts a doubled time, which AddKey refuses. Before time 1 the first
    // segment rises towards 1; at 1 the later of the two keys counts, so the curve jumps to 5.
    AnimationCurve curve{
        Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f), Keyframe(1.0f, 5.0f), Keyframe(2.0f, 5.0f)};
    EXPECT_EQ(curve.length(), 4);
    EXPECT_LT(curve.Evaluate(0.999f), 1.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(curve.Evaluate(1.5f), 5.0f);
}

} // namespace
} // namespace engine
