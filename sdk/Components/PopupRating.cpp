/*
 * Runs a rating popup in a star or a two-button layout. Both put their choice into _rateValue and
 * go through SubmitRate, which logs it and starts CoSubmit; that routine opens the store for a
 * high rating, shows the thanks and ends in Hide. A close goes straight to Hide, where _isHidden
 * keeps the event to one call per showing. Awake and Show both restore the starting state through
 * ResetUI.
 */
#include "sdk/Components/PopupRating.h"

#include "engine/core/application.h"
#include "engine/core/ascii.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/io/settings.h"
#include "engine/net/http_request.h"
#include "engine/text/text_markup.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "sdk/Managers/Analytics/AnalyticsManager.h"

#include <algorithm>
#include <locale>
#include <optional>
#include <stdexcept>

namespace {

constexpr std::string_view kStorePageSetting = "sdk.storePage";

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (object) {
        object->SetActive(shown);
    }
}

// The player's comment in lower case, letters beyond ASCII included (by the C library's Unicode
// table; ASCII letters only where the system has no UTF-8 locale). Characters that have no lower
// case keep their bytes.
std::string LowerCase(std::string_view text)
{
    std::optional<std::locale> utf8;
    // The locale constructor throws when the system lacks this locale; the optional then stays
    // empty and `letters` is null.
    try {
        utf8.emplace("C.UTF-8");
    } catch (const std::runtime_error&) {
    }
    const std::ctype<wchar_t>* letters = utf8 ? &std::use_facet<std::ctype<wchar_t>>(*utf8) : nullptr;
    std::string lower;
    lower.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        size_t length = 0;
        const char32_t c = engine::DecodeUtf8(text, at, length);
        // A length of 0 would leave `at` where it is and the loop would not end, so at least one
        // byte is consumed.
        length = std::max<size_t>(length, 1);
        const char32_t mapped = c < 0x80 ? static_cast<char32_t>(engine::AsciiLower(static_cast<char>(c)))
            : letters != nullptr         ? static_cast<char32_t>(letters->tolower(static_cast<wchar_t>(c)))
                                         : c;
        if (mapped == c) {
            lower.append(text.substr(at, length));
        } else {
            engine::AppendUtf8(lower, mapped);
        }
        at += length;
    }
    return lower;
}

} // namespace

void PopupRating::Awake()
{
    // Measured before the first reset, which may already show or hide the field.
    if (_typePopup == Type::Star && _feedbackInput) {
        // With any other kind of transform the height stays 0, and toggling the field leaves the
        // panel's size unchanged.
        if (const auto* rect = dynamic_cast<const engine::RectTransform*>(_feedbackInput->transform())) {
            _feedbackInputHeight = rect->rect().height;
        }
    }
    ResetUI();
    if (_closeButton) {
        _closeButton->onClick().Add(engine::Action<>(this, &PopupRating::OnCloseClicked));
    }
    if (_typePopup == Type::TwoButtons) {
        if (_button4Star) {
            _button4Star->onClick().Add(engine::Action<>(this, &PopupRating::On4StarClicked));
        }
        if (_button5Star) {
            _button5Star->onClick().Add(engine::Action<>(this, &PopupRating::On5StarClicked));
        }
        return;
    }
    if (_submitButton) {
        _submitButton->onClick().Add(engine::Action<>(this, &PopupRating::OnSubmitClicked));
    }
    for (size_t i = 0; i < _starButtons.size(); ++i) {
        if (_starButtons[i]) {
            const int32_t index = static_cast<int32_t>(i);
            // Each handler holds its own copy of the index: the third button has index 2 and sets
            // rating 3.
            _starButtons[i]->onClick().Add([this, index] { OnStarButtonClicked(index); });
        }
    }
}

void PopupRating::Show(engine::Action<> onShow)
{
    // What is left of an earlier showing (its store page or thanks) must not reach this one.
    StopAllRoutines();
    ResetUI();
    // Runs after the reset, so what the callback changes on the popup is not overwritten by it.
    onShow.Invoke();
    AnalyticsManager::LogFirebaseEvent("app_review_show", {}, false);
}

void PopupRating::Hide(int32_t numStarRate)
{
    if (_isHidden) {
        return;
    }
    // Set before the event is raised, so a listener that calls Hide again returns at once.
    _isHidden = true;
    // When the call comes from CoThanks, this stops the very routine that is running; nothing may
    // be added there after Hide.
    StopAllRoutines();
    OnPopupHide.Invoke(numStarRate);
    if (_isAutoHideAndDestroy && gameObject() != nullptr) {
        gameObject()->SetActive(false);
        engine::Object::Destroy(gameObject());
    }
}

std::string PopupRating::StoreUrl()
{
    // The path brings its own leading slash, so a setting that ended in one would yield two.
    return engine::Settings::GetString(kStorePageSetting)
        + "/store/apps/details?id=" + engine::net::EscapeURL(engine::Application::identifier());
}

