#pragma once
// Widens a screen's content box into the space kept for a medium rectangle when banners are
// switched off: each time it is enabled the box gets its first anchors back and then, with banners
// off, its bottom (or left) anchor moves to _minAnchorLeftBottom when that is above 0, else its top
// (or right) anchor to _minAnchorRightTop; portrait moves the vertical anchors, landscape the
// horizontal ones.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

namespace engine {
class RectTransform;
} // namespace engine

class MrecLayoutAdjuster : public engine::Behaviour {
public:
    void Awake() override;
    void OnEnable() override;

    // Set in the editor.
    engine::Ref<engine::RectTransform> _rectBoxContent;
    float _minAnchorLeftBottom = -1.0f;
    float _minAnchorRightTop = 0.9f;

private:
    engine::Vector2 _anchorMinOrg;
    engine::Vector2 _anchorMaxOrg;
};
