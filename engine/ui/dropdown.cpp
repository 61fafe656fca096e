/*
 * Keeps an option index in step with a caption and runs the popup list that changes it. Show()
 * checks and copies the template, fills the copy with items, sizes and places it, then puts a
 * blocker behind it. A click on an item's toggle goes through OnSelectItem() to SetValue() and
 * Hide(), while a click on the blocker goes straight to Hide(). Update() drives the fade, and the
 * end of a closing fade calls DestroyList(). Until then list_ stays set, which keeps Show() from
 * opening a second list.
 */
#include "engine/ui/dropdown.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

#include <algorithm>

namespace engine {

namespace {

// Drawn above everything else of its canvas; the blocker goes just below.
constexpr int32_t kListSortingOrder = 30000;

// Reusing what is there lets SetupTemplate() run repeatedly on one template without stacking up
// canvases, raycasters or groups.
template <typename T>
T* GetOrAddComponent(GameObject* object)
{
    if (T* existing = object->GetComponent<T>()) {
        return existing;
    }
    return object->AddComponent<T>();
}

// Gives `object` a raycaster like the one of the canvas above it, so the list and the blocker are
// hit as the dropdown's own canvas is.
void AddRaycasterLike(GameObject* object, const Transform* above)
{
    const Canvas* canvas = FindCanvasFrom(above);
    const GraphicRaycaster* model = canvas != nullptr ? canvas->GetComponent<GraphicRaycaster>() : nullptr;
    auto* raycaster = GetOrAddComponent<GraphicRaycaster>(object);
    // With no raycaster to imitate, the object's own keeps the settings it has.
    if (model != nullptr) {
        raycaster->SetIgnoreReversedGraphics(model->ignoreReversedGraphics());
        raycaster->SetBlockingObjects(model->blockingObjects());
        raycaster->SetBlockingMask(model->blockingMask());
    }
}

// Mirrors the rectangle's placement on one axis: pivot, anchors and anchored position.
void FlipLayoutOnAxis(RectTransform* rect, int axis)
{
    Vector2 pivot = rect->pivot();
    // With pivot 1, position 2 and anchors 0.2 to 0.5 on the axis, the result is pivot 0, position
    // -2 and anchors 0.5 to 0.8. A list hanging below its dropdown thus ends up above it.
    pivot[axis] = 1.0f - pivot[axis];
    rect->SetPivot(pivot);
    Vector2 position = rect->anchoredPosition();
    position[axis] = -position[axis];
    rect->SetAnchoredPosition(position);
    Vector2 anchorMin = rect->anchorMin();
    Vector2 anchorMax = rect->anchorMax();
    // Saved first, because the next line overwrites the minimum that the new maximum is computed
    // from.
    const float low = anchorMin[axis];
    anchorMin[axis] = 1.0f - anchorMax[axis];
    anchorMax[axis] = 1.0f - low;
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
}

// The tolerance keeps a list that lies flush with the canvas edge from flipping over a rounding
// error.
bool Outside(float value, float low, float high)
{
    return (value < low && !Mathf::Approximately(value, low))
        || (value > high && !Mathf::Approximately(value, high));
}

} // namespace

DropdownItem::~DropdownItem() = default;

RectTransform* DropdownItem::rectTransform() const
{
    // Null when the object has a plain Transform.
    return dynamic_cast<RectTransform*>(transform());
}

// Members left out here start at their defaults. Sharing list_ would make the copy believe it is
// open and let it destroy the other dropdown's list. With validTemplate_ false, the copy checks
// the template for itself on its first Show().
Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other)
    , IPointerClickHandler(other)
    , template_(other.template_)
    , captionText_(other.captionText_)
    , captionImage_(other.captionImage_)
    , itemText_(other.itemText_)
    , itemImage_(other.itemImage_)
    , options_(other.options_)
    , value_(other.value_)
    , alphaFadeSpeed_(other.alphaFadeSpeed_)
    , onValueChanged_(other.onValueChanged_)
{
}

Dropdown::~Dropdown() = default;

