/*
 * Fills a popup from an AlertSetup and closes it once, whether by a button or by the delayed call.
 * SetData passes the setup's fields to the setters; both buttons go through BindAction, and both
 * ways of closing end in OnClose. The buttons' template listeners are noted before an action is
 * bound and put back when the view is disabled or destroyed.
 */
#include "framework/Core/UI/AlertView.h"

#include "framework/Core/UI/AlertSetup.h"
#include "framework/Core/UI/UIExtensions.h"
#include "framework/Development/Debug/Logg.h"

#include "engine/core/text.h"
#include "engine/text/rich_text.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <utility>

namespace Zarvo {

// The noted listeners and the two private flags are not copied, so a copy starts open and notes
// the listeners of its own buttons.
AlertView::AlertView(const AlertView& other)
    : View(other)
    , title(other.title)
    , message(other.message)
    , okButton(other.okButton)
    , cancelButton(other.cancelButton)
    , timeHide(other.timeHide)
{
}

AlertView::~AlertView() = default;

void AlertView::SetData(const Values& values)
{
    View::SetData(values);
    // An empty list and a first item of another class both end as nullptr here, and the alert
    // keeps its template content.
    const AlertSetup* setup
        = values.empty() ? nullptr : dynamic_cast<const AlertSetup*>(values.front().AsObject());
    if (setup == nullptr) {
        Logg::LogError("AlertView: setup is null. if override this method, remove base.SetData(setup).");
        return;
    }
    KeepTemplateListeners();
    SetTile(setup->title);
    SetMessage(setup->message);
    SetOkButton(setup->onOk);
    SetCancelButton(setup->onCancel);
    SetTimeHide(setup->timeHide);
}

void AlertView::SetTile(const std::string& text)
{
    SetTextComponent(title.get(), text, "Title");
}

void AlertView::SetMessage(const std::string& text)
{
    SetTextComponent(message.get(), text, "Message");
}

void AlertView::SetTextComponent(
    engine::GameObject* target, const std::string& text, const std::string& errorContext)
{
    if (text.empty() || target == nullptr) {
        return;
    }
    if (auto* rich = target->GetComponent<engine::RichText>()) {
        rich->SetText(text);
    } else if (auto* plain = target->GetComponent<engine::Text>()) {
        plain->SetText(text);
    } else {
        Logg::LogError("[AlertView] " + errorContext + ": No Text or RichText component found.");
    }
}

void AlertView::BindAction(engine::Button* button, engine::Action<> action)
{
    if (button == nullptr) {
        return;
    }
    if (!action) {
        button->gameObject()->SetActive(false);
        return;
    }
    // Must come before the binding, or the bound action would be noted as a template listener and
    // survive the restore. Repeated calls do nothing, so it does not matter whether Awake, SetData
    // or a setter gets here first.
    KeepTemplateListeners();
    // The action runs first and the alert closes after it. The action may itself destroy the
    // alert, so the alert is held as a Ref and checked again before OnClose.
    UIExtensions::BindButton(button, engine::Action<>([action, alert = engine::Ref<AlertView>(this)] {
        action.Invoke();
        if (AlertView* open = alert.get()) {
            open->OnClose();
        }
    }));
}

void AlertView::SetOkButton(engine::Action<> action)
{
    BindAction(okButton.get(), std::move(action));
}

void AlertView::SetCancelButton(engine::Action<> action)
{
    BindAction(cancelButton.get(), std::move(action));
}

void AlertView::SetTimeHide(float time)
{
    if (time <= 0.0f) {
        return;
    }
    timeHide = time;
    // Filed under the alert: closing stops it, and it ends quietly once the alert is gone.
    engine::tween::DelayedCall(
        time,
        [alert = engine::Ref<AlertView>(this)] {
            if (AlertView* open = alert.get()) {
                open->OnClose();
            }
        },
        true)
        .SetTarget(this);
}

void AlertView::OnClose()
{
    if (closed_) {
        return;
    }
    // Set before the rest, so that a call arriving during the close returns at once.
    closed_ = true;
    // Stops the delayed call that SetTimeHide filed under this alert.
    engine::tween::Tweens::Kill(this);
    Logg::Log("AlertView: OnClose called. Time hide left " + engine::FloatToString(timeHide));
    engine::Object::Destroy(gameObject());
}

void AlertView::Awake()
{
    KeepTemplateListeners();
}

void AlertView::OnDisable()
{
    RestoreTemplateListeners();
}

void AlertView::OnDestroy()
{
    RestoreTemplateListeners();
}

void AlertView::KeepTemplateListeners()
{
    if (listenersKept_) {
        return;
    }
    // Noted once only: a second reading after a button was bound would take in the run-time
    // listener.
    listenersKept_ = true;
    if (engine::Button* ok = okButton.get()) {
        okTemplateListeners_ = ok->onClick();
    }
    if (engine::Button* cancel = cancelButton.get()) {
        cancelTemplateListeners_ = cancel->onClick();
    }
}

void AlertView::RestoreTemplateListeners()
{
    // Without this check, buttons whose listeners were never noted would be overwritten with empty
    // lists. The flag stays set, so OnDisable and OnDestroy can both restore the same listeners; a
    // bound action is then gone until a setter binds it again.
    if (!listenersKept_) {
        return;
    }
    if (engine::Button* ok = okButton.get()) {
        ok->onClick() = okTemplateListeners_;
    }
    if (engine::Button* cancel = cancelButton.get()) {
        cancel->onClick() = cancelTemplateListeners_;
    }
}

} // namespace Zarvo
