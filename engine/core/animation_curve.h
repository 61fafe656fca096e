#pragma once
// Keyframed float curves: cubic Hermite segments between keys, with wrap modes outside the key range.
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per unit of time) arriving at and leaving the key. An infinite slope on either
    // side of a segment makes it a step that holds the left key's value.
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_)
        : time(time_)
        , value(value_)
    {
    }
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_)
        , value(value_)
        , inTangent(inTangent_)
        , outTangent(outTangent_)
    {
    }
};

// What a curve does before its first key and after its last. Once, Clamp, ClampForever and Default
// all hold the end value.
enum class WrapMode : std::int32_t {
    Default = 0,
    Once = 1,
    Clamp = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are kept sorted by time; keys sharing a time are kept, in the order given.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    // Throws std::out_of_range for a bad index, as do MoveKey, RemoveKey and SmoothTangents.
    const Keyframe& operator[](int index) const;

    // Inserts a key with flat tangents. Returns its index, or -1 (and changes nothing) when a key
    // already sits at that time.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    // Replaces the key at index and re-sorts. When another key already sits at key.time, the moved
    // key keeps its old time. Returns the key's new index.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);

    WrapMode preWrapMode() const { return preWrapMode_; }
    void SetPreWrapMode(WrapMode mode) { preWrapMode_ = mode; }
    WrapMode postWrapMode() const { return postWrapMode_; }
    void SetPostWrapMode(WrapMode mode) { postWrapMode_ = mode; }

    // Gives the key equal in and out tangents from the slopes to its neighbours: weight 0 averages
    // them, 1 takes the incoming slope, -1 the outgoing one. An end key takes its one segment's slope.
    void SmoothTangents(int index, float weight);

    // No keys: 0. One key: its value. Does not allocate.
    float Evaluate(float time) const;

    // A straight line: both keys' tangents are the slope.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both keys: slow in, slow out.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

private:
    void SortKeys();
    int InsertSorted(const Keyframe& key);
    void CheckIndex(int index) const;

    std::vector<Keyframe> keys_;
    WrapMode preWrapMode_ = WrapMode::Clamp;
    WrapMode postWrapMode_ = WrapMode::Clamp;
};

} // namespace engine