void Dropdown::SetTemplateRect(RectTransform* rect)
{
    template_ = rect;
    // Makes the next Show() run SetupTemplate() on the new rectangle.
    validTemplate_ = false;
    if (rect != nullptr) {
        rect->gameObject()->SetActive(false);
    }
}

void Dropdown::SetCaptionText(Text* text)
{
    captionText_ = text;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image)
{
    captionImage_ = image;
    RefreshShownValue();
}

void Dropdown::SetItemText(Text* text)
{
    itemText_ = text;
    // The template's DropdownItem holds the old text until SetupTemplate() runs again.
    validTemplate_ = false;
}

void Dropdown::SetItemImage(Image* image)
{
    itemImage_ = image;
    validTemplate_ = false;
}

void Dropdown::SetOptions(std::vector<OptionData> options)
{
    options_ = std::move(options);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts) {
        options_.push_back({text, nullptr});
    }
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options)
{
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int32_t value, bool sendCallback)
{
    // The empty test must come before the clamp: without options the upper bound would be -1,
    // below the lower bound 0, which std::clamp does not allow.
    if (value == value_ || options_.empty()) {
        return;
    }
    value_ = std::clamp(value, 0, static_cast<int32_t>(options_.size()) - 1);
    RefreshShownValue();
    if (sendCallback) {
        // A copy: a listener may destroy the dropdown.
        const Event<int32_t> changed = onValueChanged_;
        changed.Invoke(value_);
    }
}

void Dropdown::RefreshShownValue()
{
    const OptionData* shown = nullptr;
    // The index is clamped for this lookup and value_ is not changed, since SetOptions() may have
    // put in a shorter list. With value 4 and two options, the caption shows the second.
    if (!options_.empty()) {
        shown = &options_[static_cast<size_t>(
            std::clamp(value_, 0, static_cast<int32_t>(options_.size()) - 1))];
    }
    if (Text* caption = captionText_.get()) {
        caption->SetText(shown != nullptr ? shown->text : std::string());
    }
    if (Image* image = captionImage_.get()) {
        image->SetSprite(shown != nullptr ? shown->image : nullptr);
        image->SetEnabled(image->sprite() != nullptr);
    }
}

bool Dropdown::SetupTemplate()
{
    validTemplate_ = false;
    RectTransform* templateTransform = template_.get();
    if (templateTransform == nullptr) {
        Debug::LogError("The dropdown template is not assigned. The template needs to be assigned and must "
                        "have a child GameObject with a Toggle component serving as the item.",
            this);
        return false;
    }
    GameObject* templateObject = templateTransform->gameObject();
    // Active while it is examined and fitted out; the failing and the successful exit both switch
    // it off again.
    templateObject->SetActive(true);
    Toggle* itemToggle = templateTransform->GetComponentInChildren<Toggle>();
    const char* problem = nullptr;
    // Show() adds copies of the item beside it, under the item's parent. An item that is the
    // template itself would put them outside the list.
    if (itemToggle == nullptr || itemToggle->transform() == templateTransform) {
        problem = "The dropdown template is not valid. The template must have a child GameObject with a "
                  "Toggle component serving as the item.";
    } else if (dynamic_cast<RectTransform*>(itemToggle->transform()->parent()) == nullptr) {
        problem = "The dropdown template is not valid. The child GameObject with a Toggle component (the "
                  "item) must have a RectTransform on its parent.";
    } else if (itemText_ && !itemText_->transform()->IsChildOf(itemToggle->transform())) {
        problem = "The dropdown template is not valid. The Item Text must be on the item GameObject or "
                  "children of it.";
    } else if (itemImage_ && !itemImage_->transform()->IsChildOf(itemToggle->transform())) {
        problem = "The dropdown template is not valid. The Item Image must be on the item GameObject or "
                  "children of it.";
    }
    if (problem != nullptr) {
        Debug::LogError(problem, templateTransform);
        templateObject->SetActive(false);
        return false;
    }

    auto* item = GetOrAddComponent<DropdownItem>(itemToggle->gameObject());
    item->SetText(itemText_.get());
    item->SetImage(itemImage_.get());
    item->SetToggle(itemToggle);

    auto* popupCanvas = GetOrAddComponent<Canvas>(templateObject);
    popupCanvas->SetOverrideSorting(true);
    popupCanvas->SetSortingOrder(kListSortingOrder);
    // The search starts at the parent because the template now has a canvas of its own.
    AddRaycasterLike(templateObject, templateTransform->parent());
    GetOrAddComponent<CanvasGroup>(templateObject);
    templateObject->SetActive(false);
    validTemplate_ = true;
    return true;
}

