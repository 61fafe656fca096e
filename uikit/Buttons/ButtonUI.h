#pragma once
// A button that greys and shrinks while pressed and, on release, grows a little past its size and
// settles (two release stages, the second optional). "ButtonUI OnPointerDown" is logged and
// OnPointerDownEvent raised when the press animation completes; "ButtonUI OnPointerUp" and
// OnPointerUpEvent when the release animation has completed.
//
// A second press while pressed and a release while not pressed are ignored, as is a press while an
// engine button on the object takes no input.

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/ui/execute_events.h"
#include "uikit/Buttons/BaseButton.h"

namespace engine {
class Graphic;
}

namespace Plintra {

class ButtonUI : public BaseButton, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    ButtonUI();
    ButtonUI(const ButtonUI& other);
    ~ButtonUI() override;

    // Takes the object's image when no graphic is set.
    void Awake() override;
    // Shows colorShow, released, at rest.
    void OnEnable() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // Stops the animation and records the rest transform.
    void Recover();
    void DownAnim(engine::Action<> onComplete);
    // The first release stage, then (when NeedSecondUpSetting) the second; `onComplete` runs when
    // the last stage ends.
    void UpAnim(engine::Action<> onComplete);
    void AnimInternal(const TweenSetting& setting, engine::Action<> onComplete);

    engine::Ref<engine::Graphic> m_Image;
    engine::Color colorShow = engine::Color::white;
    engine::Color colorPress{0.83f, 0.83f, 0.83f, 1.0f};
    bool isPress = false;
    TweenSetting DownSetting;
    TweenSetting UpSetting;
    bool NeedSecondUpSetting = true;
    TweenSetting SecondUpSetting;

private:
    void PressAnimated();
    void ReleaseAnimated();
    void SecondUpStage();
    void SetImageColor(const engine::Color& color) const;

    // The completion of the release in progress, for its second stage.
    engine::Action<> pendingUpComplete_;
};

} // namespace Plintra
