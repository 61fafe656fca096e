/*
 * Keeps keyframes in ascending time order and samples between them. The constructors and SetKeys
 * sort the whole list, while AddKey and MoveKey place one key through InsertSorted, so the binary
 * search in Evaluate can rely on the order. Evaluate folds a time outside the key range back into
 * it when the wrap mode repeats, then hands the two keys around that time to EvaluateSegment.
 */
#include "engine/core/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

// Compares time alone, so keys sharing a time count as equivalent and the stable sort leaves them
// in the order given.
bool EarlierKey(const Keyframe& x, const Keyframe& y)
{
    return x.time < y.time;
}

// x wrapped into [0, length).
float Repeat(float x, float length)
{
    // fmod keeps the sign of x, so negatives are shifted up: with length 4, x = -1 gives -1, then
    // 3.
    const float r = std::fmod(x, length);
    return r < 0.0f ? r + length : r;
}

// x bounced back and forth across [0, length].
float PingPong(float x, float length)
{
    // With length 4, x = 5 gives 4 - |5 - 4| = 3, and x = -1 wraps to 7 and gives 1.
    return length - std::fabs(Repeat(x, 2.0f * length) - length);
}

float EvaluateSegment(const Keyframe& k0, const Keyframe& k1, float time)
{
    // Must precede the arithmetic: an infinite tangent times a zero basis weight would be NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) {
        return k0.value;
    }
    // Never zero when called from Evaluate, which picks k0 at or before time and k1 strictly after
    // it.
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are slopes per unit of time; the Hermite basis wants them per segment.
    const float m0 = k0.outTangent * dt;
    const float m1 = k1.inTangent * dt;
    // With flat tangents from 0 to 10, s = 0.25 weighs k1 by 0.1875 - 0.03125 and gives 1.5625.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * k0.value + (s3 - 2.0f * s2 + s) * m0
        + (3.0f * s2 - 2.0f * s3) * k1.value + (s3 - s2) * m1;
}

// Slope from key x to key y; 0 for keys sharing a time.
float Slope(const Keyframe& x, const Keyframe& y)
{
    const float dt = y.time - x.time;
    return dt > 0.0f ? (y.value - x.value) / dt : 0.0f;
}

} // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : keys_(keys)
{
    SortKeys();
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
    : keys_(std::move(keys))
{
    SortKeys();
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys)
{
    keys_ = std::move(keys);
    SortKeys();
}

void AnimationCurve::SortKeys()
{
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

void AnimationCurve::CheckIndex(int index) const
{
    if (index < 0 || index >= length()) {
        throw std::out_of_range("AnimationCurve key index out of range");
    }
}

const Keyframe& AnimationCurve::operator[](int index) const
{
    CheckIndex(index);
    // The reference points into the vector, so adding, moving or removing keys can invalidate it.
    return keys_[static_cast<std::size_t>(index)];
}

int AnimationCurve::InsertSorted(const Keyframe& key)
{
    // upper_bound puts the key after those that share its time.
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    const auto inserted = keys_.insert(at, key); // may reallocate: take begin() after it
    return static_cast<int>(inserted - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value)
{
    return AddKey(Keyframe(time, value));
}

int AnimationCurve::AddKey(const Keyframe& key)
{
    const bool taken
        = std::any_of(keys_.begin(), keys_.end(), [&key](const Keyframe& k) { return k.time == key.time; });
    return taken ? -1 : InsertSorted(key);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key)
{
    CheckIndex(index);
    const auto position = keys_.begin() + index;
    // Copied before the erase, since key may refer to an element of this very vector.
    Keyframe moved = key;
    // The key's own slot is skipped, so it can keep its time while its value and tangents change.
    // With times 0, 1, 2, moving key 0 to 1.5 returns 1; moving it to 2 leaves it at time 0 with
    // the new value.
    for (auto it = keys_.begin(); it != keys_.end(); ++it) {
        if (it != position && it->time == key.time) {
            moved.time = position->time;
            break;
        }
    }
    keys_.erase(position);
    return InsertSorted(moved);
}

void AnimationCurve::RemoveKey(int index)
{
    CheckIndex(index);
    keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight)
{
    CheckIndex(index);
    const std::size_t i = static_cast<std::size_t>(index);
    if (keys_.size() < 2) {
        return;
    }
    const bool first = i == 0;
    const bool last = i + 1 == keys_.size();
    // An end key gets the same slope on both sides, so weight has no effect there.
    const float incoming = first ? Slope(keys_[i], keys_[i + 1]) : Slope(keys_[i - 1], keys_[i]);
    const float outgoing = last ? incoming : Slope(keys_[i], keys_[i + 1]);
    // Slopes 2 and 4 with weight 0.5 give 0.75 * 2 + 0.25 * 4 = 2.5. Weight is not clamped.
    const float tangent = 0.5f * (1.0f + weight) * incoming + 0.5f * (1.0f - weight) * outgoing;
    keys_[i].inTangent = tangent;
    keys_[i].outTangent = tangent;
}

float AnimationCurve::Evaluate(float time) const
{
    if (keys_.empty()) {
        return 0.0f;
    }
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (keys_.size() == 1) {
        return first.value;
    }
    // The last key's own time is not wrapped, so a loop over 0 to 4 yields the last value at 4 but
    // the first value at 8.
    if (time < first.time || time > last.time) {
        const bool before = time < first.time;
        const WrapMode mode = before ? preWrapMode_ : postWrapMode_;
        const float span = last.time - first.time;
        // A zero span, when all keys share one time, must not reach fmod.
        if (span <= 0.0f || (mode != WrapMode::Loop && mode != WrapMode::PingPong)) {
            return before ? first.value : last.value;
        }
        // For keys from 1 to 5, time 6 has offset 1 when looping and 3 when bouncing, so it
        // samples at 2 or 4.
        const float offset
            = mode == WrapMode::Loop ? Repeat(time - first.time, span) : PingPong(time - first.time, span);
        // Rounding in the sum could otherwise step just past an end key.
        time = std::clamp(first.time + offset, first.time, last.time);
    }
    // The last key at or before time starts the segment; keys sharing a time make a step.
    const auto next = std::upper_bound(
        keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // Reached at exactly the last key's time, and for NaN, which compares false with everything.
    if (next == keys_.end()) {
        return last.value;
    }
    // next is never the first key here, because time is at least first.time.
    return EvaluateSegment(*(next - 1), *next, time);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    // Equal times would divide by zero below; the single key keeps valueStart and drops valueEnd.
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe(timeStart, valueStart)};
    }
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{
        Keyframe(timeStart, valueStart, slope, slope), Keyframe(timeEnd, valueEnd, slope, slope)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe(timeStart, valueStart)};
    }
    return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value)
{
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe(timeStart, value)};
    }
    return AnimationCurve{Keyframe(timeStart, value), Keyframe(timeEnd, value)};
}

} // namespace engine
