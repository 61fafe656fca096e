/*
 * Runs a press and release cycle guarded by isPress, tinting the graphic at once but raising each
 * event only when its animation ends. OnPointerDown plays DownSetting; OnPointerUp plays
 * UpSetting, which SecondUpStage follows with SecondUpSetting when the second stage is on. They
 * share the tween slots of the base, so starting one animation kills the one before it, and the
 * killed one's completion never runs.
 */
#include "uikit/Buttons/ButtonUI.h"

#include "engine/core/log.h"
#include "engine/ui/image.h"

#include <utility>

namespace Plintra {

namespace {

// The curve is only a ready value: UseCurve is false, so OutQuad shapes the tween until that flag
// is set.
BaseButton::TweenSetting ScaleSetting(
    float duration, engine::Vector3 size, engine::Vector3 rotation, float strength, int32_t vibrato)
{
    return {duration, false, engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f),
        engine::tween::Ease::OutQuad, size, rotation, strength, vibrato};
}

} // namespace

// With these values the scale goes to 0.95 on press, then 1.02 and back to 1.0 on release, which
// takes 0.1 + 0.08 = 0.18 seconds.
ButtonUI::ButtonUI()
    : DownSetting(ScaleSetting(0.1f, {0.95f, 0.95f, 1.0f}, {0.0f, 0.0f, 7.0f}, 7.0f, 10))
    , UpSetting(ScaleSetting(0.1f, {1.02f, 1.02f, 1.0f}, {0.0f, 0.0f, 0.0f}, 3.0f, 1))
    , SecondUpSetting(ScaleSetting(0.08f, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, -5.0f}, 5.0f, 7))
{
}

// A copy starts released.
ButtonUI::ButtonUI(const ButtonUI& other)
    : BaseButton(other)
    , IPointerDownHandler(other)
    , IPointerUpHandler(other)
    , m_Image(other.m_Image)
    , colorShow(other.colorShow)
    , colorPress(other.colorPress)
    , DownSetting(other.DownSetting)
    , UpSetting(other.UpSetting)
    , NeedSecondUpSetting(other.NeedSecondUpSetting)
    , SecondUpSetting(other.SecondUpSetting)
{
}

ButtonUI::~ButtonUI() = default;

void ButtonUI::Awake()
{
    if (!m_Image) {
        m_Image = GetComponent<engine::Image>();
    }
}

void ButtonUI::OnEnable()
{
    SetImageColor(colorShow);
    isPress = false;
    Recover();
}

void ButtonUI::Recover()
{
    // Killed first, so that no running tween moves the transform after it has been recorded as the
    // rest.
    KillTween();
    ApplyTweenReset(DownSetting);
    ApplyTweenReset(UpSetting);
    ApplyTweenReset(SecondUpSetting);
}

void ButtonUI::OnPointerDown(engine::PointerEventData& /*eventData*/)
{
    if (isPress || IsBlockedByButton()) {
        return;
    }
    isPress = true;
    SetImageColor(colorPress);
    KillTween();
    ApplyTweenDown(DownSetting, engine::Action<>(this, &ButtonUI::PressAnimated));
    if (playSoundOnClick) {
        PlaySound();
    }
}

void ButtonUI::OnPointerUp(engine::PointerEventData& /*eventData*/)
{
    if (!isPress) {
        return;
    }
    // Cleared before the release animation plays, so a new press is accepted during it. That press
    // kills the release tweens, and OnPointerUpEvent is then not raised for the interrupted
    // release.
    isPress = false;
    SetImageColor(colorShow);
    UpAnim(engine::Action<>(this, &ButtonUI::ReleaseAnimated));
}

void ButtonUI::DownAnim(engine::Action<> onComplete)
{
    KillTween();
    ApplyTweenDown(DownSetting, std::move(onComplete));
}

void ButtonUI::UpAnim(engine::Action<> onComplete)
{
    KillTween();
    if (!NeedSecondUpSetting) {
        ApplyTweenDown(UpSetting, std::move(onComplete));
        return;
    }
    // The first stage's completion is bound to SecondUpStage, which takes no arguments, so the
    // caller's action waits in this member until then.
    pendingUpComplete_ = std::move(onComplete);
    ApplyTweenDown(UpSetting, engine::Action<>(this, &ButtonUI::SecondUpStage));
}

void ButtonUI::AnimInternal(const TweenSetting& setting, engine::Action<> onComplete)
{
    KillTween();
    ApplyTweenDown(setting, std::move(onComplete));
}

void ButtonUI::SecondUpStage()
{
    KillTween();
    // The exchange empties the member as it hands the action on, so one release cannot run it
    // twice.
    ApplyTweenDown(SecondUpSetting, std::exchange(pendingUpComplete_, {}));
}

void ButtonUI::PressAnimated()
{
    engine::Debug::Log("ButtonUI OnPointerDown");
    OnPointerDownEvent.Invoke();
}

void ButtonUI::ReleaseAnimated()
{
    engine::Debug::Log("ButtonUI OnPointerUp");
    OnPointerUpEvent.Invoke();
}

void ButtonUI::SetImageColor(const engine::Color& color) const
{
    if (engine::Graphic* image = m_Image.get()) {
        image->SetColor(color);
    }
}

} // namespace Plintra
