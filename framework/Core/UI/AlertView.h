#pragma once
// The view of confirmation and notice popups, filled from an AlertSetup: title, message, an OK and
// a cancel button bound to the setup's actions (a button without an action is hidden) and an
// optional close after some seconds of real time. The root makes a fresh alert for each request;
// it is neither cached nor on the history and destroys itself when it closes, once.

#include "framework/Core/UI/View.h"

#include "engine/core/action.h"
#include "engine/core/game_object.h"

#include <string>

namespace engine {
class Button;
}

namespace Zarvo {

class AlertView : public View {
public:
    AlertView() = default;
    AlertView(const AlertView& other);
    ~AlertView() override;

    // The base SetData, then the alert is filled from the AlertSetup of the first item.
    void SetData(const Values& data) override;
    virtual void SetTile(const std::string& text);
    virtual void SetMessage(const std::string& text);
    // Puts the text into the target's rich-text component, else its plain text; an empty text or
    // a missing target leaves the template's text.
    virtual void SetTextComponent(
        engine::GameObject* target, const std::string& text, const std::string& errorContext);
    // Binds the OK button to the action followed by OnClose; without an action the button is
    // hidden.
    virtual void SetOkButton(engine::Action<> action);
    virtual void SetCancelButton(engine::Action<> action);
    // Closes the alert after `time` seconds of real time; nothing for 0 or less.
    virtual void SetTimeHide(float time);
    void Awake() override;
    // Both take off the click listeners added at run time; those of the template stay.
    void OnDisable() override;
    void OnDestroy() override;
    // Writes its line and destroys the alert; a second call (a button pressed as the timer runs
    // out) does nothing.
    virtual void OnClose();

    bool IsClosed() const { return closed_; }

    engine::Ref<engine::GameObject> title;
    engine::Ref<engine::GameObject> message;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Button> cancelButton;
    float timeHide = 0.0f;

private:
    void BindAction(engine::Button* button, engine::Action<> action);
    // Notes the listeners the buttons have from the template, once, before any is added.
    void KeepTemplateListeners();
    void RestoreTemplateListeners();

    engine::Event<> okTemplateListeners_;
    engine::Event<> cancelTemplateListeners_;
    bool listenersKept_ = false;
    bool closed_ = false;
};

} // namespace Zarvo