void PopupRating::ResetUI()
{
    _isHidden = false;
    _rateValue = 0;
    if (_typePopup == Type::TwoButtons) {
        SetInteractable(true);
        return;
    }
    _currentNumStar = std::clamp(_currentNumStar, 0, 5);
    // The preset counts as a rating: a submit without a tap on a star sends it, 5 by default. A
    // preset of 0 is logged as "star_0".
    _rateValue = _currentNumStar;
    UpdateStarVisible();
    SetInteractable(true);
}

// The close button is left out, so the popup can still be closed while a submit is under way.
void PopupRating::SetInteractable(bool interactable)
{
    const auto set = [interactable](const engine::Ref<engine::Button>& button) {
        if (button) {
            button->SetInteractable(interactable);
        }
    };
    if (_typePopup == Type::TwoButtons) {
        set(_button4Star);
        set(_button5Star);
        return;
    }
    set(_submitButton);
    for (const engine::Ref<engine::Button>& star : _starButtons) {
        set(star);
    }
}

void PopupRating::GrowPanel(float delta)
{
    if (_panelRectTransform) {
        engine::Vector2 size = _panelRectTransform->sizeDelta();
        size.y += delta;
        _panelRectTransform->SetSizeDelta(size);
    }
}

void PopupRating::UpdateStarVisible()
{
    for (size_t i = 0; i < _starImages.size(); ++i) {
        SetShown(_starImages[i], static_cast<int32_t>(i) < _rateValue);
    }
    const bool bad = _rateValue < 4;
    ShowMessage(bad ? 1 : 0);
    if (!_feedbackInput) {
        return;
    }
    engine::GameObject* field = _feedbackInput->gameObject();
    // The panel is resized only when the field's visibility changes, which keeps growing and
    // shrinking paired. With a height of 80, going from 5 stars to 3 adds 80, from 3 to 2 adds
    // nothing, and from 2 to 4 takes the 80 away.
    if (bad && !field->activeSelf()) {
        field->SetActive(true);
        GrowPanel(_feedbackInputHeight);
    } else if (!bad && field->activeSelf()) {
        field->SetActive(false);
        GrowPanel(-_feedbackInputHeight);
    }
}

void PopupRating::ShowMessage(int32_t status)
{
    SetShown(_goodRateMessage, status == 0);
    SetShown(_badRateMessage, status == 1);
    SetShown(_thankForFeedbackMessage, status == 2);
    // The last branch is a temporary, so the whole expression yields a copy, which the const
    // reference keeps alive until the function returns.
    const engine::Ref<engine::GameObject>& own = status == 0 ? _goodRateMessage
        : status == 1                                        ? _badRateMessage
        : status == 2                                        ? _thankForFeedbackMessage
                                                             : engine::Ref<engine::GameObject>();
    // The normal message stands in for a missing one.
    SetShown(_normalMessage, !own);
}

void PopupRating::OnStarButtonClicked(int32_t index)
{
    _rateValue = index + 1;
    UpdateStarVisible();
}

void PopupRating::OnCloseClicked()
{
    Hide(-1);
}

void PopupRating::OnSubmitClicked()
{
    // Locked before submitting, so a second tap cannot log and start the routine again; ResetUI
    // unlocks it.
    SetInteractable(false);
    SubmitRate();
}

void PopupRating::On4StarClicked()
{
    // Takes the low path: "star_1" is logged and the store is not opened.
    _rateValue = 1;
    SetInteractable(false);
    SubmitRate();
}

void PopupRating::On5StarClicked()
{
    _rateValue = 5;
    SetInteractable(false);
    SubmitRate();
}

void PopupRating::SubmitRate()
{
    SdkEventParams params{{"status", "star_" + std::to_string(_rateValue)}};
    // The test is for the field, not its text: an empty comment still goes out as an empty
    // "message".
    if (_rateValue <= 3 && _feedbackInput) {
        params.emplace_back("message", LowerCase(engine::Trim(_feedbackInput->text())));
    }
    // Logged before the routine starts, so closing during the thanks does not lose the rating.
    AnalyticsManager::LogFirebaseEvent("app_review_submit", params, false);
    StartRoutine(CoSubmit(_rateValue > 3));
}

engine::Routine PopupRating::CoSubmit(bool openStore)
{
    if (openStore) {
        co_await CoRequestAppReview();
    }
    co_await CoThanks();
}

engine::Routine PopupRating::CoRequestAppReview()
{
    // A close before the next frame stops the routine here, and the store page is not opened.
    co_await engine::NextFrame{};
    // A page that cannot be opened is refused with a log line; the thanks follow as usual.
    engine::Application::OpenURL(StoreUrl());
}

engine::Routine PopupRating::CoThanks()
{
    ShowMessage(2);
    // Real time, so the thanks also end while the game's time scale is 0.
    co_await engine::WaitForSecondsRealtime{0.5f};
    // The rating buttons have been locked since the submit, so this is still the logged value.
    Hide(_rateValue);
}