void Dropdown::Show()
{
    // list_ also counts while a closed list is fading out, so a click during that time opens
    // nothing.
    if (!isActiveAndEnabled() || !IsInteractable() || list_) {
        return;
    }
    const Canvas* own = FindCanvasFrom(transform());
    const Canvas* rootCanvas = own != nullptr ? own->sortingRoot() : nullptr;
    if (rootCanvas == nullptr) {
        return;
    }
    if (!validTemplate_ && !SetupTemplate()) {
        return;
    }
    RectTransform* templateTransform = template_.get();
    GameObject* templateObject = templateTransform->gameObject();
    templateObject->SetActive(true);
    // Set on the template before copying, so the list starts in the root canvas's present layer.
    // This is repeated at each opening, as the cached template check would miss a later change of
    // layer.
    if (auto* templateCanvas = templateObject->GetComponent<Canvas>()) {
        templateCanvas->SetSortingLayerName(rootCanvas->sortingLayerName());
    }

    auto* listTransform = Object::Instantiate(templateTransform, templateTransform->parent(), false);
    GameObject* list = listTransform->gameObject();
    list->SetName("Dropdown List");
    // Must be set before CreateBlocker(), which reads the list's sorting layer through it.
    list_ = list;
    templateObject->SetActive(false);

    // Taken from the copy, so the template's own item stays untouched for the next opening.
    DropdownItem* itemTemplate = list->GetComponentInChildren<DropdownItem>();
    RectTransform* itemRect = itemTemplate->rectTransform();
    auto* contentRect = dynamic_cast<RectTransform*>(itemRect->parent());
    const Rect contentArea = contentRect->rect();
    const Rect itemArea = itemRect->rect();
    // How far the item's edges sit inside the content's.
    const Vector2 itemLocal(itemRect->localPosition().x, itemRect->localPosition().y);
    // Item and content rectangles are relative to their own pivots; adding the item's local
    // position brings both into the content's space. An item 4 units inside the content at bottom
    // and top gives offsetMin.y 4 and offsetMax.y -4.
    const Vector2 offsetMin = itemArea.min() - contentArea.min() + itemLocal;
    const Vector2 offsetMax = itemArea.max() - contentArea.max() + itemLocal;
    const Vector2 itemSize = itemArea.size();

    items_.clear();
    for (size_t i = 0; i < options_.size(); ++i) {
        const bool selected = static_cast<int32_t>(i) == value_;
        DropdownItem* item = AddItem(options_[i], itemTemplate);
        if (item == nullptr) {
            continue;
        }
        if (Toggle* toggle = item->toggle()) {
            // Set silently and before the listener is added, so marking the current option does
            // not count as choosing it.
            toggle->SetIsOnWithoutNotify(selected);
            // The listener lives on the toggle and may outlast the dropdown, so it holds
            // references it can test instead of bare pointers.
            const Ref<Dropdown> self(this);
            const Ref<Toggle> chosen(toggle);
            toggle->onValueChanged().Add([self, chosen](bool) {
                if (self && chosen) {
                    self->OnSelectItem(chosen.get());
                }
            });
        }
    }
    // The pattern item was needed for measuring and copying. It stays in the list, hidden, and is
    // not in items_.
    itemTemplate->gameObject()->SetActive(false);

    // The content holds exactly the items; the list shrinks to it when that is smaller.
    const auto count = static_cast<float>(items_.size());
    Vector2 contentSize = contentRect->sizeDelta();
    // Three items of 20 with the margins of 4 above give 60 + 4 + 4 = 68. This sets the height
    // itself when the content's vertical anchors coincide.
    contentSize.y = itemSize.y * count + offsetMin.y - offsetMax.y;
    contentRect->SetSizeDelta(contentSize);
    const float extraSpace = listTransform->rect().height - contentRect->rect().height;
    // A list 150 high around content of 68 loses 82; content taller than the list leaves the size
    // alone.
    if (extraSpace > 0.0f) {
        listTransform->SetSizeDelta(
            Vector2(listTransform->sizeDelta().x, listTransform->sizeDelta().y - extraSpace));
    }

    // Where the list would leave the canvas, it opens on the other side.
    const auto* rootTransform = dynamic_cast<const RectTransform*>(rootCanvas->transform());
    if (rootTransform != nullptr) {
        const Rect rootArea = rootTransform->rect();
        // Measured after the shrinking, as a list that has become smaller may fit without
        // flipping. The axes are judged separately, so leaving the canvas at the bottom does not
        // mirror the list sideways.
        const auto corners = listTransform->GetWorldCorners();
        for (int axis = 0; axis < 2; ++axis) {
            bool outside = false;
            for (const Vector3& corner : corners) {
                const Vector3 local = rootTransform->InverseTransformPoint(corner);
                if (Outside(local[axis], rootArea.min()[axis], rootArea.max()[axis])) {
                    outside = true;
                    break;
                }
            }
            if (outside) {
                FlipLayoutOnAxis(listTransform, axis);
            }
        }
    }

    for (size_t i = 0; i < items_.size(); ++i) {
        RectTransform* rect = items_[i]->rectTransform();
        // With both vertical anchors on the content's bottom edge, the position counts up from
        // there and sizeDelta.y is the item's height.
        rect->SetAnchorMin(Vector2(rect->anchorMin().x, 0.0f));
        rect->SetAnchorMax(Vector2(rect->anchorMax().x, 0.0f));
        // The first option gets the highest place. With three items of 20, a bottom margin of 4
        // and pivot 0.5, the pivots lie at 54, 34 and 14.
        const float fromBottom = offsetMin.y + itemSize.y * (count - 1.0f - static_cast<float>(i))
            + itemSize.y * rect->pivot().y;
        rect->SetAnchoredPosition(Vector2(rect->anchoredPosition().x, fromBottom));
        rect->SetSizeDelta(Vector2(rect->sizeDelta().x, itemSize.y));
    }

    // Must come before StartFade(), which takes the current alpha as its starting point; from an
    // alpha of 1 there would be no fade in.
    if (auto* group = list->GetComponent<CanvasGroup>()) {
        group->SetAlpha(0.0f);
    }
    StartFade(1.0f, false);

    // One below the list, for example 29999 under 30000, so the list's items get clicks ahead of
    // the blocker.
    const auto* listCanvas = list->GetComponent<Canvas>();
    blocker_ = CreateBlocker(rootCanvas->transform(),
        (listCanvas != nullptr ? listCanvas->sortingOrder() : kListSortingOrder) - 1);
}

