/*
 * Awake records the box's anchors, and each OnEnable starts from that record, so repeated enabling
 * never adds one adjustment to another.
 */
#include "sdk/Components/MrecLayoutAdjuster.h"

#include "engine/core/rect_transform.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Utilities/SdkScreenUtils.h"

void MrecLayoutAdjuster::Awake()
{
    if (_rectBoxContent) {
        _anchorMinOrg = _rectBoxContent->anchorMin();
        _anchorMaxOrg = _rectBoxContent->anchorMax();
    }
}

void MrecLayoutAdjuster::OnEnable()
{
    if (!_rectBoxContent) {
        return;
    }
    _rectBoxContent->SetAnchorMin(_anchorMinOrg);
    _rectBoxContent->SetAnchorMax(_anchorMaxOrg);
    if (!DataSdkManager::IsRemoveBanner()) {
        return;
    }
    const bool portrait = SdkScreenUtils::IsPortrait();
    // With the default of -1 the far anchor moves instead: in portrait, a maximum of (1, 0.75)
    // becomes (1, 0.9).
    if (_minAnchorLeftBottom > 0.0f) {
        _rectBoxContent->SetAnchorMin(portrait ? engine::Vector2{_anchorMinOrg.x, _minAnchorLeftBottom}
                                               : engine::Vector2{_minAnchorLeftBottom, _anchorMinOrg.y});
    } else {
        _rectBoxContent->SetAnchorMax(portrait ? engine::Vector2{_anchorMaxOrg.x, _minAnchorRightTop}
                                               : engine::Vector2{_minAnchorRightTop, _anchorMaxOrg.y});
    }
}
