#pragma once
// The rate-this-app popup. In the star variant the player lights one to five stars and submits;
// in the two-button variant one button stands for a low rating (1) and the other for the top one
// (5). A rating above 3 opens the app's page in the store (the setting "sdk.storePage" followed by
// "/store/apps/details?id=" and the app's identifier); 3 or less shows a thank-you instead, and in
// the star variant a comment field whose text goes, trimmed and in lower case, into the event.
// Either way the thank-you shows for 0.5 s of real time and the popup hides with the rating.
// Closing hides it with -1 at any time.
//
// Events: "app_review_show" on Show; "app_review_submit" with "status" = "star_N" (and "message"
// for ratings up to 3 when there is a comment field), to the analytics back end only.
//
// OnPopupHide is raised once per showing, with the rating or -1: a close during the thank-you wait
// ends that wait, so the rating does not follow the -1. By default the popup's object is then
// hidden and destroyed; otherwise the owner hides it and may call Show again, which resets it.
//
// The feedback field's height is measured when the popup is created, before it is first reset, so
// the panel grows and shrinks by that height from the layout the editor left.

#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class InputField;
class RectTransform;
} // namespace engine

class PopupRating : public engine::Behaviour {
public:
    enum class Type : int32_t {
        Star = 0,
        TwoButtons = 1,
    };

    // Resets the popup and binds its buttons (set the editor fields first, on an inactive object).
    void Awake() override;

    // Resets the popup, runs onShow and logs "app_review_show".
    void Show(engine::Action<> onShow = nullptr);
    // Raises OnPopupHide(numStarRate) unless it was raised in this showing; hides and destroys the
    // popup's object when _isAutoHideAndDestroy.
    void Hide(int32_t numStarRate);

    // The store page opened for a rating above 3.
    static std::string StoreUrl();

    // Set in the editor. The star arrays, the panel and the buttons of the variant are required;
    // the messages and the feedback field may be missing.
    Type _typePopup = Type::Star;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::RectTransform> _panelRectTransform;
    bool _isAutoHideAndDestroy = true;
    int32_t _currentNumStar = 5;
    std::vector<engine::Ref<engine::GameObject>> _starImages;
    std::vector<engine::Ref<engine::Button>> _starButtons;
    engine::Ref<engine::GameObject> _normalMessage;
    engine::Ref<engine::GameObject> _goodRateMessage;
    engine::Ref<engine::GameObject> _badRateMessage;
    engine::Ref<engine::GameObject> _thankForFeedbackMessage;
    engine::Ref<engine::InputField> _feedbackInput;
    engine::Ref<engine::Button> _submitButton;
    engine::Ref<engine::Button> _button4Star;
    engine::Ref<engine::Button> _button5Star;

    // The rating when the popup hides; -1 when it was closed.
    engine::Event<int32_t> OnPopupHide;

private:
    void ResetUI();
    void UpdateStarVisible();
    // 0 good rating, 1 bad rating, 2 thanks.
    void ShowMessage(int32_t status);
    void OnStarButtonClicked(int32_t index);
    void OnCloseClicked();
    void OnSubmitClicked();
    void On4StarClicked();
    void On5StarClicked();
    void SubmitRate();
    // Store page (for a rating above 3), then thanks.
    engine::Routine CoSubmit(bool openStore);
    engine::Routine CoRequestAppReview();
    engine::Routine CoThanks();
    void SetInteractable(bool interactable);
    // The panel's height grows by `delta`; its width stays.
    void GrowPanel(float delta);

    int32_t _rateValue = 0;
    float _feedbackInputHeight = 0.0f;
    bool _isHidden = false;
};

LANESPLIT_ENUM_NAMES(PopupRating::Type, Star, TwoButtons)