DropdownItem* Dropdown::AddItem(const OptionData& data, DropdownItem* itemTemplate)
{
    DropdownItem* item = Object::Instantiate(itemTemplate, itemTemplate->transform()->parent(), false);
    if (item == nullptr) {
        return nullptr;
    }
    item->gameObject()->SetActive(true);
    item->gameObject()->SetName(
        "Item " + std::to_string(items_.size()) + (data.text.empty() ? "" : ": " + data.text));
    if (Text* text = item->text()) {
        text->SetText(data.text);
    }
    if (Image* image = item->image()) {
        image->SetSprite(data.image);
        image->SetEnabled(data.image != nullptr);
    }
    // The position in items_ is what OnSelectItem() later reports as the value.
    items_.emplace_back(item);
    return item;
}

GameObject* Dropdown::CreateBlocker(Transform* root, int32_t sortingOrder)
{
    GameObject* blocker = GameObject::Create("Blocker");
    auto* rect = blocker->AddComponent<RectTransform>();
    rect->SetParent(root, false);
    // Anchors at opposite corners with no size difference make the blocker cover the root and
    // follow its size.
    rect->SetAnchorMin(Vector2::zero);
    rect->SetAnchorMax(Vector2::one);
    rect->SetSizeDelta(Vector2::zero);
    rect->SetAnchoredPosition(Vector2::zero);
    auto* canvas = blocker->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    if (const GameObject* list = list_.get()) {
        if (const auto* listCanvas = list->GetComponent<Canvas>()) {
            canvas->SetSortingLayerName(listCanvas->sortingLayerName());
        }
    }
    canvas->SetSortingOrder(sortingOrder);
    AddRaycasterLike(blocker, root);
    // Fully transparent: it gives the button an area to be hit without hiding what lies behind.
    auto* image = blocker->AddComponent<Image>();
    image->SetColor(Color::clear);
    auto* button = blocker->AddComponent<Button>();
    const Ref<Dropdown> self(this);
    button->onClick().Add([self] {
        if (self) {
            self->Hide();
        }
    });
    return blocker;
}

void Dropdown::OnSelectItem(Toggle* toggle)
{
    // Choosing the option that is already on turns its toggle off: put it back.
    if (!toggle->isOn()) {
        toggle->SetIsOnWithoutNotify(true);
    }
    int32_t index = -1;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i] && items_[i]->toggle() == toggle) {
            index = static_cast<int32_t>(i);
            break;
        }
    }
    // Reached when DestroyList() has already emptied items_ but a toggle of the old list still
    // reports a change.
    if (index < 0) {
        return;
    }
    // Picking the current option changes no value and raises no event, but still closes the list.
    SetValue(index);
    Hide();
}

void Dropdown::Hide()
{
    if (GameObject* list = list_.get()) {
        if (auto* group = list->GetComponent<CanvasGroup>()) {
            // A closing list takes no more clicks.
            group->SetBlocksRaycasts(false);
        }
        // Update() carries the fade, so a dropdown that is not active drops the list at once.
        if (isActiveAndEnabled()) {
            StartFade(0.0f, true);
        } else {
            DestroyList();
        }
    }
    // Goes without waiting for the fade, so the controls behind can be clicked while the list
    // still disappears.
    if (GameObject* blocker = blocker_.get()) {
        Object::Destroy(blocker);
    }
    blocker_ = nullptr;
}

void Dropdown::StartFade(float to, bool destroyAtEnd)
{
    const GameObject* list = list_.get();
    const auto* group = list != nullptr ? list->GetComponent<CanvasGroup>() : nullptr;
    // Starting from the present alpha avoids a jump when the list is closed half open: at 0.4 it
    // fades from 0.4 to 0, still over the full alphaFadeSpeed_. Without a group there is nothing
    // to blend and both ends are equal.
    fade_.from = group != nullptr ? group->alpha() : to;
    fade_.to = to;
    fade_.elapsed = 0.0f;
    fade_.running = true;
    fade_.destroyAtEnd = destroyAtEnd;
}

void Dropdown::Update()
{
    if (!fade_.running) {
        return;
    }
    fade_.elapsed += Time::unscaledDeltaTime();
    // At 0.15 seconds, 0.06 elapsed gives 0.4. A zero or negative duration finishes in a single
    // update.
    const float t = alphaFadeSpeed_ > 0.0f ? Mathf::Clamp01(fade_.elapsed / alphaFadeSpeed_) : 1.0f;
    if (GameObject* list = list_.get()) {
        if (auto* group = list->GetComponent<CanvasGroup>()) {
            group->SetAlpha(Mathf::Lerp(fade_.from, fade_.to, t));
        }
    }
    if (t >= 1.0f) {
        fade_.running = false;
        if (fade_.destroyAtEnd) {
            DestroyList();
        }
    }
}

void Dropdown::DestroyList()
{
    fade_.running = false;
    items_.clear();
    if (GameObject* list = list_.get()) {
        Object::Destroy(list);
    }
    // Cleared at once, so IsExpanded() is false and Show() may open a new list even if the old
    // object still awaits destruction.
    list_ = nullptr;
}

void Dropdown::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    Show();
}

void Dropdown::OnDeactivated()
{
    // Deferred: this may run while the objects around it are being deactivated.
    if (GameObject* blocker = blocker_.get()) {
        Object::Destroy(blocker);
    }
    blocker_ = nullptr;
    // No fade here, unlike Hide() on an active dropdown.
    DestroyList();
    Selectable::OnDeactivated();
}

} // namespace engine
